// A new pool made from any template, saved and loaded again: whatever the
// program writes it reads back, with the template's field.
#include <gtest/gtest.h>

#include <sstream>

#include "shell/PoolFileFixture.h"

namespace zb {
namespace {

using zbtest::ReadFileBytes;
using zbtest::WriteFileBytes;

struct RoundTripTemplate {
    std::string line;  // a template line, its id and counts as given
    int teams;
    int size;
};

// The fields of a template line, split at ";".
std::vector<std::string> RoundTripFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, ';');) fields.push_back(f);
    return fields;
}

std::string RoundTripJoin(const std::vector<std::string>& fields) {
    std::string out;
    for (const std::string& f : fields) out += f + ";";
    return out;
}

// The shipped template lines, and small fields edited from them.
std::vector<RoundTripTemplate> RoundTripTemplates(std::string& versionLine) {
    std::istringstream in(ReadFileBytes(zbtest::ShippedData("TEMPLATE.DAT")));
    std::getline(in, versionLine);
    std::vector<RoundTripTemplate> out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(' ') == std::string::npos || line[0] == '\'' || line[0] == '#') continue;
        const auto f = RoundTripFields(line);
        out.push_back({line, std::stoi(f[2]), std::stoi(f[3])});
    }
    // Team counts edited within a bracket: just over half of it, and full.
    const std::pair<int, int> edits[] = {{33, 64}, {17, 32}, {9, 16}, {12, 16}, {5, 8}, {7, 8}, {4, 4}, {2, 2}};
    const std::size_t shipped = out.size();
    for (auto [teams, size] : edits) {
        for (std::size_t i = 0; i < shipped; ++i) {
            if (out[i].size != size) continue;
            auto f = RoundTripFields(out[i].line);
            f[2] = std::to_string(teams);
            out.push_back({RoundTripJoin(f), teams, size});
            break;
        }
    }
    return out;
}

class NewPoolRoundTripTest : public zbtest::PoolFileFixture {};

TEST_F(NewPoolRoundTripTest, ANewPoolFromEveryTemplateIsSavedAndLoadedBack) {
    std::string versionLine;
    const std::vector<RoundTripTemplate> templates = RoundTripTemplates(versionLine);
    ASSERT_GT(templates.size(), 30u);
    for (const RoundTripTemplate& t : templates) {
        auto f = RoundTripFields(t.line);
        SCOPED_TRACE("template " + f[0] + ": " + std::to_string(t.teams) + " teams on " + std::to_string(t.size) +
                     " lines");
        f[0] = "1";  // the template a new pool is made from
        WriteFileBytes(folder / "TEMPLATE.DAT", versionLine + "\r\n" + RoundTripJoin(f) + "\r\n");
        port.boxes.clear();
        NewPool(pool, {folder, &messages, nullptr, false, 2031});
        const int lines = t.teams > 32 ? 64 : t.size;
        EXPECT_EQ(pool.Setup.PoolSize, lines);
        EXPECT_EQ(pool.Setup.ReportPoolSize, lines);
        EXPECT_EQ(pool.Setup.RealTeamCount, t.teams);

        const auto path = folder / "new.zb";
        SavedImage(path);
        ASSERT_EQ(Load(path), LoadResult::Loaded) << port.LastText();
        EXPECT_TRUE(port.boxes.empty()) << port.LastText();
        EXPECT_EQ(pool.Setup.TemplateCode, 1);
        EXPECT_EQ(pool.Setup.PoolSize, lines);
        EXPECT_EQ(pool.Setup.RealTeamCount, t.teams);
    }
}

}  // namespace
}  // namespace zb
