// The bracket picture in the main window on the offscreen platform: slot
// widgets by name, what they show per view and field size, and a picture
// whose panels neither overlap nor cut a team's name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QWidget>
#include <functional>
#include <qdrawutil.h>

#include "WindowHarness.h"
#include "mainwindow/bracket/ui/BracketCanvas.h"
#include "mainwindow/bracket/ui/RaisedPanels.h"
#include "support/TestEnv.h"

namespace zbtest {
namespace {

using zb::BracketCanvas;
using zb::SlotLabel;

// Finds the team label of a slot by its object name, for example Round3_Team(8). Rounds count from
// 1 and slots from 0, as in the layout.
SlotLabel* TeamLabel(const WindowHarness& h, int round, int j) {
    auto* l = h.window->findChild<SlotLabel*>(QStringLiteral("Round%1_Team(%2)").arg(round).arg(j));
    EXPECT_TRUE(l) << "Round" << round << "_Team(" << j << ")";
    return l;
}

// Seeds of round 1 go by another name pattern than the rest: LAB_Seed(5), but LAB_R3_Seed(5) in
// round 3.
QLabel* SeedLabel(const WindowHarness& h, int round, int j) {
    const QString name = round == 1 ? QStringLiteral("LAB_Seed(%1)").arg(j) : QStringLiteral("LAB_R%1_Seed(%2)").arg(round).arg(j);
    auto* l = h.window->findChild<QLabel*>(name);
    EXPECT_TRUE(l) << name.toStdString();
    return l;
}

QFrame* Panel(const WindowHarness& h, int round, int j) {
    return h.window->findChild<QFrame*>(QStringLiteral("Round%1_Teampnl(%2)").arg(round).arg(j));
}

TEST(BracketWidget, SixteenLinePoolLaysOutRoundsThreeToSeven) {
    WindowHarness h;
    h.Load();
    h.Open(MakePool(16));
    for (int round = 1; round <= 7; ++round) {
        for (int j = 0; j < zb::SlotsInRound(round); ++j) {
            EXPECT_EQ(Panel(h, round, j)->isVisible(), round >= 3) << round << " " << j;
        }
    }
    for (int j = 0; j < 16; ++j) {
        SlotLabel* team = TeamLabel(h, 3, j);
        EXPECT_EQ(team->TeamIndex(), 4 * j);
        EXPECT_EQ(team->property("teamIndex").toInt(), 4 * j);
        EXPECT_EQ(team->text().toStdString(), TeamNameOf(4 * j));
        QLabel* seed = SeedLabel(h, 3, j);
        EXPECT_TRUE(seed->isVisible());
        EXPECT_EQ(seed->text().toInt(), h.pool.Pairings.TeamSeed[static_cast<std::size_t>(4 * j)]);
    }
    // Round 4 holds picks here, and seeds belong to the column where teams enter.
    EXPECT_FALSE(SeedLabel(h, 4, 0)->isVisible());
    // The entry column's right half moves 245 twips towards the middle.
    const BracketCanvas* canvas = h.window->Canvas();
    // PxRect turns twips into pixels at the canvas's current scale, so the check holds at whatever
    // scale the window gave it. Without the shift this panel would stand at 7080; 7080 - 245 =
    // 6835.
    EXPECT_EQ(Panel(h, 3, 8)->geometry(), canvas->PxRect({6835, 320, 1245, 225}));
    EXPECT_EQ(Panel(h, 7, 0)->geometry(), canvas->PxRect({4440, 3720, 1005, 225}));
    EXPECT_EQ(canvas->size(), QSize(canvas->PxX(10095), canvas->PxY(6735)));
    // Opening the pool also builds the game labels: with 16 lines the first game played is 49.
    EXPECT_EQ(h.state.GameLabels[49], "R1G1");
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::Clear);
}

TEST(BracketWidget, TwoLinePoolShowsLinesOneAndThirtyThree) {
    WindowHarness h;
    h.Load();
    h.Open(MakePool(2));
    EXPECT_EQ(TeamLabel(h, 6, 0)->TeamIndex(), 0);
    EXPECT_EQ(TeamLabel(h, 6, 1)->TeamIndex(), 32);
    EXPECT_EQ(TeamLabel(h, 6, 1)->text().toStdString(), TeamNameOf(32));
    EXPECT_TRUE(SeedLabel(h, 6, 1)->isVisible());
    EXPECT_EQ(SeedLabel(h, 6, 1)->text(), "1");
    EXPECT_FALSE(Panel(h, 5, 0)->isVisible());
    // With two lines the final is the entry column, so this panel grows from 1005 to 1245 and
    // starts at 3600 instead of 3837, away from the middle.
    EXPECT_EQ(Panel(h, 6, 0)->geometry(), h.window->Canvas()->PxRect({3600, 3240, 1245, 225}));
}

TEST(BracketWidget, SwitchingViewsShowsEachSetsPicksChampionAndTieBreaker) {
    WindowHarness h;
    h.Load();
    zb::Pool pool = MakePool(64);
    pool.Setup.TieBreaker = {1, 0, 0};
    const int p = AddPlayer(pool, "Baker");
    PlayUpperTeams(pool, kResults, 0, 6);
    pool.Pairings.Result[63] = 133;
    PlayUpperTeams(pool, kPlayer, p, 6);
    // Both calls are needed because a pick for the final names a side and not a team: game 62
    // sends index 48, the first line of region 4, into the final, then game 63 picks that side.
    SetWinner(pool, kPlayer, p, 62, 48);  // game 62 from the lower region
    SetWinner(pool, kPlayer, p, 63, 48);
    pool.Players.PlayerTieBreakers[static_cast<std::size_t>(p)] = 151;
    PlayUpperTeams(pool, kDefaults, 0, 6);
    SetWinner(pool, kDefaults, 0, 63, 32);
    pool.Setup.DefaultPicks[63] = 140;
    h.Open(pool);

    struct Step {
        zb::BracketView view;
        int champion;
        int finalist2;
        const char* tieBreaker;
    };
    // The three sets differ in champion and tie breaker, so a view that read the wrong set would
    // fail. finalist2 is what slot 1 of round 6 shows: 48 for the player, who has region 4 win
    // game 62.
    const Step steps[] = {{zb::BracketView::Results, 0, 32, "133"}, {zb::BracketView::Picks, 48, 48, "151"}, {zb::BracketView::Default, 32, 32, "140"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.view));
        // The redraw takes its view and player from the shared state, so both are set before it.
        h.state.CurrentView = s.view;
        h.state.CurrentPlayer = p;
        h.window->RedrawBracketView();
        EXPECT_EQ(TeamLabel(h, 7, 0)->TeamIndex(), s.champion);
        EXPECT_EQ(TeamLabel(h, 7, 0)->text().toStdString(), TeamNameOf(s.champion));
        EXPECT_EQ(TeamLabel(h, 6, 1)->TeamIndex(), s.finalist2);
        EXPECT_EQ(TeamLabel(h, 2, 0)->TeamIndex(), 0);
        auto* box = h.window->findChild<QLineEdit*>(QStringLiteral("TieBreaker"));
        EXPECT_EQ(box->text(), s.tieBreaker);
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(h.window->findChild<QLabel*>(QStringLiteral("LAB_TieBreak2"))->isVisible());
        EXPECT_TRUE(h.window->Canvas()->isEnabled());
    }
    EXPECT_EQ(h.window->Screen().DisplayedChampion, TeamNameOf(32));
}

