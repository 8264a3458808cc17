// What the two entry script writers (Perl and ASP) share: the values fixed
// into a script when it is written, the games a pool's entry line carries,
// and the limits on what a post may hold.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Errors.h"
#include "model/Pool.h"
#include "model/StoredPath.h"
#include "remote/WebPickData.h"
#include "web/EntryConstants.h"

namespace zb {

inline constexpr std::string_view kWebPickDataVersion = "2002";
inline constexpr std::string_view kWebPickDataTitle = "ZEMBROOK WEB WIZARD";

// Limits of one post. The typed fields have the lengths the entry page lets
// a player type; a longer value is refused, never cut.
inline constexpr std::size_t kEntryPostMost = 65536;
inline constexpr std::size_t kEntryTextFieldMost = 50;  // player ID, fields 1-3
inline constexpr std::size_t kEntryFlagFieldMost = 1;   // fields 4-5: "Y", "D" or nothing
inline constexpr std::size_t kEntryTieBreakerMost = 3;
inline constexpr std::size_t kEntryCommentMost = 2000;

// The hidden configuration values of the entry page that a script checks
// against and writes as the data file's header: fixed at generation so that
// a post cannot change them. Texts are one line, stored bytes (Windows-1252).
struct EntryFormValues {
    int PoolSize = 64;
    std::string PoolType, TeamSize;
    std::array<std::string, 4> Quadrant;
    bool IncludeTies = false;
    std::string PlayerIdLabel;
    std::array<std::string, 5> InfoLabel;
    std::array<bool, 5> InfoIncluded{}, InfoRequired{};
    std::string FooterCredit;  // markup: the page credit line with its links
};

// The inputs of one generation, as the Deploy via Web wizard holds them.
struct EntryScriptInputs {
    StoredPath PerlBinPath;  // Perl only: the interpreter line, taken whole
    StoredPath DataPath, DataFile;
    std::string SendTo;       // ASP only: the code word selects the hosted variant
    EntryFormValues Form;
};

// The values of the pool's entry page. `included` and `required` are the
// wizard's choices for player fields 1-5.
EntryFormValues EntryFormValuesOf(const Pool& pool, const std::array<bool, 5>& included,
                                  const std::array<bool, 5>& required, std::string_view productWebSite);

// The data path directly followed by the data file name, each trimmed, as
// stored text: a folder path ends with its own separator.
MessageText DataFileReference(const StoredPath& dataPath, const StoredPath& dataFile);
// The same as the server's file system names it, in UTF-8 with exactly
// their code points.
std::string DataFileOnServer(const StoredPath& dataPath, const StoredPath& dataFile);

// The script's address as stored text: the script path (each "\" written as
// "/") and file name, each trimmed, joined with one "/" unless the path is
// blank or already ends in one.
MessageText EntryScriptAddress(const StoredPath& scriptPath, const StoredPath& scriptFile);
// The same as the page posts to it: the script's name is a file on the
// server, percent-encoded from its UTF-8, so that a "?", "#" or "&" in it
// stays part of the name; the path's folders are in UTF-8 too, with their
// letters beyond ASCII, "?" and "#" percent-encoded.
std::string EntryScriptUrl(const StoredPath& scriptPath, const StoredPath& scriptFile);

bool IsHostedSendTo(std::string_view sendTo);

// Games an entry line carries: keys G1..Count take PICK(FirstPick)...
struct EntryGames {
    int Count, FirstPick;
};
EntryGames EntryGamesOf(int poolSize);

// The header lines of a new data file and of the reply's data block, from
// "SECTION=HEADER" to "SECTION=DATA" (28 lines), with the values fixed.
std::array<std::string, 28> EntryHeaderLines(const EntryFormValues& v);

// The 26 header keys in their written order (TITLE first).
const std::array<std::string, 26>& EntryHeaderKeys();

// A field whose value may not be longer than the entry page allows.
struct EntryLengthRule {
    std::string field;
    std::string labelField;  // the posted label (hosted script); empty for a fixed name
    std::string label;       // plain text
    std::size_t most;
};
std::vector<EntryLengthRule> EntryLengthRules(const EntryFormValues& v);

// Texts of the refusals a script adds to the checks of the post.
inline constexpr std::string_view kPostTooLargeHeading = "<H4>Your entry is too large to be accepted.</H4>";
inline constexpr std::string_view kPostTooLargeLine = "Please contact your pool manager.";
inline constexpr std::string_view kFieldTooLongEnd = " is too long.</H4>";
inline constexpr std::string_view kFieldTooLongLine =
    "Please go back to the previous page and shorten it to at most ";

// The end of a too-long refusal's second line, after kFieldTooLongLine: the
// text fields count places as the pool stores them (a letter outside the
// code page takes its reference), the short ones plain characters.
std::string FieldTooLongTail(std::size_t most);

// The code points from U+0100 on that Windows-1252 holds, in decimal joined
// by `separator`: a script counts a reference of one of them as one place.
std::string HeldHighCodePoints(std::string_view separator);
// The program's one upper-case rule (model/Cp1252.h) for letters from
// U+0100 on, as first, last, delta and step of each run joined by
// `separator`: a script upper-cases a posted reference by it.
std::string UpperCaseRunNumbers(std::string_view separator);
// The code points of the bytes 0x80-0x9F in order, in decimal joined by
// `separator`: a script reads posted bytes as Unicode by them.
std::string HighByteCodePoints(std::string_view separator);
// The code points stored text never keeps as letters, as first and last of
// each range joined by `separator`: a reference to one counts as posted.
std::string UnkeptCodePoints(std::string_view separator);
// The same with the C1 controls (DroppedCodeRanges): a reference to one
// shows as its text, never as the letter a page would make of it.
std::string DroppedCodePoints(std::string_view separator);
// The letters that show as nothing (model/InvisibleTable.h) the same way: a
// script refuses an ID of nothing else as a blank one.
std::string InvisibleCodePoints(std::string_view separator);
// The spaces of every kind and the marks (model/InvisibleTable.h) the same
// way: an ID of nothing but those and the letters that show as nothing is a
// blank one.
std::string SpaceCodePoints(std::string_view separator);
std::string MarkCodePoints(std::string_view separator);

// A failure when an organiser-typed path or line holds a control character
// (it would end the literal it goes into); `what` names the entry.
std::optional<Failure> CheckScriptLiteral(std::string_view text, std::string_view what);

}  // namespace zb
