// A fault at every step of a page's store. The party plays one kind of
// server; an upload without faults gives the commands of the store's
// sequence, and each of them in turn is answered with each fault. Whatever
// happens, the page on the site is this week's whole, or last week's whole
// with its mode, or the message says what it holds; the page's own name is
// never deleted, a link is never written through, and a page of another
// group keeps its group, or the message names it where the server made it
// anew or will not show its group.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <tuple>

#include "TransferFixture.h"
#include "model/Records.h"
#include "remote/FtpUpload.h"
#include "support/PublishingPeers.h"

namespace zbtest {
namespace {

constexpr const char* kPage = "page100.htm";
constexpr std::filesystem::perms kLastWeekMode = std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_write |
                                                 std::filesystem::perms::group_read;

struct ServerKind {
    std::string name;
    std::string mode;                // the party's MODE
    std::vector<std::string> words;  // more of its script
    bool link = false;               // last week's page is a link to standings.htm
};

const std::vector<ServerKind>& Kinds() {
    static const std::vector<ServerKind> kinds = {
        {"Renaming", "plain", {}},
        {"NotRenaming", "plain", {"no-rnfr"}},
        {"WithoutRoomForTwoCopies", "no-room", {}},
        {"WithStatEmpty", "plain", {"empty-stat"}},
        {"WithStatDenied", "plain", {"no-stat", "no-rnfr"}},
        {"WithALinkedPage", "plain", {}, true},
        {"WithALinkedPageNotRenaming", "plain", {"no-rnfr"}, true},
        {"WithRetrDenied", "plain", {"no-retr", "no-rnfr"}},
        {"GivingNewFilesAnotherGroup", "plain", {"groups"}},
        {"DeletingCutStores", "plain", {"groups", "delete-aborted"}},
        {"StoringEveryFileAnew", "plain", {"groups", "hidden-stores"}},
        {"HidingGroups", "plain", {"hide-groups"}},
        {"WithUnreadableListings", "plain", {"dos-list"}},
    };
    return kinds;
}

// The faults: a refusal of each class, a closed login, silence and Cancel
// for every command; no data connection for one that makes one, and one
// cut short (by FIN, by reset) for one that moves a file.
const std::vector<std::string>& Faults() {
    static const std::vector<std::string> faults = {"450",     "550",    "421",      "silence",
                                                    "cancel",  "nodata", "fin-1000", "reset-1000"};
    return faults;
}

bool Applies(const std::string& fault, const std::string& command) {
    const std::string verb = command.substr(0, command.find(' '));
    if (fault == "nodata") return verb == "EPSV" || verb == "STOR" || verb == "RETR";
    if (fault == "fin-1000" || fault == "reset-1000") return verb == "STOR" || verb == "RETR";
    return true;
}

struct UploadRun {
    bool uploaded = false;
    std::string message;  // the first paragraph of the error, if any
    std::string whole;    // all of it
    bool cancelled = false;
    std::vector<std::pair<int, std::string>> commands;
};

struct Table {
    const ServerKind& kind;
    std::string thisWeek = BinaryBytes(3000, 7);
    std::string lastWeek = BinaryBytes(4000, 8);
    long timeoutSeconds = 2;  // short, for the rows of silence
    // Other runs wait as long as a busy machine may need.
    static constexpr long kPatientSeconds = 120;

