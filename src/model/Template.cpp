#include "model/Template.h"

#include <cerrno>
#include <charconv>
#include <system_error>

#include "model/Cp1252.h"
#include "model/FieldSize.h"
#include "model/WholeFile.h"
#include "model/Pool.h"
#include "model/Text.h"
#include "model/Messages.h"

namespace zb {
namespace {

constexpr const char* kMissingMessage =
    "The templates definition file (TEMPLATE.DAT) was not found so the Custom template will be used "
    "instead.\r\n\r\nPlease re-install Zembrook.";
constexpr const char* kNotFoundMessage = "The template definition could not be found so a Custom template will be used.";
[[noreturn]] void BadTemplateFile() { throw ZbError(ErrorNumber::BadFormat, DescribeError(ErrorNumber::BadFormat)); }

std::int16_t ToInt16(std::string_view field) {
    const std::string_view s = Trim(field);
    std::size_t start = (!s.empty() && s[0] == '+') ? 1 : 0;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data() + start, s.data() + s.size(), value);
    if (s.size() == start || ec != std::errc() || end != s.data() + s.size() || value < -32768 || value > 32767) {
        BadTemplateFile();
    }
    return static_cast<std::int16_t>(value);
}

// Comments ("'"), folder lines ("#") and lines that are blank once trailing
// blanks are gone. Leading blanks count: " '..." is not a comment.
bool IsSkippedLine(std::string_view line) {
    return TrimRight(line).empty() || line[0] == '\'' || line[0] == '#';
}

// The id of a template line: its first field as a number.
std::int16_t LineId(std::string_view line) {
    const std::size_t semi = line.find(';');
    if (semi == std::string_view::npos) BadTemplateFile();
    return ToInt16(line.substr(0, semi));
}

// Reads a whole template line: at least 99 fields, each ended by ";", and
// then the field "<EOL>" with its ";". Fields after the 99th are ignored.
TemplateRecord ParseTemplateLine(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    bool ended = false;
    while (pos < line.size()) {
        const std::size_t semi = line.find(';', pos);
        if (semi == std::string_view::npos) break;
        const std::string_view f = line.substr(pos, semi - pos);
        pos = semi + 1;
        if (Trim(f) == "<EOL>") {
            ended = true;
            break;
        }
        fields.push_back(f);
    }
    if (!ended || fields.size() < static_cast<std::size_t>(kTemplateFieldCount)) BadTemplateFile();

    std::size_t i = 0;
    auto text = [&] { return std::string(Trim(fields[i++])); };
    auto number = [&] { return ToInt16(fields[i++]); };
    // The line is stored text: a name on the disk is its letters.
    auto name = [&] { return std::filesystem::path(StoredToUtf8(text())); };

    TemplateRecord t;
    t.TemplateId = number();
    t.Name = text();
    t.TeamCount = number();
    t.BracketSize = number();
    t.Description = text();
    t.PairingsDownload = text();
    t.ResultsDownload = text();
    t.FileId = text();
    for (auto& s : t.TeamSeed) s = number();
    t.TeamsFile = name();
    t.PlayIn = text();
    t.FirstYear = text();
    for (auto& r : t.RegionNames) r = text();
    for (auto& r : t.RoundNames) r = text();
    t.IncludeRegions = text();
    t.HistoryFile = name();
    t.EntryUrl = text();
    t.EntryUrlRoundByRound = text();
    t.RoundByRound = text();
    t.AutoReseed = text();
    t.IncludeTies = text();
    t.PaperBracketStyle = text();
    t.WebBracketStyle = text();
    t.EntrySheetStyle = text();
    t.ScoreLabel = text();
    t.UseTeamRecords = text();
    t.TieBreak1 = number();

    // The size and team count drive the bracket layout and the byes; a
    // template that cannot describe a field is refused like any damaged line.
    const int b = t.BracketSize;
    const int n = t.TeamCount;
    if (!TeamCountFitsBracket(b, n) || t.TieBreak1 < 0 || t.TieBreak1 > 8) {
        BadTemplateFile();
    }
    return t;
}

// Far more than the template lines of every field size.
constexpr std::size_t kTemplateFileMost = std::size_t{4} << 20;

struct TemplateFile {
    std::string versionLine;
    std::vector<std::string> lines;  // the lines after the version line
};

// Reads the whole file. Throws ZbError when it cannot be read, is no
// regular file or is larger than any template file.
TemplateFile ReadTemplateFile(const std::filesystem::path& path) {
    FileRead read = ReadWholeFile(path, kTemplateFileMost);
    if (read.failure) throw ZbError(read.failure->number, read.failure->description);
    TemplateFile file;
    const std::vector<std::string_view> lines = SplitLines(read.bytes);
    if (lines.empty()) throw ZbError(ErrorNumber::ReadPastEnd, DescribeError(ErrorNumber::ReadPastEnd));
    file.versionLine = std::string(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) file.lines.emplace_back(lines[i]);
    return file;
}

// Throws when the version line has no ".".
bool VersionMatches(std::string_view versionLine) {
    const std::size_t dot = versionLine.find('.');
    if (dot == std::string_view::npos) BadTemplateFile();
    return versionLine.substr(0, dot) == kTemplateFileVersion;
}

void UseCustomTemplate(Pool& pool, std::int16_t& code) {
    pool.Setup.TemplateCode = kCustomTemplateId;
    code = kCustomTemplateId;
    if (pool.Setup.PoolSize == 0) {
        pool.Setup.PoolSize = 64;
        pool.Setup.RealTeamCount = 64;
    }
    pool.Template = CustomTemplateRecord(pool.Setup.PoolSize, pool.Template.RoundNames);
}

}  // namespace

