/*
 * Shows the standings in a six-column list and leads from there to a player's summary, the printed
 * report and help. StandingsListModel holds finished texts only; Load wraps the filling in
 * BeginFill and EndFill and adds rows one by one through AddStandingsRow. The list keeps the order
 * of the standings rows, so a list index plus one is the row number ShowPlayerSummary passes on.
 * The mode in the session flags selects the title, the columns, the help context and the report.
 */
#include "scoring/ui/StandingsDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "shell/ui/Twips.h"
#include "model/Errors.h"
#include "platform/StoredText.h"
#include "scoring/StandingsDisplay.h"
#include "scoring/ui/PlyrSumm.h"
#include "model/EventEntry.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

// Load stores one of these two in the HelpContextId property, and the Help button reads it back
// when clicked.
constexpr int kHelpCurrentStandings = 122;
constexpr int kHelpProjectedStandings = 127;
constexpr std::string_view kStandingsFailure = "An error occurred in the standings window.";

QString Stored(const std::string& text) { return FromStored(text); }

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace

// ---- the list's model ----

void StandingsListModel::SetColumns(const std::array<QString, 6>& captions,
                                    const std::array<Qt::Alignment, 6>& alignments) {
    captions_ = captions;
    alignments_ = alignments;
    // Both section numbers are inclusive, so 0 to 5 covers the six columns.
    emit headerDataChanged(Qt::Horizontal, 0, 5);
}

// Starts a model reset, so views ignore the old contents until EndFill. Each call needs its
// EndFill, even when filling fails halfway. A negative count is raised to 0, since as an unsigned
// size it would ask for a huge reservation.
void StandingsListModel::BeginFill(int expectedRows) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(static_cast<std::size_t>(std::max(0, expectedRows)));
}

void StandingsListModel::EndFill() { endResetModel(); }

// Sends no signal of its own, so it belongs between BeginFill and EndFill.
void StandingsListModel::AddRow(RowTexts texts) { rows_.push_back(std::move(texts)); }

// A valid parent means a cell, and cells of a table have no children.
int StandingsListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

// Six even while the list is empty, so the column widths can be set before any row is loaded.
int StandingsListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 6; }

QVariant StandingsListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size()) || index.column() > 5) return {};
    const auto column = static_cast<std::size_t>(index.column());
    if (role == Qt::DisplayRole) return rows_[static_cast<std::size_t>(index.row())][column];
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignments_[column] | Qt::AlignVCenter);
    // An empty answer leaves the other roles, such as font and colour, to the view's defaults.
    return {};
}

QVariant StandingsListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section > 5) return {};
    if (role == Qt::DisplayRole) return captions_[static_cast<std::size_t>(section)];
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(alignments_[static_cast<std::size_t>(section)] | Qt::AlignVCenter);
    }
    return {};
}

// ---- the dialog ----

StandingsDialog::StandingsDialog(Session& session, const StandingsRows& rows, Messages& messages, ShellCommands& shell,
                                 ReportCommands& reports, QWidget* parent,
                                 std::unique_ptr<StandingsListModel> model)
    : QDialog(parent), session_(session), rows_(rows), msg_(messages), shell_(shell), reports_(reports) {
    setObjectName(QStringLiteral("Standings"));
    setWindowTitle(QStringLiteral("Standings"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // A caller may supply its own model; otherwise a plain one is made. setModel does not take
    // ownership, so the dialog becomes the parent and deletes the model.
    model_ = model ? model.release() : new StandingsListModel;
    model_->setParent(this);

    Standings_List = new QTableView(this);
    Standings_List->setObjectName(QStringLiteral("Standings_List"));
    Standings_List->setModel(model_);
    Standings_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    Standings_List->setSelectionMode(QAbstractItemView::SingleSelection);
    Standings_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Standings_List->setShowGrid(false);
    Standings_List->setWordWrap(false);
    Standings_List->setAlternatingRowColors(true);
    Standings_List->verticalHeader()->hide();
    // Fixed row heights: the view never measures the rows, however many.
    Standings_List->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Standings_List->verticalHeader()->setDefaultSectionSize(Standings_List->fontMetrics().height() + 4);
    Standings_List->horizontalHeader()->setHighlightSections(false);
    // The last column, the predicted champion, takes whatever width is left.
    Standings_List->horizontalHeader()->setStretchLastSection(true);

    BUT_Summary = Button(this, "BUT_Summary", "&Summary...");
    BUT_Summary->setEnabled(false);
    BUT_Ok = Button(this, "BUT_Ok", "&Ok");
    BUT_Ok->setDefault(true);
    Print_Standings = Button(this, "Print_Standings", "&Print...");
    BUT_Help = Button(this, "BUT_Help", "&Help");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BUT_Summary);
    buttons->addStretch(1);
    for (QPushButton* b : {BUT_Ok, Print_Standings, BUT_Help}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Standings_List, 1);
    layout->addLayout(buttons);

    // Only a click enables Summary. The selectRow call in Load emits no clicked signal, so the
    // button stays off when the window opens.
    connect(Standings_List, &QAbstractItemView::clicked, this, [this] { BUT_Summary->setEnabled(true); });
    ConnectEntry(Standings_List, &QAbstractItemView::doubleClicked, this, msg_, kStandingsFailure,
                 [this] { ShowPlayerSummary(); });
    ConnectEntry(BUT_Summary, &QPushButton::clicked, this, msg_, kStandingsFailure, [this] { ShowPlayerSummary(); });
    connect(BUT_Ok, &QPushButton::clicked, this, &QDialog::accept);
    ConnectEntry(Print_Standings, &QPushButton::clicked, this, msg_, kStandingsFailure, [this] { PrintStandings(); });
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_, kStandingsFailure,
                 [this] { shell_.ShowHelp(HelpCommand::ActiveWindow, property("HelpContextId").toInt()); });

    // A replaceable callable that ShowPlayerSummary goes through. It reads the mode when called,
    // and exec() returns only after the summary is closed, so the local object lives long enough.
    ShowPlayerSummaryDialog = [this](int row) {
        PlyrSumm summary(session_.pool, rows_, row, session_.flags.StandingsMode, msg_, shell_, this);
        summary.exec();
    };

    Load();
}

