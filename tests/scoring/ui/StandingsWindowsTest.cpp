// The Standings, Player Summary and champions Summary windows on the
// offscreen platform: what they show of the rows, their buttons, the list
// that refuses a row, and the chart with its bitmap.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBrush>
#include <QByteArray>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QColor>
#include <QFile>
#include <QHeaderView>
#include <QIODevice>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPainter>
#include <QPieSeries>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <QStackedBarSeries>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QValueAxis>
#include <QWidget>
#include <filesystem>

#include "../ScoringFixture.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"
#include "shell/ReportCommands.h"
#include "shell/ShellCommands.h"
#include "scoring/Standings.h"
#include "scoring/ui/PlyrSumm.h"
#include "scoring/ui/StandingsDialog.h"
#include "scoring/ui/Summary.h"
#include "support/StandingsLetters.h"
#include "support/InertCommands.h"

namespace zb {
namespace {

using namespace zbtest;

// Records the help and report hand-overs of the windows.
struct HandOvers {
    std::vector<std::string> log;
    bool needsScenarios = false;
    bool prerequisites = false;
};

class FakeShell : public InertShellCommands {
public:
    explicit FakeShell(HandOvers& h) : h_(h) {}
    void ShowHelp(HelpCommand command, int id) override {
        h_.log.push_back(std::string(command == HelpCommand::ActiveWindow ? "Help window " : "Help other ") +
                         std::to_string(id));
    }

private:
    HandOvers& h_;
};

class FakeReports : public InertReportCommands {
public:
    FakeReports(HandOvers& h, RunFlags& flags) : h_(h), flags_(flags) {}
    bool ReportNeedsScenarios(int report) override {
        h_.log.push_back("Needs " + std::to_string(report));
        return h_.needsScenarios;
    }
    bool CheckScenarioPrerequisites(zb::ReportCode code, zb::StandingsKind kind, std::string_view list,
                                    zb::ScenarioAsker asker) override {
        h_.log.push_back("Check " + std::string(zb::ReportCodeText(code)) + " " + std::string(zbtest::Letter(kind)) + " '" +
                         std::string(list) + "' " + (asker == zb::ScenarioAsker::Report ? "REPORT" : "FIELD"));
        return h_.prerequisites;
    }
    void PrintReport() override { h_.log.push_back("Print " + std::string(zb::ReportCodeText(flags_.CurrentReportCode)) + " " + std::string(zbtest::Letter(flags_.StandingsMode))); }

private:
    HandOvers& h_;
    RunFlags& flags_;
};

struct Harness {
    Harness() : session(ProgramFolder()), messages(port), shell(services), reports(services, session.flags) {
        session.pool = MakePool();
        session.pool.Setup.PlayerIdLabel = "Employee";
        session.pool.Setup.RoundName[6] = "Champ";
    }
    Standings& Run(char mode) {
        session.flags.StandingsMode = zbtest::Kind(mode);
        StandingsRequest request;
        request.StandingsMode = zbtest::Kind(mode);
        EXPECT_TRUE(CalculateStandings(session.pool, standings, request));
        return standings;
    }
    Session session;
    FakeMessagePort port;
    Messages messages;
    HandOvers services;
    FakeShell shell;
    FakeReports reports;
    Standings standings;
};

template <class W>
W* Child(QWidget* parent, const char* name) {
    auto* w = parent->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QString Cell(QTableView* list, int row, int column) {
    return list->model()->index(row, column).data().toString();
}

// Three players: adjustments carry the earned totals; player 2's champion
// pick (team 1 all the way, round 1 won) is worth 63 possible points.
void ThreePlayers(Pool& p) {
    SizePlayers(p, 3);
    p.Players.PlayerIds[1] = "Ann";
    p.Players.PlayerIds[2] = "R&D Bob";
    p.Players.PlayerIds[3] = "Cy";
    p.Players.PlayerStandardAdjust[1] = 10;
    p.Players.PlayerStandardAdjust[3] = 4;
    p.Players.PlayerTieBreakers[2] = 147;
    PickToWin(p, 2, 0, 6);
    WinResults(p, 0, 1);
}

TEST(StandingsDialog, CurrentStandingsList) {
    Harness h;
    ThreePlayers(h.session.pool);
    h.Run('C');
    StandingsDialog d(h.session, h.standings.Rows, h.messages, h.shell, h.reports);
    EXPECT_EQ(d.windowTitle().toStdString(), "Current Standings");
    EXPECT_EQ(d.property("HelpContextId").toInt(), 122);
    EXPECT_TRUE(d.StandingsOpen());

    auto* list = Child<QTableView>(&d, "Standings_List");
    const char* headers[6] = {"Place", "Employee", "Total Pts", "Possible Pts", "Pick Pct.", "Predicted Champ"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(list->model()->headerData(c, Qt::Horizontal).toString().toStdString(), headers[c]);
    }
    EXPECT_GE(list->columnWidth(1), 2400 * d.logicalDpiX() / 1440);
    ASSERT_EQ(list->model()->rowCount(), 3);
    const char* rows[3][6] = {{" 1    ", "Ann", "   10", "   10", "  0%", "none"},
                              {" 2    ", "Cy", "    4", "    4", "  0%", "none"},
                              {" 3    ", "R&D Bob", "    1", "   63", "100%", "Team 1"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 6; ++c) EXPECT_EQ(Cell(list, r, c).toStdString(), rows[r][c]) << r << "," << c;
    }
    EXPECT_TRUE(list->selectionModel()->isRowSelected(0, {}));
    EXPECT_EQ(h.port.pointer, kPointerDefault);

    // Summary waits for a click on the list.
    auto* summary = Child<QPushButton>(&d, "BUT_Summary");
    EXPECT_FALSE(summary->isEnabled());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    std::vector<int> shown;
    d.ShowPlayerSummaryDialog = [&](int row) { shown.push_back(row); };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 1)).center());
    EXPECT_TRUE(summary->isEnabled());
    summary->click();
    EXPECT_EQ(shown, std::vector<int>{3});
    EXPECT_EQ(d.SelectedStandingsRow(), 3);

