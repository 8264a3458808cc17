// Which of a pool's path, switch, FTP and web entry settings this user set or
// confirmed.
//
// A pool may come from someone else (mailed, copied from a share, imported),
// and some of its settings name files and folders the program reads and
// writes, switch on copies of the pool, or send the organiser's pages to an
// FTP site and open its address. Those are used only once this user set or
// confirmed them for this pool on this machine. The record is kept per user
// in the program folder, keyed under the user's own password key by the
// pool's full path, the setting, its value and, for a path, where the path
// leads once its links are resolved: a copy of a pool from someone else, a
// value changed behind the program's back, or a link pointed elsewhere since,
// is not trusted. A new pool's defaults count as confirmed.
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
//    folder, and once its settings are saved for the send-to address and
//    pool ID (Simple, Basic) or the script file (Advanced); the hosted
//    entries window for its password; the Network dialog for the network
//    folder and switch; the FTP manager for the FTP settings; the report
//    options Web tab for the background image) calls ConfirmChangedPoolPaths
//    with the settings it stored once the user pressed Ok: only what the
//    user changed in it is confirmed;
//  - a folder or file is used through ConfirmedPoolPath, which gives the
//    one resolution that was confirmed and what stood there (device and
//    inode); it is then opened along that path following no link, and
//    refused when what it opens is not what was confirmed.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Pool.h"
#include "model/Messages.h"
#include "shell/FolderHandle.h"
#include "shell/PathFence.h"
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
    // Where the organiser's pages go and what opens afterwards.
    FtpHost,
    FtpUser,
    FtpPassword,
    FtpPromptMode,
    FtpReportDir,
    FtpScriptDir,
    FtpReportUrl,
    FtpLaunchAfterUpload,
    FtpForWebReports,
    FtpForExports,
    FtpForPdfReports,
    FtpForWebDeploy,
    FtpForWebSite,
    BackgroundImage,
    // Where the players' web entries go and the hosted account they are read from.
    WebSendTo,
    WebPoolId,
    WebAccountPassword,
    WebScriptFile,
};
inline constexpr int kPathSettingCount = 31;

// What the FTP manager sets.
inline constexpr std::array<PathSetting, 13> kFtpSettings = {
    PathSetting::FtpHost,          PathSetting::FtpUser,          PathSetting::FtpPassword,
    PathSetting::FtpPromptMode,    PathSetting::FtpReportDir,     PathSetting::FtpScriptDir,
    PathSetting::FtpReportUrl,     PathSetting::FtpLaunchAfterUpload, PathSetting::FtpForWebReports,
    PathSetting::FtpForExports,    PathSetting::FtpForPdfReports, PathSetting::FtpForWebDeploy,
    PathSetting::FtpForWebSite,
};

constexpr std::uint32_t PathBit(PathSetting s) { return std::uint32_t{1} << static_cast<std::uint32_t>(s); }

// The setting's value as it is used (trimmed stored text).
std::string PathSettingValue(const Pool& pool, PathSetting setting);

// True for the settings that name a file or folder on this computer.
bool IsLocalPathSetting(PathSetting setting);

// True when the pool's value is what a new pool of this user would have, or
// is not used at all (a rules file while the typed text is chosen, a network
// folder while the network copy is off): nothing to confirm.
bool IsHarmlessPathValue(const Pool& pool, PathSetting setting, const std::filesystem::path& programFolder);

// True when the setting may be used now.
inline bool PathConfirmed(const Pool& pool, PathSetting setting) {
    return (pool.UnconfirmedPaths & PathBit(setting)) == 0;
}

// True when the setting may be used now and, for a path, still leads where
// it led when it was confirmed, to what stood there then.
bool PathStillConfirmed(const Pool& pool, PathSetting setting);

// The per-user record: "POOLTRUST.DAT" in the program folder.
class PoolTrust {
public:
    PoolTrust(std::filesystem::path programFolder, SecretKeyPort& keys);

    const std::filesystem::path& ProgramFolder() const { return programFolder_; }
    bool IsRecorded(const std::string& poolPath, PathSetting setting, std::string_view value);
    // The same with the value's resolution, for a path, already made.
    bool IsRecorded(const std::string& poolPath, PathSetting setting, std::string_view value,
                    const std::string& resolved);
    // Adds the entries that are new; false when the record could not be written.
    bool Record(const std::string& poolPath, const Pool& pool, std::uint32_t settings);

private:
    std::string Key(const std::string& poolPath, PathSetting setting, std::string_view value,
                    const std::string& resolved);
    void Load();

    std::filesystem::path programFolder_;
    SecretKeyPort& keys_;
    bool loaded_ = false;
    std::set<std::string> entries_;
};

// After a load: every setting whose value is neither harmless nor recorded
// for this pool is marked unconfirmed.
void MarkUnconfirmedPaths(Pool& pool, PoolTrust& trust);

