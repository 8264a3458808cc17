// Entry pages for the tests: a pool of every size, the entry settings, and
// the page made through the report driver into a fresh web folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "../reports/BracketFixture.h"
#include "../reports/ReportsFixture.h"
#include "support/DevToolsBrowser.h"
#include "web/EntryPage.h"
#include "web/EntryPageWriter.h"
#include "support/StoredPathBytes.h"

namespace zbtest {

// A bracket pool of `size` lines with the web folder in a fresh temporary
// folder and plain labels.
inline zb::Pool EntryPool(int size) {
    zb::Pool pool = BracketPool(size);
    pool.Setup.WebFolder = zb::StoredFromPath(MakeTempDir("web"));
    pool.Setup.PlayerIdLabel = "E-Mail";
    pool.Setup.PlayerInfoLabel = {zb::Text<15>("Name"), zb::Text<15>("Phone"), zb::Text<15>("Office")};
    pool.Setup.PlayerFlagLabel = {zb::Text<15>("Paid"), zb::Text<15>("Newsletter")};
    pool.Setup.RouteUsing = 4;
    pool.Setup.TieBreaker = {0, 0, 0};
    return pool;
}

inline zb::EntryPageSettings EntrySettings(zb::PickEntryStyle style = zb::PickEntryStyle::DropDown) {
    zb::EntryPageSettings s;
    s.PickStyle = style;
    s.Advanced = true;
    s.ScriptPath = zbtest::StoredPathOfBytes("/cgi-bin/");
    s.ScriptFile = zbtest::StoredPathOfBytes("pickentry.pl");
    return s;
}

struct EntryPageRun {
    std::filesystem::path path;
    std::string page;
    std::vector<std::string> messages;
    bool finished = false;
};

// Makes the entry page of `pool` with `settings` through the report driver.
inline EntryPageRun MakeEntryPage(const zb::Pool& pool, const zb::EntryPageSettings& settings) {
    DriverHarness h;
    h.pool = pool;
    h.writers.entryPage.Settings = settings;
    zb::CreateEntryPage(h.driver, h.flags, nullptr);
    EntryPageRun r;
    r.path = zb::PathFromStored(h.driver.Run.ReportPagePath);
    r.finished = h.flags.CancelFlag == zb::CancelState::Finished;
    r.messages = h.Texts();
    if (!r.path.empty() && std::filesystem::exists(r.path)) r.page = ReadPage(r.path);
    return r;
}

// The page's lines from the first that starts with `from` up to, not
// including, the first after it that starts with `to`.
inline std::vector<std::string> PageLines(const std::string& page, const std::string& from, const std::string& to) {
    std::vector<std::string> lines;
    bool in = false;
    std::size_t start = 0;
    while (start < page.size()) {
        auto end = page.find("\r\n", start);
        if (end == std::string::npos) end = page.size();
        const std::string line = page.substr(start, end - start);
        start = end + 2;
        if (!in && line.rfind(from, 0) == 0) in = true;
        else if (in && line.rfind(to, 0) == 0) break;
        if (in) lines.push_back(line);
    }
    return lines;
}

// The hidden fields of the form tag's block, in the order the entry
// scripts and the import read them.
inline std::vector<std::string> EntryHiddenFieldOrder(bool comments, bool basic) {
    std::vector<std::string> n{"VALID", "VERSION", "POOLSIZE", "POOLTYPE", "TEAMSIZE"};
    for (int r = 1; r <= 4; ++r) n.push_back("QUADRANT" + std::to_string(r));
    for (int r = 1; r <= 4; ++r) n.push_back("QUADRANT" + std::to_string(r) + "CENTER");
    n.push_back("PLAYERIDLAB");
    for (int k = 1; k <= 5; ++k)
        for (const char* s : {"LAB", "REQ", "INC"}) n.push_back("PLAYERINFO" + std::to_string(k) + s);
    if (comments) n.push_back("PLAYERCOMMENT");
    for (const char* s : {"INCLUDETIES", "TITLE", "TOURNEYNAME", "TITLESTYLE", "SUBTITLESTYLE", "HEADINGSTYLE",
                          "DATAODDSTYLE", "DATAEVENSTYLE", "INSTRUCTIONSSTYLE"})
        n.push_back(s);
    if (basic)
        for (const char* s : {"ADMINEMAIL", "POOLID", "RECEIPTMODE", "PLAYERCOPY", "WEBMETHOD"}) n.push_back(s);
    for (const char* s : {"ROUTEUSING", "INSTRUCTIONS1", "INSTRUCTIONS2", "INSTRUCTIONSSTYLE", "PLAYERHEADINGSTYLE",
                          "PLAYERDATASTYLE", "HORIZLINE", "HORIZLINESIZE", "HORIZLINECOLOR", "BRACKETSTYLE",
                          "PRINTREGIONS"})
        n.push_back(s);
    for (int r = 1; r <= 6; ++r) n.push_back("ROUND" + std::to_string(r) + "NAME");
    for (const char* s : {"CHAMPIONNAME", "BORDERSIZE", "CELLSPACING", "CELLPADDING"}) n.push_back(s);
    for (int t = 1; t <= 64; ++t) n.push_back("TEAM" + std::to_string(t));
    return n;
}

// One headless browser for all tests of a suite.
class EntryBrowserSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { browser_ = new DevToolsBrowser(); }
    static void TearDownTestSuite() {
        delete browser_;
        browser_ = nullptr;
    }
    DevToolsBrowser& Browser() { return *browser_; }

    // Makes the page and opens it; the test fails when either does not work.
    bool OpenEntryPage(const zb::Pool& pool, const zb::EntryPageSettings& s) {
        if (!browser_->Ok()) {
            ADD_FAILURE() << browser_->Error();
            return false;
        }
        const EntryPageRun run = MakeEntryPage(pool, s);
        if (!run.finished || run.page.empty()) {
            ADD_FAILURE() << "the entry page was not made";
            return false;
        }
        if (!browser_->Open(run.path)) {
            ADD_FAILURE() << "chromium did not load the page: " << browser_->LastError();
            return false;
        }
        browser_->Dialogs();
        return true;
    }

    static inline DevToolsBrowser* browser_ = nullptr;
};

}  // namespace zbtest
