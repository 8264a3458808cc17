// The options dialog's Player information tab without widgets: the captions
// of the player ID and the five information fields, the e-mail field, the
// defaults of the three per-player check boxes, and what giving up or
// taking up a field does to the reports.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/Records.h"
#include "model/Messages.h"

namespace zb {

inline constexpr std::string_view kNotUsed = "(Not used)";
inline constexpr std::string_view kPlayerIdRequired = "Player ID is required.";
inline constexpr std::array<std::string_view, 5> kRouteUsing = {"PlayerID", "PlayerInfo1", "PlayerInfo2",
                                                                "PlayerInfo3", "No Routing"};

struct PlayerForm {
    std::string PlayerId;
    std::array<std::string, 5> Info;  // Info1-3 texts, Info4-5 flags
    int RouteUsing = 3;
    int RouteMailDefault = 0;
    std::array<int, 2> FlagDefault{};
};

PlayerForm LoadPlayerForm(const SetupRecord& setup);
PlayerForm DefaultPlayerForm();

// Writes the tab into the records: a field left blank is given up (its
// caption "(Not used)", its report columns and flags removed), a field
// taken up again is announced. True when a list choice differs from the
// stored one (the change the dialog marks for lists).
// A mini pool being made announces nothing (`announce` false).
bool StorePlayerForm(const PlayerForm& form, SetupRecord& setup, ReportRecord& report, Messages& messages,
                     bool announce = true);

}  // namespace zb