// These settings hold what the user typed or chose just now: they are
// confirmed as they lead now and, for a pool with a file, recorded. A
// confirmed value that leads elsewhere now keeps the target it was confirmed
// with.
void ConfirmPoolPaths(Pool& pool, PoolTrust& trust, std::span<const PathSetting> settings);
inline void ConfirmPoolPaths(Pool& pool, PoolTrust& trust, std::initializer_list<PathSetting> settings) {
    ConfirmPoolPaths(pool, trust, std::span<const PathSetting>(settings.begin(), settings.size()));
}

// The settings' values as a dialog showed them when it opened: showing a
// value and storing it back is no choice of the user's.
class ShownPathValues {
public:
    ShownPathValues(const Pool& pool, const std::filesystem::path& programFolder);
    bool Changed(const Pool& pool, PathSetting setting) const;
    // The dialog shows `value` in place of the stored one (a blank filled in).
    void Shows(PathSetting setting, std::string value) { values_[static_cast<std::size_t>(setting)] = std::move(value); }
    // The value was not used then (IsHarmlessPathValue).
    bool WasHarmless(PathSetting setting) const { return (harmless_ & PathBit(setting)) != 0; }
    bool WasConfirmed(PathSetting setting) const { return (unconfirmed_ & PathBit(setting)) == 0; }

private:
    std::array<std::string, kPathSettingCount> values_;
    std::uint32_t harmless_ = 0;
    std::uint32_t unconfirmed_ = 0;
};

// A dialog stored these settings: only those the user changed in it are
// confirmed (ConfirmPoolPaths). One stored unchanged keeps the state it had
// when the dialog opened, whatever was answered meanwhile: still
// unconfirmed, or bound to what it was first confirmed as; one that was not
// used before (a network folder while the copy was off) and is now is
// confirmed only when this user recorded it. `shown` becomes what is stored.
void ConfirmChangedPoolPaths(Pool& pool, PoolTrust& trust, std::span<const PathSetting> settings,
                             ShownPathValues& shown);
inline void ConfirmChangedPoolPaths(Pool& pool, PoolTrust& trust, std::initializer_list<PathSetting> settings,
                                    ShownPathValues& shown) {
    ConfirmChangedPoolPaths(pool, trust, std::span<const PathSetting>(settings.begin(), settings.size()), shown);
}

// After a save: the confirmed settings are recorded under the pool's path.
void RecordConfirmedPaths(Pool& pool, PoolTrust& trust);

// The file or folder of a confirmed setting: where it led when it was
// confirmed (resolved then, once) and what stood there, fenced. Refused when
// the setting is not confirmed or by the fence. Open it only through
// OpenConfirmedFolder or OpenConfirmedFile, which refuse what is not what
// was confirmed.
struct ConfirmedPath {
    std::filesystem::path path;
    std::optional<Failure> refused;
    bool unconfirmed = false;  // refused because no one confirmed the setting
    PlaceIdentity identity;
};
ConfirmedPath ConfirmedPoolPath(const Pool& pool, PathSetting setting, const PathFence& fence);

// The folder of a confirmed setting, opened without following links and
// checked against what was confirmed; `create` makes only the folders that
// did not exist when it was confirmed.
OpenedFolder OpenConfirmedFolder(const ConfirmedPath& confirmed, bool create);

// Before the settings are used: a path whose link now leads elsewhere than
// where it led when it was confirmed, or where something else stands now,
// is unconfirmed again; when some are
// unconfirmed, one question lists them (a path also where it leads). "Use them" confirms and records them; "Use my defaults" puts
// this user's defaults in their place (the pool is then changed). Either
// way the caller goes on; false only when no record is at hand to ask with
// (trust null), after a message.
bool UsePoolPaths(Pool& pool, PoolTrust* trust, Messages& messages);

// UsePoolPaths telling which way it went: a use that must not go on with
// this user's defaults in place of the pool's (an upload to the pool's FTP
// site) stops on Defaults.
enum class PoolPathsAnswer { Confirmed, Defaults, Refused };
PoolPathsAnswer AskPoolPaths(Pool& pool, PoolTrust* trust, Messages& messages);

// True for a line break, a tab or another control character.
bool IsControlByte(char c);

// After a load: a setting holding a control character (a value shown in the
// one question on a line of its own; no folder, file or address the user
// chose has one) is put back to this user's default. Gives those refused.
std::vector<PathSetting> RefuseControlCharacters(Pool& pool, const std::filesystem::path& programFolder);
// The message naming them.
std::string ControlCharactersText(std::span<const PathSetting> refused);

// The message of a use refused because its setting is not confirmed.
std::string UnconfirmedPathText(PathSetting setting);

}  // namespace zb
