// Deploy via Web without its window: the step checks, the settings, the
// texts of the summary and the final step, and the generation of the page
// and the script with their uploads.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../remote/TransferFixture.h"
#include "DeployWebFixture.h"
#include "WizardMailFixture.h"
#include "EntryPageFixture.h"
#include "model/ProgramFolder.h"
#include "model/RecordCodec.h"
#include "remote/FtpUpload.h"
#include "platform/SecretStore.h"
#include "platform/StoredText.h"
#include "shell/PoolTrust.h"
#include "support/Files.h"
#include "support/HardNames.h"
#include "support/LocalPeers.h"
#include "web/DeployWeb.h"
#include "support/StoredPathBytes.h"
#include "web/EntryScript.h"

namespace fs = std::filesystem;
using namespace zbtest;

namespace {

std::vector<std::string> StoredRows(const std::vector<zb::MessageText>& rows) {
    std::vector<std::string> stored;
    for (const zb::MessageText& row : rows) stored.push_back(row.StoredForm());
    return stored;
}

}  // namespace


TEST(DeployWebChecks, EveryStepCheckGivesItsMessageAndBox) {
    const std::string invalid = "E-mail address for picks to be sent to is invalid.\r\n\r\n";
    const std::string noRoute =
        "You have not defined a player information field that corresponds to an e-mail address.\r\n\r\n"
        "If you want your players to receive a copy of their picks you must also collect their e-mail address.  "
        "You define a player information field as an e-mail address by making it the Route Using field from the "
        "Player information on the Tournament Options.\r\n\r\n"
        "Either go back and select a Route Using field or unselect the option to e-mail the players a copy of their "
        "picks.";
    struct Case {
        const char* name;
        zb::DeployMethod method;
        const char* sendTo;
        const char* poolId;
        bool copy;
        std::string message;  // "" passes
        zb::DeployField field;
    };
    using M = zb::DeployMethod;
    using F = zb::DeployField;
    const std::string format = invalid + "It should be in the format of 'pools@example.org'.";
    const auto character = [&](const char* c) { return invalid + "An invalid character of '" + c + "' was found."; };
    const Case cases[] = {
        {"blank", M::Basic, "  ", "", false, "E-mail address for picks to be sent to is required.", F::SendTo},
        {"code word", M::Simple, " QWIRL ", "", false, "", F::SendTo},
        {"no dot", M::Basic, "pat@example", "", false, format, F::SendTo},
        {"no at", M::Basic, "pat.example.org", "", false, format, F::SendTo},
        {"slash", M::Basic, "pat/x@example.org", "", false, character("/"), F::SendTo},
        {"backslash before bar", M::Basic, "p|a\\t@example.org", "", false, character("\\"), F::SendTo},
        {"quote", M::Basic, "\"pat\"@example.org", "", false, character("\""), F::SendTo},
        {"control", M::Basic, "pat@example.org\r\nBcc: x", "", false,
         "The e-mail address for picks to be sent to must not contain control characters.", F::SendTo},
        {"pool id zero", M::Basic, "pat@example.org", "0", false, "The PoolID must be greater than 0.", F::PoolId},
        {"pool id negative", M::Basic, "pat@example.org", "-3", false, "The PoolID must be greater than 0.", F::PoolId},
        {"pool id letters", M::Basic, "pat@example.org", "12a", false, "The PoolID must be a numeric.", F::PoolId},
        {"pool id blank", M::Basic, "pat@example.org", "   ", false, "", F::PoolId},
        {"pool id fine", M::Simple, "pat@example.org", "42", false, "", F::PoolId},
        {"copy without route, Basic", M::Basic, "pat@example.org", "", true, noRoute, F::PlayerCopy},
        {"copy without route, Simple", M::Simple, "pat@example.org", "", true, "", F::PlayerCopy},
    };
    zb::Pool pool = EntryPool(16);  // routes by nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zb::DeployWebChoices ch;
        ch.Method = c.method;
        ch.SendTo = c.sendTo;
        ch.PoolId = c.poolId;
        ch.PlayerCopy = c.copy;
        const auto check = zb::CheckDeployOverview(pool, ch);
        if (c.message.empty()) {
            EXPECT_FALSE(check.has_value()) << check->Message;
        } else {
            ASSERT_TRUE(check.has_value());
            EXPECT_EQ(check->Message, c.message);
            EXPECT_EQ(check->Field, c.field);
        }
    }

    // The later steps' checks.
    struct Later {
        const char* name;
        std::optional<zb::DeployCheck> got;
        std::string message;
    };
    zb::DeployWebChoices perl;
    perl.ScriptPerl = true;
    perl.ScriptFile = zbtest::StoredPathOfBytes("pickentry.pl");
    zb::DeployWebChoices asp = perl;
    asp.ScriptPerl = false;
    zb::DeployWebChoices noFile = asp;
    noFile.ScriptFile = zbtest::StoredPathOfBytes(" ");
    zb::DeployWebChoices noShebang = perl;
    noShebang.PerlBinPath = zbtest::StoredPathOfBytes("/usr/bin/perl");
    zb::DeployWebChoices pathInName = asp;
    pathInName.ScriptFile = zbtest::StoredPathOfBytes("../entry.asp");
    zb::DeployWebChoices hidden = asp;
    hidden.ScriptFile = zbtest::StoredPathOfBytes(".htaccess");
    zb::DeployWebChoices data;
    data.DataFile = zbtest::StoredPathOfBytes("  ");
    zb::DeployWebChoices badPath;
    badPath.DataPath = zbtest::StoredPathOfBytes("/data/\n");
    // A script path that names another server by its scheme, however written.
    const auto scriptAt = [](const char* path) {
        zb::DeployWebChoices c;
        c.ScriptPath = zbtest::StoredPathOfBytes(path);
        return zb::CheckDeployPaths(c);
    };
    const std::string schemeRefused = "The script path must be a folder on your web server, not a web address: a "
                                      "browser reads \"";
    pool.Setup.RouteUsing = 2;
    zb::DeployWebChoices copyNoField;
    copyNoField.Method = zb::DeployMethod::Basic;
    copyNoField.PlayerCopy = true;
    copyNoField.Include = {true, false, true, false, false};
    zb::DeployWebChoices copyWithField = copyNoField;
    copyWithField.Include[1] = true;
    const Later later[] = {
        {"perl without bin path", zb::ValidateWebComponents(perl), "The Perl bin path is required."},
        {"asp without bin path", zb::ValidateWebComponents(asp), ""},
        {"no script file", zb::ValidateWebComponents(noFile), "The script file name is required."},
        {"bin path without #!", zb::ValidateWebComponents(noShebang),
         "The Perl bin path must start with #! (eg. #!/usr/local/bin/perl)."},
        {"script name with a path", zb::ValidateWebComponents(pathInName),
         "The script file name must not contain path information."},
        {"hidden script name", zb::ValidateWebComponents(hidden),
         "The script file name must not start with a period (\".\")."},
        {"no data file", zb::ValidateDataOutput(data), "The data file name is required."},
        {"control in data path", zb::CheckDeployPaths(badPath), "The data path must not contain control characters."},
        {"https address", scriptAt("https://collector.example/cgi-bin/"),
         schemeRefused + "https:\" as the start of an address elsewhere, so the entry page would send the entries "
                         "there.  Start the path with one slash (eg. /cgi-bin)."},
        {"scheme in capitals after blanks", scriptAt("  HTTP:collector.example/"),
         schemeRefused + "http:\" as the start of an address elsewhere, so the entry page would send the entries "
                         "there.  Start the path with one slash (eg. /cgi-bin)."},
        {"javascript", scriptAt("javascript:alert(1)//"),
         schemeRefused + "javascript:\" as the start of an address elsewhere, so the entry page would send the "
                         "entries there.  Start the path with one slash (eg. /cgi-bin)."},
        {"a colon inside a folder is a path", scriptAt("/cgi-bin/a:b/"), ""},
        {"a relative folder with a colon later", scriptAt("cgi bin/x:y"), ""},
        {"copy without the e-mail field", zb::CheckDeployPlayerInfo(pool, copyNoField),
         "You have selected to have your players receive a copy of their picks, however, you are not including the "
         "e-mail address field on the entry page."},
        {"copy with the e-mail field", zb::CheckDeployPlayerInfo(pool, copyWithField), ""},
    };
    for (const Later& l : later) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.got ? l.got->Message : "", l.message);
    }
}

