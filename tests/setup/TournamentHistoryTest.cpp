// Tournament history: the sorted insert, replace, update and delete on the
// history table, the order of the checks, the round trip through the
// history file (written only when changed and read in full), and the
// dialog, also as the champion prompt opens it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTimer>

#include "TournamentFixtures.h"
#include "setup/tournament/History.h"
#include "setup/tournament/ui/History.h"
#include "setup/tournament/ui/TournamentDialogs.h"
#include "shell/Session.h"

namespace zbtest {
namespace {

using zb::HistoryEntry;
using zb::HistoryField;
using zb::HistoryMode;
using zb::HistoryOkEnd;

// Adds n blanks and then cuts to n, so short and long values both come out exactly n wide:
// Pad("80", 3) gives "80 ".
std::string Pad(const std::string& s, std::size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// Builds one line of the history file, without its line end. The widths add up to 125 columns. The
// order is not that of HistoryEntry: the coach comes right after the champion, and both scores
// stand at the end.
std::string HistoryLine(const HistoryEntry& e) {
    return Pad(e.Year, 4) + Pad(e.Champion, 20) + Pad(e.Coach, 30) + Pad(e.RunnerUp, 20) + Pad(e.Mvp, 25) +
           Pad(e.MvpTeam, 20) + Pad(e.WinnerScore, 3) + Pad(e.LoserScore, 3);
}

// Most fields carry the year in their text, so a field left behind when rows move shows up as the
// wrong year. The scores are the same in every entry and cannot show this.
HistoryEntry Year(const std::string& year, const std::string& coach) {
    return {year, "Champ " + year, "80", coach, "Runner " + year, "70", "Mvp " + year, "Team " + year};
}

// 1999, 2001 and 2003 with their own coaches.
zb::TournamentHistory ThreeYears() {
    // The table is sized before it is written, and its rows count from 1.
    zb::TournamentHistory h;
    h.Resize(3);
    zb::WriteHistoryEntry(h, 1, Year("1999", "Coach A"));
    zb::WriteHistoryEntry(h, 2, Year("2001", "Coach B"));
    zb::WriteHistoryEntry(h, 3, Year("2003", "Coach C"));
    return h;
}

// Pairs each year with its coach in table order, so one comparison checks both the sorting and
// that the two moved together.
std::vector<std::string> Coaches(const zb::TournamentHistory& h) {
    std::vector<std::string> out;
    for (int i = 1; i <= h.HistoryCount; ++i) out.push_back(zb::HistoryEntryAt(h, i).Year + " " + zb::HistoryEntryAt(h, i).Coach);
    return out;
}

using HistoryTable = TournamentFixture;

TEST_F(HistoryTable, AddKeepsYearsInOrderWithAllTheirFields) {
    zb::TournamentHistory h = ThreeYears();
    // 2000 belongs between 1999 and 2001, so the rows of 2001 and 2003 move down to 3 and 4. The
    // lines below read a champion and an MVP team from those rows to see that whole entries moved,
    // not just the year and coach.
    EXPECT_EQ(zb::HistoryOk(h, HistoryMode::Add, Year("2000", "Coach N"), false, messages).End, HistoryOkEnd::Close);
    EXPECT_EQ(Coaches(h), (std::vector<std::string>{"1999 Coach A", "2000 Coach N", "2001 Coach B", "2003 Coach C"}));
    EXPECT_EQ(zb::HistoryYearsNewestFirst(h), (std::vector<std::string>{"2003", "2001", "2000", "1999"}));
    EXPECT_EQ(zb::HistoryEntryAt(h, 3).Champion, "Champ 2001");
    EXPECT_EQ(zb::HistoryEntryAt(h, 4).MvpTeam, "Team 2003");
    // These two cover the ends of the table: a year later than the last and one earlier than the
    // first.
    zb::HistoryOk(h, HistoryMode::Add, Year("2009", "Coach Z"), false, messages);
    zb::HistoryOk(h, HistoryMode::Add, Year("1980", "Coach E"), false, messages);
    EXPECT_EQ(Coaches(h).front(), "1980 Coach E");
    EXPECT_EQ(Coaches(h).back(), "2009 Coach Z");
    EXPECT_TRUE(port.boxes.empty());

    // Delete moves the later years up, each with its own fields.
    EXPECT_EQ(zb::HistoryOk(h, HistoryMode::Delete, {"2000"}, false, messages).End, HistoryOkEnd::Close);
    EXPECT_EQ(Coaches(h), (std::vector<std::string>{"1980 Coach E", "1999 Coach A", "2001 Coach B", "2003 Coach C",
                                                    "2009 Coach Z"}));
    // Row 3 had been 2000's neighbour at row 4 before the delete; the runner-up must have come
    // along with its year.
    EXPECT_EQ(zb::HistoryEntryAt(h, 3).RunnerUp, "Runner 2001");
    // A delete needs only the year; the empty fields are not refused as they would be for Add. An
    // unknown year brings a message but still ends in Close, and the count stays at 3 + 3 - 1 = 5.
    EXPECT_EQ(zb::HistoryOk(h, HistoryMode::Delete, {"1888"}, false, messages).End, HistoryOkEnd::Close);
    EXPECT_EQ(port.LastText(), "No entry was found for 1888.");
    EXPECT_EQ(port.boxes.back().icon, zb::MessageIcon::Critical);
    EXPECT_EQ(h.HistoryCount, 5);
}

TEST_F(HistoryTable, ExistingYearAsksBeforeItIsReplaced) {
    zb::TournamentHistory h = ThreeYears();
    // The answer is set before the call because the question is asked inside HistoryOk. No gives
    // KeepOpen, which is neither a refusal with a field at fault nor a close, and the stored entry
    // stays.
    port.answers = {zb::kAnswerNo};
    EXPECT_EQ(zb::HistoryOk(h, HistoryMode::Add, Year("2001", "Coach X"), false, messages).End, HistoryOkEnd::KeepOpen);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Existing Entry Found");
    EXPECT_EQ(port.boxes[0].text, "An entry for 2001 already exists.\n\nReplace existing entry?");
    EXPECT_EQ(zb::HistoryEntryAt(h, 2).Coach, "Coach B");
    // The next Ok with another year stores and closes.
    EXPECT_EQ(zb::HistoryOk(h, HistoryMode::Add, Year("2002", "Coach D"), false, messages).End, HistoryOkEnd::Close);
    // 2002 went in after 2001, so 2001 is still row 2 for the checks that follow.
    EXPECT_EQ(h.HistoryCount, 4);

    port.answers = {zb::kAnswerYes};
    // Yes overwrites row 2 in place; a second row for the same year would make the count 5.
    EXPECT_EQ(zb::HistoryOk(h, HistoryMode::Add, Year("2001", "Coach X"), false, messages).End, HistoryOkEnd::Close);
    EXPECT_EQ(zb::HistoryEntryAt(h, 2).Coach, "Coach X");
    EXPECT_EQ(h.HistoryCount, 4);

    // Update overwrites the chosen year; a year not in the table is said and not stored.
    EXPECT_EQ(zb::HistoryOk(h, HistoryMode::Update, Year("1999", "Coach U"), false, messages).End, HistoryOkEnd::Close);
    EXPECT_EQ(zb::HistoryEntryAt(h, 1).Coach, "Coach U");
    // Update does not fall back to adding: 1998 brings the message, and the count stays at 4.
    EXPECT_EQ(zb::HistoryOk(h, HistoryMode::Update, Year("1998", "Coach U"), false, messages).End, HistoryOkEnd::Close);
    EXPECT_EQ(port.LastText(), "No entry was found for 1998.");
    EXPECT_EQ(h.HistoryCount, 4);
}

TEST_F(HistoryTable, ChecksInTheirOrder) {
    // Passes each check as it stands, so a refusal below can come only from what `spoil` changes.
    const HistoryEntry good = Year("2004", "Coach");
    struct Case {
        std::function<void(HistoryEntry&)> spoil;
        HistoryField field;
        const char* message;
    };
    const std::vector<Case> cases = {
        {[](HistoryEntry& e) { e.Year = "204"; }, HistoryField::Year, "The tournament year is invalid."},
        {[](HistoryEntry& e) { e.Year = "20a4"; }, HistoryField::Year, "The tournament year is invalid."},
        {[](HistoryEntry& e) { e.Champion = "   "; }, HistoryField::Champion, "The championship team must be entered."},
        {[](HistoryEntry& e) { e.WinnerScore = "ab"; }, HistoryField::WinnerScore, "The winner's score is invalid."},
        {[](HistoryEntry& e) { e.WinnerScore = ""; }, HistoryField::WinnerScore, "The winner's score is invalid."},
        {[](HistoryEntry& e) { e.Coach = ""; }, HistoryField::Coach, "The championship coach must be entered."},
        {[](HistoryEntry& e) { e.RunnerUp = ""; }, HistoryField::RunnerUp, "The runner-up team must be entered."},
        {[](HistoryEntry& e) { e.LoserScore = "x"; }, HistoryField::LoserScore, "The loser's score is invalid."},
        {[](HistoryEntry& e) { e.Mvp = ""; }, HistoryField::Mvp, "The tournament MVP must be entered."},
        {[](HistoryEntry& e) { e.MvpTeam = ""; }, HistoryField::MvpTeam, "The tournament MVP's team must be entered."},
        // Two faults: the earlier one is named.
        {[](HistoryEntry& e) { e.Coach = ""; e.WinnerScore = "?"; }, HistoryField::WinnerScore,
         "The winner's score is invalid."},
    };
    // Each case starts from a fresh table and an empty message list, so the count of 3 and the
    // last message belong to that case alone. In the last case the coach is blank too, but the
    // winner's score is checked first and is the one named.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        zb::TournamentHistory h = ThreeYears();
        HistoryEntry e = good;
        c.spoil(e);
        port.boxes.clear();
        const zb::HistoryOkResult r = zb::HistoryOk(h, HistoryMode::Add, e, false, messages);
        EXPECT_EQ(r.End, HistoryOkEnd::Refused);
        // Besides the message, the result names the field at fault, which lets the dialog lead the
        // user to the right box.
        EXPECT_EQ(r.Field, c.field);
        EXPECT_EQ(port.LastText(), c.message);
        EXPECT_EQ(h.HistoryCount, 3);
    }
    // No MVP: the MVP's team may stay empty, "None Selected" is stored.
    zb::TournamentHistory h = ThreeYears();
    HistoryEntry e = good;
    // The flag wins over what was typed: "ignored" is replaced by the fixed text, and the blank
    // team is accepted. 2004 is later than the three years, so the entry lands in row 4.
    e.Mvp = "ignored";
    e.MvpTeam = "";
    EXPECT_EQ(zb::HistoryOk(h, HistoryMode::Add, e, true, messages).End, HistoryOkEnd::Close);
    EXPECT_EQ(h.HistoryMvp[4].RTrimmed(), "None Selected");
    EXPECT_TRUE(h.HistoryMvpTeam[4].IsBlank());
}

TEST_F(HistoryTable, FileIsWrittenOnlyWhenChangedAndReadInFull) {
    pool.Template.HistoryFile = "MEN.HIS";
    const auto file = folder / "history" / "MEN.HIS";
    // Text after column 125 is not part of the table: a rewrite would drop it.
    const std::string original = HistoryLine(Year("2001", "Coach B")) + "NOTE\r\n";
    WriteFile(file, original);
    // Takes the place of the dialog: EditTournamentHistory reads the file, hands over the table,
    // and then decides about writing. The count of 1 shows that the file was read before this
    // call.
    auto unchanged = [](zb::TournamentHistory& h) {
        EXPECT_EQ(h.HistoryCount, 1);
        return zb::HistoryDialogEnd::Closed;
    };
    zb::EditTournamentHistory(pool, folder, messages, unchanged);
    EXPECT_EQ(ReadFile(file), original);

    // Returns the same Closed as `unchanged`, so it is the altered table that leads to the write,
    // not the way the dialog ended.
    auto addYear = [this](zb::TournamentHistory& h) {
        zb::HistoryOk(h, HistoryMode::Add, Year("1999", "Coach A"), false, messages);
        return zb::HistoryDialogEnd::Closed;
    };
    zb::EditTournamentHistory(pool, folder, messages, addYear);
    // The rewrite puts the new 1999 before 2001, ends each line with CR LF, and no longer has the
    // NOTE text.
    EXPECT_EQ(ReadFile(file), HistoryLine(Year("1999", "Coach A")) + "\r\n" + HistoryLine(Year("2001", "Coach B")) + "\r\n");
    EXPECT_TRUE(port.boxes.empty());

    // A history that cannot be read in full is left as it is.
    pool.Template.HistoryFile = "BAD.HIS";
    // A folder takes the name of the history file, so it can be neither read nor written as one.
    // It must still be there afterwards, and the user must be told.
    std::filesystem::create_directories(folder / "history" / "BAD.HIS");
    zb::EditTournamentHistory(pool, folder, messages, addYear);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "history" / "BAD.HIS"));
    EXPECT_TRUE(port.LastText().starts_with("The history file (BAD.HIS) could not be written to"));
}

