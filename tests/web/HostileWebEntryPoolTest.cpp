// A pool from someone else whose web entry settings send the players'
// entries to the sender: opened through the program's own loader and trust
// record, its report package and its Deploy via E-mail mail carry the
// sender's address and pool ID only once the organiser confirms them.
#include <gtest/gtest.h>

#include "../reports/HostilePoolFixture.h"
#include "SiteFixture.h"
#include "model/OutputFolder.h"
#include "model/ReportCodes.h"
#include "reports/framework/ReportPackage.h"
#include "scoring/SizePlayers.h"
#include "WizardMailFixture.h"

namespace zbtest {
namespace {

struct HostileWebEntryPool : HostilePoolOf<SiteHarness> {
    fs::path SentWithWebEntry() {
        return Sent([&](zb::Pool& p) {
            p.Setup.OutputFolder = zb::TournamentOutputFolder(home, "Office Pool");
            p.Setup.WebFolder = home.string();
            p.Setup.WebDeployType = "S";
            p.Setup.WebSendTo = "sender@elsewhere.example";
            p.Setup.WebPoolId = 4242;
            p.Setup.WebScriptFile = ".bashrc";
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
        });
    }
    std::string Index() const { return HostileRead(DefaultOutput() / "reportpackage" / "reportpackage.html"); }

    // Deploy via E-mail, integrated with the Simple web entry: the mail the
    // players get, or none.
    std::optional<std::string> WizardMailBody() {
        const WizardMail mail =
            SendWizardMail(h.pool, h.messages, [this] { return zb::UsePoolPaths(h.pool, &trust, h.messages); });
        if (!mail.call) return std::nullopt;
        const std::vector<std::string>& args = mail.call->args;
        const auto body = std::find(args.begin(), args.end(), "--body");
        return body == args.end() || body + 1 == args.end() ? std::string() : *(body + 1);
    }
};

TEST_F(HostileWebEntryPool, SendersAddressAndPoolIdWaitForTheOrganisersWord) {
    const fs::path pool = SentWithWebEntry();
    Open(pool);
    ASSERT_NE(h.pool.UnconfirmedPaths, 0u);
    h.driver.RunReportPackage();  // no answer: "Use my defaults"
    ASSERT_EQ(Questions(), 1) << AllTexts();
    const std::string question = h.port.boxes.front().text;
    for (const char* line : {"Web entries sent to: sender@elsewhere.example", "Hosted pool ID: 4242",
                             "Web entry script file: .bashrc"})
        EXPECT_NE(question.find(line), std::string::npos) << line << "\n" << question;
    EXPECT_EQ(question.find("Report folder"), std::string::npos);  // the organiser's own folders
    const std::string index = Index();
    ASSERT_NE(index.find("Tournament Entry"), std::string::npos) << index;
    EXPECT_EQ(index.find("elsewhere.example"), std::string::npos);
    EXPECT_EQ(index.find("PoolID=4242"), std::string::npos);
    EXPECT_TRUE(h.pool.Setup.WebSendTo.IsBlank());
    EXPECT_EQ(h.pool.Setup.WebPoolId, 0);
    EXPECT_TRUE(h.pool.Setup.WebScriptFile.IsBlank());

    // The mail to the players: refused after "Use my defaults", as for a pool
    // whose web entry was never set up.
    Open(pool);
    h.port.boxes.clear();
    EXPECT_EQ(WizardMailBody(), std::nullopt);
    EXPECT_EQ(Questions(), 1);
    EXPECT_NE(AllTexts().find("not yet used the 'Deploy via Web' option"), std::string::npos) << AllTexts();

    // "Use them": the organiser's word, now and in the next run.
    Open(pool);
    h.port.boxes.clear();
    h.port.answers = {zb::kAnswerYes};
    const std::optional<std::string> body = WizardMailBody();
    ASSERT_TRUE(body.has_value()) << AllTexts();
    EXPECT_NE(body->find("?AdminEmail=sender@elsewhere.example&PoolID=4242&"), std::string::npos) << *body;
    h.port.boxes.clear();
    h.driver.RunReportPackage();
    EXPECT_EQ(Questions(), 0);
    EXPECT_NE(Index().find("?AdminEmail=sender@elsewhere.example&amp;PoolID=4242&amp;"), std::string::npos) << Index();
    Open(pool);
    EXPECT_EQ(h.pool.UnconfirmedPaths, 0u);
}

}  // namespace
}  // namespace zbtest
