// The player dialog PlayerA in its Add and Update modes: its fields and
// captions, the ID and adjustment checks with their messages, what Ok stores,
// and a new player starting from the default picks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "platform/StoredBoxes.h"
#include "CommandHarness.h"
#include "model/PlayerRules.h"
#include "mainwindow/players/ui/PlayerA.h"
#include "model/Cp1252.h"
#include "support/TypedIds.h"

namespace zbtest {
namespace {

// Opens the player dialog on a command harness, fills its boxes by object name, presses its
// buttons and checks the pool, the player tree and the messages. PoolWith supplies a pool with
// known captions and players, and the Dialog helper builds the window for one mode and player
// without showing it; one test goes through the menu instead, to cover what follows after Ok. Text
// is given to the boxes as Unicode but read back from the pool in its stored form, one byte per
// code page letter and a numeric reference for others. Several tests keep one harness for all
// their cases, so earlier cases shape later ones.
zb::Pool PoolWith(const std::vector<std::string>& ids) {
    zb::Pool p = MakePool(64);
    p.Setup.PlayerIdLabel = "Name Last,First";
    p.Setup.PlayerInfoLabel = {zb::Text<15>("Phone Number"), zb::Text<15>("Fax Number"), zb::Text<15>("E-Mail Address")};
    p.Setup.PlayerFlagLabel = {zb::Text<15>("Paid"), zb::Text<15>("R&D Dept")};
    p.Setup.RouteUsing = 3;
    for (const auto& id : ids) AddFullPlayer(p, id);
    return p;
}

// A dialog on the harness's window, not yet shown: Ok and Cancel act at once.
struct Dialog {
    // The dialog takes its mode and player from the state, so both are set before it is built.
    // Index 0 goes with Add, where there is no player yet.
    Dialog(CommandHarness& h, zb::PlayerDialogMode mode, int index = 0) {
        h.state.PlayerDialogMode = mode;
        h.state.SelectedPlayerIndex = index;
        d = std::make_unique<zb::PlayerA>(h.session, h.state, h.messages, h.Tree(), h.commands.Seams(), h.window.get());
    }
    // Looks a child up by type and object name; a wrong name is reported with that name in the
    // failure.
    template <class W>
    W* Get(const char* name) {
        auto* w = d->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Takes UTF-8, unlike the stored ids in the pool, which hold code page bytes.
    void Set(const char* box, const char* text) { Get<QLineEdit>(box)->setText(QString::fromUtf8(text)); }
    // A disabled button ignores click(), so this does nothing while the ID box is empty.
    void Ok() { Get<QPushButton>("BUT_Ok")->click(); }
    // False after a refusal as well as after Cancel: the result becomes Accepted when Ok has gone
    // through.
    bool Accepted() const { return d->result() == QDialog::Accepted; }
    // Owned here although the harness's window is its parent, so the dialog goes at the end of the
    // helper's scope and before the harness.
    std::unique_ptr<zb::PlayerA> d;
};

TEST(PlayerDialog, AddModeFieldsAndCaptions) {
    CommandHarness h;
    zb::Pool p = PoolWith({});
    p.Setup.RouteMailDefault = 1;
    // The two defaults belong to the check boxes PlayerInfo4 and PlayerInfo5, so one must come up
    // clear and the other checked.
    p.Setup.PlayerFlagDefault = {0, 1};
    h.Open(p);
    Dialog d(h, zb::PlayerDialogMode::Add);
    EXPECT_EQ(d.d->windowTitle().toStdString(), "New Player");
    EXPECT_FALSE(d.Get<QPushButton>("BUT_Ok")->isEnabled());
    EXPECT_EQ(d.Get<QLabel>("LAB_PlayerID")->text().toStdString(), "Name Last,First:");
    EXPECT_EQ(d.Get<QLabel>("LAB_PlayerInfo3")->text().toStdString(), "E-Mail Address:");
    // A single ampersand in a Qt caption marks a shortcut letter, so it is doubled to appear as
    // "R&D Dept".
    EXPECT_EQ(d.Get<QCheckBox>("PlayerInfo5")->text().toStdString(), "R&&D Dept");
    EXPECT_EQ(d.Get<QLabel>("RouteUsing")->text().toStdString(), "(Route Using:  PlayerInfo3)");
    EXPECT_TRUE(d.Get<QCheckBox>("PlayerRoute")->isChecked());
    EXPECT_FALSE(d.Get<QCheckBox>("PlayerInfo4")->isChecked());
    EXPECT_TRUE(d.Get<QCheckBox>("PlayerInfo5")->isChecked());
    for (const char* box : {"txt_StandardPointAdjust", "txt_SeedPointAdjust", "txt_UnderdogPointAdjust"}) {
        EXPECT_EQ(d.Get<QLineEdit>(box)->text().toStdString(), "0");
        // Five characters are just enough for the lowest value allowed, -9999.
        EXPECT_EQ(zb::TypingLimitOf(d.Get<QLineEdit>(box)), 5);
    }
    EXPECT_EQ(zb::TypingLimitOf(d.Get<QLineEdit>("PlayerID")), 50);
    // One letter is enough to enable Ok, and emptying the box disables it again.
    d.Set("PlayerID", "x");
    EXPECT_TRUE(d.Get<QPushButton>("BUT_Ok")->isEnabled());
    d.Set("PlayerID", "");
    EXPECT_FALSE(d.Get<QPushButton>("BUT_Ok")->isEnabled());

    // Options changes a caption; the open dialog shows it at once.
    h.commands.options = [&] { h.pool.Setup.PlayerInfoLabel[0] = "Mobile"; };
    d.Get<QPushButton>("BUT_Options")->click();
    EXPECT_EQ(h.commands.log.back(), "Options Players");
    EXPECT_EQ(d.Get<QLabel>("LAB_PlayerInfo1")->text().toStdString(), "Mobile:");
    d.Get<QPushButton>("Help")->click();
    EXPECT_EQ(h.commands.log.back(), "Help ActiveWindow 0");
    // 0 routes by the ID, 1 to 3 by the info field of that number, and higher values mean no
    // routing. Calling SetPlayerFieldLabels again picks up the changed setting.
    for (int routeUsing : {0, 1, 2, 4, 9}) {
        h.pool.Setup.RouteUsing = static_cast<std::int16_t>(routeUsing);
        d.d->SetPlayerFieldLabels();
        const std::string expected = routeUsing == 0   ? "(Route Using:  PlayerID)"
                                     : routeUsing <= 3 ? "(Route Using:  PlayerInfo" + std::to_string(routeUsing) + ")"
                                                       : "(Route Using:  No Routing)";
        EXPECT_EQ(d.Get<QLabel>("RouteUsing")->text().toStdString(), expected);
    }
}

TEST(PlayerDialog, FirstPlayerThroughTheMenuStartsFromTheDefaultPicks) {
    CommandHarness h;
    zb::Pool p = PoolWith({});
    PlayUpperTeams(p, kDefaults, 0, 3);
    // Entries 0 to 62 hold the default picks of the 63 games; the last one, index 63, is the
    // default tie-breaker.
    p.Setup.DefaultPicks[63] = 141;
    h.Open(p);
    h.pool.PoolChanged = false;
    // Registered before the menu command, since that command opens the dialog and the filling in
    // has to happen while it is up.
    OnNextDialog([](QWidget* w) {
        // The blanks test the storing rules: trailing ones on the ID are dropped, the leading one
        // on the phone number is kept, and those around the number 12 do not matter.
        w->findChild<QLineEdit*>(QStringLiteral("PlayerID"))->setText(QStringLiteral("Smith,Ann  "));
        w->findChild<QLineEdit*>(QStringLiteral("PlayerInfo1"))->setText(QStringLiteral(" 555-1234"));
        w->findChild<QCheckBox*>(QStringLiteral("PlayerInfo4"))->setChecked(true);
        w->findChild<QLineEdit*>(QStringLiteral("txt_SeedPointAdjust"))->setText(QStringLiteral(" 12 "));
        w->findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
    });
    h.Menu("MNU_Players_New");

    // The autosave hint came first; the first player needs no duplicate test.
    ASSERT_EQ(h.port.boxes.size(), 1u);
    // rfind with position 0 tests for a prefix, so the rest of the hint can change freely.
    EXPECT_EQ(h.port.boxes[0].text.rfind("Before adding your first player you may want to set AUTOSAVE on.", 0), 0u);
    const auto& t = h.pool.Players;
    ASSERT_EQ(t.PlayerCount, 1);
    EXPECT_EQ(t.PlayerIds[1].Str(), zb::Text<50>("Smith,Ann").Str());
    EXPECT_EQ(t.PlayerInfo1Values[1].RTrimmed(), " 555-1234");
    EXPECT_TRUE(t.PlayerInfo4Flags[1].Is('Y'));
    // Boxes left unchecked are stored as the letter N, not as a blank.
    EXPECT_TRUE(t.PlayerInfo5Flags[1].Is('N'));
    EXPECT_TRUE(t.PlayerRouteMailFlags[1].Is('N'));
    EXPECT_EQ(t.PlayerSeedAdjust[1], 12);
    for (int g = 1; g <= 63; ++g) {
        // The player's picks start at index 1 and the default picks at index 0, so game g is
        // compared with entry g - 1.
        EXPECT_EQ(t.PlayerPicks[1][static_cast<std::size_t>(g)], h.pool.Setup.DefaultPicks[static_cast<std::size_t>(g - 1)]) << g;
    }
    EXPECT_EQ(t.PlayerTieBreakers[1], 141);
    EXPECT_EQ(h.state.Files.PlayersSinceSave, 1);
    EXPECT_TRUE(h.pool.PoolChanged);
    EXPECT_EQ(h.port.status[1], " Number of Players: 1");

    // Its node is selected and the bracket shows his picks; his commands are on.
    EXPECT_EQ(h.Widget()->currentItem(), h.Node("P1"));
    EXPECT_EQ(h.Node("P1")->text(0).toStdString(), "Smith,Ann");
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::Picks);
    EXPECT_EQ(h.state.CurrentPlayer, 1);
    EXPECT_EQ(h.window->Screen().Slot(2, 0).team, 0);
    for (const char* name : {"MNU_Players_Update", "MNU_Players_Delete", "MNU_Players_EMail", "MNU_Players_Print"}) {
        EXPECT_TRUE(h.Action(name)->isEnabled()) << name;
    }