// Colours come from comparing each pick with the result of the same game. Game 1 has the same
// winner in both, so black; in game 2 the player has index 2 and the result is 3, so red; game 33
// has no result, so blue.
TEST(BracketWidget, APlayersPicksAreGradedWhenShown) {
    WindowHarness h;
    h.Load();
    zb::Pool pool = MakePool(64);
    const int p = AddPlayer(pool, "Carter");
    PlayUpperTeams(pool, kPlayer, p, 6);
    PlayUpperTeams(pool, kResults, 0, 1);
    SetWinner(pool, kResults, 0, 2, 3);  // the lower team won game 2
    h.Open(pool);
    auto color = [&](int round, int j) { return TeamLabel(h, round, j)->palette().color(QPalette::WindowText); };

    h.state.CurrentView = zb::BracketView::Picks;
    h.state.CurrentPlayer = p;
    h.window->RedrawBracketView();
    EXPECT_EQ(color(2, 0), QColor(Qt::black));  // won
    EXPECT_EQ(color(2, 1), QColor(Qt::red));    // lost
    EXPECT_EQ(color(3, 0), QColor(Qt::blue));   // not played yet
    EXPECT_EQ(color(7, 0), QColor(Qt::blue));

    h.state.CurrentView = zb::BracketView::Results;
    h.window->RedrawBracketView();
    EXPECT_EQ(color(2, 1), QColor(Qt::black));
    EXPECT_FALSE(h.pool.PoolChanged);  // showing is no edit
}