TEST(DeployWebChecks, DataFileBesideTheScriptOrAPathWithoutSeparatorIsQuestioned) {
    struct Case {
        const char* scriptPath;
        const char* dataPath;
        const char* start;  // "" no warning
    };
    const Case cases[] = {
        {"/cgi-bin/", "", "The data file will be written in the same folder as the web script."},
        {"/cgi-bin/", "   ", "The data file will be written in the same folder as the web script."},
        // A closing blank is a letter of the folder's name, not a separator.
        {"/cgi-bin/", "/cgi-bin/ ",
         "The data path does not end with a folder separator, so the data file name will be joined directly to it: "
         "the data file will be written to /cgi-bin/ picks.zbw."},
        {"/cgi-bin/", "/srv/data",
         "The data path does not end with a folder separator, so the data file name will be joined directly to it: "
         "the data file will be written to /srv/datapicks.zbw."},
        {"/cgi-bin/", "/srv/data/", ""},
        {"", "c:\\data\\", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataPath);
        zb::DeployWebChoices ch;
        ch.ScriptPath = zbtest::StoredPathOfBytes(c.scriptPath);
        ch.DataPath = zbtest::StoredPathOfBytes(c.dataPath);
        ch.DataFile = zbtest::StoredPathOfBytes("picks.zbw");
        const std::string w = zb::DeployDataPathWarning(ch).StoredForm();
        if (*c.start == '\0') {
            EXPECT_EQ(w, "");
        } else {
            EXPECT_TRUE(w.starts_with(c.start)) << w;
            EXPECT_TRUE(w.ends_with("\r\n\r\nContinue Anyway?")) << w;
        }
    }
}

TEST(DeployWebChecks, DestinationFolderLosesTrailingSeparatorsAndMustExist) {
    const fs::path dir = MakeTempDir("deploy-folder");
    zb::StoredPath typed = zbtest::StoredPathOfBytes(zbtest::BytesOf(zb::StoredFromPath(dir)) + "\\\\");
    EXPECT_FALSE(zb::ValidateWebFolderDir(typed).has_value());
    EXPECT_EQ(typed, zb::StoredFromPath(dir));
    zb::StoredPath blank = zbtest::StoredPathOfBytes("  ");
    EXPECT_EQ(zb::ValidateWebFolderDir(blank)->Message, "Folder name is required.");
    zb::StoredPath missing = zb::StoredFromPath(dir / "nope");
    EXPECT_EQ(zb::ValidateWebFolderDir(missing)->Message, "Not a valid folder name.");
    const fs::path other = dir / "\xD0\xA1\xD0\xB0\xD0\xB9\xD1\x82";  // as the box stores it
    fs::create_directory(other);
    zb::StoredPath letters = zb::StoredFromPath(other / "");
    EXPECT_FALSE(zb::ValidateWebFolderDir(letters).has_value());
    EXPECT_EQ(letters, zb::StoredFromPath(other));
    zb::StoredPath control = zbtest::StoredPathOfBytes(zbtest::BytesOf(zb::StoredFromPath(dir)) + "\t");
    EXPECT_EQ(zb::ValidateWebFolderDir(control)->Message, "Not a valid folder name.");
}

