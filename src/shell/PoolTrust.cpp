#include "shell/PoolTrust.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "model/Cp1252.h"
#include "model/Errors.h"
#include "model/OutputFolder.h"
#include "shell/PoolFile.h"
#include "model/Text.h"
#include "shell/PathFence.h"
#include "model/WholeFile.h"
#include "model/ProgramFolder.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTrustFile = "POOLTRUST.DAT";
constexpr std::string_view kDefaultExtension = ".html";

constexpr std::array<PathSetting, kPathSettingCount> kAllSettings = {
    PathSetting::OutputFolder,     PathSetting::WebFolder,       PathSetting::WebExtension,
    PathSetting::HeaderHtmlFile,   PathSetting::FooterHtmlFile,  PathSetting::RulesFile,
    PathSetting::PrizesFile,       PathSetting::NewsFile,        PathSetting::NetworkFolder,
    PathSetting::NetworkDeploy,    PathSetting::RulesText,       PathSetting::PrizesText,
    PathSetting::NewsText,         PathSetting::FtpHost,         PathSetting::FtpUser,
    PathSetting::FtpPassword,      PathSetting::FtpPromptMode,   PathSetting::FtpReportDir,
    PathSetting::FtpScriptDir,     PathSetting::FtpReportUrl,    PathSetting::FtpLaunchAfterUpload,
    PathSetting::FtpForWebReports, PathSetting::FtpForExports,   PathSetting::FtpForPdfReports,
    PathSetting::FtpForWebDeploy,  PathSetting::FtpForWebSite,   PathSetting::BackgroundImage,
    PathSetting::WebSendTo,        PathSetting::WebPoolId,       PathSetting::WebAccountPassword,
    PathSetting::WebScriptFile,
};

// The upload switches, each "Y" or "N" in the record.
const Text<1>* UploadSwitch(const SetupRecord& r, PathSetting s) {
    switch (s) {
        case PathSetting::FtpLaunchAfterUpload: return &r.FtpLaunchAfterUpload;
        case PathSetting::FtpForWebReports: return &r.FtpForWebReports;
        case PathSetting::FtpForExports: return &r.FtpForExports;
        case PathSetting::FtpForPdfReports: return &r.FtpForPdfReports;
        case PathSetting::FtpForWebDeploy: return &r.FtpForWebDeploy;
        case PathSetting::FtpForWebSite: return &r.FtpForWebSite;
        default: return nullptr;
    }
}
Text<1>* UploadSwitch(SetupRecord& r, PathSetting s) {
    return const_cast<Text<1>*>(UploadSwitch(static_cast<const SetupRecord&>(r), s));
}

// Settings the one question does not list: they are used as text meanwhile.
constexpr std::uint32_t kShownAsText =
    PathBit(PathSetting::RulesText) | PathBit(PathSetting::PrizesText) | PathBit(PathSetting::NewsText);
bool Asked(const Pool& pool, PathSetting s) { return !PathConfirmed(pool, s) && (PathBit(s) & kShownAsText) == 0; }

