/*
 * Reads and writes the text forms of web picks: header lines of key=value, entries that hold all
 * their keys on one line, and pages that carry such lines inside markup. The writers produce CRLF
 * lines, NormalizeEmailedPicks brings the text of an e-mail back into that form, and the readers
 * split a page or a file into lines. No state is kept between calls. Writers and readers are tied
 * together by the key names and their order, so a change to either must be made on both sides.
 */
#include "remote/WebPickData.h"

#include <cctype>

#include "model/Cp1252.h"
#include "model/Text.h"
#include "shell/HtmlText.h"
#include "model/WholeFile.h"

namespace zb {

namespace {

// The header analysis looks keys up here by exact spelling and takes array indexes from their
// digits, so a new QUADRANT or PLAYERINFO key must keep this pattern.
constexpr std::array<std::string_view, 26> kHeaderKeys = {
    "TITLE",          "VERSION",        "POOLSIZE",       "POOLTYPE",       "TEAMSIZE",       "QUADRANT1",
    "QUADRANT2",      "QUADRANT3",      "QUADRANT4",      "INCLUDETIES",    "PLAYERIDLAB",    "PLAYERINFO1LAB",
    "PLAYERINFO1INC", "PLAYERINFO1REQ", "PLAYERINFO2LAB", "PLAYERINFO2INC", "PLAYERINFO2REQ", "PLAYERINFO3LAB",
    "PLAYERINFO3INC", "PLAYERINFO3REQ", "PLAYERINFO4LAB", "PLAYERINFO4INC", "PLAYERINFO4REQ", "PLAYERINFO5LAB",
    "PLAYERINFO5INC", "PLAYERINFO5REQ"};

// A posted value stays on its line; the scripts change nothing else in it.
std::string OneLine(std::string_view value) {
    std::string s(value);
    for (char& c : s) {
        // Replaced one for one, so a CRLF becomes two blanks and the length stays the same.
        if (c == '\r' || c == '\n') c = ' ';
    }
    return s;
}

// A header line as the scripts fix it at generation.
void AddLine(std::string& out, std::string_view key, std::string_view value) {
    out += key;
    out += '=';
    // Without this, a line break inside a title would begin a new line that a reader could take
    // for another key.
    out += OneLineText(value);
    out += "\r\n";
}

// For other sizes the two game key functions below count as for a pool of 64.
bool IsValidPoolSize(int size) {
    return size == 2 || size == 4 || size == 8 || size == 16 || size == 32 || size == 64;
}

}  // namespace

// The section line must match exactly, while the first line of a page may be in any letter case.
WebSourceKind SourceKindOfFirstLine(std::string_view line) {
    if (line == kSectionHeaderLine) return WebSourceKind::Data;
    if (Cp1252EqualsNoCase(line, kPageFirstLine)) return WebSourceKind::Html;
    return WebSourceKind::Undetermined;
}

std::string OneLineText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            out += ' ';
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
            out += c;
        }
    }
    return out;
}

// Undetermined gets the page marker, just as Html does.
std::string_view ProcessedMarker(WebSourceKind kind) {
    return kind == WebSourceKind::Data ? kDataProcessedMarker : kPageProcessedMarker;
}

// Compares the beginning alone, so text may follow the marker, and accepts both markers whatever
// the kind of source.
bool IsProcessedMarker(std::string_view line) {
    return line.starts_with(kDataProcessedMarker) || line.starts_with(kPageProcessedMarker);
}

const std::array<std::string_view, 26>& WebHeaderKeys() { return kHeaderKeys; }

// Writes all 26 keys of kHeaderKeys and then the data section line, which is what the header
// analysis looks for.
std::string WriteWebPickHeader(const WebPickHeaderValues& h) {
    std::string out;
    out += kSectionHeaderLine;
    out += "\r\n";
    AddLine(out, "TITLE", h.Title);
    AddLine(out, "VERSION", h.Version);
    AddLine(out, "POOLSIZE", h.PoolSize);
    AddLine(out, "POOLTYPE", h.PoolType);
    AddLine(out, "TEAMSIZE", h.TeamSize);
    for (std::size_t q = 0; q < 4; ++q) AddLine(out, "QUADRANT" + std::to_string(q + 1), h.Quadrant[q]);
    AddLine(out, "INCLUDETIES", h.IncludeTies);
    AddLine(out, "PLAYERIDLAB", h.PlayerIdLabel);
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string key = "PLAYERINFO" + std::to_string(i + 1);
        AddLine(out, key + "LAB", h.InfoLabel[i]);
        AddLine(out, key + "INC", h.InfoIncluded[i]);
        AddLine(out, key + "REQ", h.InfoRequired[i]);
    }
    out += kSectionDataLine;
    out += "\r\n";
    return out;
}

// The order of the keys is fixed because the entry reader searches for each next key from its
// current position. It ends a value at that key and not at a comma, so commas inside values can
// stay as they are.
std::string WriteWebEntryLine(const WebEntryValues& e) {
    std::string out = "PLAYERID=" + OneLine(e.PlayerId);
    for (std::size_t i = 0; i < 5; ++i) out += ",PLAYERINFO" + std::to_string(i + 1) + "=" + OneLine(e.Info[i]);
    for (std::size_t k = 0; k < e.Games.size(); ++k) out += ",G" + std::to_string(k + 1) + "=" + OneLine(e.Games[k]);
    out += ",TIEBREAKER=" + OneLine(e.TieBreaker);
    out += ",PLAYERCOMMENT=" + OneLine(e.Comment);
    out += ",TIMESTAMP=" + OneLine(e.Timestamp);
    out += "\r\n";
    return out;
}