    // Later default picks leave him as he was.
    SetWinner(h.pool, kDefaults, 0, 1, 1);
    // The new player got his own picks when he was added, so a default changed afterwards does not
    // reach him.
    EXPECT_EQ(t.PlayerPicks[1][1], 0);
}

TEST(PlayerDialog, IdChecks) {
    CommandHarness h;
    h.Open(PoolWith({"Smith,Ann", "Jones,Bob"}));
    const std::string tail = "\nPlease change the Name Last,First and try again.";
    struct Case {
        zb::PlayerDialogMode mode;
        int index;
        const char* id;
        std::string message;  // "" when accepted
    };
    // The cases share one pool and run in order. The two accepted updates rename players 1 and 2,
    // and the checks after the loop read that end state, so a new case in between may change what
    // they find. Case and outer blanks do not make an ID different, and the message quotes it
    // without the blanks.
    const std::vector<Case> cases = {
        {zb::PlayerDialogMode::Add, 0, "  SMITH,ann ", "SMITH,ann is already on file." + tail},
        {zb::PlayerDialogMode::Add, 0, "   ", "A Name Last,First must be entered."},
        {zb::PlayerDialogMode::Update, 1, "jones,bob", "jones,bob is already on file." + tail},
        {zb::PlayerDialogMode::Update, 1, " ", "A Name Last,First must be entered."},
        {zb::PlayerDialogMode::Update, 1, " SMITH,ANN", ""},  // his own ID in other letters
        {zb::PlayerDialogMode::Update, 2, "Jones,Bobby", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode == zb::PlayerDialogMode::Add ? "Add" : "Update") + " '" + c.id + "'");
        // Both counts are taken anew for each case, because boxes pile up in the shared port.
        const auto count = h.pool.Players.PlayerCount;
        const auto boxes = h.port.boxes.size();
        Dialog d(h, c.mode, c.index);
        d.Set("PlayerID", c.id);
        d.Ok();
        if (c.message.empty()) {
            EXPECT_TRUE(d.Accepted());
            EXPECT_EQ(h.port.boxes.size(), boxes);
        } else {
            EXPECT_FALSE(d.Accepted());
            EXPECT_EQ(h.LastText(), c.message);
            EXPECT_EQ(h.pool.Players.PlayerCount, count);
        }
    }
    // The pool keeps the leading blank of the accepted ID, while the tree drops it.
    EXPECT_EQ(h.pool.Players.PlayerIds[1].RTrimmed(), " SMITH,ANN");
    // The tree shows the ID as a reload would: trimmed.
    EXPECT_EQ(h.PlayerNodes(), (std::vector<std::string>{"P2=Jones,Bobby", "P1=SMITH,ANN"}));

