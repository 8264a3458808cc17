// The open pool: its three records, the player table, its path and the flags
// of the save rule. Everything that belongs to one pool file lives here.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "model/PlaceIdentity.h"
#include "model/PlayerTable.h"
#include "model/Records.h"
#include "model/SettingValue.h"
#include "model/Template.h"

namespace zb {

// A stored password that could not be unprotected here (saved under another
// user's or machine's key, or damaged): the field and stamp bytes as read.
// They are written back unchanged while the password in the setup record
// stays blank, so the password is never lost by a load and a save.
struct KeptSecret {
    std::string field;
    std::string stamp;
};

struct Pool {
    SetupRecord Setup;
    PairingsRecord Pairings;
    ReportRecord Report;
    PlayerTable Players;
    // The template of the pool (or the custom template), looked up again on
    // every load, new pool and template change.
    TemplateRecord Template;

    std::optional<KeptSecret> KeptFtpPassword;
    std::optional<KeptSecret> KeptWebAccountPassword;

    std::filesystem::path PoolPath;  // "Untitled.zb" for a new pool
    // The typed rules, prizes and news texts (in that order) that this user
    // did not set for this pool: shown on the pages as text, not as markup.
    // Set by a load, cleared by the user's own typing (shell/PoolTrust.h).
    std::array<bool, 3> TypedTextsFromOthers{};
    // Where each confirmed path setting led when it was confirmed, by
    // PathSetting number: the value then, the one resolution of it that was
    // confirmed, and what stood there.
    struct ConfirmedTarget {
        SettingValue value;
        // Empty where the value leads nowhere on this computer.
        std::filesystem::path resolved;
        // A typed text answered to go on the pages as text, not as markup.
        bool asText = false;
        bool viaSystem = false;  // a link on the way ran through /proc, /sys or /dev
        PlaceIdentity identity;
    };
    std::map<std::uint32_t, ConfirmedTarget> ConfirmedTargets;
    bool PoolChanged = false;    // "Y"/"N" in the save rule
    bool PairingsDirty = false;  // "True"/"False"

    // Working copies of SetupRecord.StandardPoints, by absolute round 1..6.
    std::array<std::int16_t, 7> StandardPointsR{};

    // 0 before the tournament, n.5 while round n+1 is played, n when round n is complete.
    double RoundsCompleted = 0;
};

}  // namespace zb
