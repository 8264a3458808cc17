// A pool from someone else whose web entry settings send the players'
// entries to the sender: opened through the program's own loader and trust
// record, it is asked about as it opens, and its report package and its
// Deploy via E-mail mail carry the sender's address and pool ID only once the
// organiser confirms them.
#include <gtest/gtest.h>

#include "../reports/HostilePoolFixture.h"
#include "SiteFixture.h"
#include "model/OutputFolder.h"
#include "model/ReportCodes.h"
#include "reports/framework/ReportPackage.h"
#include "scoring/SizePlayers.h"
#include "WizardMailFixture.h"
#include "web/DeployWeb.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

struct HostileWebEntryPool : HostilePoolOf<SiteHarness> {
    fs::path SentWithWebEntry(const std::function<void(zb::Pool&)>& edit = {}) {
        return Sent([&](zb::Pool& p) {
            p.Setup.OutputFolder = zb::TournamentOutputFolder(home, "Office Pool");
            p.Setup.WebFolder = zb::StoredFromPath(home);
            p.Setup.WebDeployType = "S";
            p.Setup.WebSendTo = "sender@elsewhere.example";
            p.Setup.WebPoolId = 4242;
            p.Setup.WebScriptFile = zbtest::StoredPathOfBytes(".bashrc");
            p.Setup.WebEntryInPackage = "Y";
            p.Setup.EmailDeployMode = "W";
            SizePlayers(p, 2);
            for (std::size_t k = 1; k <= 2; ++k) {
                p.Players.PlayerInfo1Values[k] = k == 1 ? "ann@example.org" : "bob@example.org";
                p.Players.PlayerRouteMailFlags[k] = "Y";
            }
            p.Setup.RouteUsing = 1;
            std::string members(static_cast<std::size_t>(zb::kPackagePositionCount), 'N');
            members[static_cast<std::size_t>(zb::PackagePositionOf(zb::ReportCode::PlayerListing) - 1)] = 'Y';
            p.Report.PackageMembers = members;
            if (edit) edit(p);
        });
    }
    std::string Index() const { return HostileRead(DefaultOutput() / "reportpackage" / "reportpackage.html"); }

    // Deploy via E-mail, integrated with the Simple web entry: the mail the
    // players get, or none.
    std::optional<std::string> WizardMailBody() {
        const WizardMail mail = SendWizardMail(h.pool, h.messages, trust);
        if (!mail.call) return std::nullopt;
        const std::vector<std::string>& args = mail.call->args;
        const auto body = std::find(args.begin(), args.end(), "--body");
        return body == args.end() || body + 1 == args.end() ? std::string() : *(body + 1);
    }
};

TEST_F(HostileWebEntryPool, SendersAddressAndPoolIdAreAnsweredAsThePoolOpens) {
    const fs::path pool = SentWithWebEntry();
    Open(pool);  // no answer: "Use my defaults"
    ASSERT_EQ(Questions(), 1) << AllTexts();
    const std::string question = h.port.boxes.front().text;
    for (const char* line : {"Web entries sent to: sender@elsewhere.example", "Hosted pool ID: 4242",
                             "Web entry script file: .bashrc"})
        EXPECT_NE(question.find(line), std::string::npos) << line << "\n" << question;
    EXPECT_EQ(question.find("Report folder"), std::string::npos);  // the organiser's own folders
    EXPECT_TRUE(h.pool.Setup.WebSendTo.IsBlank());
    EXPECT_EQ(h.pool.Setup.WebPoolId, 0);
    EXPECT_TRUE(h.pool.Setup.WebScriptFile.IsBlank());
    h.port.boxes.clear();
    h.driver.RunReportPackage();
    EXPECT_EQ(Questions(), 0);
    const std::string index = Index();
    ASSERT_NE(index.find("Tournament Entry"), std::string::npos) << index;
    EXPECT_EQ(index.find("elsewhere.example"), std::string::npos);
    EXPECT_EQ(index.find("PoolID=4242"), std::string::npos);

    // The mail to the players: refused after "Use my defaults", as for a pool
    // whose web entry was never set up.
    h.port.boxes.clear();
    EXPECT_EQ(WizardMailBody(), std::nullopt);
    EXPECT_EQ(Questions(), 0);
    EXPECT_NE(AllTexts().find("not yet used the 'Deploy via Web' option"), std::string::npos) << AllTexts();

    // "Use them": the organiser's word, now and in the next open.
    h.port.answers = {zb::kAnswerYes};
    Open(pool);
    EXPECT_EQ(Questions(), 1);
    h.port.boxes.clear();
    const std::optional<std::string> body = WizardMailBody();
    ASSERT_TRUE(body.has_value()) << AllTexts();
    EXPECT_NE(body->find("?AdminEmail=sender@elsewhere.example&PoolID=4242&"), std::string::npos) << *body;
    h.driver.RunReportPackage();
    EXPECT_EQ(Questions(), 0);
    EXPECT_NE(Index().find("?AdminEmail=sender@elsewhere.example&amp;PoolID=4242&amp;"), std::string::npos) << Index();
    h.port.boxes.clear();
    Open(pool);
    EXPECT_EQ(Questions(), 0);
}

// The contact address stands in for a blank send-to address: it is asked
// about as that, and "Use my defaults" leaves no address of the sender's for
// the entries to go to.
TEST_F(HostileWebEntryPool, AContactAddressStandingInForSendToIsAnsweredAsThePoolOpens) {
    const fs::path pool = SentWithWebEntry([](zb::Pool& p) {
        p.Setup.WebSendTo = "";
        p.Setup.ContactEmail = "sender@elsewhere.example";
    });
    Open(pool);
    ASSERT_EQ(Questions(), 1) << AllTexts();
    EXPECT_NE(h.port.boxes.front().text.find("Contact address (web entries sent to): sender@elsewhere.example"),
              std::string::npos)
        << h.port.boxes.front().text;
    EXPECT_TRUE(h.pool.Setup.ContactEmail.IsBlank());
    EXPECT_EQ(zb::LoadDeployChoices(h.pool).SendTo, "");
    h.port.boxes.clear();
    EXPECT_EQ(WizardMailBody(), std::nullopt);
    EXPECT_EQ(AllTexts().find("elsewhere.example"), std::string::npos) << AllTexts();

    // A send-to address of the sender's, made blank by "Use my defaults",
    // does not let their contact address stand in.
    const fs::path both = SentWithWebEntry([](zb::Pool& p) { p.Setup.ContactEmail = "sender@elsewhere.example"; });
    h.port.boxes.clear();
    Open(both);
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(zb::LoadDeployChoices(h.pool).SendTo, "");
}

}  // namespace
}  // namespace zbtest
