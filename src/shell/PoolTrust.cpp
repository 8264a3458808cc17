#include "shell/PoolTrust.h"

#include <algorithm>
#include <array>
#include <map>
#include <type_traits>
#include <vector>

#include "model/Cp1252.h"
#include "model/Errors.h"
#include "model/OutputFolder.h"
#include "model/ReportCodes.h"
#include "shell/PoolFile.h"
#include "model/Text.h"
#include "shell/PathFence.h"
#include "model/WholeFile.h"
#include "model/ProgramFolder.h"
#include "model/Sha256.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTrustFile = "POOLTRUST.DAT";
constexpr std::string_view kDeployedFile = "DEPLOYED.DAT";
constexpr std::string_view kDefaultExtension = ".html";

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

// The typed texts: asked about when they hold markup, and shown as text
// when the answer was "Use my defaults".
bool IsTypedText(PathSetting s) { return KindOfSetting(s) == SettingKind::Markup; }
std::size_t TypedTextIndex(PathSetting s) {
    return static_cast<std::size_t>(s) - static_cast<std::size_t>(PathSetting::RulesText);
}

}  // namespace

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
        case PathSetting::WebDataFile: return "Web entry data file";
        case PathSetting::WebDataPath: return "Web entry data folder";
        case PathSetting::ContactEmail: return "Contact address (web entries sent to)";
        case PathSetting::WebScriptPath: return "Web entry script path";
        case PathSetting::PerlPath: return "Web entry script's Perl line";
        case PathSetting::Count: break;
    }
    return "";
}