const char* SettingName(PathSetting s) {
    switch (s) {
        case PathSetting::OutputFolder: return "Report folder";
        case PathSetting::WebFolder: return "Web folder";
        case PathSetting::WebExtension: return "Page extension";
        case PathSetting::HeaderHtmlFile: return "Custom HTML header";
        case PathSetting::FooterHtmlFile: return "Custom HTML footer";
        case PathSetting::RulesFile: return "Tournament Rules file";
        case PathSetting::PrizesFile: return "Tournament Prizes file";
        case PathSetting::NewsFile: return "Tournament News file";
        case PathSetting::NetworkFolder: return "Network folder";
        case PathSetting::NetworkDeploy: return "Network copy of the pool";
        case PathSetting::RulesText: return "Tournament Rules text";
        case PathSetting::PrizesText: return "Tournament Prizes text";
        case PathSetting::NewsText: return "Tournament News text";
        case PathSetting::FtpHost: return "FTP host";
        case PathSetting::FtpUser: return "FTP user name";
        case PathSetting::FtpPassword: return "FTP password";
        case PathSetting::FtpPromptMode: return "FTP prompt";
        case PathSetting::FtpReportDir: return "FTP report folder";
        case PathSetting::FtpScriptDir: return "FTP script folder";
        case PathSetting::FtpReportUrl: return "FTP report web address";
        case PathSetting::FtpLaunchAfterUpload: return "Open the uploaded page";
        case PathSetting::FtpForWebReports: return "FTP for web reports";
        case PathSetting::FtpForExports: return "FTP for exports";
        case PathSetting::FtpForPdfReports: return "FTP for PDF reports";
        case PathSetting::FtpForWebDeploy: return "FTP for web deployment";
        case PathSetting::FtpForWebSite: return "FTP for the web site";
        case PathSetting::BackgroundImage: return "Background image";
        case PathSetting::WebSendTo: return "Web entries sent to";
        case PathSetting::WebPoolId: return "Hosted pool ID";
        case PathSetting::WebAccountPassword: return "Hosted entries password";
        case PathSetting::WebScriptFile: return "Web entry script file";
    }
    return "";
}

// One line of the question, short enough to fit beside the others: a
// control character shows as "?", a long text keeps its start and end.
std::string OneLine(std::string_view text) {
    constexpr std::size_t kMost = 120, kHead = 60;
    std::string line;
    for (char c : text) line += IsControlByte(c) ? '?' : c;
    if (line.size() > kMost) line = line.substr(0, kHead) + "..." + line.substr(line.size() - (kMost - kHead - 3));
    return line;
}

// The value as the question shows it: a password never, a switch in words,
// a path with where `resolved` says it leads.
std::string ShownValue(const Pool& pool, PathSetting s, const std::string& resolved) {
    if (s == PathSetting::NetworkDeploy || UploadSwitch(pool.Setup, s) != nullptr) return "switched on";
    if (s == PathSetting::FtpPassword || s == PathSetting::WebAccountPassword) return "(a password is stored in the pool)";
    if (s == PathSetting::FtpPromptMode) {
        switch (pool.Setup.FtpPromptMode) {
            case 1: return "Always Prompt FTP";
            case 2: return "Always Use FTP";
            default: return PathSettingValue(pool, s);
        }
    }
    const std::string value = PathSettingValue(pool, s);
    const std::string leadsTo = PathText(resolved);
    if (IsLocalPathSetting(s) && !leadsTo.empty() && leadsTo != value)
        return OneLine(value) + " (leads to " + OneLine(leadsTo) + ")";
    return OneLine(value);
}

std::string ProgramFolderText(const fs::path& programFolder) {
    return std::string(Trim(PathText(programFolder)));
}

// What the question shows as text: not the typed texts (shown as text on
// the pages, never asked about), not the passwords, switches and numbers.
bool ShownAsValue(PathSetting s) {
    switch (s) {
        case PathSetting::RulesText:
        case PathSetting::PrizesText:
        case PathSetting::NewsText:
        case PathSetting::FtpPassword:
        case PathSetting::WebAccountPassword:
        case PathSetting::NetworkDeploy:
        case PathSetting::FtpPromptMode:
        case PathSetting::WebPoolId: return false;
        default: {
            static const SetupRecord none{};
            return UploadSwitch(none, s) == nullptr;
        }
    }
}

bool TextSourceChosen(const Pool& pool, PathSetting s) {
    const SetupRecord& r = pool.Setup;
    switch (s) {
        case PathSetting::RulesFile: return r.RulesSource.Is('T');
        case PathSetting::PrizesFile: return r.PrizesSource.Is('T');
        case PathSetting::NewsFile: return r.NewsSource.Is('T');
        default: return false;
    }
}