    // An empty ID leaves Ok disabled.
    Dialog d(h, zb::PlayerDialogMode::Update, 2);
    d.Set("PlayerID", "");
    EXPECT_FALSE(d.Get<QPushButton>("BUT_Ok")->isEnabled());
}

// An ID typed or pasted with the accent apart ("e" then U+0301) is the ID
// with the one letter: already on file, and stored as the one letter.
TEST(PlayerDialog, AnIdWithItsAccentTypedApartIsTheSameId) {
    // The stored byte E9 is the single letter that "e" with U+0301 composes to. Together with the
    // ignored case, the typed ID therefore equals the one on file.
    CommandHarness h;
    h.Open(PoolWith({"Caf\xE9 Crew"}));
    Dialog d(h, zb::PlayerDialogMode::Add);
    d.Set("PlayerID", "cafe\xCC\x81 crew");
    d.Ok();
    EXPECT_FALSE(d.Accepted());
    EXPECT_EQ(h.LastText(), "caf\xE9 crew is already on file.\nPlease change the Name Last,First and try again.");
    EXPECT_EQ(h.pool.Players.PlayerCount, 1);

    Dialog e(h, zb::PlayerDialogMode::Add);
    e.Set("PlayerID", "Zoe\xCC\x88 \xD0\x98\xCC\x86");
    e.Set("PlayerInfo1", "Nguye\xCC\x82\xCC\x83n");
    e.Ok();
    ASSERT_TRUE(e.Accepted()) << h.LastText();
    // The first pair composes to EB, which the code page has. The Cyrillic pair becomes U+0419,
    // which it lacks, so it is stored as the reference for 1049.
    EXPECT_EQ(h.pool.Players.PlayerIds[2].RTrimmed(), "Zo\xEB &#1049;");
    // Two marks on one letter compose as well: e with U+0302 and U+0303 gives U+1EC5, decimal
    // 7877.
    EXPECT_EQ(h.pool.Players.PlayerInfo1Values[2].RTrimmed(), "Nguy&#7877;n");
}

// IDs typed or pasted in the dialog: with a direction control or
// noncharacter, a small letter and a mark that only its capital takes, a line
// break or tab, any kind of space, a C1 control, or the other form of a case
// pair, the ID is the player on file and refused as his; of letters that show
// as nothing, spaces or marks alone, it is refused as a blank ID. Never a new
// player, never a "?".
TEST(PlayerDialog, ATypedIdIsThePlayerOnFileOrRefusedAsBlank) {
    // The ids are put in their stored form first, since the pool is filled directly and not
    // through the dialog.
    std::vector<std::string> onFile;
    for (const std::u32string& id : TypedIdsOnFile()) onFile.push_back(LettersAsStored(id));
    CommandHarness h;
    h.Open(PoolWith(onFile));
    const std::string tail = " is already on file.\nPlease change the Name Last,First and try again.";
    // Each ID goes in twice, set directly and through the clipboard, because pasting takes another
    // way into the box.
    for (const bool pasted : {false, true})
    for (const TypedId& id : TypedIds()) {
        SCOPED_TRACE(id.label + (pasted ? " pasted" : " typed"));
        Dialog d(h, zb::PlayerDialogMode::Add);
        const QString typed = QString::fromUcs4(id.typed.data(), static_cast<qsizetype>(id.typed.size()));
        QLineEdit* box = d.Get<QLineEdit>("PlayerID");
        if (pasted) {
            QApplication::clipboard()->setText(typed);
            box->clear();
            box->paste();
            // Makes sure the paste kept each letter, so that a refusal below is the dialog's work
            // and not a loss in the box.
            ASSERT_EQ(box->text(), typed);
        } else {
            box->setText(typed);
        }
        d.Ok();
        EXPECT_FALSE(d.Accepted());
        const std::string said = h.LastText();
        zbtest::ExpectRefusedAsOnFileOrBlank(said, id, tail);
        // Nobody may have been added by any earlier round of the loop either, as the harness is
        // the same throughout.
        EXPECT_EQ(h.pool.Players.PlayerCount, static_cast<int>(onFile.size()));
    }
    // A new player typed with a direction mark is stored as he reads.
    Dialog d(h, zb::PlayerDialogMode::Add);
    d.Get<QLineEdit>("PlayerID")->setText(QString::fromUcs4(U"B\u200Fen"));
    d.Get<QLineEdit>("PlayerInfo1")->setText(QString::fromUcs4(U"\u202B\u05D1\u05DF\u202C"));
    d.Ok();
    ASSERT_TRUE(d.Accepted()) << h.LastText();
    const auto last = static_cast<std::size_t>(h.pool.Players.PlayerCount);
    // The direction mark is gone from the stored ID, and the embedding controls are gone from the
    // info field; the two Hebrew letters remain as references.
    EXPECT_EQ(h.pool.Players.PlayerIds[last].RTrimmed(), "Ben");
    EXPECT_EQ(h.pool.Players.PlayerInfo1Values[last].RTrimmed(), "&#1489;&#1503;");
}

TEST(PlayerDialog, AdjustmentChecks) {
    struct Case {
        const char* text;
        std::int32_t stored;
        const char* refusal;  // after the field's name; nullptr when accepted
    };
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Exponents and a plus sign
    // are read as numbers, a comma is not. 10000 is numeric but over the limit, so it gets the
    // other message. An empty box is refused rather than taken as 0.
    const std::vector<Case> cases = {
        {"9999", 9999, nullptr}, {"-9999", -9999, nullptr}, {" 12 ", 12, nullptr}, {"2.5", 2, nullptr},
        {"3.5", 4, nullptr},     {"1e3", 1000, nullptr},    {"+7", 7, nullptr},     {"10000", 0, " Point adjustment must no more than 9999."},
        {"", 0, " Point adjustment must be numeric."},     {"ab", 0, " Point adjustment must be numeric."},
        {"1,5", 0, " Point adjustment must be numeric."},  {"-1e99", 0, " Point adjustment must be numeric."},
    };
    const std::vector<std::pair<const char*, const char*>> fields = {
        {"txt_StandardPointAdjust", "Standard"}, {"txt_SeedPointAdjust", "Seed"}, {"txt_UnderdogPointAdjust", "Underdog"}};
    CommandHarness h;
    h.Open(PoolWith({"Ann"}));
    // Runs the whole table on each of the three boxes. A fresh dialog starts from the stored
    // values, which are valid, so the box under test is the one that can fail.
    for (const auto& [box, name] : fields) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " '" + c.text + "'");
            Dialog d(h, zb::PlayerDialogMode::Update, 1);
            d.Set(box, c.text);
            d.Ok();
            if (!c.refusal) {
                EXPECT_TRUE(d.Accepted());
                const auto& t = h.pool.Players;
                // Picks the column that belongs to the box, so a value stored in the wrong one is
                // noticed.
                const std::int32_t stored = std::string(name) == "Standard" ? t.PlayerStandardAdjust[1]
                                            : std::string(name) == "Seed"   ? t.PlayerSeedAdjust[1]
                                                                            : t.PlayerUnderdogAdjust[1];
                EXPECT_EQ(stored, c.stored);
            } else {
                EXPECT_FALSE(d.Accepted());
                EXPECT_EQ(h.LastText(), std::string(name) + c.refusal);
            }
        }
    }
    // The first failing box of the three is the one named.
    Dialog d(h, zb::PlayerDialogMode::Update, 1);
    // Standard keeps its valid value, so Seed is the first to fail and Underdog is not mentioned.
    d.Set("txt_SeedPointAdjust", "x");
    d.Set("txt_UnderdogPointAdjust", "y");
    d.Ok();
    EXPECT_EQ(h.LastText(), "Seed Point adjustment must be numeric.");
}

