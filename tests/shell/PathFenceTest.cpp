/*
 * Lays out real files, folders and symbolic links in fresh temporary folders and asks the path
 * checks about each one. The first test covers places, by where a path leads and what it is
 * called, with a filled fence and then with an empty one. The second covers which files may be
 * included, by their ending and by what they turn out to be. Both look at whether a refusal is
 * present, not at its wording.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "shell/PathFence.h"
#include "support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

// The parent folders come first because an ofstream does not create them and would fail without a
// word.
void FenceTouch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

}  // namespace

TEST(PathFence, RefusesSystemHiddenAndProgramPlaces) {
    const fs::path home = zbtest::MakeTempDir("fencehome");
    const fs::path other = zbtest::MakeTempDir("fenceother");
    // The settings file is named here but never created, so its refusal cannot depend on the file
    // being there.
    const zb::PathFence fence{home, {other / "settings.ini"}};
    fs::create_symlink("/proc/self", other / "self");
    FenceTouch(home / "TEMPLATE.DAT");
    fs::create_symlink(home / "TEMPLATE.DAT", other / "template-link");
    struct Case {
        fs::path path;
        bool refused;
    };
    // The a.b folder shows that a dot inside a name does not make it hidden; only a leading one
    // does.
    const Case cases[] = {
        {"/proc/self/cwd/x", true},
        {"/sys/kernel", true},
        {"/dev/null", true},
        {other / "self" / "environ", true},           // a link into /proc
        {other / ".ssh" / "id_rsa", true},            // hidden folder
        {other / ".profile", true},                   // hidden file
        {other / "settings.ini", true},               // the settings file
        {home / "TEMPLATE.DAT", true},                // the program's own files
        {home / "template.dat", true},
        {home / "history" / "x.htm", true},
        {home / "teams", true},
        {home / "POOLTRUST.DAT", true},
        {other / "template-link", true},              // a link to one
        {home / ".." / fs::path(home).filename() / "TIPS.DAT", true},
        {home, false},                                // the new pool's web folder
        {home / "Office Pool", false},                // the new pool's report folder
        {other / "reports", false},
        {other / "a.b" / "c", false},
    };
    for (const Case& c : cases) EXPECT_EQ(zb::CheckFencedPath(c.path, fence).refused.has_value(), c.refused) << c.path;
    // Without a program folder the system and hidden places are still refused.
    EXPECT_TRUE(zb::CheckFencedPath("/proc/1/mem", {}).refused.has_value());
    EXPECT_TRUE(zb::CheckFencedPath(other / ".config" / "x", {}).refused.has_value());
}

TEST(PathFence, IncludedFilesArePlainTextOrPages) {
    const fs::path dir = zbtest::MakeTempDir("fenceinc");
    for (const char* name : {"head.html", "rules.TXT", "foot.htm", "run.desktop", "tool.jar", "noext"}) FenceTouch(dir / name);
    fs::create_directories(dir / "folder.html");
    // The link is named like a page but leads to run.desktop, so judging by the link's own name
    // would let it through.
    fs::create_symlink(dir / "run.desktop", dir / "alias.html");
    for (const char* ok : {"head.html", "rules.TXT", "foot.htm"})
        EXPECT_FALSE(zb::CheckIncludedFile(dir / ok, {}).refused.has_value()) << ok;
    for (const char* bad : {"run.desktop", "tool.jar", "noext", "folder.html", "alias.html", "missing.txt"})
        EXPECT_TRUE(zb::CheckIncludedFile(dir / bad, {}).refused.has_value()) << bad;
}
