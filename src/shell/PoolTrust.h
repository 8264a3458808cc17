// Which of a pool's path and switch settings this user set or confirmed.
//
// A pool may come from someone else (mailed, copied from a share, imported),
// and some of its settings name files and folders the program reads and
// writes, or switch on copies of the pool. Those are used only once this
// user set or confirmed them for this pool on this machine. The record is
// kept per user in the program folder, keyed under the user's own password
// key by the pool's full path, the setting and its value: a copy of a pool
// from someone else, or a value changed behind the program's back, is not
// trusted. A new pool's defaults count as confirmed.
//
// How the rest of the program uses it:
//  - the loader calls MarkUnconfirmedPaths after a load, and a save that
//    succeeded calls RecordConfirmedPaths (so Save As carries the trust);
//  - whatever is about to use one of these settings (a report run, a save
//    with the network copy, the rules text) calls UsePoolPaths first, which
//    asks the one question "Use them" / "Use my defaults" when needed;
//  - every dialog that sets one of these values (the rules, prizes and news
//    dialogs; the report options Web tab for the output folder, page
//    extension and header and footer files; Deploy via Web for the web
//    folder; the Network dialog for the network folder and switch) calls
//    ConfirmPoolPaths with the settings it stored once the user pressed Ok.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "model/Pool.h"
#include "shell/Messages.h"
#include "shell/Secrets.h"

namespace zb {

enum class PathSetting : std::uint32_t {
    OutputFolder,
    WebFolder,
    WebExtension,
    HeaderHtmlFile,
    FooterHtmlFile,
    RulesFile,
    PrizesFile,
    NewsFile,
    NetworkFolder,
    NetworkDeploy,
    // The typed rules, prizes and news: markup on the pages only when this
    // user set them; otherwise shown as text, never asked about.
    RulesText,
    PrizesText,
    NewsText,
};
inline constexpr int kPathSettingCount = 13;

constexpr std::uint32_t PathBit(PathSetting s) { return std::uint32_t{1} << static_cast<std::uint32_t>(s); }

// The setting's value as it is used (trimmed stored text).
std::string PathSettingValue(const Pool& pool, PathSetting setting);

// True when the pool's value is what a new pool of this user would have, or
// is not used at all (a rules file while the typed text is chosen, a network
// folder while the network copy is off): nothing to confirm.
bool IsHarmlessPathValue(const Pool& pool, PathSetting setting, const std::filesystem::path& programFolder);

// True when the setting may be used now.
inline bool PathConfirmed(const Pool& pool, PathSetting setting) {
    return (pool.UnconfirmedPaths & PathBit(setting)) == 0;
}

// The per-user record: "POOLTRUST.DAT" in the program folder.
class PoolTrust {
public:
    PoolTrust(std::filesystem::path programFolder, SecretKeyPort& keys);

    const std::filesystem::path& ProgramFolder() const { return programFolder_; }
    bool IsRecorded(const std::string& poolPath, PathSetting setting, std::string_view value);
    // Adds the entries that are new; false when the record could not be written.
    bool Record(const std::string& poolPath, const Pool& pool, std::uint32_t settings);

private:
    std::string Key(const std::string& poolPath, PathSetting setting, std::string_view value);
    void Load();

    std::filesystem::path programFolder_;
    SecretKeyPort& keys_;
    bool loaded_ = false;
    std::set<std::string> entries_;
};

// After a load: every setting whose value is neither harmless nor recorded
// for this pool is marked unconfirmed.
void MarkUnconfirmedPaths(Pool& pool, PoolTrust& trust);

// A dialog stored these settings as the user chose them: they are confirmed
// and, for a pool with a file, recorded.
void ConfirmPoolPaths(Pool& pool, PoolTrust& trust, std::initializer_list<PathSetting> settings);

// After a save: the confirmed settings are recorded under the pool's path.
void RecordConfirmedPaths(const Pool& pool, PoolTrust& trust);

// Before the settings are used: when some are unconfirmed, one question
// lists them. "Use them" confirms and records them; "Use my defaults" puts
// this user's defaults in their place (the pool is then changed). Either
// way the caller goes on; false only when no record is at hand to ask with
// (trust null), after a message.
bool UsePoolPaths(Pool& pool, PoolTrust* trust, Messages& messages);

// The message of a use refused because its setting is not confirmed.
std::string UnconfirmedPathText(PathSetting setting);

}  // namespace zb
