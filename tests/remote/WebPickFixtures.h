// Pools of every field size and web pick sources built from them, with
// recording stand-ins for the import window, the clipboard and the warning
// dialog, for the web pick intake tests.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/ImportPlayers.h"
#include "model/Bracket.h"
#include "model/FieldSize.h"
#include "model/PlayerTable.h"
#include "remote/WebPickData.h"
#include "remote/WebPickImport.h"
#include "shell/Settings.h"
#include "shell/Warnings.h"
#include "support/FakeMessages.h"
#include "support/Files.h"
#include "support/TestEnv.h"
#include "model/IntakeFixtures.h"

namespace webpicktest {

// A pool of `size` lines with no players: the skipped rounds hold their bye
// winners (the top line of each block), every played game is unplayed.
inline zb::Pool WebPool(int size = 64) {
    zb::Pool p;
    p.Setup.PoolSize = static_cast<std::int16_t>(size);
    p.Setup.RealTeamCount = static_cast<std::int16_t>(size);
    p.Setup.TemplateCode = 3;
    p.Setup.DuplicateFoundAction = 2;
    p.Setup.DuplicateNotFoundAction = 2;
    p.Setup.ImportComments = "N";
    p.Setup.PlayerIdLabel = "Name";
    const char* regions[] = {"East", "West", "South", "Midwest"};
    for (std::size_t r = 0; r < 4; ++r) p.Setup.RegionName[r] = regions[r];
    const int skipped = std::max(zb::SkippedRounds(size), 0);
    for (int g = 1; g <= 62; ++g) p.Pairings.Result[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(zb::PreDecidedValue(g, skipped));
    p.Pairings.Result[62] = 2;
    p.Players.PlayerCount = 0;
    zb::ClearPlayerArrays(p.Players);
    return p;
}

// Team index of the upper team of bracket game g when the upper team wins
// every game: the top line of the game's block.
inline int UpperTeam(int g) {
    if (g == 61 || g == 63) return 0;
    if (g == 62) return 32;
    const int r = zb::RoundOfGame(g);
    const int perRegion = 8 >> (r - 1);
    return 16 * (zb::RegionOfGame(g) - 1) + ((g - zb::FirstGameOfRound(r)) % perRegion) * (1 << r);
}

// The pick coding of that bracket.
inline std::array<std::int16_t, 63> UpperPicks() {
    std::array<std::int16_t, 63> p{};
    for (int g = 1; g <= 63; ++g) p[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(g <= 60 ? UpperTeam(g) % 16 : 0);
    return p;
}

// An entry of a pool of `size` lines in which the upper team wins every game.
inline zb::WebEntryValues UpperEntry(const std::string& id, int size = 64) {
    zb::WebEntryValues e;
    e.PlayerId = id;
    e.Info = {"info one", "", "", "Y", "N"};
    for (int k = 1; k <= size - 1; ++k) e.Games.push_back(std::to_string(UpperTeam(zb::BracketGameOfKey(k, size))));
    e.TieBreaker = "140";
    e.Timestamp = "Mar 14, 2002 9:30 PM";
    return e;
}

inline zb::WebPickHeaderValues HeaderFor(int size = 64) {
    zb::WebPickHeaderValues h;
    h.PoolSize = std::to_string(size);
    h.PoolType = "3";
    h.TeamSize = std::to_string(size);
    h.Quadrant = {"East", "West", "South", "Midwest"};
    h.IncludeTies = "Y";
    h.PlayerIdLabel = "Name";
    h.InfoLabel = {"E-Mail", "Phone", "Office", "Paid", "Newsletter"};
    h.InfoIncluded = {"Y", "N", "N", "Y", "Y"};
    h.InfoRequired = {"Y", "N", "N", "N", "N"};
    return h;
}

// The entry line of `e` without its line end.
inline std::string EntryText(const zb::WebEntryValues& e) {
    std::string s = zb::WriteWebEntryLine(e);
    return s.substr(0, s.size() - 2);
}

// Replaces the text of one key's value in an entry line.
inline std::string WithValue(std::string line, const std::string& key, const std::string& value) {
    const std::size_t at = line.find("," + key + "=");
    const std::size_t from = at + key.size() + 2;
    const std::size_t to = line.find(',', from);
    return line.replace(from, (to == std::string::npos ? line.size() : to) - from, value);
}

// An entry e-mail: the keys in the e-mail's order, one a line, each value
// directly after its key, and "---" after the timestamp.
inline std::string WebMailOf(const zb::WebEntryValues& e, int size) {
    std::string mail = zb::WriteWebPickHeader(HeaderFor(size));
    const std::string sizes = "POOLSIZE=" + std::to_string(size) + "\r\nPOOLTYPE=3\r\nTEAMSIZE=" + std::to_string(size) + "\r\n";
    mail.erase(mail.find(sizes), sizes.size());
    mail.insert(mail.find("SECTION=DATA"), sizes);
    mail += "PLAYERID=" + e.PlayerId + "\r\n";
    for (std::size_t i = 0; i < 5; ++i) mail += "PLAYERINFO" + std::to_string(i + 1) + "=" + e.Info[i] + "\r\n";
    for (std::size_t k = 0; k < e.Games.size(); ++k) mail += "G" + std::to_string(k + 1) + "=" + e.Games[k] + "\r\n";
    mail += "TIEBREAKER=" + e.TieBreaker + "\r\nPLAYERCOMMENT=" + e.Comment + "\r\nTIMESTAMP=" + e.Timestamp + "\r\n---\r\n";
    return mail;
}

class RecordingWebInView : public zb::WebInView {
public:
    void ShowHeader(const zb::WebHeaderDisplay& d) override { display = d; }
    void ShowCounters(const zb::WebImportCounters& c) override { counters = c; }
    void ClearBadPlayers() override { badPlayers.clear(); }
    void AddBadPlayer(std::string_view m) override { badPlayers.emplace_back(m); }
    void SetProgressRange(std::int64_t total) override { progressTotal = total; }
    void ShowProgress(std::int64_t) override {}
    void SetBusy(bool) override {}
    void EnableButtons(bool a, bool i) override {
        analyzeEnabled = a;
        importEnabled = i;
    }
    zb::WebHeaderDisplay display;
    zb::WebImportCounters counters;
    std::vector<std::string> badPlayers;
    std::int64_t progressTotal = 0;
    bool analyzeEnabled = true, importEnabled = false;
};

class FakeClipboard : public zb::ClipboardTextPort {
public:
    std::optional<std::string> ClipboardText() override { return text; }
    std::optional<std::string> text;
};

class RecordingWarningDialog : public zb::WarningDialogPort {
public:
    bool ShowWarningDialog(std::string_view caption, const zb::MessageText& text) override {
        shown.push_back({std::string(caption), text.StoredForm()});
        return false;
    }
    std::vector<std::pair<std::string, std::string>> shown;
};

class NullImportTree : public zb::PlayerImportTree {
public:
    void AddPlayerNode(std::string_view, int) override { ++nodes; }
    void SetPlayerNodeText(int, std::string_view) override {}
    void SelectPlayerNode(int, bool) override {}
    void ShowPlayerCount() override { ++countShown; }
    void BeginImport() override { ++begun; }
    void EndImport() override { ++ended; }
    int nodes = 0, countShown = 0, begun = 0, ended = 0;
};

// Everything one import works with: the pool, the fakes and a folder for
// its sources (the program folder is a folder of its own).
struct WebRun {
    explicit WebRun(int size = 64)
        : pool(WebPool(size)),
          warnings(messages, warningDialog, [] { return zb::WarningContext{}; }, [](zb::WarningSwitch) {}),
          folder(zbtest::MakeTempDir("webin")),
          programFolder(zbtest::MakeTempDir("webhome")) {}

    zb::WebInContext Context() {
        return {pool, messages, warnings, settings, incoming, duplicates, tree, clipboard, programFolder};
    }
    // A source file in the run's folder.
    std::string Write(const std::string& name, const std::string& text) {
        const auto p = folder / name;
        zbtest::WriteFile(p, text);
        return p.string();
    }

    zb::Pool pool;
    zbtest::FakeMessagePort port;
    zb::Messages messages{port};
    RecordingWarningDialog warningDialog;
    zb::Warnings warnings;
    zb::Settings settings;
    zb::IncomingPlayerState incoming;
    zb::test::ScriptedDuplicateDialog duplicates;
    NullImportTree tree;
    FakeClipboard clipboard;
    RecordingWebInView view;
    std::filesystem::path folder;
    std::filesystem::path programFolder;
};

// The IDs of the pool's players in table order.
inline std::vector<std::string> PlayerIdsOf(const zb::Pool& pool) {
    std::vector<std::string> ids;
    for (int p = 1; p <= pool.Players.PlayerCount; ++p) ids.push_back(pool.Players.PlayerIds[static_cast<std::size_t>(p)].RTrimmed());
    return ids;
}

}  // namespace webpicktest