StandingsDialog::~StandingsDialog() = default;

void StandingsDialog::Load() {
    open_ = true;
    const bool current = session_.flags.StandingsMode == StandingsKind::Current;
    setProperty("HelpContextId", current ? kHelpCurrentStandings : kHelpProjectedStandings);
    setWindowTitle(current ? QStringLiteral("Current Standings") : QStringLiteral("Projected Standings"));
    SetupStandingsColumns();

    // The smaller count limits the loop, so a row is read only if both tables reach that far: 120
    // players with 118 rows load 118.
    const int count = std::min<int>(session_.pool.Players.PlayerCount, rows_.Count);
    model_->BeginFill(count);
    int loaded = 0;
    try {
        for (int row = 1; row <= count; ++row) {
            AddStandingsRow(row);
            // Set only after the row is in the list, so a failure at row 501 reports 500.
            loaded = row;
        }
    } catch (const std::exception&) {
        // The list stops where it failed; the report shows the rest.
        msg_.ShowInfoMessage("Zembrook was only able to load " + std::to_string(loaded) +
                             " players into the standings window.  You will have to use the Standings Report "
                             "Window if you want to see the standings beyond this point.");
    }
    // Runs after a failure too, since the catch block falls through to here and closes the reset
    // begun by BeginFill.
    model_->EndFill();

    // Must follow EndFill, because a model reset clears the selection.
    if (model_->rowCount() > 0) Standings_List->selectRow(0);
    msg_.SetMousePointer(kPointerDefault);
}

void StandingsDialog::SetupStandingsColumns() {
    const auto columns = StandingsColumns(session_.pool.Setup, session_.flags.StandingsMode);
    std::array<QString, 6> captions;
    for (std::size_t i = 0; i < 6; ++i) captions[i] = Stored(columns[i].Caption);
    const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight;
    // The ID and champion texts align left and the number columns right; the order must match
    // StandingsColumns.
    model_->SetColumns(captions, {left, left, right, right, right, left});
    const int dpi = logicalDpiX();
    const QFontMetrics header(Standings_List->horizontalHeader()->font());
    int width = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        // The designed width, or more where this font needs it for the caption.
        const int px = std::max(TwipsToPx(columns[i].WidthTwips, dpi), header.horizontalAdvance(captions[i]) + 16);
        Standings_List->setColumnWidth(static_cast<int>(i), px);
        width += px;
    }
    // The minimum width is set first, so that the size hint used by resize already makes room for
    // all columns.
    Standings_List->setMinimumWidth(width + Standings_List->frameWidth() * 2 + 24);
    resize(sizeHint().width(), 460);
}

void StandingsDialog::AddStandingsRow(int row) {
    const auto texts = StandingsRowTexts(rows_, session_.pool.Players, row);
    StandingsListModel::RowTexts shown;
    // All six texts are converted before AddRow, so a failure here leaves no partial row in the
    // list.
    for (std::size_t i = 0; i < 6; ++i) shown[i] = Stored(texts[i]);
    model_->AddRow(std::move(shown));
}

void StandingsDialog::ShowPlayerSummary() {
    const QModelIndex current = Standings_List->currentIndex();
    if (!current.isValid()) return;
    // List rows count from 0 and standings rows from 1, so the top line is row 1.
    selectedRow_ = current.row() + 1;
    BusyPointer busy(msg_);
    ShowPlayerSummaryDialog(selectedRow_);
}

void StandingsDialog::PrintStandings() {
    const StandingsKind mode = session_.flags.StandingsMode;
    const int report = mode == StandingsKind::Current ? 2 : 3;
    // The prerequisites are checked only for a report that needs scenarios. If they are not met,
    // the dialog stays open and the report code stays unchanged.
    if (reports_.ReportNeedsScenarios(report) &&
        !reports_.CheckScenarioPrerequisites(ReportCode::Standings, mode, "", ScenarioAsker::Report)) {
        return;
    }
    BusyPointer busy(msg_);
    session_.flags.CurrentReportCode = ReportCode::Standings;
    // Closes this window before the report starts. accept() hides the dialog and ends its exec()
    // loop but does not leave this function, so PrintReport still runs.
    accept();
    reports_.PrintReport();
}

void StandingsDialog::done(int result) {
    // Accepting, rejecting and the title bar's close button all end in done(), so open_ is cleared
    // on each of these ways out.
    open_ = false;
    QDialog::done(result);
}

}  // namespace zb
