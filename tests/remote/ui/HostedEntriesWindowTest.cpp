// The online entry service window on the offscreen platform against a local
// stand-in for the maker's server: the status labels and their colours, the
// password rule, the download's question, mail and reset closing with their
// answer, and the password kept with the pool on close.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <QTest>

#include "../TransferFixture.h"
#include "mainwindow/DialogProbe.h"
#include "model/Pool.h"
#include "remote/ui/HostedEntriesWindow.h"

namespace zbtest {
namespace {

// Connects the window to the test rig: requests run through the rig's own transfer code, and pages
// meant for a browser are only noted in a list. It keeps a reference to the rig, which therefore
// has to outlive it.
class EntryWindowHost : public zb::EntryServiceHost {
public:
    explicit EntryWindowHost(TransferRig& rig) : rig_(rig) {}
    zb::TransferReply ExecInternetRequest(const zb::InternetRequest& request) override { return rig_.Exec(request); }
    void OpenPageInBrowser(const std::filesystem::path& page) override { opened.push_back(page.string()); }
    std::vector<std::string> opened;

private:
    TransferRig& rig_;
};

// The values here come back in the tests as labels and request fields, for example the template's
// name in LAB_TourneyType. The pool starts unmarked, so a later PoolChanged comes from the window.
zb::Pool EntryWindowPool() {
    zb::Pool pool;
    pool.Setup.WebSendTo = "ann@example.org";
    pool.Setup.TemplateCode = 7;
    pool.Setup.WebAccountPassword = "secret";
    pool.Template.Name = "Spring Tournament";
    return pool;
}

// Members are built in the order declared, after the TransferRig base. The window comes last
// because it is given the pool, messages and host above it, and it is destroyed first for the same
// reason.
struct EntryWindowRig : TransferRig {
    EntryWindowRig() {
        // The body runs once all members exist. The address is in place before a test clicks a
        // button that sends a request.
        services.maker.WebHost = peer.Address();
        window.show();
    }
    QString Label(const char* name) { return Get<QLabel>(window, name)->text(); }
    // Looks at the palette's text colour, so a colour set by other means, such as a style sheet,
    // might not be seen here.
    bool Red(const char* name) { return Get<QLabel>(window, name)->palette().color(QPalette::WindowText) == Qt::red; }
    bool Enabled(const char* name) { return Get<QPushButton>(window, name)->isEnabled(); }

