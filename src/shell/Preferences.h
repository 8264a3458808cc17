// The rules of the preferences dialog that need no window: how its check
// boxes and lists load, the pointer list, the mail types and the checks made
// on leaving a tab or on Ok, with their messages.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/StoredPath.h"
#include "model/Text.h"

namespace zb {

// Check boxes load set unless the setting is "N", or only when it is "Y".
inline bool OnUnlessN(const Text<1>& setting) { return !setting.Is('N'); }
inline bool OnlyY(const Text<1>& setting) { return setting.Is('Y'); }
inline const char* YN(bool set) { return set ? "Y" : "N"; }

// A one-digit setting as a list position; -1 (no selection) when it is no digit below `entries`.
int ListPositionOf(const Text<1>& setting, int entries);

// The pointer list's entries and the pointer each stands for.
inline constexpr std::array<std::string_view, 6> kPointerEntries = {"Arrow",    "Cross",    "I-Beam",
                                                                     "Size",     "Up Arrow", "Custom"};
inline constexpr std::array<int, 6> kPointerValues = {1, 2, 3, 5, 10, 99};
// The list position of a PrefPointer value, -1 for a value not in the list.
int PointerListIndex(std::string_view pointerSetting);
// The pointer of a list position (0-5); the arrow for any other.
int PointerOfListIndex(int index);

// The mail types by PrefMailType: nothing, a mailto: link, the desktop's mail program.
inline constexpr std::array<std::string_view, 3> kMailTypeEntries = {"None", "MailTo: link", "Mail program"};
inline constexpr std::array<std::string_view, 3> kAccessTypeEntries = {"Default", "Direct", "Named Proxy"};
inline constexpr int kNamedProxy = 2;

// A failed check: the message and which box it is about.
enum class PrefsBox { BackgroundImage, AutoSavePlayers, Proxy, Timeout, MakerWebHost, ProductWebSite };
struct PrefsCheckFailure {
    std::string message;
    PrefsBox box;
};

// The background picture must be an existing file (or a pattern that
// matches one); an empty text passes.
std::optional<PrefsCheckFailure> ValidateBackgroundImage(const StoredPath& file);
std::optional<PrefsCheckFailure> ValidateAutoSave(std::string_view playersText);
std::optional<PrefsCheckFailure> ValidateConnection(int accessTypeIndex, std::string_view proxy,
                                                    std::string_view timeoutText);
// "Maker Web Host" and "Product Web Site" as their users read them: blank,
// or a web server's address.
std::optional<PrefsCheckFailure> ValidateWebServers(std::string_view makerWebHost, std::string_view productWebSite);

// What a cleared Autosave box does to the player count: a count that is not
// a number becomes "0".
std::string AutoSaveCountWhenCleared(std::string_view playersText);

// Whether the pointer file changed: the chosen and the stored file, trimmed,
// compared without regard to letter case.
bool PointerFileChanged(const StoredPath& chosen, const StoredPath& stored);

}  // namespace zb
