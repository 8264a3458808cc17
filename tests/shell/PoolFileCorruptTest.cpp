// Thousands of damaged copies of one valid pool file: cut at and inside every
// record, bytes flipped, other tags and versions, garbage. Every load must end
// in a pool that is whole (the file's or a new one) and can be saved, without
// reading past a buffer (the sanitizer build runs this too).
#include <gtest/gtest.h>

#include <algorithm>

#include <random>

#include "PoolFileFixture.h"
#include "model/Bracket.h"

namespace zb {
namespace {

using zbtest::ReadFileBytes;
using zbtest::WriteFileBytes;

struct Variant {
    std::string what;
    std::string bytes;
};

std::vector<Variant> Variants(const std::string& good) {
    std::vector<Variant> out;
    std::mt19937 rng(20240314);
    auto add = [&out](std::string what, std::string bytes) { out.push_back({std::move(what), std::move(bytes)}); };

    // Cut at every record boundary and next to it, through the first bytes,
    // and at a stride through every record.
    std::vector<std::size_t> cuts;
    for (std::size_t b : {std::size_t{0}, std::size_t{10000}, std::size_t{20000}, std::size_t{35000},
                          std::size_t{35500}, std::size_t{36000}, good.size()}) {
        for (std::size_t d : {b - 1, b, b + 1}) {
            if (d <= good.size() + 1) cuts.push_back(d);
        }
    }
    for (std::size_t n = 0; n <= 100; ++n) cuts.push_back(n);
    for (std::size_t n = 101; n < good.size(); n += 89) cuts.push_back(n);
    for (std::size_t n : cuts) {
        add("cut at " + std::to_string(n), n <= good.size() ? good.substr(0, n) : good + '\x7f');
    }

    // One to four bytes flipped anywhere; then every byte of the setup
    // record's head (tag, version, scoring).
    for (int i = 0; i < 1600; ++i) {
        std::string b = good;
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int f = 0; f < flips; ++f) b[rng() % b.size()] ^= static_cast<char>(1 + rng() % 255);
        add("flips #" + std::to_string(i), std::move(b));
    }
    for (std::size_t at = 0; at < 100; ++at) {
        std::string b = good;
        b[at] ^= static_cast<char>(0x80 | (at & 0x7F));
        add("flip at " + std::to_string(at), std::move(b));
    }

    // Other tags.
    std::vector<std::uint16_t> tags = {0, 0xFFFF, 17173, 17175, 0x1643, 0x4316 ^ 0x0100};
    for (int i = 0; i < 60; ++i) tags.push_back(static_cast<std::uint16_t>(rng()));
    for (std::uint16_t tag : tags) {
        std::string b = good;
        b[71] = static_cast<char>(tag & 0xFF);
        b[72] = static_cast<char>(tag >> 8);
        add("tag " + std::to_string(tag), std::move(b));
    }

    // Other versions.
    std::vector<std::string> versions = {"   ", "6  ", "8  ", "10 ", "7.0", "07 ", " 7 ", "7\x01 ", "\xff\xff\xff",
                                         std::string(3, '\0'), "9.9", "6.5", "  7", "<b>"};
    for (int i = 0; i < 120; ++i) {
        std::string v(3, ' ');
        for (char& c : v) c = static_cast<char>(rng() & 0xFF);
        versions.push_back(v);
    }
    for (const std::string& v : versions) {
        std::string b = good;
        b.replace(75, 3, v);
        add("version", std::move(b));
    }

    // A whole record of one byte value, garbage after the players, and files
    // of nothing but garbage.
    for (char fill : {'\0', '\xff', ' ', '\x80'}) {
        for (auto [from, len] : {std::pair{10000, 10000}, std::pair{20000, 15000}, std::pair{35000, 1500}}) {
            std::string b = good;
            b.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(len), static_cast<std::size_t>(len),
                      fill);
            add("filled record", std::move(b));
        }
    }
    for (int i = 0; i < 40; ++i) {
        std::string b = good;
        for (int k = 1 + static_cast<int>(rng() % 700); k > 0; --k) b += static_cast<char>(rng() & 0xFF);
        add("trailing garbage", std::move(b));
    }
    for (int i = 0; i < 60; ++i) {
        std::string b(rng() % 40000, '\0');
        for (char& c : b) c = static_cast<char>(rng() & 0xFF);
        if (i % 2 == 0 && b.size() > 80) {
            b[71] = static_cast<char>(kPoolFormatTag & 0xFF);  // garbage that passes the first checks
            b[72] = static_cast<char>(kPoolFormatTag >> 8);
            b.replace(75, 3, "7  ");
        }
        add("garbage", std::move(b));
    }
    return out;
}

