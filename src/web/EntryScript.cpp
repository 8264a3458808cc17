/*
 * Builds the pieces an entry script is generated from: values, paths, header lines, limits and
 * character lists. EntryFormValuesOf copies the pool's texts and choices into one EntryFormValues,
 * and the header lines and length rules are made from that struct, so both use the same labels.
 * The path functions give a path as display text, as the server's UTF-8 name or as a URL. The code
 * point functions flatten character tables into decimal lists, which the script reads by position,
 * so the order and grouping of the numbers matter.
 */
#include "web/EntryScript.h"

#include <algorithm>
#include <span>

#include "model/Cp1252.h"
#include "model/InvisibleTable.h"
#include "model/PathBlanks.h"
#include "model/StoredPath.h"
#include "model/StoredUpperCase.h"
#include "model/StoredRoom.h"

#include "reports/writers/PageFooter.h"
#include "shell/HtmlText.h"
#include "scoring/TournamentStatus.h"

namespace zb {

EntryFormValues EntryFormValuesOf(const Pool& pool, const std::array<bool, 5>& included,
                                  const std::array<bool, 5>& required, std::string_view productWebSite) {
    const SetupRecord& s = pool.Setup;
    EntryFormValues v;
    v.PoolSize = s.PoolSize;
    v.PoolType = std::to_string(s.TemplateCode);
    v.TeamSize = std::to_string(s.RealTeamCount);
    for (std::size_t q = 0; q < 4; ++q) v.Quadrant[q] = OneLineText(s.RegionName[q].Trimmed());
    // The tie-breaker is asked only for the total points of the final, and
    // only when the page reaches the final.
    bool finalPoints = false;
    for (std::int16_t code : s.TieBreaker) finalPoints = finalPoints || code == 1;
    v.IncludeTies = finalPoints && GetCurrentRound(pool) == 6;
    v.PlayerIdLabel = OneLineText(s.PlayerIdLabel.Trimmed());
    for (std::size_t i = 0; i < 3; ++i) v.InfoLabel[i] = OneLineText(s.PlayerInfoLabel[i].Trimmed());
    for (std::size_t i = 0; i < 2; ++i) v.InfoLabel[3 + i] = OneLineText(s.PlayerFlagLabel[i].Trimmed());
    v.InfoIncluded = included;
    v.InfoRequired = required;
    v.FooterCredit = OneLineText(GetFooterCredit(pool, false, productWebSite));
    return v;
}

MessageText DataFileReference(const StoredPath& dataPath, const StoredPath& dataFile) {
    return PathText(std::filesystem::path(DataFileOnServer(dataPath, dataFile)));
}

// No separator is added between the two: "data/" and "picks.txt" give "data/picks.txt", but "data"
// gives "datapicks.txt". A blank path leaves the bare file name.
std::string DataFileOnServer(const StoredPath& dataPath, const StoredPath& dataFile) {
    return StoredPathToUtf8(NoneIfBlank(dataPath)) + StoredPathToUtf8(dataFile);
}

namespace {

// The script's folders in a web address, in either form of the path (a "\"
// and a "/" are the same byte in both): a "\" typed as a folder separator is
// written as "/", and a folder named ends in one.
std::string ScriptFolders(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    // An empty path stays empty, since a "/" alone would turn a relative address into one from the
    // server's root.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

}  // namespace

MessageText EntryScriptAddress(const StoredPath& scriptPath, const StoredPath& scriptFile) {
    return PathText(
        std::filesystem::path(ScriptFolders(StoredPathToUtf8(NoneIfBlank(scriptPath))) + StoredPathToUtf8(scriptFile)));
}

std::string EntryScriptUrl(const StoredPath& scriptPath, const StoredPath& scriptFile) {
    // The folders are the server's too: by their UTF-8. A browser drops the
    // blanks that open an address, so those are sent encoded.
    const std::string folders = PercentEncodeUrlPath(ScriptFolders(StoredPathToUtf8(NoneIfBlank(scriptPath))));
    // With no folders find_first_not_of gives npos; min brings it down to 0, without which substr
    // would throw. If two blanks open the folders, opening is 2 and the URL starts with "%20%20".
    const std::size_t opening = std::min(folders.find_first_not_of(' '), folders.size());
    std::string url;
    for (std::size_t k = 0; k < opening; ++k) url += "%20";
    return url + folders.substr(opening) + PercentEncode(StoredPathToUtf8(scriptFile));
}

bool IsHostedSendTo(std::string_view sendTo) { return Trim(sendTo) == kHostedCodeWord; }

// Picks are numbered 1 to 63 over a bracket of 64, and a smaller pool uses the last ones, so
// FirstPick is 64 - Count. With 16 teams, G1 takes PICK49 and G15 takes PICK63. A size not listed,
// 64 included, gets the whole bracket.
EntryGames EntryGamesOf(int poolSize) {
    switch (poolSize) {
        case 32: return {31, 33};
        case 16: return {15, 49};
        case 8: return {7, 57};
        case 4: return {3, 61};
        case 2: return {1, 63};
        default: return {63, 1};
    }
}

const std::array<std::string, 26>& EntryHeaderKeys() {
    // EntryHeaderLines pairs these keys with its values by position, so a key moved or inserted
    // here needs the same change there. The table is built once and the returned reference stays
    // valid.
    static const std::array<std::string, 26> keys = {
        "TITLE",          "VERSION",        "POOLSIZE",       "POOLTYPE",       "TEAMSIZE",
        "QUADRANT1",      "QUADRANT2",      "QUADRANT3",      "QUADRANT4",      "INCLUDETIES",
        "PLAYERIDLAB",    "PLAYERINFO1LAB", "PLAYERINFO1INC", "PLAYERINFO1REQ", "PLAYERINFO2LAB",
        "PLAYERINFO2INC", "PLAYERINFO2REQ", "PLAYERINFO3LAB", "PLAYERINFO3INC", "PLAYERINFO3REQ",
        "PLAYERINFO4LAB", "PLAYERINFO4INC", "PLAYERINFO4REQ", "PLAYERINFO5LAB", "PLAYERINFO5INC",
        "PLAYERINFO5REQ"};
    return keys;
}

std::array<std::string, 28> EntryHeaderLines(const EntryFormValues& v) {
    const auto yn = [](bool b) { return std::string(b ? "Y" : "N"); };
    std::array<std::string, 26> values = {std::string(kWebPickDataTitle),
                                          std::string(kWebPickDataVersion),
                                          std::to_string(v.PoolSize),
                                          v.PoolType,
                                          v.TeamSize,
                                          v.Quadrant[0],
                                          v.Quadrant[1],
                                          v.Quadrant[2],
                                          v.Quadrant[3],
                                          yn(v.IncludeTies),
                                          v.PlayerIdLabel};
    // The initialiser fills places 0 to 10; each player field then takes three from 11 on. Field 1
    // has 11 to 13, and field 5 (i = 4) has 23 to 25, the last of the 26.
    for (std::size_t i = 0; i < 5; ++i) {
        values[11 + 3 * i] = v.InfoLabel[i];
        values[12 + 3 * i] = yn(v.InfoIncluded[i]);
        values[13 + 3 * i] = yn(v.InfoRequired[i]);
    }
    std::array<std::string, 28> lines;
    lines[0] = "SECTION=HEADER";
    // A line break left in a label would split its KEY=value line in two, so each value is made
    // one line here whatever the caller put in.
    for (std::size_t i = 0; i < 26; ++i) lines[1 + i] = EntryHeaderKeys()[i] + "=" + OneLineText(values[i]);
    lines[27] = "SECTION=DATA";
    return lines;
}

std::vector<EntryLengthRule> EntryLengthRules(const EntryFormValues& v) {
    std::vector<EntryLengthRule> rules{{"PLAYERID", "PLAYERIDLAB", v.PlayerIdLabel, kEntryTextFieldMost}};
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string f = "PLAYERINFO" + std::to_string(i + 1);
        rules.push_back({f, f + "LAB", v.InfoLabel[i], i < 3 ? kEntryTextFieldMost : kEntryFlagFieldMost});
    }
    rules.push_back({"TIEBREAKER", "", "Tie Breaker", kEntryTieBreakerMost});
    rules.push_back({"PLAYERCOMMENT", "", "Comment", kEntryCommentMost});
    return rules;
}

std::string FieldTooLongTail(std::size_t most) {
    if (most < kEntryTextFieldMost) return std::to_string(most) + " characters.";
    return std::to_string(most) + " places; " + std::string(kReferencePlacesNote);
}

namespace {

// Each range becomes two neighbouring numbers, first and last, because the script steps through
// the list in pairs. A range of one letter is therefore written twice; U+0300 to U+036F gives 768
// and 879.
std::string CodeRangeNumbers(std::span<const CodeRange> ranges, std::string_view separator) {
    std::string out;
    for (const CodeRange& r : ranges) {
        if (!out.empty()) out += separator;
        out += std::to_string(static_cast<std::uint32_t>(r.first)) + std::string(separator) +
               std::to_string(static_cast<std::uint32_t>(r.last));
    }
    return out;
}

}  // namespace

std::string UnkeptCodePoints(std::string_view separator) { return CodeRangeNumbers(UnkeptCodeRanges(), separator); }

std::string DroppedCodePoints(std::string_view separator) { return CodeRangeNumbers(DroppedCodeRanges(), separator); }

std::string InvisibleCodePoints(std::string_view separator) {
    return CodeRangeNumbers(std::span<const CodeRange>(kInvisibleRanges, kInvisibleRangeCount), separator);
}

std::string SpaceCodePoints(std::string_view separator) {
    return CodeRangeNumbers(std::span<const CodeRange>(kSpaceRanges, kSpaceRangeCount), separator);
}

std::string MarkCodePoints(std::string_view separator) {
    return CodeRangeNumbers(std::span<const CodeRange>(kMarkRanges, kMarkRangeCount), separator);
}

std::string HeldHighCodePoints(std::string_view separator) {
    std::string out;
    for (int b = 0x80; b < 0xA0; ++b) {
        const char32_t cp = Cp1252ToUnicode(static_cast<std::uint8_t>(b));
        // A code point below 0x100 here means an unassigned byte. Listing it would make the script
        // count a reference to a C1 control as a held letter. Byte 0x80, the euro sign, gives
        // 8364.
        if (cp < 0x100) continue;
        if (!out.empty()) out += separator;
        out += std::to_string(static_cast<std::uint32_t>(cp));
    }
    return out;
}

std::string UpperCaseRunNumbers(std::string_view separator) {
    std::string out;
    for (const UpperCaseRun& r : UpperCaseRuns()) {
        // A run that reaches past 0xFF is written whole. The script takes four numbers at a time
        // and stops at the first run whose last letter is not below the one it looks up, so the
        // runs must stay in ascending order.
        if (r.last < 0x100) continue;
        for (const long n : {static_cast<long>(r.first), static_cast<long>(r.last), static_cast<long>(r.delta),
                             static_cast<long>(r.step)}) {
            if (!out.empty()) out += separator;
            out += std::to_string(n);
        }
    }
    return out;
}

std::string HighByteCodePoints(std::string_view separator) {
    std::string out;
    // Unassigned bytes are written too, because the script finds a byte by its place: number k
    // belongs to byte 0x80 + k. Leaving one out would shift those after it.
    for (int b = 0x80; b < 0xA0; ++b) {
        if (b > 0x80) out += separator;
        out += std::to_string(static_cast<std::uint32_t>(Cp1252ToUnicode(static_cast<std::uint8_t>(b))));
    }
    return out;
}

std::optional<Failure> CheckScriptLiteral(std::string_view text, std::string_view what) {
    for (char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
        // character without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            return Failure{static_cast<int>(ErrorNumber::BadFileName),
                           "The " + std::string(what) + " holds a control character"};
    }
    return std::nullopt;
}

}  // namespace zb
