// A default pool for the report tests, and the report driver wired to
// recording stand-ins for the desktop and the working dialog.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "model/Bracket.h"
#include "model/NewPool.h"
#include "model/Pool.h"
#include "support/InertReportParts.h"
#include "reports/framework/ReportDriver.h"
#include "web/ReportWriters.h"
#include "shell/Settings.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

#include <gtest/gtest.h>

namespace zbtest {

// A new pool with every report setting at its default and the output
// folder in a fresh temporary folder.
inline zb::Pool ReportPool() {
    zb::Pool pool;
    zb::ResetPoolDefaults(pool, ProgramFolder(), 2026);
    zb::ClearPairings(pool);
    pool.Setup.TourneyName = "Office Pool";
    pool.Setup.OutputFolder = zb::StoredFromPath((MakeTempDir("out") / "reports"));
    return pool;
}

// Every game of rounds 1..last won by the upper team; `extra` more games of
// round last + 1 decided the same way.
inline void DecideRounds(zb::Pool& pool, int last, int extra = 0) {
    for (int r = 1; r <= last + 1 && r <= 6; ++r) {
        const int first = zb::FirstGameOfRound(r);
        const int games = r == last + 1 ? std::min(extra, zb::LastGameOfRound(r) - first + 1)
                                        : zb::LastGameOfRound(r) - first + 1;
        for (int g = first; g < first + games; ++g) {
            // Inside a region the upper team stands on the block's first line;
            // the semifinals and the final code the upper side as 0.
            const int value = r <= 4 ? ((g - first) % (8 >> (r - 1))) << r : 0;
            pool.Pairings.Result[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(value);
        }
    }
}

// Compares a page with its golden file under tests/data/reports; with
// ZB_UPDATE_GOLDEN=1 in the environment the golden file is written instead
// (then read the new file through before committing it).
inline void ExpectGolden(const std::string& actual, const std::string& name) {
    const std::filesystem::path golden = TestData("reports/" + name);
    if (const char* update = std::getenv("ZB_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
        std::ofstream(golden, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden page " << golden;
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(actual, expected) << name;
}

struct RecordingDesktop : zb::ReportDesktop {
    void OpenInBrowser(std::string_view a) override { opened.push_back("browser:" + std::string(a)); }
    void OpenPageInBrowser(const zb::StoredPath& p) override { opened.push_back("page:" + zb::PathFromStored(p).string()); }
    void OpenReportOutput(const zb::StoredPath& f) override { opened.push_back("folder:" + zbtest::BytesOf(f)); }
    void ShowExportFile(const zb::StoredPath& p) override { opened.push_back("export:" + zbtest::BytesOf(p)); }
    void RefreshOpenReports(zb::ReportCode) override {}
    void RepaintMainWindow() override {}
    std::vector<std::string> opened;
};

// Whether the run has closed its page `name`: the page is in the run's
// list, and may still be on its way to the disk.
inline bool PageClosed(const zb::ReportDriver& driver, const std::filesystem::path& name) {
    return std::ranges::any_of(driver.Run.PagesWritten, [&name](const zb::SentFile& page) { return page.name == name; });
}

// The working dialog's part: runs CreateReport at once; `cancelAtFirstPoll`
// presses Cancel the first time the run lets events through.
struct DirectWorking : zb::ReportWorking, zb::LongTask {
    zb::ReportDriver* driver = nullptr;
    zb::RunFlags* flags = nullptr;
    bool cancelAtFirstPoll = false;
    // Cancel is pressed once a status holding this text was shown.
    std::string cancelAfterStatus;
    // Runs each time the run lets events through, as a change made by
    // someone else while the run goes on.
    std::function<void()> onPoll;
    std::vector<std::string> captions, statuses;

    void StartWorkingDialog(std::string_view caption) override {
        captions.emplace_back(caption);
        flags->WorkingCancelPressed = false;
        flags->WorkingDialogActive = true;
        driver->CreateReport(static_cast<zb::LongTask*>(this));
        flags->WorkingDialogActive = false;
    }
    void Status(std::string_view caption) override { statuses.emplace_back(caption); }
    bool Cancelled() override {
        if (onPoll) onPoll();
        bool shown = false;
        for (const std::string& s : statuses) shown = shown || (!cancelAfterStatus.empty() && s.find(cancelAfterStatus) != std::string::npos);
        if (cancelAtFirstPoll || shown) {
            flags->CancelFlag = zb::CancelState::Stopped;
            flags->WorkingCancelPressed = true;
        }
        return flags->CancelFlag == zb::CancelState::Stopped;
    }
};

struct DriverHarness {
    zb::Pool pool = ReportPool();
    zb::RunFlags flags;
    zb::Settings settings;
    FakeMessagePort port;
    zb::Messages messages{port};
    zb::ReportWriters writers;
    zb::ReportWriterTable table;
    zb::InertPaperDestination paper;
    zb::InertExportDestination exports;
    zb::InertMailDestination mail;
    zb::InertUploadDestination upload;
    zb::InertReportSelection selection;
    RecordingDesktop desktop;
    DirectWorking working;
    zb::ReportDriver driver{pool, flags, settings, messages, table,
                            zb::ReportDestinations{paper, exports, mail, upload, selection, desktop, working}};

    DriverHarness() {
        writers.Register(table);
        working.driver = &driver;
        working.flags = &flags;
        driver.Today = [] { return std::string("12/14/2026"); };
        driver.ProductWebSite = "https://www.zembrook.invalid/";
    }

    void Print(zb::ReportCode code) {
        flags.CurrentReportCode = code;
        driver.PrintReport();
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& b : port.boxes) t.push_back(b.text);
        return t;
    }
};

}  // namespace zbtest