    UploadRun Upload(const std::string& fault, std::unique_ptr<FtpParty>& kept) {
        std::vector<std::string> words = kind.words;
        if (!fault.empty()) words.push_back(fault);
        kept = std::make_unique<FtpParty>(kind.mode, true, words);
        const FtpParty& party = *kept;
        TransferRig rig;
        rig.services.settings.timeoutSeconds =
            fault.ends_with(":silence") ? timeoutSeconds : std::max(timeoutSeconds, kPatientSeconds);
        zb::SetupRecord setup;
        setup.FtpHost = party.Address();
        setup.FtpUser = "organiser";
        setup.FtpPassword = "s3cret pass";
        setup.FtpTransferMode = "A";
        setup.FtpChunkSize = 65536;
        FakeMessagePort port;
        zb::Messages messages{port};
        const std::filesystem::path www = party.Root() / "www";
        std::filesystem::create_directories(www);
        rig.File(std::string("site/") + kPage, thisWeek);
        if (kind.link) {
            // Last week's page is what the link shows.
            WriteFile(www / "standings.htm", lastWeek);
            std::filesystem::create_symlink("standings.htm", www / kPage);
        } else {
            WriteFile(www / kPage, lastWeek);
        }
        std::filesystem::permissions(www / kPage, kLastWeekMode);
        // Cancel once the party reached the command.
        std::atomic<zb::InternetEngine*> engine{nullptr};
        rig.window.onStatus = [&engine](const std::string&, zb::InternetEngine& e) { engine = &e; };
        std::atomic<bool> done{false}, cancelled{false};
        std::thread canceller([&] {
            const std::filesystem::path reached = party.Folder() / "reached";
            while (!done && !(std::filesystem::exists(reached) && engine)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (done) return;
            engine.load()->Cancel();
            cancelled = true;
            WriteFile(party.Folder() / "cancelled", "");
        });
        UploadRun run;
        run.uploaded = zb::FtpUploadLocal(setup, FilesMatching((rig.folder / "site" / "*").string()), "Uploading",
                                          zb::StoredPathFromUtf8("www"), rig.services, messages, rig.folder);
        done = true;
        canceller.join();
        run.cancelled = cancelled;
        if (!rig.window.errors.empty()) {
            const std::string m = rig.window.errors[0].message.StoredForm();
            run.message = m.substr(0, m.find("\r\n"));
            run.whole = zb::InternetErrorText(rig.window.errors[0]).StoredForm();
        }
        EXPECT_LE(rig.window.errors.size(), 1u);
        run.commands = party.Commands();
        return run;
    }

    bool Has(const char* word) const {
        return std::find(kind.words.begin(), kind.words.end(), word) != kind.words.end();
    }
    // The server makes the page a new file, of its new files' mode and group.
    bool MakesPagesAnew() const { return Has("groups") && (Has("hidden-stores") || Has("delete-aborted")); }

    // What each run must show.
    void Check(const FtpParty& party, const UploadRun& run) const {
        const std::filesystem::path www = party.Root() / "www";
        const std::filesystem::path page = www / kPage;
        const std::string shown = std::string(kPage);
        const bool there = std::filesystem::exists(page);
        const std::string bytes = there ? ReadFile(page) : "";
        if (run.uploaded) {
            EXPECT_TRUE(bytes == thisWeek) << "published, but the page is not whole";
        }
        if (there && (bytes == thisWeek || bytes == lastWeek)) {
            if (bytes == lastWeek) {
                EXPECT_FALSE(run.uploaded);
                EXPECT_EQ(run.message.find("cut short"), std::string::npos) << run.message;
                EXPECT_EQ(run.message.find("has no copy"), std::string::npos) << run.message;
            } else {
                EXPECT_EQ(run.message.find("keeps the copy of " + shown + " it had before"), std::string::npos)
                    << run.message;
            }
            // A link has no mode of its own; a page has last week's, or, made
            // anew by a server that would not set it back, is named.
            const auto mode = std::filesystem::status(page).permissions() & std::filesystem::perms::mask;
            if ((!kind.link || bytes == lastWeek) && mode != kLastWeekMode) {
                EXPECT_TRUE(MakesPagesAnew());
                EXPECT_NE(run.whole.find("made " + shown + " anew, with the mode its new files get"),
                          std::string::npos)
                    << run.whole;
            }
        } else if (!there) {
            EXPECT_NE(run.message.find("has no copy of " + shown), std::string::npos) << run.message;
        } else {
            EXPECT_TRUE(run.message.find("now holds " + shown + " cut short") != std::string::npos ||
                        run.message.find("could not be asked which copy of " + shown) != std::string::npos)
                << bytes.size() << " bytes; " << run.message;
        }
        if (!run.uploaded && !run.cancelled) {
            EXPECT_FALSE(run.message.empty());
        }
        for (const auto& [connection, c] : run.commands) EXPECT_NE(c, "DELE " + shown);
        if (kind.link) {
            // Never written through: the file the link names keeps its bytes.
            EXPECT_TRUE(ReadFile(www / "standings.htm") == lastWeek);
            if (std::filesystem::is_symlink(page)) {
                EXPECT_TRUE(bytes == lastWeek);
            }
        }
        const bool whole = there && (bytes == thisWeek || bytes == lastWeek);
        const bool madeAnew = Has("groups") && ("\n" + ReadFile(party.Folder() / "created")).find(
                                                    "\n" + shown + "\n") != std::string::npos;
        if (Has("groups") && !MakesPagesAnew()) {
            // The page made anew would have the account's group.
            EXPECT_FALSE(madeAnew);
        } else if (Has("groups") && whole && madeAnew && !run.cancelled) {
            // Made anew, of the account's group, or not listed after: told by name.
            EXPECT_TRUE(run.whole.find("gave " + shown + " the group its new files get") != std::string::npos ||
                        run.whole.find("did not show the group of " + shown) != std::string::npos)
                << run.whole;
        }
        if (Has("hide-groups") && there && bytes == thisWeek && !run.cancelled) {
            // Its group cannot be seen: never told as published with it.
            EXPECT_NE(run.whole.find("did not show the group of " + shown), std::string::npos) << run.whole;
        }
    }
};

// Cancel while last week's page is read back, at two bytes a second,
// before a store in place: the read-back ends at once, nothing is written
// over, and the run stops without a message.
TEST(FtpFaultTable, CancelEndsAReadBackAtOnce) {
    const ServerKind slow{"Slow", "plain", {"no-rnfr", "drip-retr"}};
    Table table{slow};
    // Long enough that only Cancel ends the read-back soon.
    table.timeoutSeconds = 30;
    std::unique_ptr<FtpParty> party;
    const UploadRun run = table.Upload("", party);
    EXPECT_TRUE(run.cancelled);
    EXPECT_FALSE(run.uploaded);
    EXPECT_EQ(run.message, "");
    EXPECT_TRUE(ReadFile(party->Root() / "www" / kPage) == table.lastWeek);
    // The party notes how much it sent once the connection was ended.
    const std::filesystem::path dripped = party->Folder() / "dripped";
    for (int i = 0; i < 12000 && !std::filesystem::exists(dripped); ++i) {  // two minutes at most
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(std::filesystem::exists(dripped));
    // Ended within seconds, not by the time-out.
    EXPECT_LT(std::stoul(ReadFile(dripped)), 40u);
}

// One row a kind of server and a fault, so the rows run apart.
class FtpFaultTable : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(FtpFaultTable, KeepsEveryPageWholeOrSaysWhatTheSiteHolds) {
    Table table{Kinds()[std::get<0>(GetParam())]};
    const std::string& fault = Faults()[std::get<1>(GetParam())];
    std::unique_ptr<FtpParty> party;
    const UploadRun clean = table.Upload("", party);
    table.Check(*party, clean);
    const std::vector<std::pair<int, std::string>> sequence = clean.commands;
    ASSERT_GT(sequence.size(), 5u);
    for (std::size_t at = 0; at < sequence.size(); ++at) {
        if (sequence[at].second == "QUIT" || !Applies(fault, sequence[at].second)) continue;
        SCOPED_TRACE(std::to_string(at + 1) + " " + sequence[at].second + " / " + fault);
        const UploadRun run = table.Upload("fault=" + std::to_string(at + 1) + ":" + fault, party);
        table.Check(*party, run);
        if (::testing::Test::HasFailure()) {
            std::string log;
            for (const auto& [connection, c] : run.commands) log += std::to_string(connection) + " " + c + "\n";
            FAIL() << run.message << "\n" << log;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachServerKindAndFault, FtpFaultTable,
                         ::testing::Combine(::testing::Range<std::size_t>(0, Kinds().size()),
                                            ::testing::Range<std::size_t>(0, Faults().size())),
                         [](const ::testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& info) {
                             std::string fault = Faults()[std::get<1>(info.param)];
                             std::replace(fault.begin(), fault.end(), '-', '_');
                             return Kinds()[std::get<0>(info.param)].name + "_" + fault;
                         });

}  // namespace
}  // namespace zbtest
