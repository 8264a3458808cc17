// Every box whose text goes to a stored field of fixed room counts the places
// the pool stores it in: a letter outside the code page takes its whole
// reference. A value exactly at the room is taken; one place over is refused
// where it is typed, naming the field and its room, and nothing is cut.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

#include "SetupFixtures.h"
#include "model/Pool.h"
#include "model/StoredRoom.h"
#include "platform/StoredText.h"
#include "remote/ui/frmFTP.h"
#include "remote/ui/frmSite.h"
#include "setup/options/ui/GeneralTabs.h"
#include "setup/options/ui/MatchupsTab.h"
#include "setup/options/ui/PlayersTab.h"
#include "setup/tournament/ui/History.h"
#include "setup/tournament/ui/frmText.h"
#include "support/FakeMessages.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

// Holds one widget under test with the messages it writes to. Members are destroyed in reverse
// order, so the widget goes while msg and port still exist. "check" keeps a plain pointer to the
// widget and may be called only while the widget lives.
struct Form {
    FakeMessagePort port;
    zb::Messages msg{port};
    std::unique_ptr<QWidget> widget;
    std::function<bool()> check;  // the form's own check on Ok or on leaving it
};

// One box to be tested. "make" builds a new widget into a Form, and "box" finds the line edit in
// it, which for a combo box is not a direct lookup by name.
struct Row {
    const char* name;     // the box
    const char* field;    // as the refusal names it
    // Counted in stored places, not letters. It must be at least 7, because the test subtracts the
    // 7 places of its reference from this unsigned value.
    std::size_t room;
    std::function<void(Form&)> make;
    std::function<QLineEdit*(QWidget&)> box;
};

// Serves the tabs whose Check takes no argument. The Form owns the tab through f.widget, and the
// check lambda borrows it.
template <class Tab>
std::function<void(Form&)> TabOf() {
    return [](Form& f) {
        auto* tab = new Tab(f.msg);
        f.widget.reset(tab);
        // What the tab's other checks ask for.
        for (const auto& [name, text] : {std::pair{"Game_Year", "2026"}, std::pair{"TXT_PlayerID", "Name"}})
            if (auto* box = tab->template findChild<QLineEdit*>(QLatin1String(name))) box->setText(QLatin1String(text));
        f.check = [tab] { return tab->Check(); };
    };
}

// Has its own maker because this tab's Check needs a pool and its Load needs a filled setup and
// template. The pool is static so that the check can still use it after the maker has returned;
// the fields the tab needs are set anew on each call.
std::function<void(Form&)> Matchups() {
    return [](Form& f) {
        auto* tab = new zb::MatchupsTab(f.msg);
        f.widget.reset(tab);
        static zb::Pool pool;
        pool.Setup = SetupOfSize(64);
        pool.Template.RoundNames = {"T1", "T2", "T3", "T4", "T5", "T6", "TChamp"};
        pool.Template.RegionNames = {"East", "West", "South", "Midwest"};
        tab->Load(pool.Setup, pool.Template, 0);
        f.check = [tab] { return tab->Check(pool); };
    };
}

// A dialog checked by its Ok button: true when it closed accepted.
void CheckedByOk(Form& f, QDialog* dialog, const char* ok) {
    // The Form takes ownership of the dialog. The button name is kept as a pointer, so callers
    // must pass a string that lasts, such as the literals used below.
    f.widget.reset(dialog);
    f.check = [dialog, ok] {
        dialog->findChild<QPushButton*>(QLatin1String(ok))->click();
        return dialog->result() == QDialog::Accepted;
    };
}

std::function<void(Form&)> Site() {
    return [](Form& f) {
        auto* site = new zb::frmSite(zb::frmSite::Mode::Add, "", "", f.msg);
        // Both boxes get a plain value first. The test then overwrites one of them, and the other
        // must not raise a message of its own, as exactly one box is expected on refusal.
        site->findChild<QLineEdit*>(QStringLiteral("TXT_CustomWebSite"))->setText("Site");
        site->findChild<QLineEdit*>(QStringLiteral("TXT_CustomWebURL"))->setText("http://x");
        CheckedByOk(f, site, "BUT_Ok");
    };
}