// Small pools play the last games of the 64 bracket: in a pool of 16, key 1 is game 1 + 64 - 16 =
// 49 and key 15 is game 63.
int BracketGameOfKey(int key, int poolSize) { return key + 64 - (IsValidPoolSize(poolSize) ? poolSize : 64); }

// A knockout needs one game fewer than it has teams: 16 gives 15 keys, and an invalid size such as
// 20 gives 63.
int GameKeyCount(int poolSize) { return (IsValidPoolSize(poolSize) ? poolSize : 64) - 1; }

// No value means the page does not open with the two expected lines; an empty list means it does
// but holds no data. Without an end marker the block runs to the end of the page.
std::optional<std::vector<std::string>> ReadPageDataBlock(std::string_view page) {
    const std::vector<std::string_view> lines = SplitLines(page);
    if (lines.size() < 2 || SourceKindOfFirstLine(lines[0]) != WebSourceKind::Html ||
        !Cp1252EqualsNoCase(lines[1], kPageDataStart)) {
        return std::nullopt;
    }
    std::vector<std::string> block;
    for (std::size_t i = 2; i < lines.size() && !lines[i].starts_with(kPageDataEnd); ++i) {
        block.push_back(DecodeMarkupEntities(lines[i]));
    }
    return block;
}

// Mail may wrap lines anywhere, even inside a key, so line breaks are dropped and the text is cut
// anew at the expected keys. Characters gather in `pending` until it ends with the next key; what
// stands before that key is written out and `pending` restarts with the key. "TITLE=My", a line
// break and " Pool VERSION=" thus give the line "TITLE=My Pool".
std::string NormalizeEmailedPicks(std::string_view text, std::size_t start, int poolSize) {
    // The keys in the order an entry e-mail holds them.
    std::vector<std::string> chain = {"TITLE=", "VERSION=", "QUADRANT1=", "QUADRANT2=", "QUADRANT3=", "QUADRANT4=",
                                      "INCLUDETIES=", "PLAYERIDLAB="};
    for (int i = 1; i <= 5; ++i) {
        const std::string key = "PLAYERINFO" + std::to_string(i);
        chain.push_back(key + "LAB=");
        chain.push_back(key + "INC=");
        chain.push_back(key + "REQ=");
    }
    for (const char* key : {"POOLSIZE=", "POOLTYPE=", "TEAMSIZE=", "SECTION=", "PLAYERID="}) chain.emplace_back(key);
    for (int i = 1; i <= 5; ++i) chain.push_back("PLAYERINFO" + std::to_string(i) + "=");
    // poolSize must fit the mail: for 16 the chain goes from G15= straight to TIEBREAKER=, while a
    // larger size would wait for a G16= that does not come.
    for (int k = 1; k <= GameKeyCount(poolSize); ++k) chain.push_back("G" + std::to_string(k) + "=");
    for (const char* key : {"TIEBREAKER=", "PLAYERCOMMENT=", "TIMESTAMP=", "---"}) chain.emplace_back(key);

    std::string out;
    std::string pending;
    std::string_view separator = "\r\n";
    std::size_t expected = 0;
    for (std::size_t i = start; i < text.size() && expected < chain.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') continue;
        pending += c;
        const std::string& key = chain[expected];
        if (!pending.ends_with(key)) continue;
        out += TrimRight(std::string_view(pending).substr(0, pending.size() - key.size()));
        out += separator;
        pending = key;
        // Changed after the text before PLAYERID= was written, so the entry still starts on its
        // own line and its later keys are joined by commas.
        if (key == "PLAYERID=") separator = ",";
        ++expected;  // past "---" the loop ends
    }
    // What is still pending is left out: after a full match that is the closing "---", after a
    // missing key everything from the last key found.
    return out;
}

bool SourceRead::OpenFailed() const {
    // Bytes that did arrive prove the file was opened, so such a failure belongs to the reading.
    if (!failure || !bytes.empty()) return false;
    switch (static_cast<ErrorNumber>(failure->number)) {
        case ErrorNumber::FileNotFound:
        case ErrorNumber::PathNotFound:
        case ErrorNumber::PermissionDenied:
        case ErrorNumber::NotConfirmed:
        case ErrorNumber::PathFileAccess:
        case ErrorNumber::BadFileName:
            return true;
        default:
            return false;
    }
}

SourceRead ReadSourceLines(const std::filesystem::path& path, std::size_t most) {
    SourceRead r;
    FileRead read = ReadWholeFile(path, most);
    r.bytes = std::move(read.bytes);
    r.failure = read.failure;
    // After a failure the bytes read so far are kept, but no lines are made from them.
    if (r.failure) return r;
    const char* base = r.bytes.data();
    for (std::string_view line : SplitLines(r.bytes)) {
        // Stored as offset and length because views into `bytes` could dangle once the result is
        // moved or copied.
        r.spans.emplace_back(static_cast<std::size_t>(line.data() - base), line.size());
    }
    return r;
}

}  // namespace zb