// This user's default in place of the setting.
void ApplyDefault(Pool& pool, PathSetting s, const fs::path& programFolder) {
    SetupRecord& r = pool.Setup;
    switch (s) {
        case PathSetting::OutputFolder: r.OutputFolder = TournamentOutputFolder(programFolder, r.TourneyName.Trimmed()); break;
        case PathSetting::WebFolder: r.WebFolder = ProgramFolderText(programFolder); break;
        case PathSetting::WebExtension: pool.Report.WebExtension = kDefaultExtension; break;
        case PathSetting::HeaderHtmlFile: pool.Report.HeaderHtmlFile = ""; break;
        case PathSetting::FooterHtmlFile: pool.Report.FooterHtmlFile = ""; break;
        case PathSetting::RulesFile: r.RulesFile = ""; r.RulesSource = "T"; break;
        case PathSetting::PrizesFile: r.PrizesFile = ""; r.PrizesSource = "T"; break;
        case PathSetting::NewsFile: r.NewsFile = ""; r.NewsSource = "T"; break;
        // The pair as a new pool has it: a copy left on without a folder
        // would fail at every save and load.
        case PathSetting::NetworkFolder:
        case PathSetting::NetworkDeploy:
            r.NetworkFolder = "";
            r.NetworkDeploy = "N";
            break;
        case PathSetting::RulesText:
        case PathSetting::PrizesText:
        case PathSetting::NewsText: break;  // never asked: shown as text instead
        case PathSetting::FtpHost: r.FtpHost = ""; break;
        case PathSetting::FtpUser: r.FtpUser = ""; break;
        case PathSetting::FtpPassword: r.FtpPassword = ""; break;
        case PathSetting::FtpPromptMode: r.FtpPromptMode = 0; break;
        case PathSetting::FtpReportDir: r.FtpReportDir = ""; break;
        case PathSetting::FtpScriptDir: r.FtpScriptDir = ""; break;
        case PathSetting::FtpReportUrl: r.FtpReportUrl = ""; break;
        case PathSetting::BackgroundImage: pool.Report.BackgroundImage = ""; break;
        case PathSetting::WebSendTo: r.WebSendTo = ""; break;
        case PathSetting::WebPoolId: r.WebPoolId = 0; break;
        case PathSetting::WebAccountPassword:
            r.WebAccountPassword = "";
            pool.KeptWebAccountPassword.reset();
            break;
        case PathSetting::WebScriptFile: r.WebScriptFile = ""; break;
        default:
            if (Text<1>* on = UploadSwitch(r, s)) *on = "N";
            break;
    }
}

// What the trust record and the confirmed targets hold of a setting: its
// value and, for a path, one resolution of it and what stands there. The
// record is matched, the question shown and the target kept with the same
// resolution, so nothing can lead them apart.
Pool::ConfirmedTarget TargetOf(const Pool& pool, PathSetting s) {
    Pool::ConfirmedTarget t;
    t.value = PathSettingValue(pool, s);
    if (!IsLocalPathSetting(s) || t.value.empty()) return t;
    t.resolved = ResolvePath(PathFromField(t.value), &t.viaSystem).string();
    t.identity = IdentifyPlace(t.resolved);
    return t;
}

void KeepTarget(Pool& pool, PathSetting s, Pool::ConfirmedTarget target) {
    if (IsLocalPathSetting(s)) pool.ConfirmedTargets[static_cast<std::uint32_t>(s)] = std::move(target);
}

// The kept target of the setting's present value.
const Pool::ConfirmedTarget* KeptTarget(const Pool& pool, PathSetting s) {
    const auto kept = pool.ConfirmedTargets.find(static_cast<std::uint32_t>(s));
    if (kept == pool.ConfirmedTargets.end() || kept->second.value != PathSettingValue(pool, s)) return nullptr;
    return &kept->second;
}

// A confirmed path whose value is the one confirmed but which leads
// elsewhere now, or where something else stands now.
bool TargetMoved(const Pool& pool, PathSetting s) {
    const Pool::ConfirmedTarget* kept = IsLocalPathSetting(s) ? KeptTarget(pool, s) : nullptr;
    if (kept == nullptr || kept->value.empty()) return false;
    return ResolvePath(PathFromField(kept->value)).string() != kept->resolved ||
           !SamePlace(kept->resolved, kept->identity);
}

