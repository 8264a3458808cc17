// The web pick data: the text in which entries made on the web entry page
// come back into a pool (the entry scripts' data file, the data block of
// their reply page, an e-mailed entry rebuilt from the clipboard, or any text
// file in the same layout). One byte per character (Windows-1252), lines
// ended by CR LF; values are written as posted, with no quoting.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/Errors.h"

namespace zb {

inline constexpr std::string_view kSectionHeaderLine = "SECTION=HEADER";
inline constexpr std::string_view kSectionDataLine = "SECTION=DATA";
inline constexpr std::string_view kDataProcessedMarker = "PROCESSED=Y";
inline constexpr std::string_view kPageProcessedMarker = "<!-- PROCESSED=Y -->";
inline constexpr std::string_view kPageFirstLine = "<HTML>";
inline constexpr std::string_view kPageDataStart = "<!-- WEB PICK DATA";
inline constexpr std::string_view kPageDataEnd = "END OF PICK DATA -->";
inline constexpr std::string_view kWebPickTitle = "ZEMBROOK WEB WIZARD";
inline constexpr std::string_view kWebPickVersion = "2002";
inline constexpr std::string_view kEntryKey = "PLAYERID=";

// What the first line of a source says it is.
enum class WebSourceKind {
    Undetermined,  // neither: the marker of a page is used
    Data,          // "SECTION=HEADER": a data file, a rebuilt e-mail, a text file
    Html,          // "<HTML>": a reply page
};

// The first line (its line end removed): "SECTION=HEADER" exactly, or
// "<HTML>" in any case of letters, each with nothing after it.
WebSourceKind SourceKindOfFirstLine(std::string_view line);

// The line the import appends to a source of this kind once it is imported.
std::string_view ProcessedMarker(WebSourceKind kind);
// A line that begins with either marker: a source read as one kind may
// carry the other's (an unrecognised first line gets the page marker).
bool IsProcessedMarker(std::string_view line);

// A value as the data holds it: CR and LF become blanks, other control
// characters are dropped, so that it stays on one line.
std::string OneLineText(std::string_view text);

// The 26 header keys in the order the writers write them.
const std::array<std::string_view, 26>& WebHeaderKeys();

// The header's values; the writer puts them after their keys as they stand.
struct WebPickHeaderValues {
    std::string Title{kWebPickTitle};
    std::string Version{kWebPickVersion};
    std::string PoolSize;
    std::string PoolType;
    std::string TeamSize;
    std::array<std::string, 4> Quadrant;
    std::string IncludeTies;
    std::string PlayerIdLabel;
    std::array<std::string, 5> InfoLabel;
    std::array<std::string, 5> InfoIncluded;
    std::array<std::string, 5> InfoRequired;
};

// One entry as posted. Games holds the values of G1.. in order: POOLSIZE - 1
// of them, the team index 0-63 of each pick or "64" for none.
struct WebEntryValues {
    std::string PlayerId;
    std::array<std::string, 5> Info;
    std::vector<std::string> Games;
    std::string TieBreaker;
    std::string Comment;
    std::string Timestamp;
};

// "SECTION=HEADER", the 26 key lines in the written order and "SECTION=DATA",
// each ended by CR LF.
std::string WriteWebPickHeader(const WebPickHeaderValues& header);
// The entry line with its CR LF; a CR or LF inside a value is written as a
// blank so that the entry stays one line.
std::string WriteWebEntryLine(const WebEntryValues& entry);

// Game keys are numbered from 1 for every pool size: key k of a pool of
// `poolSize` lines holds bracket game k + 64 - poolSize.
int BracketGameOfKey(int key, int poolSize);
// The number of game keys of a pool size (POOLSIZE - 1); 63 for a size that is none.
int GameKeyCount(int poolSize);

// The lines of a reply page's data block, from "SECTION=HEADER" up to the
// line before "END OF PICK DATA -->", with "&amp;", "&lt;" and "&gt;"
// decoded (the page escapes them so that no value can end the comment).
// Empty when the page does not open with "<HTML>" and "<!-- WEB PICK DATA".
std::optional<std::vector<std::string>> ReadPageDataBlock(std::string_view page);

// Rebuilds an e-mailed entry into the layout above. `text` is the pasted
// text with its outer blanks removed and `start` the 0-based position of
// "SECTION=HEADER" in it; line breaks are ignored, each value loses its
// trailing blanks, and the game keys run to the last game of the open pool's
// size. Stops at the first "---"; text never closed by its following key is
// dropped. No line end after the entry line.
std::string NormalizeEmailedPicks(std::string_view text, std::size_t start, int poolSize);

// The one reader of every web pick source: a whole regular file of at most
// `most` bytes, split on LF with one trailing CR dropped from each line.
// A folder, pipe or device is refused at once, a larger file with BadFormat.
inline constexpr std::size_t kWebSourceMost = std::size_t{128} << 20;
struct SourceRead {
    std::string bytes;
    std::optional<Failure> failure;
    // Where each line starts in bytes and its length without its line end.
    std::vector<std::pair<std::size_t, std::size_t>> spans;

    std::size_t LineCount() const { return spans.size(); }
    std::string_view Line(std::size_t i) const {
        return std::string_view(bytes).substr(spans[i].first, spans[i].second);
    }
    // The failure came before any byte was read: the file could not be opened.
    bool OpenFailed() const;
};
SourceRead ReadSourceLines(const std::filesystem::path& path, std::size_t most = kWebSourceMost);

}  // namespace zb