std::function<void(Form&)> HistoryDialog() {
    return [](Form& f) {
        // Static, because the dialog is given both objects and is used after this lambda has
        // returned.
        static zb::TournamentHistory history;
        static zb::Pool pool;
        auto* dialog = new zb::History(history, pool, f.msg, [] {});
        dialog->findChild<QLineEdit*>(QStringLiteral("TXT_Year"))->setText("2026");
        CheckedByOk(f, dialog, "BUT_Ok");
    };
}

std::function<void(Form&)> TextDialog() {
    return [](Form& f) {
        static zb::Pool pool;
        // The actions can stay empty, as the test presses nothing but Ok.
        CheckedByOk(f, new zb::frmText(pool, zb::TournamentTextKind::Rules, f.msg, {}), "BUT_Ok");
    };
}

std::function<void(Form&)> FtpDialog() {
    return [](Form& f) {
        static zb::Pool pool;
        CheckedByOk(f, new zb::frmFTP(pool, f.msg, {}), "butOk");
    };
}

std::function<QLineEdit*(QWidget&)> Named(const char* name) {
    return [name](QWidget& w) { return w.findChild<QLineEdit*>(QLatin1String(name)); };
}

// The region boxes are combo boxes, so the typed text sits in their inner line edit. The number is
// the one in the widget's name, counted from 1.
std::function<QLineEdit*(QWidget&)> RegionBox(int r) {
    return [r](QWidget& w) { return w.findChild<QComboBox*>(QStringLiteral("TXT_Region%1").arg(r))->lineEdit(); };
}