    Child<QPushButton>(&d, "BUT_Help")->click();
    EXPECT_EQ(h.services.log.back(), "Help window 122");
    Child<QPushButton>(&d, "BUT_Ok")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.StandingsOpen());
}

TEST(StandingsDialog, DoubleClickOpensSummaryWithoutAClickFirst) {
    Harness h;
    ThreePlayers(h.session.pool);
    h.Run('C');
    StandingsDialog d(h.session, h.standings.Rows, h.messages, h.shell, h.reports);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    std::vector<int> shown;
    d.ShowPlayerSummaryDialog = [&](int row) { shown.push_back(row); };
    auto* list = Child<QTableView>(&d, "Standings_List");
    ASSERT_FALSE(Child<QPushButton>(&d, "BUT_Summary")->isEnabled());
    // A double click as the window system delivers it: press, release, then the double click.
    const QPoint at = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(shown, std::vector<int>{2});
}

TEST(StandingsDialog, ProjectedOrdersByTheFirstPointsColumn) {
    Harness h;
    ThreePlayers(h.session.pool);
    h.Run('P');
    StandingsDialog d(h.session, h.standings.Rows, h.messages, h.shell, h.reports);
    EXPECT_EQ(d.windowTitle().toStdString(), "Projected Standings");
    EXPECT_EQ(d.property("HelpContextId").toInt(), 127);
    auto* list = Child<QTableView>(&d, "Standings_List");
    EXPECT_EQ(list->model()->headerData(2, Qt::Horizontal).toString().toStdString(), "Possible Pts");
    EXPECT_EQ(list->model()->headerData(3, Qt::Horizontal).toString().toStdString(), "Total Pts");
    const char* order[3][3] = {{"R&D Bob", "   63", "    1"}, {"Ann", "   10", "   10"}, {"Cy", "    4", "    4"}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(Cell(list, r, 1).toStdString(), order[r][0]);
        EXPECT_EQ(Cell(list, r, 2).toStdString(), order[r][1]);
        EXPECT_EQ(Cell(list, r, 3).toStdString(), order[r][2]);
    }
}

TEST(StandingsDialog, PickPercentagesAsShown) {
    Harness h;
    StandingsRows rows;
    rows.Reset(3);
    const float fractions[3] = {0.05f, 0.456f, 1.0f};
    for (std::size_t r = 1; r <= 3; ++r) {
        rows.StandingsPickPercentages[r] = fractions[r - 1];
        rows.StandingsPlaceNumbers[r] = static_cast<int>(r);
    }
    SizePlayers(h.session.pool, 3);
    StandingsDialog d(h.session, rows, h.messages, h.shell, h.reports);
    auto* list = Child<QTableView>(&d, "Standings_List");
    EXPECT_EQ(Cell(list, 0, 4).toStdString(), "  5%");
    EXPECT_EQ(Cell(list, 1, 4).toStdString(), " 46%");
    EXPECT_EQ(Cell(list, 2, 4).toStdString(), "100%");
}