class PoolFileCorruptTest : public zbtest::PoolFileFixture {};

TEST_F(PoolFileCorruptTest, DamagedFilesLeaveAWholeUsablePool) {
    AddPlayers(3);
    pool.Setup.FtpPassword = "pass-word";
    for (std::size_t g = 0; g < 32; ++g) pool.Pairings.Result[g] = zbtest::WholeBracket(0)[g + 1];
    pool.Pairings.TeamName[0] = "First";
    const std::string good = SavedImage(folder / "good.zb");
    ASSERT_EQ(good.size(), 36500u);

    // A small table keeps each of the thousands of loads cheap.
    pool.Players.PlayerCapacity = 10;
    const auto path = folder / "damaged.zb";
    const auto out = folder / "out.zb";
    const std::vector<Variant> variants = Variants(good);
    ASSERT_GT(variants.size(), 2000u);
    int loaded = 0;
    int refused = 0;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const Variant& v = variants[i];
        SCOPED_TRACE(v.what);
        WriteFileBytes(path, v.bytes);
        port.boxes.clear();

        const LoadResult result = Load(path);
        const PlayerTable& t = pool.Players;
        ASSERT_GE(t.PlayerCount, 0);
        ASSERT_LE(t.PlayerCount, t.PlayerCapacity);
        if (result == LoadResult::Loaded) {
            ++loaded;
            ASSERT_FALSE(flags.ErrorFlag);
            ASSERT_EQ(pool.PoolPath, path.string());
            // Whole records with an ID are players; anything else left out is told.
            const std::size_t whole = (v.bytes.size() - 35000) / 500;
            ASSERT_LE(static_cast<std::size_t>(t.PlayerCount), whole);
            if (static_cast<std::size_t>(t.PlayerCount) < whole || (v.bytes.size() - 35000) % 500 != 0) {
                // Told as it loads, before any question about its settings.
                ASSERT_TRUE(std::any_of(port.boxes.begin(), port.boxes.end(), [](const auto& b) {
                    return b.text.find("could not be read") != std::string::npos;
                })) << port.LastText();
            }
        } else {
            ++refused;
            ASSERT_TRUE(flags.ErrorFlag);
            ASSERT_FALSE(port.boxes.empty());
            ASSERT_TRUE(HasNewPool());
        }
        ASSERT_EQ(t.Length(), static_cast<std::size_t>(t.PlayerCount == 0 ? t.PlayerCapacity : t.PlayerCount) + 1);

        if (i % 10 == 0) { ASSERT_EQ(ReadFileBytes(path), v.bytes); }  // a load never writes
        if (i % 15 == 0) {
            // Whatever came out can be saved and read back.
            pool.PoolPath = out;
            port.boxes.clear();
            const bool saved = files.SavePoolFile(zb::SaveMode::Normal);
            ASSERT_TRUE(saved) << port.LastText();
            const int players = t.PlayerCount;
            ASSERT_EQ(std::filesystem::file_size(out), 35000u + 500u * static_cast<unsigned>(players));
            ASSERT_EQ(Load(out), LoadResult::Loaded) << port.LastText();
            ASSERT_EQ(t.PlayerCount, players);
        }
    }
    // Both outcomes were met many times.
    EXPECT_GT(loaded, 500);
    EXPECT_GT(refused, 300);
}