// Fills every listed box twice, once exactly to its room and once with one place more. The first
// must not bring the room's refusal, and the second must bring that message and no other.
TEST(TypedFieldRoom, EveryStoredBoxTakesItsRoomInPlacesAndRefusesOneMore) {
    const std::vector<Row> rows = {
        {"TourneyName", "Tourney Name", 30, TabOf<zb::GeneralTab>(), Named("TourneyName")},
        {"Contact_Name", "Contact Name", 30, TabOf<zb::GeneralTab>(), Named("Contact_Name")},
        {"Contact_Email", "Contact Email", 50, TabOf<zb::GeneralTab>(), Named("Contact_Email")},
        {"Region1_Location", "Location", 25, TabOf<zb::LocationsTab>(), Named("Region1_Location")},
        {"Region4_Date", "Date", 20, TabOf<zb::LocationsTab>(), Named("Region4_Date")},
        {"F4_Location", "Finals Location", 25, TabOf<zb::LocationsTab>(), Named("F4_Location")},
        {"F4_Date", "Finals Date", 20, TabOf<zb::LocationsTab>(), Named("F4_Date")},
        {"TXT_PlayerID", "Player ID", 15, TabOf<zb::PlayersTab>(), Named("TXT_PlayerID")},
        {"TXT_PlayerInfo3", "Player Info3", 15, TabOf<zb::PlayersTab>(), Named("TXT_PlayerInfo3")},
        {"TXT_PlayerInfo5", "Player Flag2", 15, TabOf<zb::PlayersTab>(), Named("TXT_PlayerInfo5")},
        {"TXT_Round2", "Round Name", 15, Matchups(), Named("TXT_Round2")},
        {"TXT_Champion", "Champion Name", 15, Matchups(), Named("TXT_Champion")},
        {"TXT_Region3", "Region 3", 15, Matchups(), RegionBox(3)},
        {"TXT_CustomWebSite", "Name", 25, Site(), Named("TXT_CustomWebSite")},
        {"TXT_CustomWebURL", "URL", 200, Site(), Named("TXT_CustomWebURL")},
        {"TXT_Winner", "Champion", 20, HistoryDialog(), Named("TXT_Winner")},
        {"TXT_Coach", "Coach", 30, HistoryDialog(), Named("TXT_Coach")},
        {"TXT_Loser", "Runner-up", 20, HistoryDialog(), Named("TXT_Loser")},
        {"TXT_MVP", "MVP", 25, HistoryDialog(), Named("TXT_MVP")},
        {"TXT_MVP_Team", "MVP Team", 20, HistoryDialog(), Named("TXT_MVP_Team")},
        {"txtTextFile", "Rules File", 250, TextDialog(), Named("txtTextFile")},
        {"txtHostName", "Host Name", 100, FtpDialog(), Named("txtHostName")},
        {"txtUserName", "User Name", 50, FtpDialog(), Named("txtUserName")},
        {"txtRemoteDirectory", "Remote Directory", 100, FtpDialog(), Named("txtRemoteDirectory")},
        {"txtRelatedURL", "Related URL", 100, FtpDialog(), Named("txtRelatedURL")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // "Ч" is stored as "&#1063;", seven places.
        const std::string exact = "&#1063;" + std::string(row.room - 7, 'a');
        for (const bool over : {false, true}) {
            // A new Form for each pass, so the messages counted below come from this one check.
            Form f;
            row.make(f);
            f.widget->show();
            QLineEdit* box = row.box(*f.widget);
            ASSERT_NE(box, nullptr);
            // FromStored turns the reference back into the one letter a user would see.
            box->setText(zb::FromStored(over ? exact + "a" : exact));
            // Makes sure the box has not shortened the text by itself. If it had, the value over
            // the room would arrive cut and the refusal would never be tested.
            ASSERT_EQ(zb::ToStored(box->text()).size(), row.room + (over ? 1 : 0)) << "the box took every letter";
            const bool passed = f.check();
            if (!over) {
                // Other checks of the form may still speak; the room is not one of them.
                for (const RecordedBox& b : f.port.boxes) EXPECT_EQ(b.text.find(" is too long: "), std::string::npos) << b.text;
                continue;
            }
            EXPECT_FALSE(passed);
            // Exactly one message: the room is refused and the other checks keep quiet, which is
            // why the makers fill the remaining required boxes.
            ASSERT_EQ(f.port.boxes.size(), 1u);
            // For "Round Name" with a room of 15 this reads "Round Name is too long: 16 places, at
            // most 15" and so on.
            EXPECT_EQ(f.port.LastText(), std::string(row.field) + " is too long: " + std::to_string(row.room + 1) +
                                             " places, at most " + std::to_string(row.room) +
                                             "; a letter outside the Western European alphabet takes 6 to 10.");
        }
    }
}

// The tournament texts take 1000 places, in a box of many lines.
TEST(TypedFieldRoom, TournamentTextTakesItsRoomInPlaces) {
    // 7 + 993 = 1000 places, though the box shows 994 letters.
    const std::string exact = "&#1063;" + std::string(993, 'a');
    for (const bool over : {false, true}) {
        FakeMessagePort port;
        zb::Messages msg(port);
        zb::Pool pool;
        pool.Setup.RulesSource = "T";
        zb::frmText dialog(pool, zb::TournamentTextKind::Rules, msg, {});
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtText"))->setPlainText(zb::FromStored(over ? exact + "a" : exact));
        dialog.findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
        if (!over) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << port.LastText();
            // The pool holds the letter as its reference again, so the stored text has the full
            // 1000 places.
            EXPECT_EQ(pool.Setup.RulesText.RTrimmed(), exact);
            continue;
        }
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(port.LastText(), "Rules Text is too long: 1001 places, at most 1000; a letter outside the Western "
                                   "European alphabet takes 6 to 10.");
        // The refused text leaves the field blank; no shortened version is stored.
        EXPECT_TRUE(pool.Setup.RulesText.IsBlank());
    }
}