// A list that cannot take its third row.
class RefusingList : public StandingsListModel {
public:
    void AddRow(RowTexts texts) override {
        if (++added_ == 3) throw std::runtime_error("out of room");
        StandingsListModel::AddRow(std::move(texts));
    }

private:
    int added_ = 0;
};

TEST(StandingsDialog, ListThatRefusesARowKeepsTheRowsItHas) {
    Harness h;
    SizePlayers(h.session.pool, 5);
    h.Run('C');
    StandingsDialog d(h.session, h.standings.Rows, h.messages, h.shell, h.reports, nullptr, std::make_unique<RefusingList>());
    ASSERT_EQ(h.port.boxes.size(), 1u);
    EXPECT_EQ(h.port.boxes[0].icon, MessageIcon::Information);
    EXPECT_EQ(h.port.boxes[0].text,
              "Zembrook was only able to load 2 players into the standings window.  You will have to use the "
              "Standings Report Window if you want to see the standings beyond this point.");
    auto* list = Child<QTableView>(&d, "Standings_List");
    EXPECT_EQ(list->model()->rowCount(), 2);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(0, {}));
    EXPECT_EQ(h.port.pointer, kPointerDefault);
}

TEST(StandingsDialog, PrintHandsTheStandingsReportOver) {
    struct Case {
        char mode;
        bool needs, passes;
        std::vector<std::string> log;
        bool closed;
    };
    const Case cases[] = {
        {'C', false, false, {"Needs 2", "Print ST C"}, true},
        {'P', false, false, {"Needs 3", "Print ST P"}, true},
        {'C', true, false, {"Needs 2", "Check ST C '' REPORT"}, false},
        {'P', true, true, {"Needs 3", "Check ST P '' REPORT", "Print ST P"}, true},
    };
    for (const Case& c : cases) {
        Harness h;
        ThreePlayers(h.session.pool);
        h.Run(c.mode);
        h.services.needsScenarios = c.needs;
        h.services.prerequisites = c.passes;
        StandingsDialog d(h.session, h.standings.Rows, h.messages, h.shell, h.reports);
        d.show();
        Child<QPushButton>(&d, "Print_Standings")->click();
        EXPECT_EQ(h.services.log, c.log) << c.mode << c.needs << c.passes;
        EXPECT_EQ(d.isVisible(), !c.closed);
        if (!c.closed) { EXPECT_EQ(h.port.pointer, kPointerDefault); }
    }
}

// ---- Player Summary ----

struct Summary1 {
    explicit Summary1(Harness& h, int row, char mode) {
        d = std::make_unique<PlyrSumm>(h.session.pool, h.standings.Rows, row, zbtest::Kind(mode), h.messages, h.shell);
    }
    std::string Text(const char* name) { return Child<QLabel>(d.get(), name)->text().toStdString(); }
    bool Shown(const char* name) { return !Child<QWidget>(d.get(), name)->isHidden(); }
    std::unique_ptr<PlyrSumm> d;
};