namespace {

// A pool's report folders in this user's program folder, named after its
// tournament: the folder itself, then "<name> 2", "<name> 3" and so on.
constexpr int kTournamentFoldersMost = 999;
fs::path TournamentFolderPath(const fs::path& programFolder, std::string_view tourneyName, int n) {
    if (n < 2) return TournamentOutputFolderPath(programFolder, tourneyName);
    std::string stem = SafeFileStem(tourneyName);
    if (stem.empty()) stem = "Pool";
    return TournamentOutputFolderPath(programFolder, stem + " " + std::to_string(n));
}
StoredPath TournamentFolder(const fs::path& programFolder, std::string_view tourneyName, int n) {
    return StoredFromPath(TournamentFolderPath(programFolder, tourneyName, n));
}

// The report folder this user's default gives a pool from someone else: one
// that no other pool uses yet, since every run removes the earlier pages of
// its reports from its folder, and an own pool of the same tournament name
// ("2026 Tournament") has its pages in that name's folder.
StoredPath FreeReportFolder(const Pool& pool, const fs::path& programFolder) {
    const std::string name = pool.Setup.TourneyName.Trimmed();
    for (int n = 1; n <= kTournamentFoldersMost; ++n) {
        const fs::path folder = TournamentFolderPath(programFolder, name, n);
        std::error_code error;
        const fs::file_status there = fs::symlink_status(folder, error);
        if (error == std::errc::no_such_file_or_directory || (!error && there.type() == fs::file_type::not_found))
            return StoredFromPath(folder);
    }
    return TournamentFolder(programFolder, name, 1);
}

// Whether `value` is one of the pool's tournament folders: the one this
// user's default gave it.
bool IsTournamentFolder(std::string_view value, const Pool& pool, const fs::path& programFolder) {
    const std::string name = pool.Setup.TourneyName.Trimmed();
    const StoredPath first = TournamentFolder(programFolder, name, 1);
    const std::string& firstBytes = PathBytesMatched::Of(first).Bytes();
    if (value == firstBytes) return true;
    // "<name> n": the number read from the value, the whole name made again.
    const std::size_t space = value.find_last_of(' ');
    if (space == std::string_view::npos || space + 1 >= value.size() || value[space + 1] == '0') return false;
    int n = 0;
    for (const char c : value.substr(space + 1)) {
        if (c < '0' || c > '9' || n > kTournamentFoldersMost) return false;
        n = n * 10 + (c - '0');
    }
    if (n < 2 || n > kTournamentFoldersMost) return false;
    const StoredPath numbered = TournamentFolder(programFolder, name, n);
    return value == PathBytesMatched::Of(numbered).Bytes();
}

// One line of the question, short enough to fit beside the others: a
// control character shows as "?", a long text keeps its start and end, cut
// between letters.
std::string OneLine(std::string_view text) {
    constexpr std::size_t kMost = kOneLineMost, kHead = kOneLineHead, kTail = kOneLineTail;
    std::string line;
    for (char c : text) line += IsControlByte(c) ? '?' : c;
    const std::vector<std::string_view> letters = StoredLetters(line);
    if (letters.size() <= kMost) return line;
    std::string cut;
    for (std::size_t i = 0; i < kHead; ++i) cut += letters[i];
    cut += "...";
    for (std::size_t i = letters.size() - kTail; i < letters.size(); ++i) cut += letters[i];
    return cut;
}

// A value no use of it would accept: a blank or not-full path of this
// computer (only a full path is resolved), a page extension that is none.
// In its place goes this user's default, under either answer.
bool UnusableHere(const Pool& pool, PathSetting s, const fs::path& resolved) {
    if (s == PathSetting::WebExtension) return !IsWebPageExtension(PathSettingValue(pool, s));
    return IsLocalPathSetting(s) && resolved.empty();
}

// What this user's default puts in its place, for the settings whose
// default is not blank.
std::optional<MessageText> DefaultShown(const Pool& pool, PathSetting s, const fs::path& programFolder) {
    switch (s) {
        case PathSetting::OutputFolder: return PathText(FreeReportFolder(pool, programFolder), PathShown::OneLine);
        case PathSetting::WebFolder: return PathText(StoredFromPath(programFolder), PathShown::OneLine);
        case PathSetting::WebExtension: return MessageText(std::string(kDefaultExtension));
        default: return std::nullopt;
    }
}

// The value as the question shows it: a password never, a switch in words,
// a path with where `resolved` says it leads, an unusable one with what is
// used in its place.
MessageText ShownValue(const Pool& pool, PathSetting s, const fs::path& resolved, const fs::path& programFolder) {
    if (s == PathSetting::NetworkDeploy || UploadSwitch(pool.Setup, s) != nullptr) return "switched on";
    if (s == PathSetting::FtpPassword || s == PathSetting::WebAccountPassword) return "(a password is stored in the pool)";
    if (s == PathSetting::FtpPromptMode) {
        switch (pool.Setup.FtpPromptMode) {
            case 1: return "Always Prompt FTP";
            case 2: return "Always Use FTP";
            default: return PathSettingValue(pool, s);
        }
    }
    const SettingValue value = ValueOfSetting(pool, s);
    // A path shows as its name, a text as the text.
    const MessageText shown = value.path ? PathText(*value.path, PathShown::OneLine) : MessageText(OneLine(value.text));
    if (UnusableHere(pool, s, resolved)) {
        const std::optional<MessageText> instead = DefaultShown(pool, s, programFolder);
        const std::string why = value.Bytes().empty()            ? "blank"
                                : s == PathSetting::WebExtension ? "not a web page extension"
                                                                 : "not a full path on this computer";
        const MessageText note = instead ? why + ": " + *instead + " is used in its place" : why + ": it will not be used";
        return value.Bytes().empty() ? "(" + note + ")" : shown + " (" + note + ")";
    }
    const std::filesystem::path leadsTo(resolved);
    const StoredPath leadsToStored = StoredFromPath(leadsTo);
    if (IsLocalPathSetting(s) && !leadsTo.empty() && PathBytesMatched::Of(leadsToStored).Bytes() != value.Bytes())
        return shown + " (leads to " + PathText(leadsTo, PathShown::OneLine) + ")";
    return shown;
}

std::string ProgramFolderText(const fs::path& programFolder) {
    const StoredPath folder = StoredFromPath(programFolder);
    return std::string(Trim(PathBytesMatched::Of(folder).Bytes()));
}

}  // namespace

// The typed texts are listed by name, as holding markup.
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

