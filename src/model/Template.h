// Tournament templates: the lines of TEMPLATE.DAT in the program folder, the
// template of the open pool, and the steps that carry a template's values
// into the pool. Every problem with the file ends in the built-in custom
// template after one information message.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/Errors.h"

namespace zb {

struct Pool;
class Messages;

constexpr std::int16_t kCustomTemplateId = 1000;
constexpr const char* kTemplateFileName = "TEMPLATE.DAT";
// The text before the first "." of the file's first line.
constexpr std::string_view kTemplateFileVersion = "2002";
// Said when the file's version line is another; the custom template is used.
inline constexpr const char* kTemplateVersionMessage =
    "The template definition file version information does not match the version number of the program "
    "so the Custom Template will be used instead.  Either the file has become corrupted or it is not "
    "intended for use by this version of the program.\r\n\r\nPlease re-install the program and try again.";
// The sentence of a file that could not be read, before the error tail.
inline constexpr const char* kTemplateUnreadableSentence =
    "The template definition file (TEMPLATE.DAT) could not be read or you do not have appropriate "
    "permissions to access this file.";
// Fields of a template line before "<EOL>" that the program reads.
constexpr int kTemplateFieldCount = 99;

// One template. Arrays count from 0: TeamSeed[i] is the seed of bracket
// line i + 1 (team index i), RoundNames[6] the champion's caption.
struct TemplateRecord {
    std::int16_t TemplateId = 0;
    std::string Name;
    std::int16_t TeamCount = 0;
    std::int16_t BracketSize = 0;
    std::string Description;
    std::string PairingsDownload;
    std::string ResultsDownload;
    std::string FileId;
    std::array<std::int16_t, 64> TeamSeed{};
    // The files of the teams and history folders of the program folder this
    // template names: native names, made from the letters the line writes.
    std::filesystem::path TeamsFile;
    std::string PlayIn;
    std::string FirstYear;
    std::array<std::string, 4> RegionNames;
    std::array<std::string, 7> RoundNames;
    std::string IncludeRegions;
    std::filesystem::path HistoryFile;
    std::string EntryUrl;
    std::string EntryUrlRoundByRound;
    std::string RoundByRound;
    std::string AutoReseed;
    std::string IncludeTies;
    std::string PaperBracketStyle;
    std::string WebBracketStyle;
    std::string EntrySheetStyle;
    std::string ScoreLabel;
    std::string UseTeamRecords;
    std::int16_t TieBreak1 = 0;
};

// The custom template for a bracket of poolSize lines. Its round names
// follow the size; for a size that is not a bracket size they are those of
// `keepRoundNames`.
TemplateRecord CustomTemplateRecord(std::int16_t poolSize, const std::array<std::string, 7>& keepRoundNames);

// Reads the template of `code` from the program folder's TEMPLATE.DAT into
// pool.Template, or falls back to the custom template; then `code` (which
// may be pool.Setup.TemplateCode itself) and the pool's template code are 1000.
void LoadTemplateDefinition(Pool& pool, std::int16_t& code, const std::filesystem::path& programFolder,
                            Messages& messages);

// Makes template 1 the pool's template, with its size, seeds, names, flags
// and default scoring (a new pool).
void ApplyTemplate(Pool& pool, const std::filesystem::path& programFolder, Messages& messages);

// Copies the template's seeds, round names and flags into the pool records.
void ApplyTemplateFields(Pool& pool);

// Default points and multipliers for the pool size, and the default tie-breakers.
void ApplyDefaultScoring(Pool& pool);

// "Quadrant" for templates 100 and above (professional and match play, and
// the custom template), "Region" for the college championships.
std::string GetRegionTerm(const TemplateRecord& t);

// The template tree of the tournament setup dialog: the file's version line
// and, in file order, its folder lines ("#" + folder name + ";" + image
// number) and templates. Nothing is added: the tree offers exactly what the
// file holds.
struct TemplateCatalogEntry {
    enum class Kind { Folder, BadFolder, Template };
    Kind EntryKind = Kind::Template;
    std::string FolderName;   // Folder
    int FolderImage = 0;      // Folder: the image number as written
    Failure FolderFailure;    // BadFolder: why the line could not be taken apart
    TemplateRecord Template;  // Template
};

enum class TemplateFileStatus { Ok, Missing, WrongVersion, Unreadable };

struct TemplateCatalog {
    TemplateFileStatus Status = TemplateFileStatus::Ok;
    std::string VersionLine;
    Failure ReadFailure;  // when Status is Unreadable
    std::vector<TemplateCatalogEntry> Entries;  // empty unless Status is Ok
};

// Reads every folder and template of the file; a file that cannot be used
// as a whole yields no entries.
TemplateCatalog ReadTemplateCatalog(const std::filesystem::path& programFolder);

}  // namespace zb
