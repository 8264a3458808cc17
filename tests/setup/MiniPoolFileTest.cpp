// 2nd Chance and Repick pools written through the wizard's Finish: the file
// built from a copy of the open pool (size, template, prior games, carried
// points, picks), the open pool byte for byte as it was, and the refusals
// and failures that write nothing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "RoundOnePool.h"
#include "SetupFixtures.h"
#include "TournamentFixtures.h"
#include "model/Errors.h"
#include "model/PlayerTable.h"
#include "shell/PoolFile.h"
#include "model/RecordCodec.h"
#include "platform/SecretStore.h"
#include "scoring/GameFacts.h"
#include "setup/wizard/MiniPoolFile.h"
#include "setup/wizard/WizardLaunch.h"
#include "setup/wizard/ui/Wizard.h"
#include "shell/Settings.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// Each test builds a MiniRig, a pool with round 1 played in its own temporary folder, and lets
// Finish drive a real wizard to its last page and through it. The wizard writes by way of the
// PoolFileMiniPools held in creator, and Load reads the file back into a second pool. OpenState
// and Files give pictures taken before and after, so a stray change to the open pool or the folder
// shows up. FailingKey throws from both of its calls, which makes a save fail once it asks for the
// key. The last test leaves the wizard out and questions PrepareWizardLaunch directly.
class FailingKey : public zb::SecretKeyPort {
public:
    zb::SecretDigest KeyedHash(std::string_view) override { throw zb::ZbError(zb::ErrorNumber::PathFileAccess, "no key"); }
    std::string RandomBytes(std::size_t) override { throw zb::ZbError(zb::ErrorNumber::PathFileAccess, "no key"); }
};

// A new 64-line men's pool after round 1 (RoundOnePool.h).
struct MiniRig {
    // Must stay ahead of secrets, whose path is built from it: members are constructed in the
    // order they are declared.
    fs::path folder = MakeTempDir("program");
    FakeMessagePort port;
    zb::Messages msg{port};
    zb::Settings settings;
    zb::SecretStore secrets{folder / "key"};
    FailingKey failingKey;
    FakeScoringServices scoring;
    zb::Pool pool;

    MiniRig() {
        // The template file has to be in the folder before NewPool is handed that folder.
        fs::copy_file(ShippedData("TEMPLATE.DAT"), folder / "TEMPLATE.DAT");
        zb::NewPool(pool, {folder, &msg, nullptr, false, 2026});
        // Only the path is set; nothing is saved there, so Office.zb never appears in Files().
        pool.PoolPath = folder / "Office.zb";
        pool.Setup.TourneyName = "Office Pool";
        PlayRoundOneWithTwoPlayers(pool, msg);
        // Starts as changed, so that a Finish which cleared the open pool's mark would turn the
        // last letter of OpenState from "Y" to "N".
        pool.PoolChanged = true;
    }
    zb::PoolFileServices Services(zb::SecretKeyPort& key) { return {folder, msg, key, settings}; }