TEST(PlyrSumm, ShowsTheRowUnderItsOwnLabels) {
    Harness h;
    ThreePlayers(h.session.pool);
    h.session.pool.Setup.TieBreaker = {2, 1, 0};
    h.session.pool.Setup.SeedScoring = "Y";
    h.session.pool.Setup.SeedScoringType = 1;
    h.session.pool.Setup.SeedMultiplier = {1, 1, 1, 1, 1, 1};
    for (char mode : {'C', 'P'}) {
        h.Run(mode);
        const int row = mode == 'C' ? 3 : 1;  // Bob's row
        Summary1 s(h, row, mode);
        EXPECT_EQ(s.d->windowTitle().toStdString(), "Player Summary");
        EXPECT_EQ(s.Text("PlayerIDLAB"), "Employee");
        EXPECT_EQ(s.Text("PlayerID"), "R&D Bob");  // plain text: the "&" shows as itself
        EXPECT_EQ(Child<QLabel>(s.d.get(), "PlayerID")->textFormat(), Qt::PlainText);
        EXPECT_EQ(Child<QLabel>(s.d.get(), "PlayerID")->buddy(), nullptr);
        EXPECT_EQ(s.Text("TotalPoints"), "2") << mode;      // 1 standard + 1 seed for the 1-seed
        EXPECT_EQ(s.Text("PossiblePoints"), "69") << mode;  // 63 standard + 6 seed
        EXPECT_EQ(s.Text("PredictedChamp"), "Team 1");
        EXPECT_EQ(s.Text("LAB_Pick_Percent"), "100%");  // the one decided game
        EXPECT_TRUE(s.Shown("TieBreaker"));
        EXPECT_TRUE(s.Shown("LAB_TieBreaker"));
        EXPECT_EQ(s.Text("TieBreaker"), "147");
        EXPECT_EQ(s.Text("StandardPoints"), "1");
        EXPECT_EQ(s.Text("SeedPoints"), "1");
        EXPECT_EQ(s.Text("UnderdogPoints"), "0");
        EXPECT_EQ(s.Text("PStandardPoints"), "63");
        EXPECT_EQ(s.Text("PSeedPoints"), "6");
        EXPECT_EQ(s.Text("PUnderdogPoints"), "0");
        EXPECT_EQ(s.Text("LAB_32"), "1");
        EXPECT_EQ(s.Text("Lab_R6"), "Picked Champ:");
        EXPECT_EQ(s.Text("LAB_1"), "??");
    }
}

TEST(PlyrSumm, TieBreakerLineHiddenWithoutFinalGamePoints) {
    Harness h;
    ThreePlayers(h.session.pool);
    h.session.pool.Setup.TieBreaker = {2, 8, 3};
    h.Run('C');
    Summary1 s(h, 1, 'C');
    EXPECT_FALSE(s.Shown("TieBreaker"));
    EXPECT_FALSE(s.Shown("LAB_TieBreaker"));
    EXPECT_EQ(s.Text("PlayerID"), "Ann");
}

TEST(PlyrSumm, CorrectPicksTableForEveryPoolSize) {
    const char* names[6] = {"Lab_R1", "Lab_R2", "Lab_R3", "Lab_R4", "Lab_R5", "Lab_R6"};
    const char* values[6] = {"LAB_32", "LAB_16", "LAB_8", "LAB_4", "LAB_2", "LAB_1"};
    const char* finals[5] = {"Final 32:", "Final 16:", "Final 8:", "Final 4:", "Final 2:"};
    int skipped = 0;
    for (int size : {64, 32, 16, 8, 4, 2}) {
        Harness h;
        h.session.pool.Setup.ReportPoolSize = static_cast<std::int16_t>(size);
        SizePlayers(h.session.pool, 1);
        h.Run('C');
        auto& correct = h.standings.Rows.StandingsCorrect[1];
        correct = {0, 31, 15, 7, 3, 1, 1};
        Summary1 s(h, 1, 'C');
        const int lines = 6 - skipped;
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(std::to_string(size) + " line " + std::to_string(i + 1));
            EXPECT_EQ(s.Shown(names[i]), i < lines);
            EXPECT_EQ(s.Shown(values[i]), i < lines);
            if (i < lines - 1) {
                EXPECT_EQ(s.Text(names[i]), finals[skipped + i]);
                EXPECT_EQ(s.Text(values[i]), std::to_string(correct[static_cast<std::size_t>(skipped + i + 1)]));
            } else if (i == lines - 1) {
                EXPECT_EQ(s.Text(names[i]), "Picked Champ:");
                EXPECT_EQ(s.Text(values[i]), "YES");
            }
        }
        ++skipped;
    }
}

// ---- champions Summary ----

struct ChartHarness : Harness {
    ChartHarness() {
        SizePlayers(session.pool, 6);
        session.pool.Setup.Year = "2026";
        for (int player : {1, 2, 3}) PickToWin(session.pool, player, 16, 6);
        for (int player : {4, 5}) PickToWin(session.pool, player, 0, 6);
    }
    std::unique_ptr<Summary> Open() {
        return std::make_unique<Summary>(session, standings.Tally, summaryOpen, messages, shell);
    }
    bool summaryOpen = false;
};

