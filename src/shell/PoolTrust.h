// Which of a pool's path, switch, FTP and web entry settings this user set or
// confirmed.
//
// A pool may come from someone else (mailed, copied from a share, imported),
// and some of its settings name files and folders the program reads and
// writes, switch on copies of the pool, send the organiser's pages to an
// FTP site and open its address, say where the players' entries go and what
// the web server runs, or put markup on the pages. Every record field of
// such a kind says so in its type (FieldKind.h), and the table below is
// checked against the record definitions. Those are used only once this user set or
// confirmed them for this pool on this machine. The record is kept per user
// in the program folder, keyed under the user's own password key by the
// pool's full path, the setting, its value and, for a path, where the path
// leads once its links are resolved: a copy of a pool from someone else, a
// value changed behind the program's back, or a link pointed elsewhere since,
// is not trusted. A new pool's defaults count as confirmed.
//
// How the rest of the program uses it:
//  - the loader calls AnswerPoolSettings after every load, whichever command
//    opened the pool: whatever this user did not set or confirm is asked
//    about in one question before the pool is shown, and either confirmed as
//    it leads then or replaced by this user's defaults. No setting stays
//    unconfirmed afterwards, so nothing that uses one has to ask again;
//  - a dialog that stores one of these settings calls ConfirmPoolPaths with
//    them on Ok: what it shows was answered at the open, and what the
//    organiser typed is theirs;
//  - a save that succeeded calls RecordConfirmedPaths (so Save As carries
//    the trust);
//  - a folder or file is used through ConfirmedPoolPath, which gives the
//    one resolution that was confirmed and what stood there (device and
//    inode); it is then opened along that path following no link, and
//    refused when what it opens is not what was confirmed.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/FieldKind.h"
#include "model/Pool.h"
#include "model/RecordCodec.h"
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
    // The typed rules, prizes and news, whatever the source: one that holds
    // markup is asked about; "Use my defaults" keeps its words as text.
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
    // Names written into a folder of the web server, and where.
    WebDataFile,
    WebDataPath,
    // The contact address while it stands in for a blank "Web entries sent to".
    ContactEmail,
    // Where the entry page posts the players' entries, and the entry
    // script's first line, which the web server runs.
    WebScriptPath,
    PerlPath,
    Count  // not a setting: how many there are
};
inline constexpr std::size_t kPathSettingCount = static_cast<std::size_t>(PathSetting::Count);
// A set of settings, one bit each.
using PathSettings = std::bitset<kPathSettingCount>;
// Every setting, in order.
inline constexpr std::array<PathSetting, kPathSettingCount> kAllSettings = [] {
    std::array<PathSetting, kPathSettingCount> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<PathSetting>(i);
    return all;
}();

// What the FTP manager sets.
inline constexpr std::array<PathSetting, 13> kFtpSettings = {
    PathSetting::FtpHost,          PathSetting::FtpUser,          PathSetting::FtpPassword,
    PathSetting::FtpPromptMode,    PathSetting::FtpReportDir,     PathSetting::FtpScriptDir,
    PathSetting::FtpReportUrl,     PathSetting::FtpLaunchAfterUpload, PathSetting::FtpForWebReports,
    PathSetting::FtpForExports,    PathSetting::FtpForPdfReports, PathSetting::FtpForWebDeploy,
    PathSetting::FtpForWebSite,
};

// The setting as the trust question names it.
const char* SettingName(PathSetting setting);
SettingKind KindOfSetting(PathSetting setting);
// The kind of record field that holds a setting of this kind.
FieldKind FieldKindOfSetting(SettingKind kind);

// The record field a setting holds, by its place in its record's bytes, and
// the kind its type gives it.
enum class SettingRecord { Setup, Report };
struct HeldField {
    SettingRecord record;
    EncodedPlace place;
    FieldKind kind;
};
HeldField FieldOfSetting(PathSetting setting);
// The question shows the setting's value as text (not the typed texts, the
// passwords, switches and numbers): a load refuses one that breaks a line.
bool ShownAsValue(PathSetting setting);

SettingValue ValueOfSetting(const Pool& pool, PathSetting setting);
// Its bytes, for matching and showing every setting alike.
std::string PathSettingValue(const Pool& pool, PathSetting setting);
// The value of a setting that holds a path, as a path; nothing for others.
std::optional<StoredPath> PathSettingPath(const Pool& pool, PathSetting setting);

// True for the settings that name a file or folder on this computer.
inline bool IsLocalPathSetting(PathSetting setting) { return KindOfSetting(setting) == SettingKind::Place; }

// A typed text holds markup: as markup it would show otherwise than as text.
bool HoldsMarkup(std::string_view text);

// True when the pool's value is what a new pool of this user would have:
// nothing to confirm. A value the pool does not use now (a rules file while
// the typed text is chosen, a network folder while the copy is off) is asked
// about all the same: one click in a dialog would use it.
bool IsHarmlessPathValue(const Pool& pool, PathSetting setting, const std::filesystem::path& programFolder);

