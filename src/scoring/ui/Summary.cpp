/*
 * Counts the champion picks per team and charts them as bars or a pie in a modal dialog. The
 * constructor builds the controls and then calls Load, which does the count, sets the controls
 * from the stored preferences and draws the first chart. After that a change of style only redraws
 * from summary_, without counting again. Closing the dialog writes the style back to the session's
 * settings and clears the shared open flag.
 */
#include "scoring/ui/Summary.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLinearGradient>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <iterator>
#include <vector>

#include "model/Errors.h"
#include "platform/StoredText.h"
#include "model/EventEntry.h"
#include "model/ProgramFolder.h"
#include "shell/ui/GuardedConnect.h"
#include "shell/ui/WorkingDialog.h"

namespace zb {

namespace {

const QColor kColours[] = {QColor(0x1f, 0x5f, 0xbf), QColor(0xd9, 0x3a, 0x2b), QColor(0x2e, 0x9e, 0x44),
                           QColor(0xf2, 0xa9, 0x00), QColor(0x7b, 0x3f, 0xa8), QColor(0x17, 0xa2, 0xb8),
                           QColor(0xe6, 0x5c, 0x9c), QColor(0x8c, 0x6d, 0x31), QColor(0x5a, 0x6b, 0x7c),
                           QColor(0x9a, 0xc0, 0x32)};
constexpr int kColourCount = static_cast<int>(std::size(kColours));

// One colour per team, in summary order, as the chart's palette repeats.
QColor PointColour(int i) { return kColours[static_cast<std::size_t>(i % kColourCount)]; }

// The "3D" look: a shaded fill, light on one side and dark on the other.
QBrush Fill(const QColor& colour, bool shaded, bool horizontal) {
    if (!shaded) return QBrush(colour);
    QLinearGradient g(0, 0, horizontal ? 1 : 0, horizontal ? 0 : 1);
    // Coordinates run from 0 to 1 across the shape being filled, so the same gradient fits a bar
    // or slice of whatever size.
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0.0, colour.lighter(150));
    g.setColorAt(0.45, colour);
    g.setColorAt(1.0, colour.darker(170));
    return QBrush(g);
}

}  // namespace

Summary::Summary(Session& session, TeamTally& tally, bool& summaryOpen, Messages& messages, ShellCommands& shell,
                 QWidget* parent)
    : QDialog(parent), session_(session), tally_(tally), summaryOpen_(summaryOpen), msg_(messages), shell_(shell) {
    setObjectName(QStringLiteral("Summary"));
    setWindowTitle(QStringLiteral("Tournament Summary"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    FramePredicted = new QGroupBox(QStringLiteral("Predicted Champions"), this);
    FramePredicted->setObjectName(QStringLiteral("FramePredicted"));
    // The view takes ownership of the chart, so it needs no parent or delete of its own.
    Graph = new QChartView(new QChart, FramePredicted);
    Graph->setObjectName(QStringLiteral("Graph"));
    Graph->setRenderHint(QPainter::Antialiasing);
    Graph->setMinimumSize(620, 400);
    Graph->chart()->legend()->hide();
    NoTeams = new QLabel(QStringLiteral("(There are no teams predicted to be champion.)"), FramePredicted);
    NoTeams->setObjectName(QStringLiteral("NoTeams"));
    NoTeams->setAlignment(Qt::AlignCenter);
    // Graph and this label share one layout, which gives hidden widgets no room. Load swaps them
    // when there is nothing to chart.
    NoTeams->hide();
    auto* predicted = new QVBoxLayout(FramePredicted);
    predicted->addWidget(Graph, 1);
    predicted->addWidget(NoTeams, 1);

    FrameStyle = new QGroupBox(QStringLiteral("Style"), this);
    FrameStyle->setObjectName(QStringLiteral("FrameStyle"));
    Bar = new QRadioButton(QStringLiteral("Bar Chart"), FrameStyle);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setChecked(true);
    Pie = new QRadioButton(QStringLiteral("Pie Chart"), FrameStyle);
    Pie->setObjectName(QStringLiteral("Pie"));
    Effects = new QCheckBox(QStringLiteral("3D Effect"), FrameStyle);
    Effects->setObjectName(QStringLiteral("Effects"));
    Effects->setChecked(true);
    auto* style = new QVBoxLayout(FrameStyle);
    style->addWidget(Bar);
    style->addWidget(Pie);
    style->addSpacing(6);
    style->addWidget(Effects);

    BUT_Ok = new QPushButton(QStringLiteral("&Ok"), this);
    BUT_Ok->setObjectName(QStringLiteral("BUT_Ok"));
    BUT_Ok->setDefault(true);
    MakeBMP = new QPushButton(QStringLiteral("&Make BMP"), this);
    MakeBMP->setObjectName(QStringLiteral("MakeBMP"));
    BUT_Help = new QPushButton(QStringLiteral("&Help"), this);
    BUT_Help->setObjectName(QStringLiteral("BUT_Help"));

    auto* side = new QVBoxLayout;
    side->addWidget(FrameStyle);
    side->addStretch(1);
    for (QPushButton* b : {BUT_Ok, MakeBMP, BUT_Help}) side->addWidget(b);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(FramePredicted, 1);
    layout->addLayout(side);

    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{Bar, Pie, Effects}) {
        // Bar and Pie exclude each other as siblings in one group box, so choosing one toggles
        // both and the handler runs for each. Load sets loading_ so that its own changes to the
        // buttons draw nothing.
        ConnectEntry(b, &QAbstractButton::toggled, this, msg_, [this] {
            if (!loading_) SetChartType();
        });
    }
    ConnectEntry(BUT_Ok, &QPushButton::clicked, this, msg_, [this] {
        BusyPointer busy(msg_);
        accept();
    });
    ConnectEntry(MakeBMP, &QPushButton::clicked, this, msg_, [this] { SaveBitmap(); });
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_,
                 [this] { shell_.ShowHelp(HelpCommand::ActiveWindow, 0); });

    // Comes last because it uses the controls and connections made above.
    Load();
}

