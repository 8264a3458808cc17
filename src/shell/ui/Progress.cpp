/*
 * Runs the standings calculation on the user interface thread, started by a one-shot timer after
 * the form is first shown. The calculation reports back through SetRange and SetValue, which must
 * repaint the bars themselves because the event loop is blocked meanwhile. Success and failure
 * both clear ProgressShown and end in FinishTask, without which the form refuses to close.
 */
#include "shell/ui/Progress.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/Working.h"

namespace zb {

namespace {

// The range of 0 to 1 at value 0 shows an empty bar until the calculation calls SetRange.
QProgressBar* MakeBar(QWidget* parent, const char* name) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 1);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFixedWidth(340);
    return bar;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

Progress::Progress(QWidget* owner, RunFlags& flags, StandingsCalculation& calculation)
    : TaskDialog(owner), flags_(flags), calculation_(calculation) {
    setObjectName("Progress");
    setWindowTitle("Please wait...");

    Process = MakeLabel(this, "Process", QString());
    Progress_Points = MakeBar(this, "Progress_Points");
    Process_Sort = MakeLabel(this, "Process_Sort", QString());
    Progress_Sort = MakeBar(this, "Progress_Sort");
    auto* tieCalc = MakeLabel(this, "Process_TieBreakCalc", "Calculating Tie Breakers...");
    Progress_TieBreakCalc = MakeBar(this, "Progress_TieBreakCalc");
    auto* tieSort = MakeLabel(this, "Process_TieBreakSort", "Sorting by Tie Breakers...");
    Progress_TieBreakSort = MakeBar(this, "Progress_TieBreakSort");

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Process, Progress_Points, Process_Sort, Progress_Sort, tieCalc,
                                                      Progress_TieBreakCalc, tieSort, Progress_TieBreakSort}) {
        layout->addWidget(w);
        // Extra space after each bar keeps a caption visually with the bar below it.
        if (qobject_cast<QProgressBar*>(w) != nullptr) layout->addSpacing(6);
    }
    // The form follows its layout's size hint, so it also fits the captions set further down.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ProgressTimer = new QTimer(this);
    ProgressTimer->setObjectName("ProgressTimer");
    ProgressTimer->setSingleShot(true);
    ProgressTimer->setInterval(1);
    connect(ProgressTimer, &QTimer::timeout, this, &Progress::ProgressTimer_Timer);

    // Load: the captions follow the standings mode.
    flags_.ProgressShown = true;
    const ProgressCaptions captions = ProgressCaptionsFor(flags_.StandingsMode);
    Process->setText(QString::fromLatin1(captions.Process.data(), static_cast<qsizetype>(captions.Process.size())));
    Process_Sort->setText(
        QString::fromLatin1(captions.ProcessSort.data(), static_cast<qsizetype>(captions.ProcessSort.size())));
}

void Progress::showEvent(QShowEvent* e) {
    TaskDialog::showEvent(e);
    // A show event can come more than once; the calculation must start only on the first.
    if (started_) return;
    started_ = true;
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // Centres the form: on a 1920 x 1040 area at 0,0 the centre is (959, 519), a 400 x 200
        // form has its own at (199, 99), so it moves to (760, 420).
        move(area.center() - rect().center());
    }
    ProgressTimer->start();
}

void Progress::ProgressTimer_Timer() {
    ProgressTimer->stop();
    flags_.StandingsCalcMode = StandingsCalc::AllPlayers;
    flags_.ScoreOnlyPlayer = 0;
    sincePaint_.start();
    try {
        calculation_.CalculateStandings(flags_.ProgressShown ? this : nullptr);
    } catch (...) {
        // The exception is kept here rather than left to escape through Qt's event loop;
        // RethrowFailure lets the owner raise a kept failure again.
        KeepFailure();
        flags_.ProgressShown = false;
        FinishTask();
        return;
    }
    // SetValue skips repaints that follow too closely, so the last values may not be on screen
    // yet.
    for (QProgressBar* bar : {Progress_Points, Progress_Sort, Progress_TieBreakCalc, Progress_TieBreakSort}) {
        bar->repaint();
    }
    // A moment with the full bars before the form goes.
    QTimer::singleShot(150, this, [this] {
        flags_.ProgressShown = false;
        FinishTask();
    });
}

QProgressBar* Progress::Bar(StandingsBar bar) const {
    switch (bar) {
        case StandingsBar::Points: return Progress_Points;
        case StandingsBar::Sort: return Progress_Sort;
        case StandingsBar::TieBreakCalc: return Progress_TieBreakCalc;
        case StandingsBar::TieBreakSort: return Progress_TieBreakSort;
    }
    // Reached only by a value outside the enumeration; callers use the result without a null
    // check.
    return Progress_Points;
}

void Progress::SetRange(StandingsBar bar, int minimum, int maximum) {
    QProgressBar* b = Bar(bar);
    // A range of 0 to 0 would turn the bar into a busy indicator.
    if (minimum == 0 && maximum <= 0) {
        b->setRange(0, 1);
    } else {
        // A maximum below the minimum is raised to it: 5 to 3 becomes 5 to 5.
        b->setRange(minimum, std::max(minimum, maximum));
    }
    b->setValue(b->minimum());
}

void Progress::SetValue(StandingsBar bar, int value) {
    QProgressBar* b = Bar(bar);
    // QProgressBar ignores a value outside its range, so 45 on a bar of 0 to 40 is set as 40
    // instead of being lost.
    b->setValue(std::clamp(value, b->minimum(), b->maximum()));
    // Nothing yields during the run, so the bar paints itself now and then.
    if (sincePaint_.isValid() && sincePaint_.elapsed() >= 30) {
        // repaint() draws at once, whereas update() would wait for the event loop. The 30 ms clock
        // is shared by the four bars, which limits the time spent on painting.
        b->repaint();
        sincePaint_.restart();
    }
}


}  // namespace zb
