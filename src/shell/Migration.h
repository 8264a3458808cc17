// The one-time carry-over of an older version's settings: from its settings
// key when that version was set up, else from its INI file.
#pragma once

#include <filesystem>

#include "shell/RunFlags.h"
#include "shell/Settings.h"

namespace zb {

// The marker of a user whose settings were set up (or carried over) by this
// version: "VersionLetter" under the product key, kept per user.
inline constexpr std::string_view kVersionLetterName = "VersionLetter";

// Fills the settings from "ZB50.INI", or when that is missing "ZB.INI", in
// `windowsDir`. False when neither exists; true when one was found, also when
// reading it failed (then shown, ErrorFlag set, and defaults for the rest).
// Writes nothing.
bool MigrateIniSettings(Settings& settings, const std::filesystem::path& windowsDir, Messages& messages,
                        RunFlags& flags);

// Once per user: carries the older version's settings over, writes them under
// the current settings key and sets the marker. Does nothing once the marker
// is there, and writes nothing when there is nothing to carry over.
void SetupRegistry(Settings& settings, SettingsServices services, const std::filesystem::path& windowsDir,
                   RunFlags& flags);

}  // namespace zb
