// The tables made from Unicode's data by a script, each checked against what
// its script makes now from the data files kept beside it (scripts/unicode),
// so one wrong row fails here on any machine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

struct GeneratedTable {
    fs::path file, script;
};

// Every source file whose first line names the script that made it.
std::vector<GeneratedTable> GeneratedTables() {
    constexpr std::string_view kMadeBy = "// Made by scripts/";
    std::vector<GeneratedTable> tables;
    const fs::path root = zbtest::SourceTree();
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string first;
        std::getline(in, first);
        if (!first.starts_with(kMadeBy)) continue;
        const std::string rest = first.substr(kMadeBy.size());
        tables.push_back({entry.path(), root / "scripts" / rest.substr(0, rest.find(' '))});
    }
    return tables;
}

TEST(GeneratedTables, EachIsWhatItsScriptMakesFromTheKeptUnicodeData) {
    const std::vector<GeneratedTable> tables = GeneratedTables();
    // The composition data, the upper-case rule and the invisible letters.
    ASSERT_GE(tables.size(), 3u);
    ASSERT_TRUE(fs::exists(zbtest::kSystemPython)) << "python3 is missing (package python3)";
    const fs::path dir = zbtest::MakeTempDir("tables");
    for (const GeneratedTable& t : tables) {
        SCOPED_TRACE(t.file.string());
        ASSERT_TRUE(fs::exists(t.script)) << t.script;
        const fs::path made = dir / t.file.filename();
        const std::string command =
            std::string("'") + zbtest::kSystemPython + "' '" + t.script.string() + "' '" + made.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const std::string fresh = zbtest::ReadFile(made);
        ASSERT_FALSE(fresh.empty());
        EXPECT_TRUE(zbtest::ReadFile(t.file) == fresh) << "run " << t.script.filename() << " again";
    }
}

}  // namespace