void RecheckTargets(Pool& pool) {
    for (PathSetting s : kAllSettings) {
        if (PathConfirmed(pool, s) && TargetMoved(pool, s)) pool.UnconfirmedPaths |= PathBit(s);
    }
}

std::string Hex(const SecretDigest& d) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : d) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

bool HasFile(const Pool& pool) { return !pool.PoolPath.empty() && !IsUntitledPoolPath(pool.PoolPath); }

}  // namespace

std::string PathSettingValue(const Pool& pool, PathSetting s) {
    const SetupRecord& r = pool.Setup;
    switch (s) {
        case PathSetting::OutputFolder: return r.OutputFolder.Trimmed();
        case PathSetting::WebFolder: return r.WebFolder.Trimmed();
        case PathSetting::WebExtension: return pool.Report.WebExtension.Trimmed();
        case PathSetting::HeaderHtmlFile: return pool.Report.HeaderHtmlFile.Trimmed();
        case PathSetting::FooterHtmlFile: return pool.Report.FooterHtmlFile.Trimmed();
        case PathSetting::RulesFile: return r.RulesFile.Trimmed();
        case PathSetting::PrizesFile: return r.PrizesFile.Trimmed();
        case PathSetting::NewsFile: return r.NewsFile.Trimmed();
        case PathSetting::NetworkFolder: return r.NetworkFolder.Trimmed();
        case PathSetting::NetworkDeploy: return r.NetworkDeploy.Is('Y') ? "Y" : "N";
        case PathSetting::RulesText: return r.RulesSource.Is('T') ? r.RulesText.Trimmed() : "";
        case PathSetting::PrizesText: return r.PrizesSource.Is('T') ? r.PrizesText.Trimmed() : "";
        case PathSetting::NewsText: return r.NewsSource.Is('T') ? r.NewsText.Trimmed() : "";
        case PathSetting::FtpHost: return r.FtpHost.Trimmed();
        case PathSetting::FtpUser: return r.FtpUser.Trimmed();
        case PathSetting::FtpPassword: return r.FtpPassword.Trimmed();
        case PathSetting::FtpPromptMode: return std::to_string(r.FtpPromptMode);
        case PathSetting::FtpReportDir: return r.FtpReportDir.Trimmed();
        case PathSetting::FtpScriptDir: return r.FtpScriptDir.Trimmed();
        case PathSetting::FtpReportUrl: return r.FtpReportUrl.Trimmed();
        case PathSetting::BackgroundImage: return pool.Report.BackgroundImage.Trimmed();
        case PathSetting::WebSendTo: return r.WebSendTo.Trimmed();
        case PathSetting::WebPoolId: return std::to_string(r.WebPoolId);
        case PathSetting::WebAccountPassword: return r.WebAccountPassword.Trimmed();
        case PathSetting::WebScriptFile: return r.WebScriptFile.Trimmed();
        default: {
            const Text<1>* on = UploadSwitch(r, s);
            return on != nullptr && on->Is('Y') ? "Y" : "N";
        }
    }
    return {};
}

bool IsLocalPathSetting(PathSetting s) {
    switch (s) {
        case PathSetting::OutputFolder:
        case PathSetting::WebFolder:
        case PathSetting::HeaderHtmlFile:
        case PathSetting::FooterHtmlFile:
        case PathSetting::RulesFile:
        case PathSetting::PrizesFile:
        case PathSetting::NewsFile:
        case PathSetting::NetworkFolder: return true;
        default: return false;
    }
}

bool IsHarmlessPathValue(const Pool& pool, PathSetting s, const fs::path& programFolder) {
    const std::string value = PathSettingValue(pool, s);
    switch (s) {
        case PathSetting::OutputFolder:
            return value == TournamentOutputFolder(programFolder, pool.Setup.TourneyName.Trimmed());
        case PathSetting::WebFolder: return value == ProgramFolderText(programFolder);
        case PathSetting::WebExtension: return value == kDefaultExtension;
        case PathSetting::NetworkDeploy: return value == "N";
        case PathSetting::NetworkFolder: return value.empty() || !pool.Setup.NetworkDeploy.Is('Y');
        case PathSetting::FtpPromptMode: return value == "0";
        case PathSetting::WebPoolId: return value == "0";
        default:
            if (UploadSwitch(pool.Setup, s) != nullptr) return value == "N";
            return value.empty() || TextSourceChosen(pool, s);
    }
}