void Summary::Load() {
    summaryOpen_ = true;
    // The working dialog goes over the parent window, since this dialog is still being constructed
    // and is not on screen yet.
    SlowWork work(parentWidget(), "Champions Summary", "Counting the champions picked...");
    CalculateChampionsSummary(session_.pool, tally_, summary_);
    work.Step();

    // Setting the buttons emits toggled, which would otherwise draw the chart here and again
    // below.
    loading_ = true;
    // Only a stored Y means 3D and only a stored B means bars; with other values the effect is off
    // and the pie is chosen.
    Effects->setChecked(session_.settings.PrefGraph3D.Is('Y'));
    (session_.settings.PrefGraphType.Is('B') ? Bar : Pie)->setChecked(true);
    loading_ = false;
    // Worked out here because the guarded toggles above skipped SetChartType.
    chartType_ = SummaryChartType(Bar->isChecked(), Effects->isChecked());

    // With no teams the style can't be changed and there is no picture to save. DrawChart below
    // still runs, but stops after emptying the chart.
    if (summary_.SummaryTeamCount == 0) {
        Graph->hide();
        NoTeams->show();
        for (QWidget* w : std::initializer_list<QWidget*>{MakeBMP, Effects, Bar, Pie}) w->setEnabled(false);
    }
    setWindowTitle(FromStored(session_.pool.Setup.Year.Trimmed() + " Champions Summary"));
    DrawChart(&work);
    msg_.SetMousePointer(kPointerDefault);
}

void Summary::SetChartType() {
    BusyPointer busy(msg_);
    chartType_ = SummaryChartType(Bar->isChecked(), Effects->isChecked());
    DrawChart();
}

void Summary::Repaint() { DrawChart(); }

