// Shared by the tournament setup, history and text tests: a program folder
// with the shipped templates, a new pool on it, and fakes of the main
// window's rebuild steps and of the desktop.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/NewPool.h"
#include "model/Pool.h"
#include "setup/tournament/TournamentSetup.h"
#include "model/Messages.h"
#include "shell/ShellServices.h"
#include "support/FakeMessages.h"
#include "support/Files.h"
#include "support/TestEnv.h"

namespace zbtest {

// Records the main window's part of a rebuild, in order.
class FakeFrameWindow : public zb::TournamentFrameWindow {
public:
    void SetHistoryMenus() override { calls.push_back("SetHistoryMenus"); }
    void SetupGrid(int size) override { calls.push_back("SetupGrid " + std::to_string(size)); }
    void ClearBracketDisplay() override { calls.push_back("ClearBracketDisplay"); }
    void ClickTournamentRoot() override { calls.push_back("ClickTournamentRoot"); }
    std::vector<std::string> calls;
};

class FakeShellPort : public zb::ShellPort {
public:
    bool OpenAddress(std::string_view address) override {
        opened.emplace_back(address);
        return true;
    }
    bool OpenPath(const std::filesystem::path& path) override {
        opened.push_back("path:" + path.string());
        return true;
    }
    bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& args) override {
        started.push_back(program.string());
        startedArgs = args;
        return true;
    }
    bool OpenInTextEditor(const std::filesystem::path& file) override {
        edited.push_back(file.string());
        return true;
    }
    bool OpenInWebBrowser(std::string_view address) override { return OpenAddress(address); }
    int ActiveWindowHelpTopic() override { return 0; }
    std::vector<std::string> opened, started, startedArgs, edited;
};

class FakeWarnings : public zb::WarningService {
public:
    void ShowWarning(zb::WarningKind kind) override { shown.push_back(kind); }
    std::vector<zb::WarningKind> shown;
};

// A program folder with the shipped TEMPLATE.DAT and history files, and a
// new pool (template 1, 64 teams) on it.
struct TournamentFixture : ::testing::Test {
    std::filesystem::path folder = MakeTempDir("setup");
    FakeMessagePort port;
    zb::Messages messages{port};
    FakeFrameWindow window;
    zb::Pool pool;

    TournamentFixture() {
        std::filesystem::copy_file(ShippedData("TEMPLATE.DAT"), folder / "TEMPLATE.DAT");
        std::filesystem::create_directories(folder / "history");
        zb::NewPoolContext context;
        context.ProgramFolder = folder;
        context.Msgs = &messages;
        context.Year = 2002;
        zb::NewPool(pool, context);
        port.boxes.clear();
    }
};

}  // namespace zbtest