std::string UnconfirmedPathText(PathSetting setting) {
    return std::string("The ") + SettingName(setting) +
           " of this pool was not set or confirmed by you on this computer, so it was not used.";
}

PoolTrust::PoolTrust(fs::path programFolder, SecretKeyPort& keys)
    : programFolder_(std::move(programFolder)), keys_(keys) {}

void PoolTrust::Load() {
    if (loaded_) return;
    loaded_ = true;
    const FileRead read = ReadWholeFile(programFolder_ / kTrustFile);
    for (std::string_view line : SplitLines(read.bytes, !read.failure)) {
        if (!Trim(line).empty()) entries_.emplace(Trim(line));
    }
}

std::string PoolTrust::Key(const std::string& poolPath, PathSetting setting, std::string_view value,
                           const std::string& resolved) {
    // A path is recorded with where it leads, so a link pointed elsewhere
    // since is asked about again.
    std::string data = ResolvePath(fs::path(poolPath)).string() + '\0' +
                       std::to_string(static_cast<unsigned>(setting)) + '\0' + std::string(value);
    if (IsLocalPathSetting(setting) && !value.empty()) data += '\0' + resolved;
    try {
        return Hex(keys_.KeyedHash(data));
    } catch (const ZbError&) {
        return {};  // no key: nothing can be recorded or found
    }
}

bool PoolTrust::IsRecorded(const std::string& poolPath, PathSetting setting, std::string_view value) {
    const std::string text(value);
    const bool path = IsLocalPathSetting(setting) && !text.empty();
    return IsRecorded(poolPath, setting, value, path ? ResolvePath(PathFromField(text)).string() : std::string());
}

bool PoolTrust::IsRecorded(const std::string& poolPath, PathSetting setting, std::string_view value,
                           const std::string& resolved) {
    Load();
    if (entries_.empty()) return false;  // nothing to find: no key is made for it
    const std::string key = Key(poolPath, setting, value, resolved);
    return !key.empty() && entries_.count(key) != 0;
}

bool PoolTrust::Record(const std::string& poolPath, const Pool& pool, std::uint32_t settings) {
    Load();
    bool added = false;
    for (PathSetting s : kAllSettings) {
        if ((settings & PathBit(s)) == 0 || IsHarmlessPathValue(pool, s, programFolder_)) continue;
        // Recorded with the resolution that was confirmed.
        const Pool::ConfirmedTarget* kept = KeptTarget(pool, s);
        const std::string key = Key(poolPath, s, PathSettingValue(pool, s), kept ? kept->resolved : TargetOf(pool, s).resolved);
        if (key.empty()) return false;
        added = entries_.insert(key).second || added;
    }
    if (!added) return true;
    std::string out;
    for (const std::string& e : entries_) out += e + "\r\n";
    return !WriteFileReplacing(programFolder_ / kTrustFile, out).has_value();
}

void MarkUnconfirmedPaths(Pool& pool, PoolTrust& trust) {
    pool.UnconfirmedPaths = 0;
    pool.ConfirmedTargets.clear();
    for (PathSetting s : kAllSettings) {
        if (IsHarmlessPathValue(pool, s, trust.ProgramFolder())) continue;
        // A pool without a file has no record: its paths are not looked up.
        if (HasFile(pool)) {
            Pool::ConfirmedTarget target = TargetOf(pool, s);
            if (trust.IsRecorded(pool.PoolPath, s, target.value, target.resolved)) {
                KeepTarget(pool, s, std::move(target));
                continue;
            }
        }
        pool.UnconfirmedPaths |= PathBit(s);
    }
}