TemplateRecord CustomTemplateRecord(std::int16_t poolSize, const std::array<std::string, 7>& keepRoundNames) {
    TemplateRecord t;
    t.TemplateId = kCustomTemplateId;
    t.Name = "Custom Tournament";
    t.TeamCount = poolSize;
    t.BracketSize = poolSize;
    t.Description = "Used to run your own custom pool based on whatever size tournament you are running.";
    t.PairingsDownload = "N";
    t.ResultsDownload = "N";
    t.TeamsFile.clear();
    t.PlayIn = "N";
    t.RoundNames = keepRoundNames;
    if (const int skipped = SkippedRounds(poolSize); skipped >= 0) {
        // The rounds a smaller field skips stay blank; its own are numbered from 1.
        for (int r = 0; r < 6; ++r) {
            t.RoundNames[static_cast<std::size_t>(r)] = r < skipped ? "" : "Round " + std::to_string(r - skipped + 1);
        }
        t.RoundNames[6] = "Champion";
    }
    t.IncludeRegions = "Y";
    t.RoundByRound = "N";
    t.AutoReseed = "N";
    t.IncludeTies = "Y";
    t.PaperBracketStyle = "S";
    t.WebBracketStyle = "S";
    t.EntrySheetStyle = "P";
    t.ScoreLabel = "Result";
    t.UseTeamRecords = "Y";
    t.TieBreak1 = 1;
    return t;
}

void LoadTemplateDefinition(Pool& pool, std::int16_t& code, const std::filesystem::path& programFolder,
                            Messages& messages) {
    if (code == kCustomTemplateId) {
        UseCustomTemplate(pool, code);
        return;
    }
    const std::filesystem::path path = programFolder / kTemplateFileName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        messages.ShowInfoMessage(kMissingMessage);
        UseCustomTemplate(pool, code);
        return;
    }
    try {
        const TemplateFile file = ReadTemplateFile(path);
        if (!VersionMatches(file.versionLine)) {
            messages.ShowInfoMessage(kTemplateVersionMessage);
            UseCustomTemplate(pool, code);
            return;
        }
        bool found = false;
        TemplateRecord foundTemplate;
        for (const std::string& line : file.lines) {
            if (IsSkippedLine(line)) continue;
            // Every line is read to the end: a later line with the same id wins.
            if (LineId(line) == code) {
                foundTemplate = ParseTemplateLine(line);
                found = true;
            }
        }
        if (found) {
            pool.Template = std::move(foundTemplate);
            return;
        }
    } catch (const ZbError& e) {
        messages.ShowInfoMessage(FailureText(kTemplateUnreadableSentence, e.AsFailure()));
        UseCustomTemplate(pool, code);
        return;
    }
    messages.ShowInfoMessage(kNotFoundMessage);
    UseCustomTemplate(pool, code);
}