TEST(PlayerDialog, UpdateStoresAndMarksOnlyChanges) {
    CommandHarness h;
    h.Open(PoolWith({"Ann", "Bob"}));
    h.pool.Players.PlayerRouteMailFlags[2] = "Y";
    h.pool.Players.PlayerUnderdogAdjust[2] = -40;
    h.pool.Players.PlayerInfo2Values[2] = "fax";
    h.Click(h.Node("P2"));
    // Cleared after the values were planted and the node clicked, so the flag tells what Ok does.
    h.pool.PoolChanged = false;
    {
        Dialog d(h, zb::PlayerDialogMode::Update, 2);
        EXPECT_EQ(d.d->windowTitle().toStdString(), "Update Player");
        EXPECT_EQ(d.Get<QLineEdit>("PlayerID")->text().toStdString(), "Bob");
        EXPECT_EQ(d.Get<QLineEdit>("PlayerInfo2")->text().toStdString(), "fax");
        EXPECT_EQ(d.Get<QLineEdit>("txt_UnderdogPointAdjust")->text().toStdString(), "-40");
        EXPECT_TRUE(d.Get<QCheckBox>("PlayerRoute")->isChecked());
        // Ok with nothing edited is accepted but must not mark the pool as changed.
        d.Ok();
        EXPECT_TRUE(d.Accepted());
        EXPECT_FALSE(h.pool.PoolChanged);
    }
    Dialog d(h, zb::PlayerDialogMode::Update, 2);
    d.Get<QCheckBox>("PlayerRoute")->setChecked(false);
    d.Set("PlayerInfo3", "bob@example.org");
    d.Ok();
    EXPECT_TRUE(h.pool.PoolChanged);
    EXPECT_TRUE(h.pool.Players.PlayerRouteMailFlags[2].Is('N'));
    EXPECT_EQ(h.pool.Players.PlayerInfo3Values[2].RTrimmed(), "bob@example.org");
    EXPECT_EQ(h.pool.Players.PlayerCount, 2);
    // An update does not count as an added player, so this counter stays at 0.
    EXPECT_EQ(h.state.Files.PlayersSinceSave, 0);

    // Cancel stores nothing.
    Dialog c(h, zb::PlayerDialogMode::Update, 2);
    c.Set("PlayerID", "Changed");
    // The new ID was in the box, yet the pool still has to say Bob.
    c.Get<QPushButton>("BUT_Cancel")->click();
    EXPECT_EQ(h.pool.Players.PlayerIds[2].Trimmed(), "Bob");
}