void ConfirmPoolPaths(Pool& pool, PoolTrust& trust, std::span<const PathSetting> settings) {
    std::uint32_t bits = 0;
    for (PathSetting s : settings) {
        bits |= PathBit(s);
        Pool::ConfirmedTarget target = TargetOf(pool, s);
        // A value confirmed before that leads elsewhere now was not chosen
        // again by a dialog showing it unchanged: where it was confirmed to
        // lead stays, and its use asks, saying where it leads.
        const Pool::ConfirmedTarget* kept = PathConfirmed(pool, s) ? KeptTarget(pool, s) : nullptr;
        if (kept != nullptr && kept->resolved != target.resolved) continue;
        KeepTarget(pool, s, std::move(target));
    }
    pool.UnconfirmedPaths &= ~bits;
    if (HasFile(pool)) trust.Record(pool.PoolPath, pool, bits);
}

ShownPathValues::ShownPathValues(const Pool& pool, const fs::path& programFolder)
    : unconfirmed_(pool.UnconfirmedPaths) {
    for (PathSetting s : kAllSettings) {
        values_[static_cast<std::size_t>(s)] = PathSettingValue(pool, s);
        if (IsHarmlessPathValue(pool, s, programFolder)) harmless_ |= PathBit(s);
    }
}

bool ShownPathValues::Changed(const Pool& pool, PathSetting s) const {
    return PathSettingValue(pool, s) != values_[static_cast<std::size_t>(s)];
}

void ConfirmChangedPoolPaths(Pool& pool, PoolTrust& trust, std::span<const PathSetting> settings,
                             ShownPathValues& shown) {
    std::vector<PathSetting> changed;
    for (PathSetting s : settings) {
        if (shown.Changed(pool, s)) {
            changed.push_back(s);
            continue;
        }
        if (IsHarmlessPathValue(pool, s, trust.ProgramFolder())) continue;
        if (!shown.WasConfirmed(s)) {
            pool.UnconfirmedPaths |= PathBit(s);
            continue;
        }
        // A path left as it was that was not used when the pool was loaded
        // (and so never asked about) but is used now: as at a load.
        if (!IsLocalPathSetting(s) || !shown.WasHarmless(s) || KeptTarget(pool, s) != nullptr) continue;
        Pool::ConfirmedTarget target = TargetOf(pool, s);
        if (HasFile(pool) && trust.IsRecorded(pool.PoolPath, s, target.value, target.resolved))
            KeepTarget(pool, s, std::move(target));
        else
            pool.UnconfirmedPaths |= PathBit(s);
    }
    ConfirmPoolPaths(pool, trust, changed);
    shown = ShownPathValues(pool, trust.ProgramFolder());
}

bool IsControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

std::vector<PathSetting> RefuseControlCharacters(Pool& pool, const fs::path& programFolder) {
    std::vector<PathSetting> refused;
    for (PathSetting s : kAllSettings) {
        if (!ShownAsValue(s)) continue;
        const std::string value = PathSettingValue(pool, s);
        if (std::none_of(value.begin(), value.end(), IsControlByte)) continue;
        ApplyDefault(pool, s, programFolder);
        refused.push_back(s);
    }
    if (!refused.empty()) pool.PoolChanged = true;
    return refused;
}

std::string ControlCharactersText(std::span<const PathSetting> refused) {
    std::string names;
    for (std::size_t i = 0; i < refused.size(); ++i) {
        if (i > 0) names += i + 1 == refused.size() ? " and the " : ", the ";
        names += SettingName(refused[i]);
    }
    const bool one = refused.size() == 1;
    return "The " + names + " of this pool " + (one ? "holds" : "hold") +
           " a line break or another control character, which no folder, file or address you chose has, so " +
           (one ? "it was" : "they were") + " not used: your own default is used in " + (one ? "its" : "their") +
           " place.";
}

bool PathStillConfirmed(const Pool& pool, PathSetting setting) {
    return PathConfirmed(pool, setting) && !TargetMoved(pool, setting);
}