void ApplyTemplate(Pool& pool, const std::filesystem::path& programFolder, Messages& messages) {
    pool.Setup.TemplateCode = 1;
    LoadTemplateDefinition(pool, pool.Setup.TemplateCode, programFolder, messages);
    pool.Setup.PoolSize = pool.Template.BracketSize;
    pool.Setup.RealTeamCount = pool.Template.TeamCount;
    ApplyTemplateFields(pool);
    ApplyDefaultScoring(pool);
}

void ApplyTemplateFields(Pool& pool) {
    const TemplateRecord& t = pool.Template;
    pool.Pairings.TeamSeed = t.TeamSeed;
    for (std::size_t r = 0; r < 7; ++r) pool.Setup.RoundName[r] = t.RoundNames[r];
    // Text<1> keeps the first character, blank for an empty text.
    pool.Setup.RoundByRound = t.RoundByRound;
    pool.Setup.AutoReseed = t.AutoReseed;
    pool.Setup.IncludeTies = t.IncludeTies;
    pool.Setup.EntrySheetStyle = t.EntrySheetStyle;
    pool.Setup.UseTeamRecords = t.UseTeamRecords;
    pool.Report.IncludeRegions = t.IncludeRegions;
    pool.Report.PaperBracketStyle = t.PaperBracketStyle;
    pool.Report.WebBracketStyle = t.WebBracketStyle;
}

void ApplyDefaultScoring(Pool& pool) {
    SetupRecord& s = pool.Setup;
    s.TieBreakersOff = 0;
    s.TieBreakTiming = 0;
    s.TieBreaker = {pool.Template.TieBreak1, 0, 0};

    const int skipped = SkippedRounds(s.PoolSize);
    if (skipped < 0) return;
    // The rounds the field plays score 1, 2, 4, ... standard points and 1, 2, 3, ...
    // underdog points and seed multipliers; skipped rounds hold 0.
    for (int r = 0; r < 6; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const int k = r - skipped;  // 0 for the field's first round
        s.StandardPoints[i] = static_cast<std::int16_t>(k < 0 ? 0 : 1 << k);
        s.UnderdogPoints[i] = static_cast<std::int16_t>(k < 0 ? 0 : k + 1);
        s.SeedMultiplier[i] = s.UnderdogPoints[i];
    }
}

std::string GetRegionTerm(const TemplateRecord& t) { return t.TemplateId >= 100 ? "Quadrant" : "Region"; }

namespace {

// "#" + name + ";" + image number up to the end of the line.
TemplateCatalogEntry FolderEntry(std::string_view line) {
    TemplateCatalogEntry folder;
    folder.EntryKind = TemplateCatalogEntry::Kind::Folder;
    const std::size_t semi = line.find(';');
    try {
        if (semi == std::string_view::npos) BadTemplateFile();
        folder.FolderName = std::string(line.substr(1, semi - 1));
        folder.FolderImage = ToInt16(line.substr(semi + 1));
    } catch (const ZbError& e) {
        folder.EntryKind = TemplateCatalogEntry::Kind::BadFolder;
        folder.FolderFailure = e.AsFailure();
    }
    return folder;
}

}  // namespace

TemplateCatalog ReadTemplateCatalog(const std::filesystem::path& programFolder) {
    TemplateCatalog catalog;
    const std::filesystem::path path = programFolder / kTemplateFileName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        catalog.Status = TemplateFileStatus::Missing;
        return catalog;
    }
    try {
        const TemplateFile file = ReadTemplateFile(path);
        catalog.VersionLine = file.versionLine;
        if (!VersionMatches(file.versionLine)) {
            catalog.Status = TemplateFileStatus::WrongVersion;
            return catalog;
        }
        for (const std::string& line : file.lines) {
            if (!line.empty() && line[0] == '#') {
                catalog.Entries.push_back(FolderEntry(line));
                continue;
            }
            if (IsSkippedLine(line)) continue;
            TemplateCatalogEntry entry;
            entry.Template = ParseTemplateLine(line);
            catalog.Entries.push_back(std::move(entry));
        }
    } catch (const ZbError& e) {
        catalog.Status = TemplateFileStatus::Unreadable;
        catalog.ReadFailure = e.AsFailure();
        catalog.Entries.clear();
    }
    return catalog;
}

}  // namespace zb