// A blank typed at either end of a path is refused on Ok, naming the box's
// field, and nothing is stored: neither the name with the blank nor its
// look-alike without. A name set into the box (the pool's own, a Browse
// choice) is kept whole, its closing blank too.
TEST(TypedFieldRoom, APathBoxRefusesABlankTypedAtEitherEnd) {
    // "stored" reads the path back from the pool after Ok, so the test compares what was kept and
    // not what the box shows.
    struct PathRow {
        const char* box;
        const char* field;
        std::function<zb::StoredPath(const zb::Pool&)> stored;
        std::function<QDialog*(zb::Pool&, zb::Messages&)> make;
        const char* ok;
    };
    const auto ftp = [](zb::Pool& pool, zb::Messages& msg) { return new zb::frmFTP(pool, msg, {}); };
    const auto rules = [](zb::Pool& pool, zb::Messages& msg) {
        // Set before the dialog is built, so that it opens with the file as its source and the
        // path box in use.
        pool.Setup.RulesSource = "F";
        return new zb::frmText(pool, zb::TournamentTextKind::Rules, msg, {});
    };
    const PathRow rows[] = {
        {"txtRemoteDirectory", "Remote Directory", [](const zb::Pool& p) { return p.Setup.FtpReportDir.Path(); }, ftp,
         "butOk"},
        {"txtRemoteScriptDirectory", "Remote Script Directory",
         [](const zb::Pool& p) { return p.Setup.FtpScriptDir.Path(); }, ftp, "butOk"},
        {"txtTextFile", "Rules File", [](const zb::Pool& p) { return p.Setup.RulesFile.Path(); }, rules, "BUT_Ok"},
    };
    // Typed by keys: ASCII, as the key helper types nothing else.
    const QString name = QStringLiteral("/srv/Pool");
    const QString blank = QStringLiteral(" ");
    // The first and the last case hold the same text and differ in "typed" alone, and with it the
    // expected outcome changes.
    const struct {
        QString text;
        bool typed;
        bool refused;
    } cases[] = {
        {name + blank, true, true}, {blank + name, true, true}, {name, true, false},
        // Set into the box, not typed: the name is the folder's own.
        {name + blank, false, false},
    };
    for (const PathRow& row : rows) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(row.box) + " [" + c.text.toStdString() + "]" + (c.typed ? " typed" : " set"));
            FakeMessagePort port;
            zb::Messages msg(port);
            zb::Pool pool;
            pool.Setup.FtpHost = std::string("ftp.example");
            pool.Setup.FtpChunkSize = 4096;
            std::unique_ptr<QDialog> dialog(row.make(pool, msg));
            dialog->show();
            auto* box = dialog->findChild<QLineEdit*>(QLatin1String(row.box));
            ASSERT_NE(box, nullptr);
            box->clear();
            // Key clicks reach the box as a user's edits, for which Qt emits textEdited; setText
            // emits textChanged without it.
            if (c.typed) QTest::keyClicks(box, c.text);
            else box->setText(c.text);
            // Checks that the blank is still there before Ok, so that a refusal or a stored value
            // can be traced to the dialog.
            ASSERT_EQ(box->text(), c.text);
            dialog->findChild<QPushButton*>(QLatin1String(row.ok))->click();
            if (!c.refused) {
                // Compared byte by byte, so a lost closing blank in the last case would show.
                EXPECT_EQ(zbtest::BytesOf(row.stored(pool)), zbtest::BytesOf(zb::ToStoredPath(c.text))) << port.LastText();
                continue;
            }
            EXPECT_NE(dialog->result(), QDialog::Accepted);
            EXPECT_EQ(port.LastText(), std::string(row.field) +
                                           " begins or ends with a space. Remove the space, or choose a folder or "
                                           "file whose name does not begin or end with one.");
            // The pool is new in each round and had no path, so an empty value proves that neither
            // spelling was stored.
            EXPECT_TRUE(row.stored(pool).empty()) << zbtest::BytesOf(row.stored(pool));
        }
    }
}

TEST(TypedFieldRoom, RefusalCountsStoredPlaces) {
    // Two references of 6 places and "xx" make 14, exactly the room, because the three blanks at
    // the end do not count. The next call has a third x and so 15 places, and its blank field name
    // becomes "This field" in the message.
    EXPECT_EQ(zb::StoredRoomRefusal("Team", "&#927;&#955;xx   ", 14), std::nullopt);  // end blanks are not kept
    EXPECT_EQ(zb::StoredRoomRefusal("  ", "&#927;&#955;xxx", 14),
              "This field is too long: 15 places, at most 14; a letter outside the Western European alphabet takes "
              "6 to 10.");
}

}  // namespace
}  // namespace zbtest