TEST(BracketWidget, ClearingPicksOnSixteenLinesEmptiesRoundsFourToSeven) {
    WindowHarness h;
    h.Load();
    zb::Pool pool = MakePool(16);
    PlayUpperTeams(pool, kResults, 0, 6);
    h.Open(pool);
    h.state.CurrentView = zb::BracketView::Results;
    h.window->MovePairingsToScreen();
    ASSERT_EQ(TeamLabel(h, 7, 0)->TeamIndex(), 0);
    h.window->ClearBracketLabels(zb::BracketLabels::Picks);
    for (int round = 1; round <= 7; ++round) {
        for (int j = 0; j < zb::SlotsInRound(round); ++j) {
            SlotLabel* l = TeamLabel(h, round, j);
            // With 16 lines the picks start in round 4; the columns up to round 3 hold the teams
            // as they enter and keep them.
            if (round <= 3) {
                EXPECT_FALSE(l->text().isEmpty()) << round << " " << j;
            } else {
                EXPECT_TRUE(l->text().isEmpty()) << round << " " << j;
                EXPECT_EQ(l->TeamIndex(), 64);
            }
        }
    }
    EXPECT_EQ(h.window->findChild<QLineEdit*>(QStringLiteral("TieBreaker"))->text(), "0");
}

// No two visible panels share a pixel, every panel lies on the canvas, and
// every name fits its label (drawn at no less than 6 points).
TEST(BracketWidget, PanelsDoNotOverlapAndNamesAreNotCut) {
    for (int size : {64, 32, 16, 8, 4, 2}) {
        SCOPED_TRACE(size);
        WindowHarness h;
        h.Load();
        zb::Pool pool = MakePool(size);
        // Fills the slots with names, since an empty label would fit at any width.
        PlayUpperTeams(pool, kResults, 0, 6);
        h.Open(pool);
        h.state.CurrentView = zb::BracketView::Results;
        h.window->RedrawBracketView();
        const BracketCanvas* canvas = h.window->Canvas();
        std::vector<QRect> panels;
        for (int round = 1; round <= 7; ++round) {
            for (int j = 0; j < zb::SlotsInRound(round); ++j) {
                QFrame* panel = Panel(h, round, j);
                // Hidden panels keep their place and may lie under visible ones, so they take no
                // part.
                if (!panel->isVisible()) continue;
                EXPECT_TRUE(canvas->rect().contains(panel->geometry())) << round << " " << j;
                for (const QRect& other : panels) {
                    EXPECT_FALSE(other.intersects(panel->geometry())) << "round " << round << " slot " << j;
                }
                panels.push_back(panel->geometry());
                SlotLabel* team = TeamLabel(h, round, j);
                // The label may shrink its font to fit, so the check uses the 6 points it may go
                // down to. elidedText gives the text back unchanged when it fits and shortens it
                // with an ellipsis when it does not.
                QFont smallest = team->font();
                smallest.setPointSizeF(6);
                const QFontMetrics fm(smallest);
                EXPECT_EQ(fm.elidedText(team->text(), Qt::ElideRight, team->contentsRect().width()), team->text())
                    << team->text().toStdString();
                // The label's geometry is relative to its panel; moving it by the panel's position
                // puts both into canvas coordinates.
                EXPECT_TRUE(panel->geometry().contains(team->geometry().translated(panel->pos())));
            }
        }
    }
}