// ---- the dialog ----

struct HistoryDialog : TournamentFixture {
    // The dialog works directly on this table, so it is declared first and outlives the dialog.
    // Opening a second dialog in one test sees what the first one stored.
    zb::TournamentHistory h = ThreeYears();
    std::unique_ptr<zb::History> d;
    void Open() { d = std::make_unique<zb::History>(h, pool, messages, [] {}); }
    // Looks in the dialog open at the moment, so a pointer from before a new Open must not be
    // kept.
    template <class W>
    W* Get(const char* name) {
        auto* w = d->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    void Set(const char* box, const char* text) { Get<QLineEdit>(box)->setText(QString::fromUtf8(text)); }
};

TEST_F(HistoryDialog, AddUpdateAndDeleteModes) {
    Open();
    // The year offered for a new entry is the one the fixture gave the pool, not one after the
    // newest in the table.
    EXPECT_EQ(Get<QLineEdit>("TXT_Year")->text(), "2002");
    EXPECT_EQ(Get<QPushButton>("BUT_Ok")->text(), "Add");
    // The dialog has not been shown, so isVisible would be false for each widget. isVisibleTo
    // tells whether the list would appear once the dialog does.
    EXPECT_FALSE(Get<QComboBox>("Year_List")->isVisibleTo(d.get()));
    EXPECT_EQ(Get<QComboBox>("Year_List")->itemText(0), "2003");

    Get<QRadioButton>("IO_Update")->click();
    EXPECT_EQ(Get<QPushButton>("BUT_Ok")->text(), "Update");
    EXPECT_TRUE(Get<QComboBox>("Year_List")->isVisibleTo(d.get()));
    // Changing to Update loads the year selected in the list, at first the newest, 2003.
    EXPECT_EQ(Get<QLineEdit>("TXT_Coach")->text(), "Coach C");
    // The list runs newest first while the table runs oldest first: index 1 is 2001, which is row
    // 2 of the table.
    Get<QComboBox>("Year_List")->setCurrentIndex(1);
    EXPECT_EQ(Get<QLineEdit>("TXT_Coach")->text(), "Coach B");
    Set("TXT_Coach", "Coach Q");
    Get<QPushButton>("BUT_Ok")->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(zb::HistoryEntryAt(h, 2).Coach, "Coach Q");

    // Opened anew on the same table, so the list is built again and the coach changed above must
    // survive the delete of 1999.
    Open();
    Get<QRadioButton>("IO_Delete")->click();
    Get<QComboBox>("Year_List")->setCurrentIndex(2);  // 1999
    Get<QPushButton>("BUT_Ok")->click();
    EXPECT_EQ(Coaches(h), (std::vector<std::string>{"2001 Coach Q", "2003 Coach C"}));
}

TEST_F(HistoryDialog, NoMvpAndRefusals) {
    Open();
    Set("TXT_Year", "2004");
    Set("TXT_Winner", "Winners");
    Set("TXT_Winner_Score", "71");
    Set("TXT_Coach", "Coach");
    Set("TXT_Loser", "Losers");
    Set("TXT_Loser_Score", "ab");
    // Ticking the box fills in the fixed text and disables the team, so neither is typed here.
    Get<QCheckBox>("NOMVP")->click();
    EXPECT_EQ(Get<QLineEdit>("TXT_MVP")->text(), "None Selected");
    EXPECT_FALSE(Get<QLineEdit>("TXT_MVP_Team")->isEnabled());
    // Shown for real, so that isVisible after the refused Ok proves the window stayed open.
    d->show();
    Get<QPushButton>("BUT_Ok")->click();
    EXPECT_EQ(port.LastText(), "The loser's score is invalid.");
    EXPECT_TRUE(d->isVisible());
    // The wrong text is left selected in its box, ready to be typed over.
    EXPECT_EQ(Get<QLineEdit>("TXT_Loser_Score")->selectedText(), "ab");
    Set("TXT_Loser_Score", "65");
    Get<QPushButton>("BUT_Ok")->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(h.HistoryCount, 4);
    EXPECT_EQ(h.HistoryMvp[4].RTrimmed(), "None Selected");

    zb::TournamentHistory empty;
    d = std::make_unique<zb::History>(empty, pool, messages, [] {});
    // With no years in the table there is nothing to update or delete, so only adding stays
    // possible.
    EXPECT_FALSE(Get<QRadioButton>("IO_Update")->isEnabled());
    EXPECT_FALSE(Get<QRadioButton>("IO_Delete")->isEnabled());
}

TEST_F(HistoryDialog, ChampionPromptReachesTheHistoryFile) {
    zb::Session session(folder);
    // The session gets its own copy of the pool, so the history file name is set on that copy and
    // not on the fixture's.
    session.pool = pool;
    session.pool.Template.HistoryFile = "MEN.HIS";
    // An empty file gives an empty table, so the file must end up with exactly the one new line.
    WriteFile(folder / "history" / "MEN.HIS", "");
    // Fills the dialog the prompt opens, as the organiser would.
    bool seen = false;
    // Queued before ShowTournamentHistory, which does not return until the dialog is closed; the
    // timer runs inside the dialog's event loop. If no such dialog is up, the ASSERT leaves the
    // lambda and `seen` stays false.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<zb::History*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        seen = true;
        auto box = [&](const char* name) { return dialog->findChild<QLineEdit*>(QLatin1String(name)); };
        // The champion pair fills in winner and loser, in that order, and the pool gives the year.
        // The boxes filled below are the ones the prompt leaves to the user.
        EXPECT_EQ(box("TXT_Winner")->text(), "Kings");
        EXPECT_EQ(box("TXT_Loser")->text(), "Queens");
        EXPECT_EQ(box("TXT_Year")->text(), "2002");
        // Unlike the empty table above, which only disables this choice, the prompt hides it.
        EXPECT_FALSE(dialog->findChild<QRadioButton*>(QStringLiteral("IO_Update"))->isVisible());
        box("TXT_Winner_Score")->setText("90");
        box("TXT_Coach")->setText("Coach K");
        box("TXT_Loser_Score")->setText("88");
        box("TXT_MVP")->setText("Star");
        box("TXT_MVP_Team")->setText("Kings");
        // Ok stores the entry and closes the modal window, which lets the waiting call below
        // return.
        dialog->findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
    });
    const zb::HistoryDialogEnd end =
        zb::ShowTournamentHistory(session, messages, nullptr, [] {}, zb::ChampionPair{"Kings", "Queens"});
    EXPECT_TRUE(seen);
    EXPECT_EQ(end, zb::HistoryDialogEnd::Closed);
    // Checks the whole path, from the pair through the dialog and the table to the file. The eight
    // values are given in HistoryEntry's order, and HistoryLine puts them into the order of the
    // file.
    EXPECT_EQ(ReadFile(folder / "history" / "MEN.HIS"),
              HistoryLine({"2002", "Kings", "90", "Coach K", "Queens", "88", "Star", "Kings"}) + "\r\n");
}

}  // namespace
}  // namespace zbtest