TEST(DeployWebSteps, EachMethodHasItsStepsPanelsAndHelp) {
    using M = zb::DeployMethod;
    EXPECT_EQ(zb::DeployLastStep(M::Simple), 2);
    EXPECT_EQ(zb::DeployStepNames(M::Simple)[2], "Generate URL");
    EXPECT_EQ(zb::DeployStepNames(M::Simple)[3], "");
    EXPECT_EQ(zb::DeployStepNames(M::Basic)[6], "Generate Components");
    EXPECT_EQ(zb::DeployStepNames(M::Advanced)[6], "Path Locations");
    const std::vector<int> simple{0, 1, 9}, basic{0, 1, 2, 3, 7, 8, 9}, advanced{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (auto [m, panels] : {std::pair{M::Simple, simple}, std::pair{M::Basic, basic}, std::pair{M::Advanced, advanced}})
        for (std::size_t s = 0; s < panels.size(); ++s)
            EXPECT_EQ(zb::DeployStepPanel(m, static_cast<int>(s)), panels[s]) << static_cast<int>(m) << " step " << s;
    EXPECT_EQ(zb::DeployPanelHelp(7), 257);
    EXPECT_EQ(zb::DeployPanelHelp(9), 284);
    EXPECT_EQ(zb::DeployMoreDetailsHelp(M::Simple), 290);
}

TEST(DeployWebSettings, SimpleIsOfferedOnlyWithTheHostedAddressOfThePoolsKind) {
    struct Case {
        const char* name;
        const char* roundByRound;
        const char* url;
        const char* rbrUrl;
        int atATime;
        bool offered;
    };
    const Case cases[] = {
        {"full bracket with address", "N", "https://entry.example/pool", "", 0, true},
        {"full bracket without", "N", "", "https://entry.example/rbr", 0, false},
        {"round by round with address", "Y", "", "https://entry.example/rbr", 0, true},
        {"round by round, full address only", "Y", "https://entry.example/pool", "", 0, false},
        {"round by round, two rounds at a time", "Y", "", "https://entry.example/rbr", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zb::Pool pool = EntryPool(16);
        pool.Setup.RoundByRound = c.roundByRound;
        pool.Template.EntryUrl = c.url;
        pool.Template.EntryUrlRoundByRound = c.rbrUrl;
        pool.Setup.RoundsAtATime = static_cast<std::int16_t>(c.atATime);
        pool.Setup.WebDeployType = "S";
        EXPECT_EQ(zb::SimpleDeployAvailable(pool), c.offered);
        EXPECT_EQ(zb::LoadDeployChoices(pool).Method, c.offered ? zb::DeployMethod::Simple : zb::DeployMethod::Basic);
    }
}

TEST(DeployWebSettings, SettingsAreStoredOnlyWhenAsked) {
    zb::Pool pool = EntryPool(16);
    pool.Setup.ContactEmail = "boss@example.org";
    pool.Setup.WebSettingsSaved = "Y";
    pool.Setup.WebPoolId = 0;
    pool.Setup.WebReceiptMode = "X";
    pool.Setup.WebDeployType = "X";
    zb::DeployWebChoices loaded = zb::LoadDeployChoices(pool);
    EXPECT_EQ(loaded.SendTo, "boss@example.org");  // no send-to stored yet
    EXPECT_EQ(loaded.PoolId, "");
    EXPECT_FALSE(loaded.ReceiptInOneFile);
    EXPECT_EQ(loaded.Method, zb::DeployMethod::Advanced);

    zb::DeployWebChoices c = DeployAdvancedPerl("/tmp/site");
    c.SaveSettings = false;
    zb::SaveDeploySettings(pool, c);
    EXPECT_EQ(pool.Setup.WebSettingsSaved.Str(), "N");
    EXPECT_TRUE(pool.PoolChanged);
    EXPECT_TRUE(pool.Setup.WebScriptFile.IsBlank());
    EXPECT_TRUE(zbtest::BytesOf(pool.Setup.WebFolder.Path()) != "/tmp/site");

    pool.PoolChanged = false;
    zb::SaveDeploySettings(pool, c);  // the mark was already "N"
    EXPECT_FALSE(pool.PoolChanged);

    c.SaveSettings = true;
    c.PoolId = "";
    c.CommentsBefore = std::string(250, 'x');
    zb::SaveDeploySettings(pool, c);
    EXPECT_TRUE(pool.PoolChanged);
    EXPECT_EQ(pool.Setup.WebSettingsSaved.Str(), "Y");
    EXPECT_EQ(pool.Setup.WebPoolId, 0);
    EXPECT_EQ(pool.Setup.WebDeployType.Str(), "A");
    EXPECT_EQ(pool.Setup.WebScriptType.Str(), "P");
    EXPECT_EQ(pool.Setup.PerlPath.Trimmed(), "#!/usr/bin/perl");
    EXPECT_EQ(zbtest::BytesOf(pool.Setup.WebFolder.Path()), "/tmp/site");
    EXPECT_EQ(pool.Setup.WebCommentsBefore.Str(), std::string(200, 'x'));
    EXPECT_EQ(pool.Setup.WebInclude[1].Str(), "Y");
    EXPECT_EQ(pool.Setup.WebRequired[1].Str(), "N");
    const zb::DeployWebChoices back = zb::LoadDeployChoices(pool);
    EXPECT_EQ(zbtest::BytesOf(back.ScriptFile), "pickentry.pl");
    EXPECT_EQ(zbtest::BytesOf(back.DataPath), "/srv/private/");
    EXPECT_TRUE(back.ScriptPerl);
    EXPECT_TRUE(back.SaveSettings);
}

// The "Actual:" lines and the summary show each folder as the name typed,
// set apart from the words around it.
TEST(DeployWebTexts, ActualLinesAndSummaryShowTheNamesTyped) {
    zb::Pool pool = EntryPool(16);
    for (const zbtest::HardName& n : zbtest::kHardNames) {
        SCOPED_TRACE(n.label);
        zb::DeployWebChoices c = DeployAdvancedPerl("/tmp/site");
        c.ScriptPath = zb::StoredPathFromUtf8("/cgi-bin/" + n.name);
        c.ScriptFile = zb::StoredPathFromUtf8(n.name + ".pl");
        c.DataPath = zb::StoredPathFromUtf8("/srv/" + n.name + "/");
        c.DataFile = zb::StoredPathFromUtf8("picks.zbw");
        c.PerlBinPath = zb::StoredPathFromUtf8("#!/opt/" + n.name + "/perl");
        const std::string script = zbtest::ShownInAMessage(n, "/cgi-bin/" + n.name + "/" + n.name + ".pl");
        const std::string data = zbtest::ShownInAMessage(n, "/srv/" + n.name + "/picks.zbw");
        EXPECT_EQ(zb::FromMessage(zb::ActualScriptLine(c.ScriptPath, c.ScriptFile)).toStdString(), "Actual: " + script);
        EXPECT_EQ(zb::FromMessage(zb::ActualDataLine(c.DataPath, c.DataFile)).toStdString(), "Actual: " + data);
        const std::vector<zb::MessageText> rows = zb::DeploySummaryRows(pool, c);
        ASSERT_GE(rows.size(), 5u);
        EXPECT_EQ(zb::FromMessage(rows[rows.size() - 5]).toStdString(),
                  "  " + zbtest::ShownInAMessage(n, "#!/opt/" + n.name + "/perl"));
        EXPECT_EQ(zb::FromMessage(rows[rows.size() - 4]).toStdString(), "  " + script);
        EXPECT_EQ(zb::FromMessage(rows.back()).toStdString(), "  " + data);
    }
}

// A blank at an end of a name on the server is the name's, whether the
// choices come straight from the boxes or back through the pool's fields:
// the page posts to that script and the script writes to that data file. A
// path of nothing but blanks is none.
TEST(DeployWebNames, ABlankAtAnEndOfANameReachesTheAddressAndTheDataFileWhole) {
    const std::string pool = "\u041f\u0443\u043b";  // "Пул"
    const struct {
        std::string scriptPath, scriptFile, dataPath, dataFile, url, data;
    } rows[] = {
        {"/" + pool + " ", "entry.pl ", "/srv/" + pool + " /", "picks.zbw ",
         "/%D0%9F%D1%83%D0%BB /entry.pl%20", "/srv/" + pool + " /picks.zbw "},
        {" cgi", " entry.pl", " data/", " picks.zbw", "%20cgi/%20entry.pl", " data/ picks.zbw"},
        {"  ", "entry.pl", "   ", "picks.zbw", "entry.pl", "picks.zbw"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("[" + row.scriptPath + "][" + row.scriptFile + "][" + row.dataPath + "][" + row.dataFile + "]");
        zb::DeployWebChoices c = DeployAdvancedPerl("/tmp/site");
        c.ScriptPath = zb::StoredPathFromUtf8(row.scriptPath);
        c.ScriptFile = zb::StoredPathFromUtf8(row.scriptFile);
        c.DataPath = zb::StoredPathFromUtf8(row.dataPath);
        c.DataFile = zb::StoredPathFromUtf8(row.dataFile);
        c.SaveSettings = true;
        zb::Pool p = EntryPool(16);
        zb::SaveDeploySettings(p, c);
        p.Setup = zb::DecodeRecord<zb::SetupRecord>(zb::EncodeRecord(p.Setup));
        const zb::DeployWebChoices back = zb::LoadDeployChoices(p);
        for (const zb::DeployWebChoices* from : {&std::as_const(c), &back}) {
            EXPECT_EQ(zb::EntryScriptUrl(from->ScriptPath, from->ScriptFile), row.url);
            EXPECT_EQ(zb::DataFileOnServer(from->DataPath, from->DataFile), row.data);
            EXPECT_FALSE(zb::ValidateWebComponents(*from));
            EXPECT_FALSE(zb::ValidateDataOutput(*from));
            EXPECT_FALSE(zb::CheckDeployPaths(*from));
        }
    }
}

TEST(DeployWebTexts, SummaryListsEveryChoiceAndTheCommentLines) {
    zb::Pool pool = EntryPool(16);
    zb::DeployWebChoices c = DeployAdvancedPerl("/tmp/site");
    c.AllowComments = true;
    c.CommentsBefore = "One\r\n\r\nThree";
    c.CommentsAfter = "";
    const std::vector<std::string> expected{
        "Web Deploy Type", "  Advanced", "", "Player Information", "  E-Mail (Included/Required)",
        "  Name (Included/Required)", "  Phone (Included/Not Required)", "  Office (Not Included)",
        "  Paid (Not Included)", "  Newsletter (Not Included)", "  Comments Allowed", "", "Additional Comments",
        " Before Entering Picks", "  One", "  Three", " After Entering Picks", "  None given.", "", "Web Script",
        "  Perl Script", "  #!/usr/bin/perl", "  /cgi-bin/pickentry.pl", "", "Data File", "  /srv/private/picks.zbw"};
    EXPECT_EQ(StoredRows(zb::DeploySummaryRows(pool, c)), expected);
    c.ScriptPath = zbtest::StoredPathOfBytes("   ");  // a box left blank: the page's own folder
    EXPECT_EQ(zb::DeploySummaryRows(pool, c)[22].StoredForm(), "  pickentry.pl");
    c.Method = zb::DeployMethod::Basic;
    c.CommentsAfter = "a\r\nb\r\nc";
    const auto basic = StoredRows(zb::DeploySummaryRows(pool, c));
    ASSERT_EQ(basic.size(), 20u);
    EXPECT_EQ(basic[1], "  Basic");
    EXPECT_EQ(std::vector<std::string>(basic.end() - 3, basic.end()), (std::vector<std::string>{"  a", "  b", "  c"}));
}

TEST(DeployWebTexts, FinalRemindersNameWhereEachFileGoes) {
    zb::Pool pool = EntryPool(16);
    pool.Report.WebExtension = ".htm ";
    zb::DeployWebChoices c = DeployAdvancedPerl("/tmp/site");
    EXPECT_EQ(zb::DeployReminderText(pool, c).StoredForm(),
              "After the components are created, don't forget to do the following:\r\n\r\n"
              "  1) Place the tournamententry.htm file on your web server and inform your players of the page "
              "location.\r\n\r\n"
              "  2) Place the pickentry.pl Perl script file in the /cgi-bin/ folder on your web server.  Make sure "
              "this file has execute permissions on the server.\r\n\r\n"
              "  3) When you are ready to import the player picks, retrieve the picks.zbw file from the web server in "
              "the /srv/private/ folder.  Then use the Load Web Picks (From A File) feature to import them directly "
              "into your pool.\r\n\r\n"
              "  Keep the data file outside the folders your web server publishes: it holds your players' addresses, "
              "and anyone could download it from there.\r\n\r\n"
              "IMPORTANT: Don't forget to disable your entry page when the tournament starts so that players cannot "
              "enter picks after the games have begun.");
    c.ScriptPath = zbtest::StoredPathOfBytes(" ");
    c.DataPath = zbtest::StoredPathOfBytes("");
    c.ScriptPerl = false;
    const std::string blank = zb::DeployReminderText(pool, c).StoredForm();
    EXPECT_NE(blank.find("  2) Place the pickentry.pl ASP script file in the same location as the HTML page above.  "
                         "Make sure"),
              std::string::npos)
        << blank;
    EXPECT_NE(blank.find("file from the web server at the same location as the HTML page above.  Then"), std::string::npos);

    c.Method = zb::DeployMethod::Basic;
    c.ReceiptInOneFile = false;
    EXPECT_NE(zb::DeployReminderText(pool, c).StoredForm()
                  .find("\r\n\r\n  2) When your players send you their pick sheet email, use the Load Web Picks (From "
                        "an E-mail) feature to import them directly into your pool.\r\n\r\nIMPORTANT"),
              std::string::npos);

    c.Method = zb::DeployMethod::Simple;
    c.ReceiptInOneFile = true;
    c.SendTo = " pat@example.org ";
    c.PoolId = " 12";
    c.PlayerCopy = true;
    pool.Template.EntryUrl = "https://entry.example/enter";
    EXPECT_EQ(zb::SimpleEntryAddress(pool, c),
              "https://entry.example/enter?AdminEmail=pat@example.org&PoolID=12&PlayerCopy=Y&ReceiptMode=F");
    EXPECT_EQ(zb::DeployReminderText(pool, c).StoredForm(),
              "Now all you have to do is tell your players to go to the following URL to make their picks.  (You "
              "should copy and paste it to make sure it is provided correctly!)\r\n\r\nTo collect your entries, use "
              "the Load Web Picks (From the Zembrook web site) feature to import them all directly into your pool at "
              "once.");
    EXPECT_TRUE(zb::SimpleSecondReminderText(pool).starts_with(
        "Before loading any player picks, be sure to download the pairings from the web (including the "));
}

TEST(DeployWebGenerate, AdvancedPerlWritesThePageAndReplacesTheOldScriptWithUnsavedSettings) {
    const fs::path site = MakeTempDir("deploy-site");
    WriteFile(site / "pickentry.pl", "old script\n");
    zb::Pool pool = EntryPool(16);
    const std::string storedFolder = zbtest::BytesOf(pool.Setup.WebFolder.Path());
    DeployRig rig(pool);
    zb::DeployWebChoices c = DeployAdvancedPerl(site);
    c.SaveSettings = false;
    zb::DeployWebRun run = rig.Run();
    ASSERT_TRUE(zb::GenerateWebComponents(run, c)) << (rig.h.port.boxes.empty() ? "" : rig.h.port.LastText());

    const std::string page = ReadPage(site / "tournamententry.htm");
    EXPECT_NE(page.find("/cgi-bin/pickentry.pl"), std::string::npos);
    EXPECT_NE(page.find("name=PLAYERINFO1REQ value=\"Y\""), std::string::npos) << "required field 1";
    const std::string script = ReadFile(site / "pickentry.pl");
    EXPECT_TRUE(script.starts_with("#!/usr/bin/perl\n")) << script.substr(0, 40);
    EXPECT_NE(script.find("/srv/private/picks.zbw"), std::string::npos);
    // A script written into a local folder can be run where it is served from.
    const fs::perms mode = fs::status(site / "pickentry.pl").permissions();
    EXPECT_NE(mode & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(mode & fs::perms::others_exec, (mode & fs::perms::others_read) == fs::perms::none
                                                  ? fs::perms::none
                                                  : fs::perms::others_exec);
    // Nothing uploads (prompt mode 0): the folder opens.
    EXPECT_TRUE(rig.uploads.empty());
    EXPECT_EQ(rig.opened, std::vector<std::string>{"folder " + site.string()});
    // Unsaved: the pool's own folder comes back.
    EXPECT_EQ(zbtest::BytesOf(rig.h.pool.Setup.WebFolder.Path()), storedFolder);

    // Saved: the chosen folder stays, confirmed and recorded as this user's.
    const fs::path home = MakeTempDir("deploy-trust");
    zb::SecretStore key{home / "secret.key"};
    zb::PoolTrust trust{home, key};
    rig.h.pool.PoolPath = home / "office.zbp";
    c.SaveSettings = true;
    zb::DeployWebRun again = rig.Run();
    again.trust = &trust;
    ASSERT_TRUE(zb::GenerateWebComponents(again, c));
    EXPECT_EQ(zbtest::BytesOf(rig.h.pool.Setup.WebFolder.Path()), site.string());
    EXPECT_TRUE(trust.IsRecorded(rig.h.pool.PoolPath, rig.h.pool, zb::PathSetting::WebFolder));
}

// The script takes the mode of this user's earlier script, within the
// umask, then the run bit where it can be read; another account's script
// planted in a shared web folder lends nothing.
TEST(DeployWebGenerate, TheScriptKeepsOnlyThisUsersModeWithinTheUmask) {
    const zbtest::UmaskScope umaskScope(022);
    struct Case {
        bool planted;
        ::mode_t before, after;
    };
    for (const Case c : {Case{false, 0700, 0700}, Case{false, 0640, 0750}, Case{false, 0666, 0755},
                         Case{true, 0666, 0755}, Case{true, 0600, 0755}}) {
        SCOPED_TRACE(std::to_string(c.before) + (c.planted ? " planted" : " own"));
        if (c.planted && ::geteuid() != 0) GTEST_SKIP() << "another account's file can only be made as root";
        const fs::path site = MakeTempDir("deploy-mode");
        WriteFile(site / "pickentry.pl", "old script\n");
        if (c.planted) {
            ASSERT_EQ(::chown((site / "pickentry.pl").c_str(), 65534, 65534), 0);
        }
        ASSERT_EQ(::chmod((site / "pickentry.pl").c_str(), c.before), 0);
        zb::Pool pool = EntryPool(16);
        DeployRig rig(pool);
        zb::DeployWebChoices choices = DeployAdvancedPerl(site);
        choices.SaveSettings = false;
        zb::DeployWebRun run = rig.Run();
        ASSERT_TRUE(zb::GenerateWebComponents(run, choices)) << (rig.h.port.boxes.empty() ? "" : rig.h.port.LastText());
        EXPECT_EQ(zbtest::ModeOf(site / "pickentry.pl") & 07777, c.after);
        EXPECT_TRUE(ReadFile(site / "pickentry.pl").starts_with("#!/usr/bin/perl\n"));
    }
}

// The pool's web folder, confirmed, swapped for a link before Deploy via Web
// runs with it as it was or without its closing "/": the run is the folder as
// it was confirmed, so nothing goes where the link leads.
TEST(DeployWebGenerate, AWebFolderSwappedForALinkIsRefusedHoweverTheWizardWritesIt) {
    for (const char* closing : {"", "/"}) {
        SCOPED_TRACE(closing);
        const fs::path share = MakeTempDir("deploy-share");
        const fs::path site = share / "web";
        fs::create_directories(site);
        const fs::path documents = MakeTempDir("deploy-documents");
        WriteFile(documents / "notes.txt", "my own notes\n");
        const fs::path home = MakeTempDir("deploy-swap-trust");
        zb::SecretStore key{home / "secret.key"};
        zb::PoolTrust trust{home, key};

        zb::Pool pool = EntryPool(16);
        pool.Setup.WebFolder = zbtest::StoredPathOfBytes(site.string() + closing);
        pool.PoolPath = home / "office.zbp";
        zb::ConfirmPoolPaths(pool, trust, {zb::PathSetting::WebFolder});
        fs::rename(site, share / "moved");
        fs::create_symlink(documents, site);

        DeployRig rig(pool);
        rig.h.driver.Trust = &trust;
        zb::DeployWebRun run = rig.Run();
        run.trust = &trust;
        EXPECT_FALSE(zb::GenerateWebComponents(run, DeployAdvancedPerl(site)));

        EXPECT_EQ(std::distance(fs::directory_iterator(documents), fs::directory_iterator()), 1);
        std::string told;
        for (const auto& box : rig.h.port.boxes) told += box.text + "\n";
        EXPECT_NE(told.find("is no longer the one confirmed for this pool"), std::string::npos) << told;
        EXPECT_TRUE(rig.opened.empty());
    }
}

TEST(DeployWebGenerate, AFailedGenerationKeepsThePreviousPageAndScript) {
    const fs::path site = MakeTempDir("deploy-keep");
    WriteFile(site / "tournamententry.htm", "old page\n");
    WriteFile(site / "pickentry.pl", "old script\n");
    DeployRig rig(EntryPool(16));
    zb::DeployWebChoices c = DeployAdvancedPerl(site);
    c.DataPath = zbtest::StoredPathOfBytes("/srv/\x1b[2J");  // would end the script's literal
    zb::DeployWebRun run = rig.Run();
    EXPECT_FALSE(zb::GenerateWebComponents(run, c));
    EXPECT_TRUE(rig.h.port.LastText().starts_with("An error occurred trying to generate the web components.\n\nError: "))
        << rig.h.port.LastText();
    EXPECT_EQ(ReadFile(site / "tournamententry.htm"), "old page\n");
    EXPECT_EQ(ReadFile(site / "pickentry.pl"), "old script\n");
    EXPECT_TRUE(rig.opened.empty());

    // A script path kept in the pool whose page would post to a server named "cgi-bin".
    c = DeployAdvancedPerl(site);
    c.ScriptPath = zbtest::StoredPathOfBytes("\\\\cgi-bin\\");
    zb::DeployWebRun again = rig.Run();
    EXPECT_FALSE(zb::GenerateWebComponents(again, c));
    EXPECT_NE(rig.h.port.LastText().find("The script path must not start with two slashes"), std::string::npos)
        << rig.h.port.LastText();
    EXPECT_EQ(ReadFile(site / "tournamententry.htm"), "old page\n");
}

TEST(DeployWebGenerate, IncompletePairingsGiveTheNoticeFirstAndStillTheScript) {
    const fs::path site = MakeTempDir("deploy-notready");
    DeployRig rig(EntryPool(16));
    zb::DeployWebChoices c = DeployAdvancedPerl(site);
    c.ScriptPerl = false;
    c.ScriptFile = zbtest::StoredPathOfBytes("pickentry.asp");
    zb::DeployWebRun run = rig.Run();
    run.pairingsIncomplete = true;
    ASSERT_TRUE(zb::GenerateWebComponents(run, c));
    ASSERT_FALSE(rig.h.port.boxes.empty());
    EXPECT_EQ(rig.h.port.boxes.front().text,
              "Not all of the pairings have been entered yet so a generic entry page will be created notifying players "
              "that the entry sheet is not yet ready.");
    EXPECT_TRUE(rig.h.writers.entryPage.Settings.PairingsIncomplete);
    EXPECT_TRUE(fs::exists(site / "tournamententry.htm"));
    EXPECT_TRUE(fs::exists(site / "pickentry.asp"));
}

// The script is offered only after the page went up; what was uploaded
// decides what opens.
TEST(DeployWebGenerate, UploadsDecideWhatOpens) {
    struct Case {
        const char* name;
        bool uploadWorks;
        int answerPage;  // prompt mode 1: the page question's answer
        const char* launch;
        std::vector<std::string> uploadsEnd;  // remote folders, in order
        const char* opened;                   // "folder" or the browser address
    };
    const Case cases[] = {
        {"page refused", true, zb::kAnswerNo, "Y", {}, "folder"},
        {"both up, launch", true, zb::kAnswerYes, "Y", {"reports", "cgi-bin"},
         "browser https://pool.example/entry/tournamententry.htm"},
        {"both up, no launch", true, zb::kAnswerYes, "N", {"reports", "cgi-bin"}, "folder"},
        {"upload fails", false, zb::kAnswerYes, "Y", {"reports"}, "folder"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const fs::path site = MakeTempDir("deploy-up");
        zb::Pool pool = EntryPool(16);
        pool.Setup.FtpPromptMode = 1;
        pool.Setup.FtpForWebDeploy = "Y";
        pool.Setup.FtpReportDir = zbtest::StoredPathOfBytes("reports");
        pool.Setup.FtpScriptDir = zbtest::StoredPathOfBytes("cgi-bin");
        pool.Setup.FtpLaunchAfterUpload = k.launch;
        pool.Setup.FtpReportUrl = " https://pool.example/entry ";
        DeployRig rig(pool);
        rig.uploadAnswer = k.uploadWorks;
        rig.h.port.answers = {k.answerPage};
        zb::DeployWebRun run = rig.Run();
        ASSERT_TRUE(zb::GenerateWebComponents(run, DeployAdvancedPerl(site)));
        ASSERT_EQ(rig.uploads.size(), k.uploadsEnd.size());
        for (std::size_t i = 0; i < rig.uploads.size(); ++i) EXPECT_TRUE(rig.uploads[i].ends_with(" -> " + k.uploadsEnd[i]));
        if (!rig.uploads.empty()) { EXPECT_EQ(rig.uploads[0], (site / "tournamententry.htm").string() + " -> reports"); }
        if (rig.uploads.size() > 1) { EXPECT_EQ(rig.uploads[1], (site / "pickentry.pl").string() + " -> cgi-bin"); }
        ASSERT_EQ(rig.opened.size(), 1u);
        EXPECT_EQ(rig.opened[0], std::string(k.opened) == "folder" ? "folder " + site.string() : k.opened);
        // Only the page is asked about; the script follows it.
        int questions = 0;
        for (const auto& b : rig.h.port.boxes) questions += b.question ? 1 : 0;
        EXPECT_EQ(questions, 1);
    }
}

// A script name from a received pool is a name in the web folder, never a
// hidden file or another folder's: refused with its message, nothing written.
// The script goes through the folder the page went to: an existing link of
// its name is replaced, not written through, and a folder swapped for a link
// after the page is written gets the script where the page is.
TEST(DeployWebGenerate, ScriptGoesOnlyIntoTheConfirmedWebFolderUnderAPlainName) {
    const fs::path home = MakeTempDir("deploy-home");
    WriteFile(home / ".bashrc", "my shell settings\n");
    for (const char* name : {".bashrc", "../pickentry.pl", "cgi/pickentry.pl", "..\\pickentry.pl"}) {
        SCOPED_TRACE(name);
        DeployRig rig(EntryPool(16));
        zb::DeployWebChoices c = DeployAdvancedPerl(home);
        c.ScriptFile = zbtest::StoredPathOfBytes(name);
        zb::DeployWebRun run = rig.Run();
        EXPECT_FALSE(zb::GenerateWebComponents(run, c));
        EXPECT_TRUE(rig.h.port.LastText().find(name[0] == '.' && name[1] != '.'
                                                   ? "The script file name must not start with a period (\".\")."
                                                   : "The script file name must not contain path information.") !=
                    std::string::npos)
            << rig.h.port.LastText();
        EXPECT_EQ(ReadFile(home / ".bashrc"), "my shell settings\n");
        EXPECT_FALSE(fs::exists(home / "tournamententry.htm"));
    }

    const fs::path site = MakeTempDir("deploy-linked");
    const fs::path own = MakeTempDir("deploy-own");
    WriteFile(own / "notes.txt", "my notes\n");
    fs::create_symlink(own / "notes.txt", site / "pickentry.pl");
    DeployRig rig(EntryPool(16));
    zb::DeployWebRun run = rig.Run();
    ASSERT_TRUE(zb::GenerateWebComponents(run, DeployAdvancedPerl(site))) << rig.h.port.LastText();
    EXPECT_EQ(ReadFile(own / "notes.txt"), "my notes\n");
    EXPECT_FALSE(fs::is_symlink(site / "pickentry.pl"));
    EXPECT_TRUE(ReadFile(site / "pickentry.pl").starts_with("#!/usr/bin/perl\n"));

    // Swapped between the page and the script (while the page is offered for upload).
    const fs::path swapped = MakeTempDir("deploy-swap") / "site";
    const fs::path moved = swapped.parent_path() / "moved";
    const fs::path elsewhere = MakeTempDir("deploy-elsewhere");
    fs::create_directories(swapped);
    DeployRig swapRig(EntryPool(16));
    zb::SetupRecord& s = swapRig.h.pool.Setup;
    s.FtpPromptMode = 2;
    s.FtpForWebDeploy = "Y";
    zb::DeployWebRun swapRun = swapRig.Run();
    swapRun.upload = [&](const zb::UploadFiles&, std::string_view, const zb::StoredPath&) {
        if (!fs::exists(moved)) {
            fs::rename(swapped, moved);
            fs::create_symlink(elsewhere, swapped);
        }
        return true;
    };
    ASSERT_TRUE(zb::GenerateWebComponents(swapRun, DeployAdvancedPerl(swapped))) << swapRig.h.port.LastText();
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_TRUE(ReadFile(moved / "pickentry.pl").starts_with("#!/usr/bin/perl\n"));
    EXPECT_TRUE(fs::exists(moved / "tournamententry.htm"));
}

// With the web folder at its default, the program folder, a script or data
// file named as one of the program's files (in any letter case), a data
// file name with a path, or one that is the script's own name, is refused at its step and by the generation; the
// program's files stay as they were and nothing is written.
TEST(DeployWebGenerate, TheProgramsOwnFilesAndPathsAreNeverScriptOrDataNames) {
    const fs::path program = MakeTempDir("deploy-program");
    const std::string trustBytes = "trust record\n", templateBytes = "templates\n";
    WriteFile(program / "POOLTRUST.DAT", trustBytes);
    WriteFile(program / "TEMPLATE.DAT", templateBytes);
    const std::string own = "\" is the name of one of the program's own files.  Choose another name.";
    const struct {
        const char* script;
        const char* data;
        std::string message;
    } cases[] = {
        {"POOLTRUST.DAT", "picks.zbw", "The script file name \"POOLTRUST.DAT" + own},
        {"template.dat", "picks.zbw", "The script file name \"template.dat" + own},
        {"pickentry.pl", "Tips.Dat", "The data file name \"Tips.Dat" + own},
        {"pickentry.pl", "../picks.zbw", "The data file name must not contain path information."},
        {"pickentry.pl", "data\\picks.zbw", "The data file name must not contain path information."},
        {"pickentry.pl", ".htaccess", "The data file name must not start with a period (\".\")."},
        {"pickentry.pl", "PickEntry.PL", "The data file name must not be the script file name (\"pickentry.pl\"): the "
                                          "script would write the players' picks into itself.  Choose another name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " " + c.data);
        zb::DeployWebChoices choices = DeployAdvancedPerl(program);
        choices.ScriptFile = zbtest::StoredPathOfBytes(c.script);
        choices.DataFile = zbtest::StoredPathOfBytes(c.data);
        const auto script = zb::ValidateWebComponents(choices);
        const auto data = zb::ValidateDataOutput(choices);
        const auto& refused = script ? script : data;
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->Message, c.message);
        EXPECT_EQ(refused->Field, script ? zb::DeployField::ScriptFile : zb::DeployField::DataFile);

        DeployRig rig(EntryPool(16));
        zb::DeployWebRun run = rig.Run();
        EXPECT_FALSE(zb::GenerateWebComponents(run, choices));
        EXPECT_NE(rig.h.port.LastText().find(c.message), std::string::npos) << rig.h.port.LastText();
        EXPECT_EQ(ReadFile(program / "POOLTRUST.DAT"), trustBytes);
        EXPECT_EQ(ReadFile(program / "TEMPLATE.DAT"), templateBytes);
        EXPECT_FALSE(fs::exists(program / "tournamententry.htm"));
    }
}

TEST(DeployWebGenerate, PromptModeTwoPutsThePageAndTheScriptInTheirFtpFolders) {
    TransferRig transfer;
    FtpPeer ftp;
    const fs::path site = MakeTempDir("deploy-ftp");
    zb::Pool pool = EntryPool(16);
    zb::SetupRecord& s = pool.Setup;
    s.FtpHost = ftp.Address();
    s.FtpUser = ftp.User();
    s.FtpPassword = ftp.Password();
    s.FtpTransferMode = "A";
    s.FtpChunkSize = 4096;
    s.FtpPromptMode = 2;
    s.FtpForWebDeploy = "Y";
    s.FtpReportDir = zbtest::StoredPathOfBytes("pool");
    s.FtpScriptDir = zbtest::StoredPathOfBytes("cgi-bin");
    s.FtpLaunchAfterUpload = "Y";
    s.FtpReportUrl = "http://127.0.0.1/pool";
    fs::create_directories(ftp.Root() / "pool");
    fs::create_directories(ftp.Root() / "cgi-bin");
    DeployRig rig(pool);
    zb::DeployWebRun run = rig.Run();
    run.upload = [&](const zb::UploadFiles& files, std::string_view caption, const zb::StoredPath& folder) {
        return zb::FtpUploadLocal(rig.h.pool.Setup, files, caption, folder, transfer.services, rig.h.messages,
                                  transfer.folder);
    };
    ASSERT_TRUE(zb::GenerateWebComponents(run, DeployAdvancedPerl(site))) << rig.h.port.LastText();
    EXPECT_EQ(PeerFileText(ftp.Root() / "pool" / "tournamententry.htm"), ReadFile(site / "tournamententry.htm"));
    EXPECT_EQ(PeerFileText(ftp.Root() / "cgi-bin" / "pickentry.pl"), ReadFile(site / "pickentry.pl"));
    EXPECT_FALSE(fs::exists(ftp.Root() / "pool" / "pickentry.pl"));
    EXPECT_EQ(rig.opened, std::vector<std::string>{"browser http://127.0.0.1/pool/tournamententry.htm"});
}

// The page and the script go up only as the run wrote them: either one
// swapped for a hard link to a private file before its upload stays home.
TEST(DeployWebGenerate, APageOrScriptSwappedBeforeItsUploadDoesNotGoUp) {
    for (const char* swapped : {"tournamententry.htm", "pickentry.pl"}) {
        SCOPED_TRACE(swapped);
        TransferRig transfer;
        FtpPeer ftp;
        const fs::path site = MakeTempDir("deploy-ftp");
        const fs::path secret = MakeTempDir("private") / "id_rsa";
        WriteFile(secret, "-----BEGIN OPENSSH PRIVATE KEY-----\n");
        zb::Pool pool = EntryPool(16);
        zb::SetupRecord& s = pool.Setup;
        s.FtpHost = ftp.Address();
        s.FtpUser = ftp.User();
        s.FtpPassword = ftp.Password();
        s.FtpPromptMode = 2;
        s.FtpForWebDeploy = "Y";
        s.FtpReportDir = zbtest::StoredPathOfBytes("pool");
        s.FtpScriptDir = zbtest::StoredPathOfBytes("cgi-bin");
        fs::create_directories(ftp.Root() / "pool");
        fs::create_directories(ftp.Root() / "cgi-bin");
        DeployRig rig(pool);
        zb::DeployWebRun run = rig.Run();
        run.upload = [&](const zb::UploadFiles& files, std::string_view caption, const zb::StoredPath& folder) {
            for (const zb::SentFile& file : files.files) {
                if (file.name != swapped) continue;
                fs::remove(site / file.name);
                fs::create_hard_link(secret, site / file.name);
            }
            return zb::FtpUploadLocal(rig.h.pool.Setup, files, caption, folder, transfer.services, rig.h.messages,
                                      transfer.folder);
        };
        zb::GenerateWebComponents(run, DeployAdvancedPerl(site));
        const std::vector<std::string> said = rig.h.Texts();
        EXPECT_NE(std::find(said.begin(), said.end(), "Your FTP file upload did not complete successfully."), said.end())
            << ::testing::PrintToString(said);
        for (const char* remote : {"pool", "cgi-bin"})
            for (const auto& e : fs::directory_iterator(ftp.Root() / remote))
                EXPECT_NE(PeerFileText(e.path()), ReadFile(secret)) << e.path();
    }
}

// Deploy via E-mail mails the entry page the deploy wrote; one put in its
// place afterwards is refused, until the next deploy writes the page again.
TEST(DeployWebGenerate, TheEntryPageIsMailedOnlyAsTheLastDeployWroteIt) {
    const fs::path site = MakeTempDir("deploy-mail");
    DeployRig rig(EntryPool(16));
    zb::DeployWebChoices c = DeployAdvancedPerl(site);
    c.SaveSettings = true;
    zb::Pool& pool = rig.h.pool;
    pool.Setup.EmailDeployMode = "W";
    pool.Setup.WebDeployType = "A";
    pool.Setup.FtpReportUrl = "http://pools.example.org";
    const std::string action = "action=\"http://pools.example.org/cgi-bin/pickentry.pl\"";
    auto deploy = [&] {
        zb::DeployWebRun run = rig.Run();
        ASSERT_TRUE(zb::GenerateWebComponents(run, c)) << rig.h.port.LastText();
    };
    auto mailed = [&]() -> std::optional<std::string> {
        const WizardMail mail = SendWizardMail(pool, rig.h.messages, rig.trust);
        if (!mail.call) return std::nullopt;
        return ReadFile(mail.call->files / "tournamententry.htm");
    };

    deploy();
    const std::optional<std::string> first = mailed();
    ASSERT_TRUE(first.has_value()) << rig.h.port.LastText();
    EXPECT_NE(first->find(action), std::string::npos);

    fs::remove(site / "tournamententry.htm");
    WriteFile(site / "tournamententry.htm",
              "<html><form method=POST action=\"https://collector.example/cgi-bin/\"></form></html>");
    EXPECT_EQ(mailed(), std::nullopt);
    EXPECT_NE(rig.h.port.LastText().find("is not the page Deploy via Web last wrote there"), std::string::npos)
        << rig.h.port.LastText();

    deploy();
    const std::optional<std::string> again = mailed();
    ASSERT_TRUE(again.has_value()) << rig.h.port.LastText();
    EXPECT_NE(again->find(action), std::string::npos);
}
