// The tables made from Unicode's data by a script, each checked against what
// its script makes from the same version of that data now, so one wrong row
// fails here.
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

std::string SecondLine(const std::string& text) {
    const std::size_t from = text.find('\n') + 1;
    return text.substr(from, text.find('\n', from) - from);
}

TEST(GeneratedTables, EachIsWhatItsScriptMakesFromTheSameUnicode) {
    const std::vector<GeneratedTable> tables = GeneratedTables();
    // The composition data and the upper-case rule at least.
    ASSERT_GE(tables.size(), 2u);
    ASSERT_TRUE(fs::exists(zbtest::kSystemPython)) << "python3 is missing (package python3)";
    const fs::path dir = zbtest::MakeTempDir("tables");
    std::string otherVersions;
    for (const GeneratedTable& t : tables) {
        SCOPED_TRACE(t.file.string());
        ASSERT_TRUE(fs::exists(t.script)) << t.script;
        const fs::path made = dir / t.file.filename();
        const std::string command =
            std::string("'") + zbtest::kSystemPython + "' '" + t.script.string() + "' '" + made.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const std::string kept = zbtest::ReadFile(t.file), fresh = zbtest::ReadFile(made);
        ASSERT_FALSE(fresh.empty());
        // The line that names the Unicode version the data comes from.
        if (SecondLine(kept) != SecondLine(fresh)) {
            otherVersions += t.file.filename().string() + " (" + SecondLine(fresh) + ") ";
            continue;
        }
        EXPECT_TRUE(kept == fresh) << "run " << t.script.filename() << " again";
    }
    if (!otherVersions.empty()) GTEST_SKIP() << "this Python has another Unicode version: " << otherVersions;
}

}  // namespace