// Rebuilds the chart from nothing each time, so it can be called in whatever state the last style
// left behind. Load passes `work` for the first drawing; redraws pass none, hence the null checks
// before each step.
void Summary::DrawChart(SlowWork* work) {
    QChart* chart = Graph->chart();
    // Removing the series deletes them but leaves the axes. removeAxis hands each axis back to the
    // caller, so it is deleted here, or every redraw would leave a pair behind. The loop walks a
    // copy of the axis list, so removing from the chart doesn't disturb it.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    const int count = summary_.SummaryTeamCount;
    if (count == 0) return;
    // The even chart types are the 3D ones: 2 for the pie and 4 for the bars.
    const bool shaded = chartType_ == 2 || chartType_ == 4;
    chart->setDropShadowEnabled(shaded);

    QStringList labels;
    for (int i = 0; i < count; ++i) labels << FromStored(ChampionPointLabel(summary_, i));

    if (chartType_ >= 3) {
        // One set per colour, each with a team's value in that team's column
        // and nothing in the others, so every bar keeps its colour. The chart
        // makes a bar for every set in every column: a set per team would be
        // 64 x 64 bars to lay out and draw.
        auto* series = new QStackedBarSeries;
        // With 12 teams there are 10 sets of 12 values. The team at index 11 goes to set 11 % 10 =
        // 1, column 11, and so shares its colour with the team at index 1. With fewer teams than
        // colours there is one set per team.
        const int sets = std::min(count, kColourCount);
        std::vector<QList<qreal>> values(static_cast<std::size_t>(sets), QList<qreal>(count, 0.0));
        int highest = 0;
        for (int i = 0; i < count; ++i) {
            const int picks = SummaryPickCount(summary_, i);
            highest = std::max(highest, picks);
            values[static_cast<std::size_t>(i % kColourCount)][i] = picks;
        }
        for (int c = 0; c < sets; ++c) {
            // The set is named after the first team of its colour. That name is not shown, as the
            // legend is hidden; the teams' names come from the category axis.
            auto* set = new QBarSet(labels[c]);
            set->append(values[static_cast<std::size_t>(c)]);
            set->setBrush(Fill(PointColour(c), shaded, true));
            set->setBorderColor(PointColour(c).darker(shaded ? 200 : 120));
            series->append(set);
            if (work) work->Step();
        }
        series->setBarWidth(0.7);
        // The series and an axis must both be in the chart before attachAxis can join them, which
        // fixes the order of the calls below.
        chart->addSeries(series);
        auto* x = new QBarCategoryAxis;
        x->append(labels);
        // More than six names are slanted so that they don't run into each other.
        x->setLabelsAngle(count > 6 ? -60 : 0);
        chart->addAxis(x, Qt::AlignBottom);
        series->attachAxis(x);
        auto* y = new QValueAxis;
        // The top is at least 1, so the axis never gets an empty range.
        y->setRange(0, std::max(1, highest));
        y->setLabelFormat(QStringLiteral("%d"));
        // From one to ten picks, each whole number has its tick: a highest count of 4 gives five
        // ticks, 0 to 4.
        y->setTickCount(std::min(highest, 10) + 1);
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(y);
    } else {
        auto* series = new QPieSeries;
        for (int i = 0; i < count; ++i) {
            // The series works out each slice's share from the sum of the counts, so the raw
            // number is passed.
            QPieSlice* slice = series->append(labels[i], SummaryPickCount(summary_, i));
            slice->setLabelVisible(true);
            slice->setBrush(Fill(PointColour(i), shaded, false));
            slice->setBorderColor(shaded ? PointColour(i).darker(200) : Qt::white);
            if (shaded) {
                // Each slice moves out from the centre by 4% of the pie's radius, which separates
                // them in the 3D look.
                slice->setExplodeDistanceFactor(0.04);
                slice->setExploded(true);
            }
            if (work) work->Step();
        }
        // Less than the full plot area, which leaves room around the pie for the labels and the
        // slices moved outwards.
        series->setPieSize(0.62);
        chart->addSeries(series);
    }
}

// The name is fixed, so each save replaces the picture saved before.
std::filesystem::path Summary::BitmapPath() const { return session_.ProgramFolder / "SUMMARY.BMP"; }

void Summary::SaveBitmap() {
    BusyPointer busy(msg_);
    const std::filesystem::path path = BitmapPath();
    QImageWriter writer(FromNativePath(path), "BMP");
    // Takes the chart view as it is now, so the picture's size follows the window's. The redraw
    // below comes after the grab and can't change what is written.
    const QImage picture = Graph->grab().toImage();
    DrawChart();
    if (writer.write(picture)) {
        msg_.ShowInfoMessage("The graph has been saved as " + PathText(path));
    } else {
        // The image writer gives only a text, so it is reported under the path/file access number.
        const Failure failure{static_cast<int>(ErrorNumber::PathFileAccess), ToStored(writer.errorString())};
        msg_.ShowInfoMessage(FailureText("The graph could not not be saved as a BMP.", failure));
    }
}

// Ok, Escape and the window's close button all end here, so the style is kept however the dialog
// is left. The letters are those Load compares with.
void Summary::done(int result) {
    session_.settings.PrefGraph3D = Effects->isChecked() ? "Y" : "N";
    session_.settings.PrefGraphType = Bar->isChecked() ? "B" : "P";
    summaryOpen_ = false;
    QDialog::done(result);
}

}  // namespace zb
