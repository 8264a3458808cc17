// Pick files as the remote entry program leaves them in the network folder
// (700 bytes: a 200-byte header and one player record), a pool they fit and
// fakes of the windows an intake reaches.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/Bracket.h"
#include "model/IncomingPlayers.h"
#include "shell/PoolFile.h"
#include "model/Pool.h"
#include "model/RecordCodec.h"
#include "model/Records.h"

namespace zbtest {

struct NetPickFields {
    std::string playerName = "Ann Smith";
    std::string playerId = "ann";
    std::int16_t tag = 17174;
    std::string version = "7";
    std::string status = "I";
    std::string date = "03/14/2026";
    std::string time = "21:07:00";
    std::int16_t poolSize = 64;
    std::int16_t teams = 64;
    std::int16_t firstPick = 0;  // game 1's pick: line 0 of its region
    std::size_t size = 700;      // the file is cut or padded to this
};

inline std::string NetPickBytes(const NetPickFields& fields) {
    zb::PickFileHeader header;
    header.PlayerName = fields.playerName;
    header.FormatTag = fields.tag;
    header.Version = fields.version;
    header.Status = fields.status;
    header.SavedDate = fields.date;
    header.SavedTime = fields.time;
    header.AdminName = "Organiser";
    header.PoolSize = fields.poolSize;
    header.RealTeamCount = fields.teams;
    zb::PlayerRecord player;
    player.PlayerId = fields.playerId;
    player.PlayerInfo1 = fields.playerName;
    for (int g = 1; g <= 63; ++g) player.Picks[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(zb::NoPickValue(g));
    player.Picks[0] = fields.firstPick;
    player.TieBreaker = 141;
    const auto h = zb::EncodeRecord(header);
    const auto p = zb::EncodeRecord(player);
    std::string bytes(h.begin(), h.end());
    bytes.append(p.begin(), p.end());
    bytes.resize(fields.size, 'x');
    return bytes;
}

inline void NetWriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string NetReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A saved-looking 64-line pool with every pairing entered and no players.
inline zb::Pool NetPool() {
    zb::Pool pool;
    pool.PoolPath = "Untitled.zb";
    pool.Setup.PoolSize = 64;
    pool.Setup.ReportPoolSize = 64;
    pool.Setup.RealTeamCount = 64;
    pool.Setup.PlayerIdLabel = "Player ID";
    pool.Setup.NetworkDeploy = "N";
    pool.Setup.DuplicateFoundAction = 0;     // ask
    pool.Setup.DuplicateNotFoundAction = 2;  // add
    for (int i = 0; i < 64; ++i) pool.Pairings.TeamName[static_cast<std::size_t>(i)] = "Team " + std::to_string(i);
    pool.Players.PlayerIds.resize(1);
    pool.Players.PlayerPicks.resize(1);
    pool.Players.PlayerTieBreakers.resize(1);
    return pool;
}

// The kit as a packager leaves it in the program folder: a manifest, the
// remote program and a run-time file, and the installer in other letter case.
inline void NetMakeKit(const std::filesystem::path& home) {
    std::filesystem::create_directories(home / "remote");
    NetWriteFile(home / "remote" / "manifest.txt", "zbremote.exe\nzbrun.so\n");
    NetWriteFile(home / "remote" / "zbremote.exe", "remote program");
    NetWriteFile(home / "remote" / "zbrun.so", "run-time");
    NetWriteFile(home / "remote" / "ZBRSetup.EXE", "installer");
}

// A saved pool file whose setup holds the organiser's FTP account and
// web-account password, and one player record.
inline void NetWriteSavedPool(const std::filesystem::path& path) {
    zb::SetupRecord setup;
    setup.PoolSize = 64;
    setup.FtpHost = "ftp.example.org";
    setup.FtpUser = "organiser";
    setup.FtpPassword = "secret";
    setup.WebAccountPassword = "webpw";
    setup.TourneyName = "Office";
    const auto bytes = zb::EncodeRecord(setup);
    std::string file(bytes.begin(), bytes.end());
    file.resize(zb::kPlayersOffset + 500, 'p');
    NetWriteFile(path, file);
}

class NetIntakeWindow : public zb::PlayerIntakeWindow {
public:
    void AddPlayerNode(std::string_view id, int index) override { nodes.push_back(std::string(id.substr(0, 3)) + "#" + std::to_string(index)); }
    void SetPlayerNodeText(int, std::string_view) override {}
    void SelectPlayerNode(int, bool) override {}
    void ShowPlayerCount() override { ++counts; }
    std::vector<std::string> nodes;
    int counts = 0;
};

// Answers Skip (blanks) and records the IDs it was shown.
class NetSkipDuplicates : public zb::DuplicateDialogPort {
public:
    void ShowDuplicateDialog(zb::Pool& pool, zb::Text<50>& duplicateNewId) override {
        shown.push_back(pool.Players.RecordBuffer.PlayerId.Trimmed());
        duplicateNewId = "";
    }
    std::vector<std::string> shown;
};

}  // namespace zbtest