TEST(Summary, ChartFollowsTheStyleAndStoresIt) {
    ChartHarness h;
    h.session.settings.PrefGraph3D = "N";
    h.session.settings.PrefGraphType = "P";
    auto d = h.Open();
    EXPECT_TRUE(h.summaryOpen);
    EXPECT_EQ(d->windowTitle().toStdString(), "2026 Champions Summary");
    EXPECT_FALSE(Child<QCheckBox>(d.get(), "Effects")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(d.get(), "Pie")->isChecked());
    EXPECT_EQ(d->ChartType(), 1);
    EXPECT_TRUE(Child<QWidget>(d.get(), "NoTeams")->isHidden());

    QChart* chart = Child<QChartView>(d.get(), "Graph")->chart();
    ASSERT_EQ(chart->series().size(), 1);
    auto* pie = qobject_cast<QPieSeries*>(chart->series()[0]);
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 2);
    EXPECT_EQ(pie->slices()[0]->label().toStdString(), "Team 17(    3)");
    EXPECT_EQ(pie->slices()[0]->value(), 3.0);
    EXPECT_EQ(pie->slices()[1]->label().toStdString(), "Team 1(    2)");

    Child<QRadioButton>(d.get(), "Bar")->click();
    EXPECT_EQ(d->ChartType(), 3);
    Child<QCheckBox>(d.get(), "Effects")->click();
    EXPECT_EQ(d->ChartType(), 4);
    ASSERT_EQ(chart->series().size(), 1);
    auto* bars = qobject_cast<QStackedBarSeries*>(chart->series()[0]);
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 2);
    EXPECT_EQ(bars->barSets()[0]->at(0), 3.0);
    EXPECT_EQ(bars->barSets()[1]->at(1), 2.0);
    auto* axis = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->categories(), (QStringList{"Team 17(    3)", "Team 1(    2)"}));
    EXPECT_TRUE(chart->isDropShadowEnabled());

    Child<QPushButton>(d.get(), "BUT_Help")->click();
    EXPECT_EQ(h.services.log.back(), "Help window 0");
    Child<QPushButton>(d.get(), "BUT_Ok")->click();
    EXPECT_FALSE(h.summaryOpen);
    EXPECT_EQ(h.session.settings.PrefGraph3D.Str(), "Y");
    EXPECT_EQ(h.session.settings.PrefGraphType.Str(), "B");
}

TEST(Summary, OneTeamIsDrawnWithItsLabel) {
    Harness h;
    SizePlayers(h.session.pool, 2);
    PickToWin(h.session.pool, 2, 63, 6);
    bool open = false;
    Summary d(h.session, h.standings.Tally, open, h.messages, h.shell);
    auto* axis = qobject_cast<QBarCategoryAxis*>(
        Child<QChartView>(&d, "Graph")->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->categories(), QStringList{"Team 64(    1)"});
}

// The bar chart as a set per team draws it: each team's bar alone in its
// column, with the brush and pen that the shown chart gives that team.
QImage OneSetPerTeam(const Summary& d, QChart* shown, QSize size, QWidget* parent) {
    auto* sets = qobject_cast<QStackedBarSeries*>(shown->series().value(0));
    auto* shownX = qobject_cast<QBarCategoryAxis*>(shown->axes(Qt::Horizontal).value(0));
    auto* shownY = qobject_cast<QValueAxis*>(shown->axes(Qt::Vertical).value(0));
    if (!sets || !shownX || !shownY) return {};
    const int count = d.Rows().SummaryTeamCount;
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setDropShadowEnabled(shown->isDropShadowEnabled());
    auto* series = new QStackedBarSeries;
    for (int i = 0; i < count; ++i) {
        QBarSet* team = nullptr;
        for (QBarSet* s : sets->barSets()) {
            if (s->at(i) != 0) team = s;
        }
        if (!team) return {};
        auto* set = new QBarSet(QString());
        for (int j = 0; j < count; ++j) *set << (j == i ? SummaryPickCount(d.Rows(), i) : 0);
        set->setBrush(team->brush());
        set->setPen(team->pen());
        series->append(set);
    }
    series->setBarWidth(sets->barWidth());
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(shownX->categories());
    x->setLabelsAngle(shownX->labelsAngle());
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    y->setRange(shownY->min(), shownY->max());
    y->setLabelFormat(shownY->labelFormat());
    y->setTickCount(shownY->tickCount());
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    // Beside the shown chart, so both inherit the same fonts and colours.
    QChartView view(chart, parent);
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(size);
    return view.grab().toImage();
}

