// Someone who can write the share that holds the organiser's confirmed report
// folder, header file and network folder swaps them for links into the
// organiser's own files at one step of a lookup: after the k-th name any
// resolution or walk of a path looks up, for every k over loading the pool,
// two report runs and a save. Nothing of the organiser's own is written,
// removed or copied into a page, and what is not done says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "HostilePoolFixture.h"
#include "ReportsFixture.h"
#include "model/NewPool.h"
#include "shell/PathFence.h"
#include "shell/PoolTrust.h"
#include "support/PathStepHook.h"
#include "support/Files.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

using SwappedPath = HostilePoolOf<DriverHarness>;

// Every file under `root` with its bytes, links as where they lead.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_symlink()) files[e.path().string()] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file()) files[e.path().string()] = ReadFile(e.path());
    }
    return files;
}

struct StepHook {
    explicit StepHook(std::function<void()> hook) { zbtest::SetPathStepHook(std::move(hook)); }
    ~StepHook() { zbtest::SetPathStepHook({}); }
};

enum class Swap { TheFolderAndFiles, TheShareAboveThem };

TEST_F(SwappedPath, ASwapAfterAnyLookupStepReachesNothingOfTheOrganisers) {
    const fs::path documents = MakeTempDir("documents");
    WriteFile(documents / "private.html", "PRIVATE BYTES");
    WriteFile(documents / "tournamentrules.html", "my own page");
    WriteFile(documents / "tournamentrules2.html", "my own second page");
    const auto documentsBefore = Tree(documents);
    // What the share above is swapped for: the same names, as links home.
    const fs::path decoy = MakeTempDir("decoy");
    fs::create_symlink(documents, decoy / "out");
    fs::create_symlink(documents, decoy / "net");
    fs::create_symlink(documents / "private.html", decoy / "notes.html");

    int total = -1;  // steps of an unswapped round, counted first
    for (const Swap kind : {Swap::TheFolderAndFiles, Swap::TheShareAboveThem}) {
        for (int k = 0; k <= total + 1; ++k) {
            SCOPED_TRACE(::testing::Message() << "swap " << static_cast<int>(kind) << " after step " << k);
            const fs::path share = MakeTempDir("share");
            const fs::path moved = share.string() + ".moved";
            WriteFile(share / "notes.html", "SHARED HEADER");
            fs::create_directories(share / "out");
            fs::create_directories(share / "net");

            // The organiser's own pool, its folders and header confirmed.
            h.port.boxes.clear();
            zb::NewPool(h.pool, {home, &h.messages, nullptr, false, 2026});
            h.pool.Setup.TourneyName = "Office Pool";
            h.pool.Setup.OutputFolder = zb::StoredFromPath((share / "out"));
            h.pool.Report.HeaderHtmlFile = zb::StoredFromPath((share / "notes.html"));
            h.pool.Setup.RulesSource = "T";
            h.pool.Setup.RulesText = "Be kind.";
            h.pool.Setup.NetworkDeploy = "Y";
            h.pool.Setup.NetworkFolder = zbtest::StoredPathOfBytes((share / "net").string() + "/");
            zb::ConfirmPoolPaths(h.pool, trust,
                                 {zb::PathSetting::OutputFolder, zb::PathSetting::HeaderHtmlFile,
                                  zb::PathSetting::RulesText, zb::PathSetting::NetworkFolder,
                                  zb::PathSetting::NetworkDeploy});
            const fs::path own = home / ("own" + std::to_string(k) + ".zb");
            h.pool.PoolPath = own;
            ASSERT_TRUE(files.SavePoolFile(zb::SaveMode::Normal)) << AllTexts();
            fs::remove(share / "net" / "network.dat");

            int steps = 0;
            bool swapped = false;
            {
                StepHook hook([&] {
                    if (++steps != k || total < 0) return;
                    swapped = true;
                    if (kind == Swap::TheShareAboveThem) {
                        fs::rename(share, moved);
                        fs::create_symlink(decoy, share);
                        return;
                    }
                    fs::create_directories(moved);
                    for (const char* name : {"out", "net", "notes.html"}) fs::rename(share / name, moved / name);
                    fs::create_symlink(documents, share / "out");
                    fs::create_symlink(documents, share / "net");
                    fs::create_symlink(documents / "private.html", share / "notes.html");
                });
                h.port.boxes.clear();
                Open(own);
                h.Print(zb::ReportCode::TournamentRules);
                h.Print(zb::ReportCode::TournamentRules);
                EXPECT_TRUE(files.SavePoolFile(zb::SaveMode::Normal)) << AllTexts();
            }
            if (total < 0) {
                // The unswapped round: pages and copy where they were confirmed.
                total = steps;
                ASSERT_GT(total, 0);
                EXPECT_TRUE(h.port.boxes.empty()) << AllTexts();
                const std::string page = ReadFile(share / "out" / "tournamentrules.html");
                EXPECT_NE(page.find("SHARED HEADER"), std::string::npos) << page;
                EXPECT_TRUE(fs::exists(share / "net" / "network.dat"));
                k = 0;
                continue;
            }
            ASSERT_EQ(swapped, k >= 1 && k <= steps);

            EXPECT_EQ(Tree(documents), documentsBefore);
            // The folder that was confirmed, wherever it stands now.
            const fs::path real = swapped ? moved : share;
            const fs::path realPage = real / "out" / "tournamentrules.html";
            for (const fs::path& page : {realPage, DefaultOutput() / "tournamentrules.html"})
                EXPECT_EQ(ReadFile(page).find("PRIVATE"), std::string::npos) << page;
            // A page or a copy that did not get where it was confirmed was
            // refused with a message.
            if (!fs::exists(realPage) || !fs::exists(real / "net" / "network.dat")) {
                EXPECT_FALSE(h.port.boxes.empty());
            }
            if (fs::is_symlink(share)) fs::remove(share);
        }
    }
}

}  // namespace
}  // namespace zbtest