TEST(PlayerRules, EmailAddressesAndNodeNumbers) {
    zb::Pool p = PoolWith({"a@x.org", "B", "C"});
    // Players 1 and 3 want mail and player 2 does not, so B is missing from each list.
    p.Players.PlayerRouteMailFlags[1] = "Y";
    p.Players.PlayerRouteMailFlags[3] = "Y";
    p.Setup.RouteUsing = 0;
    EXPECT_EQ(zb::JoinEmailIds(p), "a@x.org; C");
    p.Setup.RouteUsing = 2;
    p.Players.PlayerInfo2Values[3] = " c@x.org ";
    // Routing now uses the second info field. Player 1 has nothing there and leaves no empty entry
    // or separator; the address of player 3 loses its blanks.
    EXPECT_EQ(zb::JoinEmailIds(p), "c@x.org");
    p.Setup.RouteUsing = 4;
    // 4 is past the last info field and means no routing, so the list is empty even with mail
    // flags set.
    EXPECT_EQ(zb::JoinEmailIds(p), "");
    // The number after the node's first letter; a name without one gives 0, which is no player.
    EXPECT_EQ(zb::NodeNumber("P12"), 12);
    EXPECT_EQ(zb::NodeNumber("W3"), 3);
    EXPECT_EQ(zb::NodeNumber("Results"), 0);
    EXPECT_EQ(zb::NodeNumber("P"), 0);
}

}  // namespace
}  // namespace zbtest