// Damage that passes the tag and version checks: numbers that the bracket
// and the scoring size their loops by are refused, values outside the coding
// become no pick, and players that cannot be read are left out; each is told.
TEST_F(PoolFileCorruptTest, DamagedNumbersAreRefusedOrRepairedAndTold) {
    AddPlayers(3);
    for (std::size_t g = 0; g < 63; ++g) pool.Pairings.Result[g] = zbtest::WholeBracket(1)[g + 1];
    const std::string good = SavedImage(folder / "good.zb");
    pool.Report.PlayerSummaryBreak = "Y";
    pool.Report.PlayerSummaryBreakCount = 0;
    pool.Report.CurrentStandingsBreak = "Y";
    pool.Report.CurrentStandingsBreakCount = -5;
    pool.Report.PlayerListingBreakCount = 0;  // no page breaks: left as it is
    pool.Setup.ReportPoolSize = 0;
    const std::string badSettings = SavedImage(folder / "settings.zb");
    auto set16 = [](std::string b, std::size_t at, int v) {
        b[at] = static_cast<char>(v & 0xFF);
        b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
        return b;
    };
    enum class Outcome { Refused, Repaired };
    struct Case {
        const char* what;
        std::string bytes;
        Outcome outcome;
        int players;       // after a repair
        int settings = 0;  // report settings repaired
    };
    const std::string kResults = "did not fit the bracket";
    const Case cases[] = {
        {"torn last record", good.substr(0, good.size() - 200), Outcome::Repaired, 2},
        {"pool size 48", set16(good, 78, 48), Outcome::Refused, 0},
        {"pool size 0", set16(good, 78, 0), Outcome::Refused, 0},
        {"real team count 99", set16(good, 2476, 99), Outcome::Refused, 0},
        {"prior games 32767", set16(good, 3008, 32767), Outcome::Refused, 0},
        {"report size below the pool size", set16(good, 3010, 16), Outcome::Repaired, 3, 1},
        {"report size 48", set16(good, 3010, 48), Outcome::Repaired, 3, 1},
        {"standings page break every 0 players",
         [&] { std::string b = set16(good, 20000 + 373, 0); b[20000 + 323] = 'Y'; return b; }(), Outcome::Repaired, 3, 1},
        {"two page breaks below 1 and a report size of 0", badSettings, Outcome::Repaired, 3, 3},
        {"a result outside its game", set16(good, 10000 + 1280, 9), Outcome::Repaired, 3},
        {"zeroed pairings record", good.substr(0, 10000) + std::string(10000, '\0') + good.substr(20000),
         Outcome::Repaired, 3},
        {"zeroed player record", good.substr(0, 35500) + std::string(500, '\0') + good.substr(36000),
         Outcome::Repaired, 2},
    };
    const auto path = folder / "damaged.zb";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(path, c.bytes);
        port.boxes.clear();
        const LoadResult result = Load(path);
        ASSERT_EQ(port.boxes.size(), 1u);
        if (c.outcome == Outcome::Refused) {
            EXPECT_EQ(result, LoadResult::ReadFailed);
            EXPECT_EQ(port.LastText(), "Data file is not in Zembrook format.");
            EXPECT_TRUE(HasNewPool());
        } else {
            ASSERT_EQ(result, LoadResult::Loaded);
            EXPECT_EQ(pool.Players.PlayerCount, c.players);
            if (c.players < 3) { EXPECT_NE(port.LastText().find("1 player record that could not be read"), std::string::npos); }
            EXPECT_NE(port.LastText().find("The file itself stays as it is until the pool is saved."), std::string::npos);
            // Whatever is left is one bracket the scoring can trust.
            for (int g = 1; g <= kGames; ++g) {
                const int r = pool.Pairings.Result[static_cast<std::size_t>(g - 1)];
                EXPECT_TRUE(r == NoPickValue(g) || IsValidPickValue(g, r)) << "game " << g;
            }
            if (c.bytes.substr(10000, 10000) != good.substr(10000, 10000)) {
                EXPECT_NE(port.LastText().find(kResults), std::string::npos);
            }
            // Report and page settings take their defaults; the bracket is the file's.
            const int settings = c.settings;
            if (settings > 0) {
                EXPECT_NE(port.LastText().find(std::to_string(settings) +
                                               (settings == 1 ? " report setting in " : " report settings in ")),
                          std::string::npos)
                    << port.LastText();
                EXPECT_EQ(pool.Setup.ReportPoolSize, 64);
                EXPECT_EQ(pool.Report.CurrentStandingsBreakCount, 100);
                EXPECT_EQ(pool.Report.PlayerSummaryBreakCount, 20);
                if (settings == 3) { EXPECT_EQ(pool.Report.PlayerListingBreakCount, 0); }
                EXPECT_EQ(pool.Setup.PoolSize, 64);
            } else {
                EXPECT_EQ(port.LastText().find("report setting"), std::string::npos);
            }
        }
        EXPECT_EQ(ReadFileBytes(path), c.bytes);  // nothing is written until the user saves
    }
}

}  // namespace
}  // namespace zb