ConfirmedPath ConfirmedPoolPath(const Pool& pool, PathSetting setting, const PathFence& fence) {
    ConfirmedPath out;
    const std::string value = PathSettingValue(pool, setting);
    out.path = PathFromField(value);
    if (!PathConfirmed(pool, setting)) {
        out.unconfirmed = true;
        out.refused = Failure{static_cast<int>(ErrorNumber::PermissionDenied), UnconfirmedPathText(setting)};
        return out;
    }
    // Never the current folder or the root: only a path named in full.
    if (value.empty() || !out.path.is_absolute()) {
        out.refused = Failure{static_cast<int>(ErrorNumber::PathNotFound), "The folder must be a full path."};
        return out;
    }
    // Not resolved again: a link swapped in since cannot lead the use
    // elsewhere. Only a value no one confirmed a resolution of (a new
    // pool's own folders) is resolved, once, here.
    const Pool::ConfirmedTarget* kept = KeptTarget(pool, setting);
    const Pool::ConfirmedTarget target = kept ? *kept : TargetOf(pool, setting);
    const FencedPath fenced = CheckFencedResolution(out.path, target.resolved, target.viaSystem, fence);
    out.path = fenced.path;
    out.refused = fenced.refused;
    out.identity = target.identity;
    return out;
}

OpenedFolder OpenConfirmedFolder(const ConfirmedPath& confirmed, bool create) {
    if (confirmed.refused) return {nullptr, confirmed.refused};
    return FolderHandle::Open(confirmed.path, confirmed.identity, create);
}

void RecordConfirmedPaths(Pool& pool, PoolTrust& trust) {
    RecheckTargets(pool);
    if (!HasFile(pool)) return;
    std::uint32_t all = 0;
    for (PathSetting s : kAllSettings) all |= PathBit(s);
    trust.Record(pool.PoolPath, pool, all & ~pool.UnconfirmedPaths);
}

bool UsePoolPaths(Pool& pool, PoolTrust* trust, Messages& messages) {
    return AskPoolPaths(pool, trust, messages) != PoolPathsAnswer::Refused;
}

PoolPathsAnswer AskPoolPaths(Pool& pool, PoolTrust* trust, Messages& messages) {
    RecheckTargets(pool);
    if ((pool.UnconfirmedPaths & ~kShownAsText) == 0) return PoolPathsAnswer::Confirmed;
    if (trust == nullptr) {
        for (PathSetting s : kAllSettings) {
            if (Asked(pool, s)) {
                messages.ShowInfoMessage(UnconfirmedPathText(s));
                break;
            }
        }
        return PoolPathsAnswer::Refused;
    }
    // Each path resolved once: what the question shows is what "Use them" keeps.
    std::map<PathSetting, Pool::ConfirmedTarget> shown;
    std::string list;
    for (PathSetting s : kAllSettings) {
        if (!Asked(pool, s)) continue;
        const Pool::ConfirmedTarget& target = shown[s] = TargetOf(pool, s);
        list += std::string(SettingName(s)) + ": " + ShownValue(pool, s, target.resolved) + "\n";
    }
    const int answer = messages.AskChoice(
        "This pool names files and folders, or switches on a copy of itself, uploads to an FTP site or sends the "
        "players' web entries somewhere, that you have not set or confirmed on this computer:\n\n" +
            list +
            "\nA pool made by someone else can use these to read or write your files, or to send your pages or "
            "your players' entries to someone else. Use them only if you trust "
            "where the pool came from; otherwise your own defaults are used in their place.",
        "Use them", "Use my defaults", "Settings of This Pool");
    if (answer == kAnswerYes) {
        const std::uint32_t bits = pool.UnconfirmedPaths & ~kShownAsText;
        for (auto& [s, target] : shown) KeepTarget(pool, s, std::move(target));
        pool.UnconfirmedPaths &= kShownAsText;
        if (HasFile(pool)) trust->Record(pool.PoolPath, pool, bits);
        return PoolPathsAnswer::Confirmed;
    }
    for (PathSetting s : kAllSettings) {
        if (Asked(pool, s)) ApplyDefault(pool, s, trust->ProgramFolder());
    }
    pool.UnconfirmedPaths &= kShownAsText;
    pool.PoolChanged = true;
    return PoolPathsAnswer::Defaults;
}

}  // namespace zb