// The typed rules, prizes or news text (RulesText, PrizesText, NewsText)
// goes on the pages as markup: it holds none, or this user typed it in a
// pool of theirs or answered "Use them" for it. An edit changes neither.
bool TypedTextSetByUser(const Pool& pool, PathSetting text);

// The per-user record: "POOLTRUST.DAT" in the program folder.
class PoolTrust {
public:
    PoolTrust(std::filesystem::path programFolder, SecretKeyPort& keys);

    const std::filesystem::path& ProgramFolder() const { return programFolder_; }
    // The setting's present value in `pool`, recorded under `poolPath`.
    bool IsRecorded(const std::filesystem::path& poolPath, const Pool& pool, PathSetting setting);
    // The same with the value's resolution, for a path, already made.
    bool IsRecorded(const std::filesystem::path& poolPath, PathSetting setting, const Pool::ConfirmedTarget& target);
    // Adds the entries that are new; false when the record could not be written.
    bool Record(const std::filesystem::path& poolPath, const Pool& pool, const PathSettings& settings);

    // The entry page Deploy via Web last wrote into a folder, kept by its
    // size and digest ("DEPLOYED.DAT"): what is mailed or copied from there
    // later is that page, not whatever was put under its name since. Read
    // afresh each time: the deploy records through another object.
    bool RecordDeployedPage(const std::filesystem::path& folder, const std::filesystem::path& name,
                            const FileIdentity& written);
    bool IsDeployedPage(const std::filesystem::path& folder, const std::filesystem::path& name,
                        std::string_view bytes);

private:
    std::string Key(const std::filesystem::path& poolPath, PathSetting setting, std::string_view value,
                    std::string_view resolved);
    void Load();
    // The line a deployed page is recorded by: its folder and name keyed,
    // then its size and digest keyed with them; none without a key.
    std::optional<std::string> DeployedLine(const std::filesystem::path& folder, const std::filesystem::path& name,
                                            std::uint64_t size, const Sha256Digest& digest);

    std::filesystem::path programFolder_;
    SecretKeyPort& keys_;
    bool loaded_ = false;
    std::set<std::string> entries_;
};

// After a load, before the pool is shown: every setting whose value is
// neither harmless nor recorded for this pool (as it leads now) is listed in
// one question. "Use them" confirms and records them as they lead now; "Use
// my defaults" puts this user's defaults in their place (the pool is then
// changed).
enum class PoolSettingsAnswer { NothingAsked, UseThem, MyDefaults };
PoolSettingsAnswer AnswerPoolSettings(Pool& pool, PoolTrust& trust, Messages& messages);

// A dialog stored these settings: each holds what the open answered or what
// the user typed, and is confirmed as it leads now and, for a pool with a
// file, recorded. A value confirmed before that leads elsewhere now keeps
// the target it was confirmed with, so its use is refused. The typed
// texts are not confirmed here: an edit is not an answer.
void ConfirmPoolPaths(Pool& pool, PoolTrust& trust, std::span<const PathSetting> settings);
inline void ConfirmPoolPaths(Pool& pool, PoolTrust& trust, std::initializer_list<PathSetting> settings) {
    ConfirmPoolPaths(pool, trust, std::span<const PathSetting>(settings.begin(), settings.size()));
}

// After a save: the confirmed settings are recorded under the pool's path.
void RecordConfirmedPaths(Pool& pool, PoolTrust& trust);

// The file or folder of a confirmed setting: where it led when it was
// confirmed (resolved then, once) and what stood there, fenced. Refused by
// the fence. Open it only through
// OpenConfirmedFolder or OpenConfirmedFile, which refuse what is not what
// was confirmed.
struct ConfirmedPath {
    std::filesystem::path path;
    std::optional<Failure> refused;
    PlaceIdentity identity;
};
ConfirmedPath ConfirmedPoolPath(const Pool& pool, PathSetting setting, const PathFence& fence);

// The folder of a confirmed setting, opened without following links and
// checked against what was confirmed; `create` makes only the folders that
// did not exist when it was confirmed.
OpenedFolder OpenConfirmedFolder(const ConfirmedPath& confirmed, bool create);

// True for a line break, a tab or another control character.
bool IsControlByte(char c);

// After a load: a setting holding a control character, a line or paragraph
// separator or a control of writing direction (a value shown in the one
// question on a line of its own, which these would break or turn) is put
// back to this user's default. A folder or file `trust` records for this
// pool is kept: this user chose it, whatever its name holds. Gives those
// refused.
std::vector<PathSetting> RefuseControlCharacters(Pool& pool, PoolTrust& trust);
// The message naming them.
std::string ControlCharactersText(std::span<const PathSetting> refused);

}  // namespace zb
