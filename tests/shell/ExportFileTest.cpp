// Writing an export file over a read-only file or a link, and showing a
// finished one: the desktop's program, the custom editor started with the
// file as its one argument, and the messages when no editor is set or it is
// missing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "shell/ExportFile.h"
#include "support/FakeMessages.h"
#include "support/Files.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

// Stands in for the desktop: records what it is asked to open or start and launches nothing.
// Opening and starting report success, so a test sees what would follow a launch that worked; only
// OpenInTextEditor answers false.
class RecordingShell : public zb::ShellPort {
public:
    bool OpenAddress(std::string_view a) override {
        opened.emplace_back(a);
        return true;
    }
    bool OpenPath(const std::filesystem::path& p) override {
        opened.push_back(p.string());
        return true;
    }
    bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& args) override {
        started = program.string();
        arguments = args;
        return true;
    }
    bool OpenInWebBrowser(std::string_view address) override { return OpenAddress(address); }
    bool OpenInTextEditor(const std::filesystem::path&) override { return false; }
    int ActiveWindowHelpTopic() override { return 0; }
    // Addresses and paths share this list in call order, since OpenInWebBrowser goes through
    // OpenAddress. Comparing the whole list therefore also proves that nothing else was opened.
    std::vector<std::string> opened;
    // Holds the last start only: each StartProgram overwrites it together with the arguments.
    std::string started;
    std::vector<std::string> arguments;
};

// Keeps the kind of each warning in order, so a repeated warning shows up as a longer list.
class RecordingWarnings : public zb::WarningService {
public:
    void ShowWarning(zb::WarningKind kind) override { keys.push_back(kind); }
    std::vector<zb::WarningKind> keys;
};

TEST(ExportFile, ShownInTheDesktopProgramOrTheCustomEditor) {
    FakeMessagePort port;
    zb::Messages messages(port);
    RecordingShell shell;
    RecordingWarnings warnings;
    zb::ShellServices services(messages, shell, warnings, [] { return zb::ShellPrefs{}; }, MakeTempDir("prog"));
    const auto dir = MakeTempDir("shown");
    // The blanks in both names matter: a command line split at blanks would break the editor's
    // path or turn the one file argument into several.
    const std::string file = (dir / "ids with blanks.txt").string();
    std::ofstream(file) << "a@x.org";
    const std::string editor = (dir / "my editor").string();
    std::ofstream(editor) << "#!/bin/sh\n";

    // With "D" the file goes to the desktop, and the empty editor path raises no warning.
    zb::ShowExportFile(zb::StoredFromPath(std::filesystem::path(file)), {"D", {}, true}, services, shell, warnings, messages);
    EXPECT_EQ(shell.opened, std::vector<std::string>{file});

    zb::ShowExportFile(zb::StoredFromPath(std::filesystem::path(file)), {"C", zb::StoredPathFromUtf8(editor), true}, services, shell, warnings, messages);
    EXPECT_EQ(shell.started, editor);
    EXPECT_EQ(shell.arguments, std::vector<std::string>{file});

    // An editor path of nothing but blanks counts as not set: a NoTextEditor warning comes instead
    // of a start or a message box.
    zb::ShowExportFile(zb::StoredFromPath(std::filesystem::path(file)), {"C", zbtest::StoredPathOfBytes("  "), true}, services, shell, warnings, messages);
    EXPECT_EQ(warnings.keys, std::vector<zb::WarningKind>{zb::WarningKind::NoTextEditor});
    // The last member is false here, so nothing is shown and the missing editor goes unmentioned:
    // the count stays at the 1 left by the call before.
    zb::ShowExportFile(zb::StoredFromPath(std::filesystem::path(file)), {"C", {}, false}, services, shell, warnings, messages);
    EXPECT_EQ(warnings.keys.size(), 1u);
    EXPECT_TRUE(port.boxes.empty());

    // An editor that is set but not on disk gives a critical message box naming its path, not the
    // NoTextEditor warning.
    zb::ShowExportFile(zb::StoredFromPath(std::filesystem::path(file)), {"C", zb::StoredFromPath(dir / "gone"), true}, services, shell, warnings, messages);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].icon, zb::MessageIcon::Critical);
    EXPECT_EQ(port.boxes[0].text, "The following file, specified in the preferences as your text editor, could not be "
                                  "found.\n\n" + (dir / "gone").string());
}

// The export's own file steps: a read-only file is refused before anything
// is written, and a file written where a link stood is a new file, whatever
// the link led to.
TEST(ExportFile, AReadOnlyTargetIsRefusedAndALinkLendsNoMode) {
    // Fixes the umask so the mode of a new file can be predicted: 0666 without the bits of 022 is
    // 0644, the value expected below.
    const zbtest::UmaskScope umaskScope(022);
    FakeMessagePort port;
    zb::Messages messages(port);
    const auto dir = MakeTempDir("export-modes");
    // Runs a whole export of one line: open, write, close. Each step sets ReportFileCancelled when
    // it fails, so the later ones are skipped, and the result is true only if the flag is still
    // clear at the end. The boxes are emptied first so that each call is judged by its own
    // messages.
    const auto exportTo = [&](const std::filesystem::path& path) {
        port.boxes.clear();
        zb::ExportFile e;
        e.ReportFilePath = zb::StoredFromPath(path);
        zb::OpenExportFile(e, messages);
        if (!e.ReportFileCancelled) zb::WriteExportLine(e, messages, "a@x.org");
        if (!e.ReportFileCancelled) zb::CloseExportFile(e, messages);
        return !e.ReportFileCancelled;
    };

    const auto locked = dir / "locked.txt";
    std::ofstream(locked) << "old";
    // The temporary stream above is closed at the end of its statement, so "old" is on disk before
    // the write permission goes.
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    EXPECT_FALSE(exportTo(locked));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_NE(port.boxes[0].text.find(locked.string() + " is marked as read-only, hidden, or system and cannot be saved."),
              std::string::npos)
        << port.boxes[0].text;
    // Both content and mode must survive, which shows that the refused export neither emptied the
    // file nor made it writable.
    EXPECT_EQ(ReadFile(locked), "old");
    EXPECT_EQ(zbtest::ModeOf(locked) & 07777, 0444u);

    const auto program = dir / "program";
    std::ofstream(program) << "#!/bin/sh\n";
    // The mode is set after the content, because writing to a file can clear its set-user-ID bit.
    // That bit makes a borrowed mode easy to spot: 04755 against the expected 0644.
    ASSERT_EQ(::chmod(program.c_str(), 04755), 0);
    // One link leads to an existing file, the other to a name that does not exist. Both must be
    // replaced by a regular file with the export in it.
    for (const char* pointsTo : {"program", "missing"}) {
        const auto link = dir / (std::string("to-") + pointsTo);
        std::filesystem::create_symlink(dir / pointsTo, link);
        EXPECT_TRUE(exportTo(link)) << pointsTo << ": " << port.LastText();
        EXPECT_TRUE(S_ISREG(zbtest::ModeOf(link))) << pointsTo;
        EXPECT_EQ(zbtest::ModeOf(link) & 07777, 0644u) << pointsTo;
        EXPECT_EQ(ReadFile(link), "a@x.org\r\n") << pointsTo;
    }
    // The link's target keeps its bytes and its mode, so the export was not written through the
    // link.
    EXPECT_EQ(ReadFile(program), "#!/bin/sh\n");
    EXPECT_EQ(zbtest::ModeOf(program) & 07777, 04755u);
}

}  // namespace
}  // namespace zbtest