// On a large window the picture grows to fill the pane, names with it, and a
// point on a name still finds that name's slot; a small pane scrolls.
TEST(BracketWidget, PictureFitsTheWindowAndClicksFollowTheScale) {
    WindowHarness h;
    h.Load();
    h.Open(MakePool(64));
    BracketCanvas* canvas = h.window->Canvas();
    auto* pane = qobject_cast<QWidget*>(canvas->parentWidget());
    ASSERT_NE(pane, nullptr);  // the scroll area's viewport
    // The size is worked out at the scale before the call: twice the picture's width and three
    // times its height. The picture keeps its proportions, so the smaller factor, 2, is taken.
    canvas->FitTo(QSize(2 * canvas->PxX(10095), 3 * canvas->PxY(6735)));
    const double scale = canvas->Scale();
    EXPECT_NEAR(scale, 2.0, 0.01);  // the narrower side decides
    // PxX and PxY now answer at the new scale, so the canvas has to have been resized to match.
    EXPECT_EQ(canvas->size(), QSize(canvas->PxX(10095), canvas->PxY(6735)));
    EXPECT_NEAR(TeamLabel(h, 1, 0)->font().pointSizeF(), 16.0, 0.01);
    EXPECT_EQ(Panel(h, 3, 8)->geometry(), canvas->PxRect({7080, 320, 1005, 225}));
    for (const auto& [round, j] : {std::pair{1, 0}, {1, 63}, {4, 5}, {6, 1}, {7, 0}}) {
        SlotLabel* team = TeamLabel(h, round, j);
        // The centre of the label in canvas coordinates; a click there has to land on the label or
        // on the panel around it.
        const QPoint at = team->mapTo(canvas, team->rect().center());
        QWidget* hit = canvas->childAt(at);
        EXPECT_TRUE(hit == team || hit == Panel(h, round, j)) << round << " " << j;
    }

    // The scale stops at 1, however small the pane.
    canvas->FitTo(QSize(100, 100));
    EXPECT_DOUBLE_EQ(canvas->Scale(), 1.0);
    EXPECT_NEAR(TeamLabel(h, 1, 0)->font().pointSizeF(), 8.0, 0.01);

    // The window follows its pane: a wide, tall window draws the picture large.
    h.window->show();
    h.window->resize(2400, 1600);
    // The resize reaches the canvas through events, which have to run before the scale is read.
    QApplication::processEvents();
    EXPECT_GT(canvas->Scale(), 1.5);
    EXPECT_LE(canvas->width(), pane->width());
    EXPECT_LE(canvas->height(), pane->height());
    // The side that decides the scale should fill the pane; two pixels are left for rounding.
    EXPECT_TRUE(canvas->width() >= pane->width() - 2 || canvas->height() >= pane->height() - 2);
}

TEST(BracketWidget, NamesShowAsWrittenAndTheChampionCaptionFollowsThePool) {
    WindowHarness h;
    h.Load();
    zb::Pool pool = MakePool(64);
    pool.Pairings.TeamName[9] = "  A&M &Co ";
    pool.Setup.RoundName[6] = "Title Holder";
    h.Open(pool);
    EXPECT_EQ(TeamLabel(h, 1, 9)->text(), "A&M &Co");
    EXPECT_EQ(TeamLabel(h, 1, 9)->textFormat(), Qt::PlainText);
    EXPECT_EQ(h.window->findChild<QLabel*>(QStringLiteral("LAB_Tourney_Champ"))->text(), "Title Holder");
}

TEST(BracketWidget, GridBackgroundFailuresAreReported) {
    WindowHarness h;
    h.Load();
    // Not a number, so the colour cannot be read and the first failure is reported.
    h.settings.PrefBackgroundColor = "grey";
    h.window->SetGridBackground();
    EXPECT_EQ(h.port.boxes.back().icon, zb::MessageIcon::Critical);
    // rfind with position 0 matches just at the start, so this is a prefix test; the text after
    // the error number is left open.
    EXPECT_EQ(h.port.LastText().rfind("Error trying to set grid background.\n\nError: 321/", 0), 0u);

    h.settings.PrefBackgroundColor = "32768";
    h.settings.PrefBackgroundStyle = "I";
    h.settings.PrefBackgroundImage = zb::StoredPathFromUtf8("/no/such/picture.png");
    h.window->SetGridBackground();
    EXPECT_EQ(h.port.LastText().rfind("Error trying to set grid background.\n\nError: 53/", 0), 0u);
    // The colour is applied although the picture is missing. 32768 is 128 * 256, so its second
    // byte, green, is 128.
    EXPECT_EQ(h.window->BracketPane()->viewport()->palette().color(QPalette::Window), QColor(0, 128, 0));

    const auto dir = MakeTempDir("bg");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromStdString((dir / "bg.png").string())));
    h.settings.PrefBackgroundImage = zb::StoredPathFromUtf8((dir / "bg.png").string());
    // Counts the boxes so far: with a readable picture neither style may add one.
    const auto boxes = h.port.boxes.size();
    h.window->SetGridBackground();
    h.settings.PrefBackgroundStyle = "C";
    h.window->SetGridBackground();
    EXPECT_EQ(h.port.boxes.size(), boxes);
}