// More teams than colours: neighbours still differ in colour, and sharing
// sets between teams of one colour leaves the picture as it was.
TEST(Summary, ManyTeamsLookAsASetPerTeamDrawsThem) {
    Harness h;
    SizePlayers(h.session.pool, 60);
    for (int player = 1; player <= 60; ++player) PickToWin(h.session.pool, player, player % 3 == 0 ? 5 : player % 23, 6);
    h.session.settings.PrefGraphType = "B";
    for (const char* shaded : {"Y", "N"}) {
        h.session.settings.PrefGraph3D = shaded;
        bool open = false;
        Summary d(h.session, h.standings.Tally, open, h.messages, h.shell);
        ASSERT_GT(d.Rows().SummaryTeamCount, 20);
        auto* view = Child<QChartView>(&d, "Graph");
        auto* sets = qobject_cast<QStackedBarSeries*>(view->chart()->series().value(0));
        ASSERT_NE(sets, nullptr);
        auto brushOf = [&](int team) {
            for (QBarSet* s : sets->barSets()) {
                if (s->at(team) != 0) return s->brush();
            }
            return QBrush();
        };
        for (int i = 1; i < d.Rows().SummaryTeamCount; ++i) EXPECT_NE(brushOf(i), brushOf(i - 1)) << i;
        const QImage expected = OneSetPerTeam(d, view->chart(), view->size(), view->parentWidget());
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(view->grab().toImage(), expected) << shaded;
    }
}

TEST(Summary, NoChampionPickedLeavesOnlyTheNotice) {
    Harness h;
    SizePlayers(h.session.pool, 3);
    bool open = false;
    Summary d(h.session, h.standings.Tally, open, h.messages, h.shell);
    EXPECT_TRUE(Child<QWidget>(&d, "Graph")->isHidden());
    EXPECT_FALSE(Child<QWidget>(&d, "NoTeams")->isHidden());
    EXPECT_EQ(Child<QLabel>(&d, "NoTeams")->text().toStdString(), "(There are no teams predicted to be champion.)");
    for (const char* name : {"MakeBMP", "Effects", "Bar", "Pie"}) EXPECT_FALSE(Child<QWidget>(&d, name)->isEnabled()) << name;
    for (const char* name : {"BUT_Ok", "BUT_Help"}) EXPECT_TRUE(Child<QWidget>(&d, name)->isEnabled()) << name;
}

TEST(Summary, MakeBmpWritesABitmapOfTheChart) {
    ChartHarness h;
    const auto folder = MakeTempDir("bmp");
    h.session.ProgramFolder = folder;
    auto d = h.Open();
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    Child<QPushButton>(d.get(), "MakeBMP")->click();
    const auto path = folder / "SUMMARY.BMP";
    ASSERT_EQ(h.port.boxes.size(), 1u);
    EXPECT_EQ(h.port.boxes[0].icon, MessageIcon::Information);
    EXPECT_EQ(h.port.boxes[0].text, "The graph has been saved as " + path.string());
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArray("BM"));
    file.close();
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(path.string()), "BMP"));
    const QWidget* graph = Child<QWidget>(d.get(), "Graph");
    EXPECT_EQ(image.size(), graph->size() * graph->devicePixelRatio());
    // Not a blank picture: the bars are drawn in colour.
    bool coloured = false;
    for (int y = 0; y < image.height() && !coloured; y += 4) {
        for (int x = 0; x < image.width() && !coloured; x += 4) {
            const QColor c = image.pixelColor(x, y);
            coloured = c.saturation() > 100;
        }
    }
    EXPECT_TRUE(coloured);
    EXPECT_EQ(h.port.pointer, kPointerDefault);
}

TEST(Summary, MakeBmpFailureIsReported) {
    ChartHarness h;
    const auto folder = MakeTempDir("bmpfail");
    std::filesystem::create_directory(folder / "SUMMARY.BMP");  // a folder where the file must go
    h.session.ProgramFolder = folder;
    auto d = h.Open();
    Child<QPushButton>(d.get(), "MakeBMP")->click();
    ASSERT_EQ(h.port.boxes.size(), 1u);
    EXPECT_EQ(h.port.boxes[0].icon, MessageIcon::Information);
    EXPECT_EQ(h.port.boxes[0].text.rfind("The graph could not not be saved as a BMP.\n\nError: 75/", 0), 0u)
        << h.port.boxes[0].text;
    EXPECT_EQ(h.port.pointer, kPointerDefault);
}

}  // namespace
}  // namespace zb