namespace zbtest {
namespace {

// Letters the pool's code page lacks: typed in the dialog they are stored as
// their references and shown as letters again, in the dialog and the tree;
// a field they make too long is named and nothing is cut.
TEST(PlayerDialog, LettersOutsideTheCodePageAreKeptWholeOrTheFieldIsNamed) {
    CommandHarness h;
    h.Open(PoolWith({"Ann"}));
    const QString anna = QString::fromUtf8("\u0410\u043d\u043d\u0430 Nguy\u1ec5n");
    // Four Cyrillic letters and one Vietnamese letter become references; the remaining letters
    // stay as they are.
    const std::string annaStored = "&#1040;&#1085;&#1085;&#1072; Nguy&#7877;n";
    {
        Dialog d(h, zb::PlayerDialogMode::Add);
        d.Get<QLineEdit>("PlayerID")->setText(anna);
        d.Get<QLineEdit>("PlayerInfo1")->setText(QString::fromUtf8("\u6771\u4eac"));
        d.Ok();
        ASSERT_TRUE(d.Accepted()) << h.LastText();
    }
    EXPECT_EQ(h.pool.Players.PlayerIds[2].RTrimmed(), annaStored);
    EXPECT_EQ(h.pool.Players.PlayerInfo1Values[2].RTrimmed(), "&#26481;&#20140;");
    // The tree turns the references back into letters.
    EXPECT_EQ(h.Node("P2")->text(0), anna);
    {
        Dialog d(h, zb::PlayerDialogMode::Update, 2);
        EXPECT_EQ(d.Get<QLineEdit>("PlayerID")->text(), anna);
        // Shown as letters and stored again without an edit, the ID must come out exactly as
        // before, with no reference encoded twice.
        d.Ok();
        EXPECT_TRUE(d.Accepted());
        EXPECT_EQ(h.pool.Players.PlayerIds[2].RTrimmed(), annaStored);
    }

    // Eight Cyrillic letters take 56 places: each field says so by name.
    const QString eight = QString(8, QChar(0x0416));
    // The letter 0416 is stored as "&#1046;", seven places, so eight of them take 56 and pass the
    // limit of 50.
    const std::string tail =
        " is too long: 56 places, at most 50; a letter outside the Western European alphabet takes 6 to 10.";
    // The message names the field by the caption set in PoolWith, not by the name of its box.
    for (const auto& [box, label] : std::vector<std::pair<const char*, std::string>>{
             {"PlayerID", "Name Last,First"}, {"PlayerInfo2", "Fax Number"}, {"PlayerInfo3", "E-Mail Address"}}) {
        SCOPED_TRACE(box);
        Dialog d(h, zb::PlayerDialogMode::Update, 2);
        d.Get<QLineEdit>(box)->setText(eight);
        d.Ok();
        EXPECT_FALSE(d.Accepted());
        EXPECT_EQ(h.LastText(), label + tail);
        // A refusal on an info field must leave the ID alone too.
        EXPECT_EQ(h.pool.Players.PlayerIds[2].RTrimmed(), annaStored);
    }
    // Seven fit exactly with a blank: 50 places.
    Dialog d(h, zb::PlayerDialogMode::Update, 2);
    // Seven references take 49 places and the "!" takes the fiftieth, so the limit itself is still
    // accepted.
    d.Get<QLineEdit>("PlayerInfo2")->setText(QString(7, QChar(0x0416)) + QLatin1Char('!'));
    d.Ok();
    EXPECT_TRUE(d.Accepted());
    EXPECT_EQ(h.pool.Players.PlayerInfo2Values[2].RTrimmed(), "&#1046;&#1046;&#1046;&#1046;&#1046;&#1046;&#1046;!");
}

}  // namespace
}  // namespace zbtest
