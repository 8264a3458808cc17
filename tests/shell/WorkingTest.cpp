/*
 * Checks the windows shown while long work runs: the working dialog with its cancel button, the
 * standings form with four bars, and the busy window that appears only after a delay. The work is
 * played by scripted fakes that run while the modal window is up and inspect it from inside,
 * finding it by object name. RunFlags is the state shared between the tests, the controller and
 * the forms. A failure thrown by the work has to close the window and still reach the caller.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "shell/Working.h"
#include "shell/ui/Progress.h"
#include "shell/ui/WorkingDialog.h"
#include "support/FakeMessages.h"
#include "support/StandingsLetters.h"

namespace {

// Gives null both when no modal window is up and when a different one is, so a result also proves
// which dialog is in front.
QWidget* OpenDialog(const char* name) {
    QWidget* w = QApplication::activeModalWidget();
    return w != nullptr && w->objectName() == name ? w : nullptr;
}

QString WorkingLabel() {
    QWidget* dlg = OpenDialog("frmWorking");
    // A marker text stands in for a missing dialog, so a comparison fails with a readable message
    // instead of following a null pointer.
    return dlg != nullptr ? dlg->findChild<QLabel*>("WorkingStatus")->text() : QString("<no dialog>");
}

// A task whose steps are given by the test.
class ScriptedTasks : public zb::WorkingTasks {
public:
    void GenerateWebSite(zb::LongTask& task) override { Run("web", task); }
    void GenerateReportPackage(zb::LongTask& task) override { Run("package", task); }
    void CreateReport(zb::LongTask& task) override { Run("report", task); }

    std::function<void(zb::LongTask&)> body;
    std::vector<std::string> ran;

private:
    // The name is recorded before the body runs, so a task that throws still counts as having run.
    // With no body set, the task ends at once.
    void Run(const char* which, zb::LongTask& task) {
        ran.emplace_back(which);
        if (body) body(task);
    }
};

// The order of the members matters: the messages are built on the port, and the controller on the
// flags and the messages, so each must exist before the next.
struct WorkingFixture : ::testing::Test {
    zbtest::FakeMessagePort port;
    zb::Messages messages{port};
    zb::RunFlags flags;
    zb::WorkingController controller{flags, messages};
    ScriptedTasks tasks;
};

}  // namespace

TEST(WorkingTask, WebSiteWinsThenPackageThenOneReport) {
    zb::RunFlags f;
    EXPECT_EQ(zb::ChooseWorkingTask(f), zb::WorkingTask::OneReport);
    f.BuildingReportPackage = true;
    EXPECT_EQ(zb::ChooseWorkingTask(f), zb::WorkingTask::ReportPackage);
    // The package flag is still set here, so this step shows which of the two flags takes
    // precedence.
    f.BuildingWebSite = true;
    EXPECT_EQ(zb::ChooseWorkingTask(f), zb::WorkingTask::WebSite);
    f.BuildingReportPackage = false;
    EXPECT_EQ(zb::ChooseWorkingTask(f), zb::WorkingTask::WebSite);
}

TEST_F(WorkingFixture, RunsTheChosenTaskUnderTheDialog) {
    QString atStart, caption;
    bool activeDuring = false;
    int pointerDuring = -1;
    // The body runs inside StartWorkingDialog, while the window is up. What it sees is saved in
    // locals and checked after the call, when the window is gone.
    tasks.body = [&](zb::LongTask& task) {
        // Read before the first Status call, so this is the text the dialog opens with.
        atStart = WorkingLabel();
        caption = OpenDialog("frmWorking")->windowTitle();
        activeDuring = flags.WorkingDialogActive;
        pointerDuring = port.pointer;
        task.Status("Building the home page...");
        // The label has changed by the time Status returns; the task does not have to go back to
        // an event loop first.
        EXPECT_EQ(WorkingLabel(), "Building the home page...");
        // Neither Esc nor the window's close ends a running task.
        QWidget* dlg = OpenDialog("frmWorking");
        QTest::keyClick(dlg, Qt::Key_Escape);
        dlg->close();
        EXPECT_TRUE(dlg->isVisible());
    };
    flags.BuildingReportPackage = true;
    port.pointer = zb::kPointerHourglass;  // the report run's own
    zb::StartWorkingDialog(nullptr, controller, tasks, "Building Report Package");
    EXPECT_EQ(tasks.ran, std::vector<std::string>{"package"});
    EXPECT_EQ(atStart, "Initializing...");
    EXPECT_EQ(caption, "Building Report Package");
    EXPECT_TRUE(activeDuring);
    EXPECT_EQ(pointerDuring, zb::kPointerArrowHourglass);
    EXPECT_EQ(port.pointer, zb::kPointerHourglass);  // back to the report run's
    EXPECT_FALSE(flags.WorkingDialogActive);
    EXPECT_EQ(port.status[0], "");  // the status bar was never used
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WorkingFixture, AFailedTaskClosesTheDialogAndReachesTheCommand) {
    tasks.body = [](zb::LongTask&) { throw std::runtime_error("page failed"); };
    port.pointer = zb::kPointerHourglass;
    // The exception passes out of the dialog call, and the checks below show that the window, the
    // active flag and the pointer were put right on the way.
    EXPECT_THROW(zb::StartWorkingDialog(nullptr, controller, tasks, "Building Report"), std::runtime_error);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(flags.WorkingDialogActive);
    EXPECT_EQ(port.pointer, zb::kPointerHourglass);
    // The next run starts as usual.
    tasks.body = nullptr;
    zb::StartWorkingDialog(nullptr, controller, tasks, "Building Report");
    // Two entries are expected, because the failed run was recorded before its body threw. Neither
    // building flag is set, so both runs chose the single report.
    EXPECT_EQ(tasks.ran, (std::vector<std::string>{"report", "report"}));
}

TEST_F(WorkingFixture, ASecondDialogWhileOneRunsDoesNothing) {
    tasks.body = [&](zb::LongTask&) {
        // The first run has already been recorded when its body starts, so the size is 1 there.
        // The check keeps a second run, if one did start, from nesting without end.
        if (tasks.ran.size() == 1) zb::StartWorkingDialog(nullptr, controller, tasks, "Building Web Site");
    };
    zb::StartWorkingDialog(nullptr, controller, tasks, "Building Report");
    EXPECT_EQ(tasks.ran, std::vector<std::string>{"report"});
    // The refused call must also leave the shared caption alone, not only skip its task.
    EXPECT_EQ(flags.WorkingDialogCaption, "Building Report");
}

TEST_F(WorkingFixture, CancelStopsTheTaskAndKeepsItsText) {
    std::vector<QString> labelsAfterCancel;
    bool cancelEnabledAfter = true;
    int steps = 0;
    tasks.body = [&](zb::LongTask& task) {
        flags.CancelFlag = zb::CancelState::Running;  // the generators start with "N"
        // The click can land only when the task lets events run, through Status or Cancelled,
        // because the loop below never returns to an event loop by itself.
        QTimer::singleShot(60, [] {
            QWidget* dlg = OpenDialog("frmWorking");
            ASSERT_NE(dlg, nullptr);
            QTest::mouseClick(dlg->findChild<QPushButton*>("butCancel"), Qt::LeftButton);
        });
        // Until the click lands, however long a busy machine takes to get there.
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        for (; std::chrono::steady_clock::now() < until; ++steps) {
            task.Status("Writing page " + std::to_string(steps));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Cancelling is cooperative: the button only records the wish, and the task has to ask
            // for it and leave its loop. The two-minute limit ends the loop if the click never
            // arrives.
            if (task.Cancelled()) break;
        }
        // Later status lines leave the cancel text alone.
        task.Status("Writing page 9999");
        labelsAfterCancel.push_back(WorkingLabel());
        // The button is disabled after the first press, so the user cannot cancel twice while the
        // task winds down.
        cancelEnabledAfter = OpenDialog("frmWorking")->findChild<QPushButton*>("butCancel")->isEnabled();
    };
    zb::StartWorkingDialog(nullptr, controller, tasks, "Building Report");
    EXPECT_EQ(flags.CancelFlag, zb::CancelState::Stopped);
    EXPECT_TRUE(flags.WorkingCancelPressed);
    // This must hold before element 0 is read; an assert leaves the test at this point, where an
    // expect would go on to index an empty vector.
    ASSERT_EQ(labelsAfterCancel.size(), 1u);
    EXPECT_EQ(labelsAfterCancel[0], "Cancelling...please wait.");
    EXPECT_FALSE(cancelEnabledAfter);
    EXPECT_EQ(port.status[0], "");

    // The next task starts clean.
    QString label;
    tasks.body = [&](zb::LongTask& task) {
        // The flag still says Stopped from the run before, so the task sets it to Running, as a
        // generator does on starting.
        flags.CancelFlag = zb::CancelState::Running;
        task.Status("Step one");
        label = WorkingLabel();
        EXPECT_FALSE(task.Cancelled());
    };
    zb::StartWorkingDialog(nullptr, controller, tasks, "Building Report");
    // The first run left this flag set, so starting a new dialog must have cleared it.
    EXPECT_FALSE(flags.WorkingCancelPressed);
    EXPECT_EQ(label, "Step one");
    EXPECT_EQ(tasks.ran.size(), 2u);
}

TEST_F(WorkingFixture, WithoutTheDialogTheStatusBarShowsTheStepAndNoEventsRun) {
    bool timerRan = false;
    // The timer is a probe: it is due at once, so it would run if either controller call below let
    // events through.
    QTimer::singleShot(0, [&] { timerRan = true; });
    controller.ShowWorkingStatus("Calculating Player Points...");
    // On the status bar the text gets a leading space, which the dialog's label does not have.
    EXPECT_EQ(port.status[0], " Calculating Player Points...");
    EXPECT_FALSE(controller.Cancelled());
    EXPECT_FALSE(timerRan);
    // Running the events by hand proves that the timer was waiting all along, so the check before
    // it was a real one.
    QCoreApplication::processEvents();
    EXPECT_TRUE(timerRan);
}

namespace {

// Copies the flags and the form's captions at the moment it is called, because the form is still
// up then. Without a Progress window in front, the captions and the title stay empty.
class FakeStandings : public zb::StandingsCalculation {
public:
    explicit FakeStandings(zb::RunFlags& flags) : flags_(flags) {}
    void CalculateStandings(zb::ProgressBars* bars) override {
        barsGiven = bars != nullptr;
        calcMode = flags_.StandingsCalcMode;
        onlyPlayer = flags_.ScoreOnlyPlayer;
        if (QWidget* dlg = OpenDialog("Progress")) {
            captions = {dlg->findChild<QLabel*>("Process")->text(), dlg->findChild<QLabel*>("Process_Sort")->text(),
                        dlg->findChild<QLabel*>("Process_TieBreakCalc")->text(),
                        dlg->findChild<QLabel*>("Process_TieBreakSort")->text()};
            title = dlg->windowTitle();
        }
        if (bars == nullptr) return;
        for (auto bar : {zb::StandingsBar::Points, zb::StandingsBar::Sort, zb::StandingsBar::TieBreakCalc,
                         zb::StandingsBar::TieBreakSort}) {
            // Every bar gets the range 1 to 40 and is walked to its end, so the test can expect a
            // minimum of 1 and a final value of 40 on all four.
            bars->SetRange(bar, 1, 40);
            for (int i = 1; i <= 40; ++i) bars->SetValue(bar, i);
        }
    }
    zb::RunFlags& flags_;
    bool barsGiven = false;
    // This value and the -1 below differ from what the test expects, so its checks cannot pass
    // unless the calculation was called.
    zb::StandingsCalc calcMode = zb::StandingsCalc::OnePlayer;
    int onlyPlayer = -1;
    QStringList captions;
    QString title;
};

}  // namespace

TEST(ProgressForm, RunsTheStandingsWithFourBars) {
    zb::RunFlags flags;
    flags.StandingsMode = zb::StandingsKind::Current;
    // The flags are left as a one-player scoring run would have them. The form has to reset them
    // to all players and player 0 before it starts the calculation.
    flags.StandingsCalcMode = zb::StandingsCalc::OnePlayer;
    flags.ScoreOnlyPlayer = 7;
    FakeStandings calc(flags);
    zb::Progress form(nullptr, flags, calc);
    // The flag goes up when the form is constructed, before exec.
    EXPECT_TRUE(flags.ProgressShown);
    // The call returns without any click, since the form starts the calculation and closes itself
    // when that is done.
    form.exec();
    EXPECT_TRUE(calc.barsGiven);
    EXPECT_EQ(calc.calcMode, zb::StandingsCalc::AllPlayers);
    EXPECT_EQ(calc.onlyPlayer, 0);
    EXPECT_EQ(calc.title, "Please wait...");
    EXPECT_EQ(calc.captions, (QStringList{"Calculating Player Points...", "Sorting by Total Points...",
                                          "Calculating Tie Breakers...", "Sorting by Tie Breakers..."}));
    EXPECT_FALSE(flags.ProgressShown);
    for (const char* name : {"Progress_Points", "Progress_Sort", "Progress_TieBreakCalc", "Progress_TieBreakSort"}) {
        auto* bar = form.findChild<QProgressBar*>(name);
        ASSERT_NE(bar, nullptr) << name;
        EXPECT_EQ(bar->minimum(), 1);
        EXPECT_EQ(bar->value(), 40) << name;
    }
}

TEST(ProgressForm, AFailedCalculationClosesTheFormAndReachesItsCaller) {
    class FailingStandings : public zb::StandingsCalculation {
    public:
        void CalculateStandings(zb::ProgressBars*) override { throw std::runtime_error("scoring failed"); }
    };
    zb::RunFlags flags;
    FailingStandings calc;
    zb::Progress form(nullptr, flags, calc);
    // A form left up would wait here for ever; the timer ends such a run.
    bool leftUp = false;
    // With the form as its context object, the timer is dropped when the form is destroyed, so the
    // lambda cannot run later on locals that are gone.
    QTimer::singleShot(60000, &form, [&] {
        leftUp = true;
        form.done(QDialog::Rejected);
    });
    form.exec();
    EXPECT_FALSE(leftUp) << "the form stayed up after the calculation failed";
    EXPECT_FALSE(flags.ProgressShown);
    // exec itself returns normally after a failure. The form keeps the exception, and the caller
    // has to ask for it with RethrowFailure.
    EXPECT_THROW(form.RethrowFailure(), std::runtime_error);
}

TEST(ProgressForm, ProjectedAndConfigurableModesProject) {
    for (char mode : {'P', 'A'}) {
        zb::RunFlags flags;
        flags.StandingsMode = zbtest::Kind(mode);
        FakeStandings calc(flags);
        zb::Progress form(nullptr, flags, calc);
        form.exec();
        // The captions are filled only if the form was in front during the calculation, so the
        // size is checked before indexing.
        ASSERT_EQ(calc.captions.size(), 4);
        EXPECT_EQ(calc.captions[0], "Projecting Player Points...") << mode;
        EXPECT_EQ(calc.captions[1], "Sorting by Projected Points...") << mode;
    }
}

namespace {

// Counts the paint events of the working dialog's busy bar.
class BarPaints : public QObject {
public:
    // Installed on the application, the filter sees the events of every widget in this thread, so
    // it can start counting before the dialog and its bar exist.
    BarPaints() { qApp->installEventFilter(this); }
    ~BarPaints() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->objectName() == QLatin1String("Anim")) ++count;
        // False passes the event on, so the bar still paints and the filter only counts.
        return false;
    }
    int count = 0;
};

// A clock that moves only when the test moves it.
struct TestClock {
    std::chrono::steady_clock::time_point now{};
    // The reader refers back to this object, so the clock must outlive each SlowWork that uses it.
    zb::SlowWork::Clock Reader() {
        return [this] { return now; };
    }
};

}  // namespace

TEST(SlowWork, QuickWorkShowsNothingAndLongWorkShowsTheMovingWorkingDialogUntilItEnds) {
    using std::chrono::milliseconds;
    QWidget owner;
    TestClock clock;
    {
        zb::SlowWork work(&owner, "Quick", "Loading...", zb::SlowWork::kShowAfter, clock.Reader());
        // The steps add up to 299 ms, one short of the 300 ms at which the second block expects
        // the window.
        for (int i = 0; i < 299; ++i) {
            clock.now += milliseconds(1);
            work.Step();
        }
        EXPECT_FALSE(work.Shown());
        EXPECT_EQ(OpenDialog("frmWorking"), nullptr);
    }
    BarPaints paints;
    {
        zb::SlowWork work(&owner, "Champions Summary", "Counting the champions picked...", zb::SlowWork::kShowAfter,
                          clock.Reader());
        clock.now += milliseconds(299);
        work.Step();
        EXPECT_FALSE(work.Shown()) << "shown before its time";
        clock.now += milliseconds(1);
        work.Step();
        ASSERT_TRUE(work.Shown());
        QWidget* dlg = OpenDialog("frmWorking");
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), "Champions Summary");
        EXPECT_EQ(WorkingLabel(), "Counting the champions picked...");
        EXPECT_EQ(dlg->findChild<QPushButton*>(), nullptr);  // nothing to cancel
        auto* bar = dlg->findChild<QProgressBar*>("Anim");
        ASSERT_NE(bar, nullptr);
        // A progress bar whose minimum and maximum are both 0 shows a moving busy pattern instead
        // of a percentage.
        EXPECT_EQ(bar->maximum(), 0) << "not a busy bar";

        // Each step a little later draws the bar again; steps in between only read the clock.
        for (int i = 0; i < 5; ++i) {
            // In each round the clock stands 5 ms past the last drawing, too soon for another, and
            // then 25 ms past it, when the bar must be painted again.
            const int before = paints.count;
            clock.now += milliseconds(5);
            work.Step();
            EXPECT_EQ(paints.count, before) << "drawn again after 5 ms";
            clock.now += milliseconds(20);
            work.Step();
            EXPECT_GT(paints.count, before) << "the bar did not move while the work ran";
        }
    }
    // The window goes with the SlowWork object: leaving the block destroys the object, and there
    // is no separate call to end the work.
    EXPECT_EQ(OpenDialog("frmWorking"), nullptr);
}