    HttpPeer peer;
    zb::Pool pool = EntryWindowPool();
    FakeMessagePort port;
    zb::Messages messages{port};
    EntryWindowHost host{*this};
    std::filesystem::path chosen;  // what the save dialog answers
    // The last argument is called when a path is needed and reads chosen at that moment, so a test
    // can change the answer between two clicks. It captures this, so the rig must stay where it
    // was built.
    zb::HostedEntriesWindow window{{pool, messages, host, folder, {}, [this] { return zb::StoredFromPath(chosen); }}};
};

TEST(HostedEntriesWindow, StatusLabelsAndColoursFollowTheReply) {
    struct Case {
        const char* name;
        std::string reply;
        const char* count;
        const char* used;
        const char* remaining;
        bool red, actions;
        const char* message;  // part of the last box, "" for none
    };
    const std::vector<Case> cases = {
        {"low", "12^{^{Mar 14, 2002^{^{480^{^{20^^^^<ZBRC=0>", "12", "480", "20 (low)", true, true, ""},
        {"plenty", "2^{^{Mar 1^{^{40^{^{60^^^^<ZBRC=0>", "2", "40", "60", false, true, ""},
        {"no records", "<ZBRC=0>", "No entries were found.", "0", "500", false, false, ""},
        {"exceeded", "3^{^{Mar 2^{^{500^{^{0^^^^<ZBRC=0>", "3", "500", "0 (exceeded)", true, true,
         "you will not be able to access them until you increase your allowed entries."},
        {"refused", "<ZBRC=4>No such account.", "No entries were found.", "??", "??", false, false, "No such account."},
    };
    for (const Case& c : cases) {
        EntryWindowRig rig;
        // Before the first check the figure is unknown and downloading is closed; both must hold
        // before the reply is asked for.
        EXPECT_EQ(rig.Label("LAB_Used"), "??");
        EXPECT_FALSE(rig.Enabled("cmdDownload"));
        rig.peer.Route("Action=CheckStatus", {200, c.reply});
        Click(rig.window, "cmdCheckStatus");
        EXPECT_EQ(rig.Label("LAB_Count"), c.count) << c.name;
        EXPECT_EQ(rig.Label("LAB_Used"), c.used) << c.name;
        EXPECT_EQ(rig.Label("LAB_Remaining"), c.remaining) << c.name;
        EXPECT_EQ(rig.Red("LAB_Remaining"), c.red) << c.name;
        // The three actions open and close together: they need a successful reply that holds a
        // record.
        for (const char* b : {"cmdDownload", "cmdMail", "cmdReset"}) EXPECT_EQ(rig.Enabled(b), c.actions) << c.name << b;
        // The caption changes after a refused reply too, since this check runs for each row.
        EXPECT_EQ(Get<QPushButton>(rig.window, "cmdCheckStatus")->text(), "Check Again");
        if (*c.message) {
            EXPECT_NE(rig.port.LastText().find(c.message), std::string::npos) << c.name << rig.port.LastText();
        } else {
            EXPECT_TRUE(rig.port.boxes.empty()) << c.name << rig.port.LastText();
        }
    }
    EntryWindowRig rig;
    // The date carries two trailing blanks here, and the label must show it without them.
    rig.peer.Route("Action=CheckStatus", {200, "12^{^{Mar 14, 2002  ^{^{480^{^{20^^^^<ZBRC=0>"});
    Click(rig.window, "cmdCheckStatus");
    EXPECT_EQ(rig.Label("LAB_LastEntryDate"), "Mar 14, 2002");
    EXPECT_EQ(rig.Label("LAB_TourneyType"), "Spring Tournament");
    EXPECT_EQ(rig.Label("LAB_SendTo"), "ann@example.org");
    EXPECT_EQ(rig.Label("LAB_PoolID"), "");  // no pool ID yet
    EXPECT_NE(rig.peer.Requests()[0].body.find("&Password=secret"), std::string::npos);
}

TEST(HostedEntriesWindow, WithoutAPasswordOnlyThePasswordRequestIsSent) {
    EntryWindowRig rig;
    // Three blanks must count as no password, the same as an empty box.
    Get<QLineEdit>(rig.window, "TXT_Password")->setText("   ");
    for (const char* b : {"cmdCheckStatus", "cmdDownload", "cmdMail", "cmdReset"}) {
        // Emptied for each button, so that LastText cannot be the message left by the one before.
        rig.port.boxes.clear();
        // The action buttons start disabled until a status check succeeds. Enabling them by hand
        // lets the click reach the password rule itself.
        Get<QPushButton>(rig.window, b)->setEnabled(true);
        Click(rig.window, b);
        EXPECT_EQ(rig.port.LastText(), "You must enter a password.") << b;
    }
    EXPECT_TRUE(rig.peer.Requests().empty());
    // This request is for someone who has no password, so it goes out although the box is still
    // blank.
    Click(rig.window, "cmdRequestPassword");
    ASSERT_EQ(rig.peer.Requests().size(), 1u);
    EXPECT_NE(rig.peer.Requests()[0].body.find("&Action=RequestPassword&"), std::string::npos);
    EXPECT_EQ(rig.port.LastText(), "Your password has been mailed to you at ann@example.org and should arrive shortly.");
    EXPECT_TRUE(rig.window.isVisible());
}

TEST(HostedEntriesWindow, ADownloadAsksWhetherToLoadTheEntriesNow) {
    for (const int answer : {zb::kAnswerYes, zb::kAnswerNo}) {
        EntryWindowRig rig;
        rig.peer.Route("Action=DownloadEntries", {200, "SECTION=HEADER\r\n<ZBRC=0>"});
        Get<QPushButton>(rig.window, "cmdDownload")->setEnabled(true);
        // Cancelling the save dialog asks nothing of the server.
        Click(rig.window, "cmdDownload");
        EXPECT_TRUE(rig.peer.Requests().empty());

        // Until now chosen was an empty path, which the window takes as a cancelled dialog. The
        // same window is used again, so a cancel must leave it open and usable.
        rig.chosen = rig.folder / "entries.zbw";
        rig.port.answers = {answer};
        Click(rig.window, "cmdDownload");
        // The closing <ZBRC=0> belongs to the protocol and must not end up in the file.
        EXPECT_EQ(PeerFileText(rig.chosen), "SECTION=HEADER\r\n");
        ASSERT_FALSE(rig.port.boxes.empty());
        EXPECT_EQ(rig.port.boxes.back().title, "Load Entries?");
        EXPECT_EQ(rig.port.LastText(), "Your entries have been downloaded.  Would you like to load them now?");
        EXPECT_FALSE(rig.window.isVisible());
        // The window closes either way; only Yes yields Load. The path is kept in both cases, so a
        // caller has to go by Answer() and not by whether ImportPath() is filled.
        EXPECT_EQ(rig.window.Answer(), answer == zb::kAnswerYes ? zb::EntryServiceAnswer::Load : zb::EntryServiceAnswer::None);
        EXPECT_EQ(rig.window.ImportPath(), zb::StoredFromPath(rig.chosen));
    }
}

TEST(HostedEntriesWindow, MailAndResetCloseWithTheirAnswerOnlyWhenAccepted) {
    for (const auto& [button, action, answer] :
         {std::tuple{"cmdMail", "Action=MailEntries", zb::EntryServiceAnswer::Mailed},
          std::tuple{"cmdReset", "Action=Reset", zb::EntryServiceAnswer::Reset}}) {
        EntryWindowRig rig;
        Get<QPushButton>(rig.window, button)->setEnabled(true);
        // The first reply carries a code other than 0, so the window must stay open without an
        // answer. The same action is then routed to a success, and a second click on the same
        // window closes it.
        rig.peer.Route(action, {200, "<ZBRC=8>Try later."});
        Click(rig.window, button);
        EXPECT_TRUE(rig.window.isVisible()) << button;
        EXPECT_EQ(rig.window.Answer(), zb::EntryServiceAnswer::None);
        rig.peer.Route(action, {200, "<ZBRC=0>"});
        Click(rig.window, button);
        EXPECT_FALSE(rig.window.isVisible()) << button;
        EXPECT_EQ(rig.window.Answer(), answer);
    }
}

TEST(HostedEntriesWindow, ATypedPasswordIsKeptWithThePoolOnClose) {
    {
        EntryWindowRig rig;
        // A kept secret from before is put in place so that the test can see it dropped once a new
        // password is typed.
        rig.pool.KeptWebAccountPassword = zb::KeptSecret{"unreadable", "P123"};
        auto* box = Get<QLineEdit>(rig.window, "TXT_Password");
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        box->clear();
        // Twelve letters are typed as key presses and the box takes the first ten.
        QTest::keyClicks(box, "abcdefghijkl");
        EXPECT_EQ(box->text(), "abcdefghij");  // what is sent is what is stored
        Click(rig.window, "cmdClose");
        EXPECT_EQ(rig.pool.Setup.WebAccountPassword.Str(), "abcdefghij");
        EXPECT_TRUE(rig.pool.PoolChanged);
        EXPECT_FALSE(rig.pool.KeptWebAccountPassword);
    }
    {
        // Two letters outside the code page take 14 of the ten places: the
        // password is refused on use and never kept cut.
        EntryWindowRig rig;
        // The box counts these as two characters and lets them in, yet each takes 7 places when
        // stored, 14 in all. The length therefore has to be checked on use, not just by the box's
        // own limit.
        Get<QLineEdit>(rig.window, "TXT_Password")->setText(QString::fromUtf8("\xD0\x96\xD0\x96"));
        Get<QPushButton>(rig.window, "cmdCheckStatus")->setEnabled(true);
        Click(rig.window, "cmdCheckStatus");
        EXPECT_EQ(rig.port.LastText(), "Password is too long: 14 places, at most 10; a letter outside the Western "
                                       "European alphabet takes 6 to 10.");
        EXPECT_TRUE(rig.peer.Requests().empty());
        // Closing must leave the earlier password alone instead of storing a part of the refused
        // one.
        Click(rig.window, "cmdClose");
        EXPECT_EQ(rig.pool.Setup.WebAccountPassword.RTrimmed(), "secret");
        EXPECT_FALSE(rig.pool.PoolChanged);
    }
    // Closing by the window itself with nothing typed must not mark the pool as changed.
    EntryWindowRig rig;
    rig.window.close();
    EXPECT_FALSE(rig.pool.PoolChanged);
    EXPECT_EQ(rig.pool.Setup.WebAccountPassword.RTrimmed(), "secret");
}

}  // namespace
}  // namespace zbtest