// A team label drawn again after its caption, width or font changed looks
// as a new label with those does.
TEST(BracketWidget, TeamLabelDrawsWhatItHasNow) {
    SlotLabel label;
    label.SetSmallestPoints(6);
    label.resize(120, 18);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8);
    label.setFont(font);
    label.SetTeam(1, QStringLiteral("Northfield"));
    (void)label.grab();
    // The label has been drawn once by now, so a drawing it kept from then would show as a
    // difference. The changes add up on the same label: the last name is drawn at width 70 and 11
    // points.
    const std::vector<std::function<void(SlotLabel&)>> changes = {
        [](SlotLabel& l) { l.SetTeam(2, QStringLiteral("A very long team name that must shrink")); },
        [](SlotLabel& l) { l.resize(70, 18); },
        [](SlotLabel& l) {
            QFont larger = l.font();
            larger.setPointSizeF(11);
            l.setFont(larger);
        },
        [](SlotLabel& l) { l.SetTeam(3, QStringLiteral("Cy")); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        changes[i](label);
        // A new label that gets the present size, font and text has no earlier drawing to reuse,
        // so it serves as the pattern.
        SlotLabel fresh;
        fresh.SetSmallestPoints(6);
        fresh.resize(label.size());
        fresh.setFont(label.font());
        fresh.SetTeam(label.TeamIndex(), label.text());
        EXPECT_EQ(label.grab().toImage(), fresh.grab().toImage());
    }
}

// A seed drawn by the canvas looks as the style draws a label's text there,
// turned on or off.
TEST(BracketWidget, SeedsLookAsTheStyleDrawsThem) {
    WindowHarness h;
    h.Load();
    h.Open(MakePool(64));
    h.window->resize(1100, 800);
    h.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(h.window.get()));
    BracketCanvas* canvas = h.window->Canvas();
    QLabel* seed = canvas->Seed(1, 7);
    // The seed's place in canvas coordinates, since the canvas is what gets grabbed.
    const QRect place(seed->mapTo(canvas, QPoint(0, 0)), seed->size());
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        canvas->setEnabled(enabled);
        // Grabs the place without text first; the style then draws the text on top, which gives
        // the expected picture.
        seed->setText(QString());
        QImage expected = canvas->grab(place).toImage();
        seed->setText(QStringLiteral("(16)"));
        const QImage drawn = canvas->grab(place).toImage();
        {
            QPainter p(&expected);
            p.setFont(seed->font());
            QPalette pal = seed->palette();
            // The text colour depends on the palette group, so the palette must be in the group
            // the widget is in: disabled, or else active or inactive with the window.
            pal.setCurrentColorGroup(!enabled                   ? QPalette::Disabled
                                     : canvas->isActiveWindow() ? QPalette::Active
                                                                : QPalette::Inactive);
            canvas->style()->drawItemText(&p, seed->contentsRect(),
                                          static_cast<int>(QStyle::visualAlignment(seed->layoutDirection(),
                                                                                   seed->alignment())),
                                          pal, enabled, seed->text(), QPalette::WindowText);
        }
        EXPECT_EQ(drawn, expected);
        // Without the text the picture must differ; otherwise the check above could pass with no
        // seed drawn at all.
        seed->setText(QString());
        EXPECT_NE(drawn, canvas->grab(place).toImage());
    }
}

