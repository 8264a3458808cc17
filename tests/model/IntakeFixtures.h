// Small pools, files from outside built byte by byte at the positions the
// file formats give, and fakes for the duplicate dialog and the main window.
#pragma once

#include <cctype>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "model/IncomingPlayers.h"
#include "model/PlayerTable.h"
#include "model/RecordCodec.h"
#include "model/SourceFiles.h"
#include "support/FakeMessages.h"

namespace zb::test {

using Bytes = std::vector<std::uint8_t>;

// 1-based positions, as the formats are written down.
inline void Put16(Bytes& b, std::size_t position, int value) {
    const auto u = static_cast<std::uint16_t>(value);
    b.at(position - 1) = static_cast<std::uint8_t>(u & 0xFF);
    b.at(position) = static_cast<std::uint8_t>(u >> 8);
}
inline void PutText(Bytes& b, std::size_t position, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) b.at(position - 1 + i) = i < text.size() ? text[i] : ' ';
}

inline PlayerRecord Player(const std::string& id, const std::string& info1 = "") {
    PlayerRecord r;
    r.PlayerId = id;
    r.PlayerInfo1 = info1;
    for (int g = 1; g <= 63; ++g) r.Picks[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(g <= 60 ? 16 : 2);
    return r;
}

struct PoolFileContents {
    int tag = 17174;
    std::string version = "7";
    int poolSize = 64;
    int realTeamCount = 64;
    std::string contact = "Pat Admin";
    std::string tourney = "Spring Classic";
    std::vector<std::string> regions{"East", "West", "South", "Midwest"};
    std::vector<PlayerRecord> players;
    std::size_t extraBytes = 0;  // a torn record at the end
};

// A pool file: the setup fields at their byte positions, the rest blank up
// to the first player record, then the players.
inline Bytes PoolFileBytes(const PoolFileContents& s) {
    Bytes b(35000 + 500 * s.players.size() + s.extraBytes, ' ');
    PutText(b, 18, s.contact, 30);
    Put16(b, 72, s.tag);
    PutText(b, 76, s.version, 3);
    Put16(b, 79, s.poolSize);
    for (std::size_t r = 0; r < 4; ++r) PutText(b, 307 + 15 * r, s.regions[r], 15);
    PutText(b, 368, s.tourney, 30);
    Put16(b, 2477, s.realTeamCount);
    for (std::size_t k = 0; k < s.players.size(); ++k) {
        const auto rec = EncodeRecord(s.players[k]);
        std::copy(rec.begin(), rec.end(), b.begin() + static_cast<std::ptrdiff_t>(35000 + 500 * k));
    }
    return b;
}

struct PickFileParts {
    std::string playerName = "Robin Fox";
    int tag = 17174;
    std::string version = "7";
    char status = 'I';
    std::string admin = "Pat Admin";
    int poolSize = 64;
    int realTeamCount = 64;
    PlayerRecord player = Player("Robin Fox", "robin@example.org");
};

// A 700-byte pick file: the header fields at bytes 1-200, the player record at 201.
inline Bytes PickFileBytes(const PickFileParts& s) {
    Bytes b(700, ' ');
    PutText(b, 1, s.playerName, 50);
    Put16(b, 51, s.tag);
    PutText(b, 53, s.version, 3);
    b.at(55) = static_cast<std::uint8_t>(s.status);
    PutText(b, 57, "03-14-2002", 10);
    PutText(b, 67, "09:30 pm", 8);
    PutText(b, 75, s.admin, 30);
    Put16(b, 105, s.poolSize);
    Put16(b, 107, s.realTeamCount);
    const auto rec = EncodeRecord(s.player);
    std::copy(rec.begin(), rec.end(), b.begin() + 200);
    return b;
}

inline void WriteFile(const std::filesystem::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

inline Bytes ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A 64-line pool of 64 teams with the new-pool duplicate settings.
inline Pool IntakePool(int capacity = 1000) {
    Pool p;
    p.Setup.PoolSize = 64;
    p.Setup.RealTeamCount = 64;
    p.Setup.ContactName = "Pat Admin";
    p.Setup.PlayerIdLabel = "Name";
    p.Setup.DuplicateFoundAction = 0;
    p.Setup.DuplicateNotFoundAction = 2;
    p.Players.PlayerCapacity = static_cast<std::int16_t>(capacity);
    p.Players.PlayerCount = p.Players.PlayerCapacity;
    ClearPlayerArrays(p.Players);
    p.Players.PlayerCount = 0;
    return p;
}

// Adds players directly to the table, as a loaded pool would hold them.
inline void AddPlayers(Pool& p, const std::vector<std::string>& ids) {
    zbtest::FakeMessagePort port;
    Messages m(port);
    for (const auto& id : ids) {
        AddPlayerEntry(p.Players, m);
        p.Players.RecordBuffer = Player(id, "info of " + id);
        MovePlayerRecordToArrays(p.Players);
    }
}

// The duplicate dialog with scripted replies ("ADD/UPDATE", "" for Skip, or a
// Try Again ID); each call may also change the pool's settings first.
class ScriptedDuplicateDialog : public DuplicateDialogPort {
public:
    struct Reply {
        std::string handOver;
        std::function<void(Pool&)> alsoDo;
    };
    void ShowDuplicateDialog(Pool& pool, Text<50>& duplicateNewId) override {
        entries.push_back(duplicateNewId.Str());
        shownIds.push_back(pool.Players.RecordBuffer.PlayerId.RTrimmed());
        if (replies.empty()) {
            duplicateNewId = std::string_view();  // closed with the close box
            return;
        }
        Reply r = replies.front();
        replies.pop_front();
        if (r.alsoDo) r.alsoDo(pool);
        duplicateNewId = r.handOver;
    }
    std::deque<Reply> replies;
    std::vector<std::string> entries;  // DuplicateNewId on entry, 50 characters
    std::vector<std::string> shownIds;
};

class RecordingIntakeWindow : public PlayerIntakeWindow {
public:
    void AddPlayerNode(std::string_view id, int index) override { nodes.push_back({std::string(id), index}); }
    void SetPlayerNodeText(int index, std::string_view id) override { renamed.push_back({std::string(id), index}); }
    void SelectPlayerNode(int index, bool forceRedisplay) override {
        selected.push_back(index);
        forced.push_back(forceRedisplay);
    }
    void ShowPlayerCount() override { ++countShown; }

    std::vector<std::pair<std::string, int>> nodes, renamed;
    std::vector<int> selected;
    std::vector<bool> forced;
    int countShown = 0;
};

// An expected message with "%P" standing for the path and "%U" for the path
// in capitals (the paths of the tests are plain ASCII).
inline std::string WithPath(std::string message, const std::filesystem::path& path) {
    std::string upper = path.string();
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (auto i = message.find("%P"); i != std::string::npos) message.replace(i, 2, path.string());
    if (auto i = message.find("%U"); i != std::string::npos) message.replace(i, 2, upper);
    return message;
}

inline std::string Pad50(const std::string& s) { return s + std::string(50 - s.size(), ' '); }

}  // namespace zb::test