namespace {

// This user's default in place of the setting.
void ApplyDefault(Pool& pool, PathSetting s, const fs::path& programFolder) {
    SetupRecord& r = pool.Setup;
    switch (s) {
        case PathSetting::OutputFolder: r.OutputFolder = FreeReportFolder(pool, programFolder); break;
        case PathSetting::WebFolder: r.WebFolder = StoredFromPath(programFolder); break;
        case PathSetting::WebExtension: pool.Report.WebExtension = kDefaultExtension; break;
        case PathSetting::HeaderHtmlFile: pool.Report.HeaderHtmlFile.Clear(); break;
        case PathSetting::FooterHtmlFile: pool.Report.FooterHtmlFile.Clear(); break;
        case PathSetting::RulesFile: r.RulesFile.Clear(); r.RulesSource = "T"; break;
        case PathSetting::PrizesFile: r.PrizesFile.Clear(); r.PrizesSource = "T"; break;
        case PathSetting::NewsFile: r.NewsFile.Clear(); r.NewsSource = "T"; break;
        // The pair as a new pool has it: a copy left on without a folder
        // would fail at every save and load.
        case PathSetting::NetworkFolder:
        case PathSetting::NetworkDeploy:
            r.NetworkFolder.Clear();
            r.NetworkDeploy = "N";
            break;
        // The words stay; the pages show them as text.
        case PathSetting::RulesText:
        case PathSetting::PrizesText:
        case PathSetting::NewsText: pool.TypedTextsFromOthers[TypedTextIndex(s)] = true; break;
        case PathSetting::FtpHost: r.FtpHost = ""; break;
        case PathSetting::FtpUser: r.FtpUser = ""; break;
        case PathSetting::FtpPassword:
            r.FtpPassword = "";
            pool.KeptFtpPassword.reset();
            break;
        case PathSetting::FtpPromptMode: r.FtpPromptMode = 0; break;
        case PathSetting::FtpReportDir: r.FtpReportDir.Clear(); break;
        case PathSetting::FtpScriptDir: r.FtpScriptDir.Clear(); break;
        case PathSetting::FtpReportUrl: r.FtpReportUrl = ""; break;
        case PathSetting::BackgroundImage: pool.Report.BackgroundImage.Clear(); break;
        case PathSetting::WebSendTo: r.WebSendTo = ""; break;
        case PathSetting::WebPoolId: r.WebPoolId = 0; break;
        case PathSetting::WebAccountPassword:
            r.WebAccountPassword = "";
            pool.KeptWebAccountPassword.reset();
            break;
        case PathSetting::WebScriptFile: r.WebScriptFile.Clear(); break;
        case PathSetting::WebDataFile: r.WebDataFile.Clear(); break;
        case PathSetting::WebDataPath: r.WebDataPath.Clear(); break;
        case PathSetting::ContactEmail: r.ContactEmail = ""; break;
        case PathSetting::WebScriptPath: r.WebScriptPath.Clear(); break;
        case PathSetting::PerlPath: r.PerlPath = ""; break;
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
    t.value = ValueOfSetting(pool, s);
    if (IsTypedText(s)) {
        t.asText = !TypedTextSetByUser(pool, s);
        return t;
    }
    // Only a full path leads somewhere; every use refuses another.
    const std::optional<StoredPath>& path = t.value.path;
    if (t.value.kind != SettingKind::Place || !path || path->empty() || !PathFromStored(*path).is_absolute()) return t;
    t.resolved = ResolvePath(PathFromStored(*path), &t.viaSystem);
    t.identity = IdentifyPlace(t.resolved);
    return t;
}

// How the record keys the resolution: a typed text by how it goes on the
// pages.
std::string ResolutionText(const Pool::ConfirmedTarget& t) { return t.asText ? "as text" : t.resolved.string(); }

void KeepTarget(Pool& pool, PathSetting s, Pool::ConfirmedTarget target) {
    if (IsLocalPathSetting(s)) pool.ConfirmedTargets[static_cast<std::uint32_t>(s)] = std::move(target);
}

// The kept target of the setting's present value.
const Pool::ConfirmedTarget* KeptTarget(const Pool& pool, PathSetting s) {
    const auto kept = pool.ConfirmedTargets.find(static_cast<std::uint32_t>(s));
    if (kept == pool.ConfirmedTargets.end() || kept->second.value != ValueOfSetting(pool, s)) return nullptr;
    return &kept->second;
}

// Two values of a path setting that name the same place (a closing "/"
// left off, a letter written another way): a dialog rewriting the value it
// shows keeps what was confirmed of it.
bool SamePathValue(const SettingValue& a, const SettingValue& b) {
    if (!a.path || !b.path) return a == b;
    const auto normal = [](const StoredPath& v) {
        std::string text = PathFromStored(v).lexically_normal().string();
        while (text.size() > 1 && text.back() == '/') text.pop_back();
        return text;
    };
    return normal(*a.path) == normal(*b.path);
}

// A control character, a line or paragraph separator or a control of
// writing direction, in UTF-8: each breaks or turns the line of the question
// it is shown on.
bool BreaksALine(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto at = [&](std::size_t k) { return i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) : 0; };
        const unsigned char c = at(0);
        if (c < 0x20 || c == 0x7f) return true;
        if (c == 0xC2 && at(1) == 0x85) return true;                     // U+0085, next line
        if (c == 0xD8 && at(1) == 0x9C) return true;                     // U+061C
        if (c == 0xE2 && at(1) == 0x80 &&
            (at(2) == 0x8E || at(2) == 0x8F || (at(2) >= 0xA8 && at(2) <= 0xAE)))
            return true;  // U+200E, U+200F, U+2028 to U+202E
        if (c == 0xE2 && at(1) == 0x81 && at(2) >= 0xA6 && at(2) <= 0xA9) return true;  // U+2066 to U+2069
    }
    return false;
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

std::optional<StoredPath> PathSettingPath(const Pool& pool, PathSetting s) {
    const SetupRecord& r = pool.Setup;
    switch (s) {
        case PathSetting::OutputFolder: return r.OutputFolder.Path();
        case PathSetting::WebFolder: return r.WebFolder.Path();
        case PathSetting::HeaderHtmlFile: return pool.Report.HeaderHtmlFile.Path();
        case PathSetting::FooterHtmlFile: return pool.Report.FooterHtmlFile.Path();
        case PathSetting::RulesFile: return r.RulesFile.Path();
        case PathSetting::PrizesFile: return r.PrizesFile.Path();
        case PathSetting::NewsFile: return r.NewsFile.Path();
        case PathSetting::NetworkFolder: return r.NetworkFolder.Path();
        case PathSetting::FtpReportDir: return r.FtpReportDir.Path();
        case PathSetting::FtpScriptDir: return r.FtpScriptDir.Path();
        case PathSetting::BackgroundImage: return pool.Report.BackgroundImage.Path();
        case PathSetting::WebScriptFile: return r.WebScriptFile.Path();
        case PathSetting::WebDataFile: return r.WebDataFile.Path();
        case PathSetting::WebDataPath: return r.WebDataPath.Path();
        case PathSetting::WebScriptPath: return r.WebScriptPath.Path();
        default: return std::nullopt;
    }
}

SettingKind KindOfSetting(PathSetting s) {
    switch (s) {
        case PathSetting::OutputFolder:
        case PathSetting::WebFolder:
        case PathSetting::HeaderHtmlFile:
        case PathSetting::FooterHtmlFile:
        case PathSetting::RulesFile:
        case PathSetting::PrizesFile:
        case PathSetting::NewsFile:
        case PathSetting::NetworkFolder: return SettingKind::Place;
        // A web address or a file on the web, never opened as a local file.
        case PathSetting::BackgroundImage:
        case PathSetting::FtpReportDir:
        case PathSetting::FtpScriptDir:
        case PathSetting::WebScriptFile:
        case PathSetting::WebDataFile:
        case PathSetting::WebDataPath:
        case PathSetting::WebScriptPath: return SettingKind::ServerPath;
        case PathSetting::FtpHost:
        case PathSetting::FtpReportUrl:
        case PathSetting::WebSendTo:
        case PathSetting::ContactEmail: return SettingKind::Address;
        case PathSetting::PerlPath: return SettingKind::ProgramLine;
        case PathSetting::RulesText:
        case PathSetting::PrizesText:
        case PathSetting::NewsText: return SettingKind::Markup;
        case PathSetting::WebExtension:
        case PathSetting::FtpUser: return SettingKind::Text;
        case PathSetting::FtpPassword:
        case PathSetting::WebAccountPassword: return SettingKind::Secret;
        case PathSetting::NetworkDeploy:
        case PathSetting::FtpLaunchAfterUpload:
        case PathSetting::FtpForWebReports:
        case PathSetting::FtpForExports:
        case PathSetting::FtpForPdfReports:
        case PathSetting::FtpForWebDeploy:
        case PathSetting::FtpForWebSite: return SettingKind::Switch;
        case PathSetting::FtpPromptMode:
        case PathSetting::WebPoolId: return SettingKind::Number;
        case PathSetting::Count: break;
    }
    return SettingKind::Text;
}

FieldKind FieldKindOfSetting(SettingKind kind) {
    switch (kind) {
        case SettingKind::Place:
        case SettingKind::ServerPath: return FieldKind::Path;
        case SettingKind::Address: return FieldKind::Address;
        case SettingKind::ProgramLine: return FieldKind::ProgramLine;
        case SettingKind::Markup: return FieldKind::Markup;
        case SettingKind::Text:
        case SettingKind::Secret:
        case SettingKind::Switch:
        case SettingKind::Number: break;
    }
    return FieldKind::Plain;
}

namespace {

// The field by its place in its record, and the kind its type gives it.
template <class R, class F>
HeldField Held(F R::*field) {
    static_assert(std::is_same_v<R, SetupRecord> || std::is_same_v<R, ReportRecord>);
    // A member the field list leaves out is past the record: no field the
    // record definitions hold, as the trust table test then says.
    return {std::is_same_v<R, SetupRecord> ? SettingRecord::Setup : SettingRecord::Report,
            EncodedPlaceOf(field).value_or(EncodedPlace{R::kSize, 0}), kFieldKind<F>};
}

}  // namespace

HeldField FieldOfSetting(PathSetting s) {
    using S = SetupRecord;
    using Rp = ReportRecord;
    switch (s) {
        case PathSetting::OutputFolder: return Held(&S::OutputFolder);
        case PathSetting::WebFolder: return Held(&S::WebFolder);
        case PathSetting::WebExtension: return Held(&Rp::WebExtension);
        case PathSetting::HeaderHtmlFile: return Held(&Rp::HeaderHtmlFile);
        case PathSetting::FooterHtmlFile: return Held(&Rp::FooterHtmlFile);
        case PathSetting::RulesFile: return Held(&S::RulesFile);
        case PathSetting::PrizesFile: return Held(&S::PrizesFile);
        case PathSetting::NewsFile: return Held(&S::NewsFile);
        case PathSetting::NetworkFolder: return Held(&S::NetworkFolder);
        case PathSetting::NetworkDeploy: return Held(&S::NetworkDeploy);
        case PathSetting::RulesText: return Held(&S::RulesText);
        case PathSetting::PrizesText: return Held(&S::PrizesText);
        case PathSetting::NewsText: return Held(&S::NewsText);
        case PathSetting::FtpHost: return Held(&S::FtpHost);
        case PathSetting::FtpUser: return Held(&S::FtpUser);
        case PathSetting::FtpPassword: return Held(&S::FtpPassword);
        case PathSetting::FtpPromptMode: return Held(&S::FtpPromptMode);
        case PathSetting::FtpReportDir: return Held(&S::FtpReportDir);
        case PathSetting::FtpScriptDir: return Held(&S::FtpScriptDir);
        case PathSetting::FtpReportUrl: return Held(&S::FtpReportUrl);
        case PathSetting::FtpLaunchAfterUpload: return Held(&S::FtpLaunchAfterUpload);
        case PathSetting::FtpForWebReports: return Held(&S::FtpForWebReports);
        case PathSetting::FtpForExports: return Held(&S::FtpForExports);
        case PathSetting::FtpForPdfReports: return Held(&S::FtpForPdfReports);
        case PathSetting::FtpForWebDeploy: return Held(&S::FtpForWebDeploy);
        case PathSetting::FtpForWebSite: return Held(&S::FtpForWebSite);
        case PathSetting::BackgroundImage: return Held(&Rp::BackgroundImage);
        case PathSetting::WebSendTo: return Held(&S::WebSendTo);
        case PathSetting::WebPoolId: return Held(&S::WebPoolId);
        case PathSetting::WebAccountPassword: return Held(&S::WebAccountPassword);
        case PathSetting::WebScriptFile: return Held(&S::WebScriptFile);
        case PathSetting::WebDataFile: return Held(&S::WebDataFile);
        case PathSetting::WebDataPath: return Held(&S::WebDataPath);
        case PathSetting::ContactEmail: return Held(&S::ContactEmail);
        case PathSetting::WebScriptPath: return Held(&S::WebScriptPath);
        case PathSetting::PerlPath: return Held(&S::PerlPath);
        case PathSetting::Count: break;
    }
    return {SettingRecord::Setup, {SetupRecord::kSize, 0}, FieldKind::Plain};
}

bool HoldsMarkup(std::string_view text) {
    // A letter kept as its reference ("&#1055;") is one letter of the text,
    // the same on a page either way: only another "&" or a "<" is markup.
    for (std::size_t at = 0; at < text.size(); at += StoredLetterSize(text, at)) {
        if (text[at] == '<') return true;
        if (text[at] == '&' && !StoredReferenceAt(text, at)) return true;
    }
    return false;
}

namespace {

// The value of a setting that holds no path, as stored text.
std::string SettingText(const Pool& pool, PathSetting s) {
    const SetupRecord& r = pool.Setup;
    switch (s) {
        case PathSetting::WebExtension: return pool.Report.WebExtension.Trimmed();
        case PathSetting::NetworkDeploy: return r.NetworkDeploy.Is('Y') ? "Y" : "N";
        // Whatever the source: one click in its dialog puts it on the pages.
        case PathSetting::RulesText: return r.RulesText.Trimmed();
        case PathSetting::PrizesText: return r.PrizesText.Trimmed();
        case PathSetting::NewsText: return r.NewsText.Trimmed();
        case PathSetting::FtpHost: return r.FtpHost.Trimmed();
        case PathSetting::FtpUser: return r.FtpUser.Trimmed();
        case PathSetting::FtpPassword: return r.FtpPassword.Trimmed();
        case PathSetting::FtpPromptMode: return std::to_string(r.FtpPromptMode);
        case PathSetting::FtpReportUrl: return r.FtpReportUrl.Trimmed();
        case PathSetting::WebSendTo: return r.WebSendTo.Trimmed();
        case PathSetting::WebPoolId: return std::to_string(r.WebPoolId);
        case PathSetting::WebAccountPassword: return r.WebAccountPassword.Trimmed();
        // Only while it stands in for a blank send-to address.
        case PathSetting::ContactEmail: return r.WebSendTo.IsBlank() ? r.ContactEmail.Trimmed() : "";
        case PathSetting::PerlPath: return r.PerlPath.Trimmed();
        default: {
            const Text<1>* on = UploadSwitch(r, s);
            return on != nullptr && on->Is('Y') ? "Y" : "N";
        }
    }
    return {};
}

}  // namespace

SettingValue ValueOfSetting(const Pool& pool, PathSetting s) {
    SettingValue v;
    v.kind = KindOfSetting(s);
    v.path = PathSettingPath(pool, s);
    if (!v.path) v.text = SettingText(pool, s);
    return v;
}

std::string PathSettingValue(const Pool& pool, PathSetting s) { return ValueOfSetting(pool, s).Bytes(); }


bool IsHarmlessPathValue(const Pool& pool, PathSetting s, const fs::path& programFolder) {
    const std::string value = PathSettingValue(pool, s);
    switch (s) {
        case PathSetting::OutputFolder:
            return IsTournamentFolder(value, pool, programFolder);
        case PathSetting::WebFolder: return value == ProgramFolderText(programFolder);
        case PathSetting::WebExtension: return value == kDefaultExtension;
        case PathSetting::NetworkDeploy: return value == "N";
        case PathSetting::FtpPromptMode: return value == "0";
        case PathSetting::WebPoolId: return value == "0";
        // Text without markup shows the same either way.
        case PathSetting::RulesText:
        case PathSetting::PrizesText:
        case PathSetting::NewsText: return !HoldsMarkup(value);
        default:
            if (UploadSwitch(pool.Setup, s) != nullptr) return value == "N";
            return value.empty();
    }
}

bool TypedTextSetByUser(const Pool& pool, PathSetting text) {
    return !IsTypedText(text) || !pool.TypedTextsFromOthers[TypedTextIndex(text)];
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

std::string PoolTrust::Key(const std::filesystem::path& poolPath, PathSetting setting, std::string_view value,
                           std::string_view resolved) {
    // A path is recorded with where it leads, so a link pointed elsewhere
    // since is asked about again.
    std::string data = ResolvePath(poolPath).string() + '\0' +
                       std::to_string(static_cast<unsigned>(setting)) + '\0' + std::string(value);
    if ((IsLocalPathSetting(setting) || IsTypedText(setting)) && !value.empty()) data += '\0' + std::string(resolved);
    try {
        return Hex(keys_.KeyedHash(data));
    } catch (const ZbError&) {
        return {};  // no key: nothing can be recorded or found
    }
}

bool PoolTrust::IsRecorded(const std::filesystem::path& poolPath, const Pool& pool, PathSetting setting) {
    Pool::ConfirmedTarget target;
    target.value = ValueOfSetting(pool, setting);
    const std::optional<StoredPath>& path = target.value.path;
    if (IsLocalPathSetting(setting) && path && !path->empty()) target.resolved = ResolvePath(PathFromStored(*path));
    return IsRecorded(poolPath, setting, target);
}

bool PoolTrust::IsRecorded(const std::filesystem::path& poolPath, PathSetting setting,
                           const Pool::ConfirmedTarget& target) {
    Load();
    if (entries_.empty()) return false;  // nothing to find: no key is made for it
    const std::string key = Key(poolPath, setting, target.value.Bytes(), ResolutionText(target));
    return !key.empty() && entries_.count(key) != 0;
}

bool PoolTrust::Record(const std::filesystem::path& poolPath, const Pool& pool, const PathSettings& settings) {
    Load();
    bool added = false;
    for (PathSetting s : kAllSettings) {
        if (!settings.test(static_cast<std::size_t>(s)) || IsHarmlessPathValue(pool, s, programFolder_)) continue;
        // Recorded with the resolution that was confirmed.
        const Pool::ConfirmedTarget* kept = KeptTarget(pool, s);
        const std::string key =
            Key(poolPath, s, PathSettingValue(pool, s), ResolutionText(kept ? *kept : TargetOf(pool, s)));
        if (key.empty()) return false;
        added = entries_.insert(key).second || added;
    }
    if (!added) return true;
    std::string out;
    for (const std::string& e : entries_) out += e + "\r\n";
    return !WriteFileReplacing(programFolder_ / kTrustFile, out).has_value();
}

std::optional<std::string> PoolTrust::DeployedLine(const fs::path& folder, const fs::path& name, std::uint64_t size,
                                                   const Sha256Digest& digest) {
    const std::string place = std::string("entry page") + '\0' + folder.native() + '\0' + name.native();
    try {
        return Hex(keys_.KeyedHash(place)) + ' ' +
               Hex(keys_.KeyedHash(place + '\0' + std::to_string(size) + '\0' + Hex(digest)));
    } catch (const ZbError&) {
        return std::nullopt;
    }
}

bool PoolTrust::RecordDeployedPage(const fs::path& folder, const fs::path& name, const FileIdentity& written) {
    if (!written.digest) return false;
    const auto line = DeployedLine(folder, name, written.size, *written.digest);
    if (!line) return false;
    // One page a folder and name: the page written before it is no longer the one.
    const std::string_view place = std::string_view(*line).substr(0, line->find(' ') + 1);
    const FileRead read = ReadWholeFile(programFolder_ / kDeployedFile);
    std::string out;
    for (std::string_view kept : SplitLines(read.bytes, !read.failure)) {
        kept = Trim(kept);
        if (!kept.empty() && !kept.starts_with(place)) out += std::string(kept) + "\r\n";
    }
    out += *line + "\r\n";
    return !WriteFileReplacing(programFolder_ / kDeployedFile, out).has_value();
}

bool PoolTrust::IsDeployedPage(const fs::path& folder, const fs::path& name, std::string_view bytes) {
    const FileRead read = ReadWholeFile(programFolder_ / kDeployedFile);
    if (read.bytes.empty()) return false;  // nothing to find: no key is made for it
    const auto line = DeployedLine(folder, name, bytes.size(), Sha256Of(bytes));
    if (!line) return false;
    for (std::string_view kept : SplitLines(read.bytes, !read.failure))
        if (Trim(kept) == *line) return true;
    return false;
}

namespace {

// What using each folder listed means.
std::string FolderUses(const std::map<PathSetting, Pool::ConfirmedTarget>& asked) {
    std::vector<std::string> uses;
    if (asked.count(PathSetting::OutputFolder))
        uses.emplace_back("every report run replaces the files in the report folder named like its pages and deletes "
                          "those of earlier runs");
    if (asked.count(PathSetting::WebFolder))
        uses.emplace_back("Deploy via Web writes the entry page and the entry script into the web folder, replacing "
                          "files of those names");
    if (asked.count(PathSetting::NetworkFolder))
        uses.emplace_back("every save writes a copy of the pool into the network folder, and the remote kit is "
                          "installed there");
    if (uses.empty()) return {};
    std::string text = "\nUsing a folder lets the program replace and delete your files there: ";
    for (std::size_t i = 0; i < uses.size(); ++i) text += (i > 0 ? "; " : "") + uses[i];
    return text + ".\n";
}

// What using a text with markup, the script's address or its Perl line means.
std::string MarkupUses(const std::map<PathSetting, Pool::ConfirmedTarget>& asked) {
    std::string text;
    if (asked.count(PathSetting::RulesText) || asked.count(PathSetting::PrizesText) || asked.count(PathSetting::NewsText))
        text += "\nA text that holds markup goes onto your pages as it is, scripts included; with your defaults its "
                "words are shown as text.\n";
    if (asked.count(PathSetting::WebScriptPath) || asked.count(PathSetting::PerlPath))
        text += "\nThe entry page sends your players' entries to the script path, and your web server runs the Perl "
                "line at every entry.\n";
    return text;
}

}  // namespace

PoolSettingsAnswer AnswerPoolSettings(Pool& pool, PoolTrust& trust, Messages& messages) {
    pool.ConfirmedTargets.clear();
    pool.TypedTextsFromOthers = {};
    const auto recorded = [&](PathSetting s, const Pool::ConfirmedTarget& target) {
        // A pool without a file has no record: its settings are not looked up.
        return HasFile(pool) && trust.IsRecorded(pool.PoolPath, s, target);
    };
    // Each path resolved once: what the question shows is what "Use them" keeps.
    std::map<PathSetting, Pool::ConfirmedTarget> asked;
    for (PathSetting s : kAllSettings) {
        if (IsHarmlessPathValue(pool, s, trust.ProgramFolder())) continue;
        Pool::ConfirmedTarget target = TargetOf(pool, s);
        if (recorded(s, target)) {
            KeepTarget(pool, s, std::move(target));
            continue;
        }
        if (IsTypedText(s)) {
            // Answered before with "Use my defaults": its words, as text.
            Pool::ConfirmedTarget asText = target;
            asText.asText = true;
            if (recorded(s, asText)) {
                pool.TypedTextsFromOthers[TypedTextIndex(s)] = true;
                continue;
            }
        }
        asked.emplace(s, std::move(target));
    }
    if (asked.empty()) return PoolSettingsAnswer::NothingAsked;

    MessageText list;
    // Those no use would accept get this user's default whatever the answer:
    // the question says so, and no run meets them.
    std::vector<PathSetting> unusable;
    std::map<PathSetting, Pool::ConfirmedTarget> usable;
    for (const auto& [s, target] : asked) {
        list += IsTypedText(s) ? std::string(SettingName(s)) + " (holds markup)\n"
                               : std::string(SettingName(s)) + ": " +
                                     ShownValue(pool, s, target.resolved, trust.ProgramFolder()) + "\n";
        if (!IsTypedText(s) && UnusableHere(pool, s, target.resolved)) unusable.push_back(s);
        else usable.emplace(s, target);
    }
    const int answer = messages.AskChoice(
        "This pool names files and folders, or switches on a copy of itself, uploads to an FTP site or sends the "
        "players' web entries somewhere, that you have not set or confirmed on this computer:\n\n" +
            list + FolderUses(usable) + MarkupUses(asked) +
            "\nA pool made by someone else can use these to read or write your files, or to send your pages or "
            "your players' entries to someone else. Use them only if you trust "
            "where the pool came from; otherwise your own defaults are used in their place.",
        "Use them", "Use my defaults", "Settings of This Pool");
    if (answer == kAnswerYes) {
        for (PathSetting s : unusable) ApplyDefault(pool, s, trust.ProgramFolder());
        PathSettings bits;
        for (auto& [s, target] : usable) {
            bits.set(static_cast<std::size_t>(s));
            KeepTarget(pool, s, std::move(target));
        }
        if (HasFile(pool)) trust.Record(pool.PoolPath, pool, bits);
        if (!unusable.empty()) pool.PoolChanged = true;
        return PoolSettingsAnswer::UseThem;
    }
    for (const auto& entry : asked) ApplyDefault(pool, entry.first, trust.ProgramFolder());
    // Each typed text is kept as it was answered: its words, as text.
    PathSettings asText;
    for (const auto& entry : asked)
        if (IsTypedText(entry.first)) asText.set(static_cast<std::size_t>(entry.first));
    if (HasFile(pool) && asText.any()) trust.Record(pool.PoolPath, pool, asText);
    // A default can bring another value into use (the contact address for a
    // blank send-to address): that one gets this user's default too.
    bool applied = true;
    for (std::size_t pass = 0; applied && pass < kPathSettingCount; ++pass) {
        applied = false;
        for (PathSetting s : kAllSettings) {
            if (IsTypedText(s) || IsHarmlessPathValue(pool, s, trust.ProgramFolder())) continue;
            if (KeptTarget(pool, s) != nullptr || recorded(s, TargetOf(pool, s))) continue;
            ApplyDefault(pool, s, trust.ProgramFolder());
            applied = true;
        }
    }
    pool.PoolChanged = true;
    return PoolSettingsAnswer::MyDefaults;
}

void ConfirmPoolPaths(Pool& pool, PoolTrust& trust, std::span<const PathSetting> settings) {
    PathSettings bits;
    for (PathSetting s : settings) {
        if (IsTypedText(s)) continue;
        bits.set(static_cast<std::size_t>(s));
        if (!IsLocalPathSetting(s)) continue;
        Pool::ConfirmedTarget target = TargetOf(pool, s);
        const auto kept = pool.ConfirmedTargets.find(static_cast<std::uint32_t>(s));
        // The same place shown back, perhaps written another way: what was
        // confirmed of it stays, so a link swapped in since is refused at use.
        if (kept != pool.ConfirmedTargets.end() && SamePathValue(kept->second.value, target.value)) {
            kept->second.value = target.value;
            continue;
        }
        KeepTarget(pool, s, std::move(target));
    }
    if (HasFile(pool)) trust.Record(pool.PoolPath, pool, bits);
}

bool IsControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

std::vector<PathSetting> RefuseControlCharacters(Pool& pool, PoolTrust& trust) {
    const fs::path& programFolder = trust.ProgramFolder();
    std::vector<PathSetting> refused;
    for (PathSetting s : kAllSettings) {
        // This user's own default is never shown in the question: a folder
        // of theirs may bear any name.
        if (!ShownAsValue(s) || IsHarmlessPathValue(pool, s, programFolder)) continue;
        const std::string value = PathSettingValue(pool, s);
        const std::optional<StoredPath> path = IsLocalPathSetting(s) ? PathSettingPath(pool, s) : std::nullopt;
        // As shown, and for a path also as it reaches the disk.
        const bool shownBroken = std::any_of(value.begin(), value.end(), IsControlByte) || BreaksALine(StoredToUtf8(value));
        const bool nameBroken = path && BreaksALine(PathFromStored(*path).string());
        // A folder or file this user set or confirmed for this pool here is
        // never shown in the question: its name may hold what the disk allows.
        const bool chosenHere = path && HasFile(pool) && trust.IsRecorded(pool.PoolPath, pool, s);
        if (!(shownBroken || nameBroken) || chosenHere) continue;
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

ConfirmedPath ConfirmedPoolPath(const Pool& pool, PathSetting setting, const PathFence& fence) {
    ConfirmedPath out;
    const std::string value = PathSettingValue(pool, setting);
    const std::optional<StoredPath> path = PathSettingPath(pool, setting);
    if (path) out.path = PathFromStored(*path);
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
    if (!HasFile(pool)) return;
    PathSettings all;
    all.set();  // a typed text from someone else is recorded as it was answered: as text
    trust.Record(pool.PoolPath, pool, all);
}

}  // namespace zb