// Panels drawn together look as each panel widget drew itself: filled,
// qDrawShadePanel over it, clipped to itself.
TEST(BracketWidget, RaisedPanelsDrawAsShadePanelsDo) {
    struct Panel {
        QRect rect;
        QColor fill;
        int lineWidth;
    };
    const QColor grey(192, 192, 192);
    const std::vector<std::vector<Panel>> cases = {
        {{{2, 3, 40, 12}, grey, 1}},
        {{{0, 0, 30, 10}, grey, 1}, {{30, 0, 30, 10}, Qt::red, 1}, {{0, 10, 60, 1}, grey, 1}},
        {{{5, 5, 2, 2}, Qt::black, 1}, {{10, 5, 1, 9}, grey, 1}},
        {{{1, 1, 50, 20}, grey, 2}, {{52, 1, 8, 8}, Qt::red, 3}},
    };
    QPalette pal;
    pal.setColor(QPalette::Light, QColor(255, 255, 255));
    pal.setColor(QPalette::Dark, QColor(128, 128, 128));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        QImage expected(64, 24, QImage::Format_RGB32);
        // A ground unlike the panel and shade colours, so that a pixel painted outside a panel
        // shows.
        expected.fill(QColor(0, 0, 90));
        QImage drawn = expected;
        {
            QPainter p(&expected);
            for (const Panel& panel : cases[i]) {
                // Keeps the shade lines of a very small panel from reaching outside it.
                p.setClipRect(panel.rect);
                p.fillRect(panel.rect, panel.fill);
                qDrawShadePanel(&p, panel.rect, pal, false, panel.lineWidth);
            }
        }
        zb::RaisedPanels panels;
        // The panels are collected first and painted in one Draw, unlike the loop above, which
        // finishes each before the next.
        for (const Panel& panel : cases[i]) {
            panels.Add(panel.rect, panel.fill, pal.color(QPalette::Light), pal.color(QPalette::Dark), panel.lineWidth);
        }
        QPainter p(&drawn);
        panels.Draw(p);
        p.end();
        EXPECT_EQ(drawn, expected);
    }
}

// The canvas draws its slots' panels, names and seeds itself: whatever
// changes on a slot's widgets reaches the screen as a fresh paint of the
// canvas shows it.
TEST(BracketWidget, TheScreenFollowsEveryChangeToTheSlots) {
    WindowHarness h;
    h.Load();
    zb::Pool pool = MakePool(64);
    const int p = AddPlayer(pool, "Baker");
    // The results stop after round 4 and the player's picks run to the final, so the two views
    // look different.
    PlayUpperTeams(pool, kResults, 0, 4);
    PlayUpperTeams(pool, kPlayer, p, 6);
    h.Open(pool);
    h.window->resize(1100, 800);
    h.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(h.window.get()));
    BracketCanvas* canvas = h.window->Canvas();
    // Gives two pictures of the visible part of the canvas: what the window has on screen once
    // pending events have run, and a new paint by grab. A change that asks for no repaint, or for
    // too small a one, makes them differ.
    auto onScreen = [&] {
        QApplication::processEvents();
        const QRect seen = canvas->visibleRegion().boundingRect();
        // What the window shows, from the platform's copy of it.
        const QPoint at = canvas->mapTo(h.window.get(), seen.topLeft());
        const QImage part =
            h.window->screen()->grabWindow(h.window->winId(), at.x(), at.y(), seen.width(), seen.height()).toImage();
        const QImage fresh = canvas->grab(seen).toImage();
        // Both go to one pixel format, as images of different formats do not compare equal.
        return std::make_pair(part.convertToFormat(QImage::Format_RGB32), fresh.convertToFormat(QImage::Format_RGB32));
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a player's picks",
         [&] {
             h.state.CurrentView = zb::BracketView::Picks;
             h.state.CurrentPlayer = p;
             h.window->RedrawBracketView();
         }},
        {"a panel turned red", [&] { canvas->HighlightPanel(2, 3, true); }},
        {"a name's colour",
         [&] {
             QPalette pal = canvas->Team(1, 4)->palette();
             pal.setColor(QPalette::WindowText, Qt::blue);
             canvas->Team(1, 4)->setPalette(pal);
         }},
        {"a seed", [&] { canvas->Seed(1, 7)->setText(QStringLiteral("(16)")); }},
        {"the results", [&] {
             h.state.CurrentView = zb::BracketView::Results;
             h.window->RedrawBracketView();
         }},
        {"the whole picture disabled", [&] { canvas->setEnabled(false); }},
    };
    const auto [before, beforeFresh] = onScreen();
    // The two have to agree before anything changes, or later differences would say nothing.
    ASSERT_EQ(before, beforeFresh);
    QImage last = before;
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        const auto [shown, fresh] = onScreen();
        EXPECT_EQ(shown, fresh);
        // Shows that the change was visible at all. The changes add up, so each is held against
        // the picture after the one before.
        EXPECT_NE(shown, last);
        last = shown;
    }
}

}  // namespace
}  // namespace zbtest