    // The wizard in mode "M" driven to its last page, then Finish.
    std::unique_ptr<zb::Wizard> Finish(bool repick, bool carryOver, const std::string& file,
                                       zb::SecretKeyPort* key = nullptr, zb::PoolSaveDialog* dialog = nullptr) {
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The refusal is dereferenced only when the check fails, which is when it
        // holds a text.
        zb::WizardLaunch launch = zb::PrepareWizardLaunch(pool, true, repick);
        EXPECT_FALSE(launch.Refusal) << *launch.Refusal;
        // Kept in the rig because the wizard holds a plain pointer to it and is returned to the
        // caller. Another Finish replaces it, so the earlier wizard must be finished with by then.
        creator = std::make_unique<zb::PoolFileMiniPools>(pool, Services(key ? *key : secrets), dialog);
        zb::WizardServices s;
        s.Scoring = &scoring;
        s.General = {folder, &msg, nullptr, nullptr};
        s.MiniPools = creator.get();
        s.CurrentYear = 2026;
        auto w = std::make_unique<zb::Wizard>(pool, settings, msg, std::move(s),
                                              zb::WizardRequest{zb::WizardMode::MiniPool, repick, launch.Skipped});
        w->show();
        w->findChild<QLineEdit*>("TourneyName")->setText(QStringLiteral("Second Go"));
        // A repick leaves this box alone, so carryOver has no effect when repick is true.
        if (!repick) w->findChild<QCheckBox*>("CB_CarryOverPlayers")->setChecked(carryOver);
        auto* next = w->findChild<QPushButton*>("BUT_Next");
        // Each click must move exactly one page on. A page that refuses to be left is reported
        // with its message, and the break keeps the loop from running forever.
        while (w->CurrentPage() < 6) {
            const int page = w->CurrentPage();
            next->click();
            EXPECT_EQ(w->CurrentPage(), page + 1) << port.LastText();
            if (w->CurrentPage() == page) break;
        }
        w->findChild<QCheckBox*>("DisplayNext")->setChecked(false);
        // Typed after the paging, so that it replaces the name the wizard proposes for the last
        // page.
        w->findChild<QLineEdit*>("TXT_MiniPoolFile")->setText(QString::fromStdString(file));
        next->click();
        return w;
    }
    zb::Pool Load(const fs::path& file) {
        zb::Pool loaded;
        // LoadPoolFile takes no path of its own, so the path has to be in the pool first.
        loaded.PoolPath = file;
        zb::PoolFileFlags flags;
        zb::PoolFiles files(loaded, flags, Services(secrets));
        EXPECT_EQ(files.LoadPoolFile(), zb::LoadResult::Loaded) << port.LastText();
        return loaded;
    }
    // What must never change in the open pool.
    std::string OpenState() const {
        // The records are compared in their encoded form, so a change to any stored field counts.
        // The carried points are added as decimals with a comma after each, which keeps 1,12 apart
        // from 11,2.
        std::string s;
        for (auto b : zb::EncodeRecord(pool.Setup)) s += static_cast<char>(b);
        for (auto b : zb::EncodeRecord(pool.Pairings)) s += static_cast<char>(b);
        for (auto b : zb::EncodeRecord(pool.Report)) s += static_cast<char>(b);
        for (int p = 1; p <= pool.Players.PlayerCount; ++p) {
            s += std::to_string(pool.Players.PlayerCarriedStandardPoints[static_cast<std::size_t>(p)]) + ",";
        }
        return s + pool.PoolPath.string() + (pool.PoolChanged ? "Y" : "N");
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::unique_ptr<zb::PoolFileMiniPools> creator;
};

TEST(MiniPoolFile, RepickAfterRoundOneCarriesTheStandings) {
    MiniRig r;
    const std::string before = r.OpenState();
    // Counted in the open pool before Finish; the new file must record the same number as games
    // already played.
    const int decided = zb::CountGamesDecided(r.pool);
    const auto file = r.folder / "Office_32.zb";
    auto w = r.Finish(true, true, file.string());
    EXPECT_EQ(w->MiniPoolPath(), file.string());
    EXPECT_FALSE(w->LaunchMiniPool());
    EXPECT_EQ(r.OpenState(), before);

    const zb::Pool mini = r.Load(file);
    EXPECT_EQ(mini.Setup.PoolSize, 32);
    EXPECT_EQ(mini.Setup.RealTeamCount, 32);
    EXPECT_EQ(mini.Setup.TemplateCode, 2);
    EXPECT_EQ(mini.Setup.PriorGamesPlayed, decided);
    // A repick keeps the size of the pool it came from for its reports, while the 2nd Chance pool
    // below gets its own size, 32.
    EXPECT_EQ(mini.Setup.ReportPoolSize, 64);
    EXPECT_EQ(mini.Setup.TourneyName.RTrimmed(), "Second Go");
    ASSERT_EQ(mini.Players.PlayerCount, 2);
    // Players count from 1, so slot 0 is filler. Round 1 has 32 games: Alice has all of them right
    // and Bob half.
    const std::int32_t carried[3] = {0, 32, 16};  // one point a round-1 game
    for (std::size_t p = 1; p <= 2; ++p) {
        EXPECT_EQ(mini.Players.PlayerIds[p].RTrimmed(), p == 1 ? "Alice" : "Bob");
        EXPECT_EQ(mini.Players.PlayerInfo1Values[p].RTrimmed(), mini.Players.PlayerIds[p].RTrimmed() + "@example.org");
        EXPECT_EQ(mini.Players.PlayerCarriedStandardPoints[p], carried[p]);
        for (int g = 1; g <= 63; ++g) {
            // Picks are indexed from 1 and results from 0, so game 63 compares pick 63 with result
            // 62. Both players start with the results so far as their picks.
            EXPECT_EQ(mini.Players.PlayerPicks[p][static_cast<std::size_t>(g)], mini.Pairings.Result[static_cast<std::size_t>(g - 1)]) << g;
        }
    }
    EXPECT_EQ(r.Files(), (std::vector<std::string>{"Office_32.zb", "TEMPLATE.DAT"}));  // no snapshot, no temporary file
}

TEST(MiniPoolFile, SecondChanceWithAndWithoutPlayers) {
    MiniRig r;
    // The returned wizard is dropped at the end of this statement, before the next Finish replaces
    // the creator it points to.
    r.Finish(false, false, (r.folder / "none.zb").string());
    EXPECT_EQ(r.Load(r.folder / "none.zb").Players.PlayerCount, 0);

    r.Finish(false, true, (r.folder / "with.zb").string());
    const zb::Pool mini = r.Load(r.folder / "with.zb");
    ASSERT_EQ(mini.Players.PlayerCount, 2);
    // Alice earned 32 points in round 1, but a 2nd Chance pool takes over the players without
    // their points.
    EXPECT_EQ(mini.Players.PlayerCarriedStandardPoints[1], 0);
    EXPECT_EQ(mini.Setup.ReportPoolSize, 32);
    // The output folder is named after the tournament name typed in the wizard, not after the pool
    // file.
    EXPECT_EQ(zbtest::BytesOf(mini.Setup.OutputFolder.Path()), (r.folder / "Second Go").string());
    EXPECT_EQ(r.settings.PrefCarryOverPlayers.Str(), "Y");
}

// A blank that ends the name typed is the name's own: the look-alike
// beside it is neither asked about nor replaced.
TEST(MiniPoolFile, ABlankThatEndsTheTypedNameIsTheNamesOwn) {
    MiniRig r;
    // If the blank were trimmed on the way, the save would meet this file instead.
    WriteFile(r.folder / "Office_32.zb", "look-alike");
    const fs::path file = r.folder / "Office_32.zb ";
    auto w = r.Finish(true, true, file.string());
    EXPECT_EQ(w->MiniPoolPath(), file) << r.port.LastText();
    EXPECT_EQ(ReadFile(r.folder / "Office_32.zb"), "look-alike");
    EXPECT_EQ(r.Load(file).Setup.PoolSize, 32);
}

TEST(MiniPoolFile, RefusalsAndFailuresWriteNothing) {
    struct Case {
        const char* name;
        std::function<std::string(MiniRig&)> prepare;  // the file box's text
        std::deque<int> answers;
        bool failingKey;
        const char* message;
    };
    // The lambdas below hold this by reference, so it must outlive the list of cases.
    const std::string old = "the old pool file";
    const std::vector<Case> cases = {
        {"empty name", [](MiniRig&) { return std::string("   "); }, {}, false, "A file name is required."},
        {"read-only target",
         [&old](MiniRig& r) {
             WriteFile(r.folder / "ro.zb", old);
             fs::permissions(r.folder / "ro.zb", fs::perms::owner_read | fs::perms::group_read);
             return (r.folder / "ro.zb").string();
         },
         {}, false, "is marked as read-only, hidden, or system and cannot be saved."},
        {"No to replace",
         [&old](MiniRig& r) {
             WriteFile(r.folder / "old.zb", old);
             return (r.folder / "old.zb").string();
         },
         {zb::kAnswerNo}, false, "already exists.  Do you want to replace it?"},
        {"failing write after Yes",
         [&old](MiniRig& r) {
             WriteFile(r.folder / "old.zb", old);
             // Gives the save a secret to protect, so that it needs the key and runs into
             // FailingKey after the question was answered with Yes.
             r.pool.Setup.FtpPassword = "secret";
             return (r.folder / "old.zb").string();
         },
         {zb::kAnswerYes}, true, "Error trying to save options to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig for each case, so that no file or answer is left over from the one before.
        MiniRig r;
        const std::string file = c.prepare(r);
        // Taken after prepare, whose own files and changes belong to the starting state.
        const std::string before = r.OpenState();
        const auto filesBefore = r.Files();
        r.port.answers = c.answers;
        auto w = r.Finish(false, true, file, c.failingKey ? &r.failingKey : nullptr);
        // Only a part of the message is looked for, since some of the texts also name the file.
        EXPECT_NE(r.port.LastText().find(c.message), std::string::npos) << r.port.LastText();
        // After a refusal the wizard stays open on its last page with no path set, so the user can
        // try again.
        EXPECT_EQ(w->CurrentPage(), 6);
        EXPECT_TRUE(w->MiniPoolPath().empty());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(r.OpenState(), before);
        EXPECT_EQ(r.Files(), filesBefore);
        // Equal file names do not show that the contents survived, so the old bytes are compared
        // too.
        if (fs::exists(r.folder / "old.zb")) {
            EXPECT_EQ(ReadFile(r.folder / "old.zb"), old);
        }
    }
}

TEST(MiniPoolFile, LaunchRefusalsByTournamentStatusSizeAndKind) {
    struct Case {
        int size;
        int roundsPlayed;  // whole rounds with every upper line winning
        bool half;         // one more game of the next round
        bool repick;
        std::string refusal;  // empty: allowed
        int skipped;
    };
    const std::string full = " Pool is only available after the completion of a full round.\n\nCurrently, ";
    // A 32-line field skips round 1, so with one round played it has finished none of its own and
    // a repick is refused; after round 2 it is allowed with 2 rounds skipped.
    const std::vector<Case> cases = {
        {64, 0, false, false, "A 2nd Chance" + full + "Round 1 is in-progress.", 0},
        {64, 1, true, false, "A 2nd Chance" + full + "Round 2 is in-progress.", 1},
        {64, 1, false, true, "", 1},
        {32, 1, false, true, "You can create another Repick Pool after the completion of the next round.", 1},
        {32, 2, false, true, "", 2},
        {64, 6, false, false, "A 2nd Chance Pool is no longer available because a tournament champion has already been selected.", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " after " + std::to_string(c.roundsPlayed));
        MiniRig r;
        zb::Pool& pool = r.pool;
        for (std::size_t k = 0; k < 6; ++k) pool.Setup.RoundName[k] = "Round " + std::to_string(k + 1);
        pool.Setup.PoolSize = static_cast<std::int16_t>(c.size);
        const int n = zb::SkippedRounds(c.size);
        for (int g = 1; g <= 63; ++g) {
            const int round = zb::RoundOfGame(g);
            // Rounds the field skips count as played. For size 64 with one round and a half, games
            // 1 to 32 and game 33 are decided.
            const bool played = round <= std::max(c.roundsPlayed, n) || (c.half && g == zb::FirstGameOfRound(c.roundsPlayed + 1));
            // The winner is the upper line within a region of 16. Game 3 gives 2 * 2 * 1 = 4, and
            // game 34 in round 2 gives 2 * 1 * 2 = 4, that same line winning again. Games 61 to 63
            // take 0 directly, because from round 5 on 8 >> (round - 1) is 0 and the remainder
            // would divide by zero.
            pool.Pairings.Result[static_cast<std::size_t>(g - 1)] =
                static_cast<std::int16_t>(played ? (g <= 60 ? 2 * ((g - zb::FirstGameOfRound(round)) % (8 >> (round - 1))) * (1 << (round - 1)) % 16 : 0)
                                                 : zb::NoPickValue(g));
        }
        const zb::WizardLaunch launch = zb::PrepareWizardLaunch(pool, true, c.repick);
        EXPECT_EQ(launch.Refusal.value_or(""), c.refusal);
        // Skipped is compared for allowed launches only; in the refused rows the number is not
        // checked.
        if (c.refusal.empty()) {
            EXPECT_EQ(launch.Skipped, c.skipped);
        }
    }
    // Pool setup opens whatever the tournament's state, with the rounds the field skips.
    MiniRig sixteen;
    sixteen.pool.Setup.PoolSize = 16;
    EXPECT_EQ(zb::PrepareWizardLaunch(sixteen.pool, false, false).Skipped, 2);
}

}  // namespace
}  // namespace zbtest
