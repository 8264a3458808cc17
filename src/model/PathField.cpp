/*
 * Turns a path into the text a blank-padded field holds, and back, so that blanks at the ends of a
 * path survive the padding. BytesOf writes each end blank as a kept blank and escapes text that
 * already looks like one; PathOf undoes both, and the two must change together. FittingBytesOf
 * adds the check on room. PathEdgeBlankRefusal works on the plain bytes instead and words the
 * refusal of a typed path.
 */
#include "model/PathField.h"

#include <optional>
#include <string>

#include "model/Errors.h"
#include "model/FieldKind.h"
#include "model/StoredRoom.h"

namespace zb {

namespace {

constexpr std::string_view kKeptBlank = "&#32;";
constexpr std::string_view kAmpersand = "#38;";
constexpr std::string_view kBlankNumber = "#32;";

// A kept blank with `escapes` of "#38;" after its "&": where it starts and
// how many, for the one that begins `text` or the one that ends it.
struct KeptBlank {
    // Index of the "&"; an escape is inserted or erased right after it.
    std::size_t at;
    std::size_t escapes;
};

std::optional<KeptBlank> KeptBlankAtStart(std::string_view text) {
    if (text.empty() || text[0] != '&') return std::nullopt;
    std::size_t i = 1, escapes = 0;
    for (; text.substr(i).starts_with(kAmpersand); i += kAmpersand.size()) ++escapes;
    if (!text.substr(i).starts_with(kBlankNumber)) return std::nullopt;
    return KeptBlank{0, escapes};
}

std::optional<KeptBlank> KeptBlankAtEnd(std::string_view text) {
    if (!text.ends_with(kBlankNumber)) return std::nullopt;
    // Walks back from "#32;" over any "#38;" to the "&" that must precede them. For "x&#32;" it
    // stops at 2 and returns position 1 with no escapes.
    std::size_t i = text.size() - kBlankNumber.size(), escapes = 0;
    for (; text.substr(0, i).ends_with(kAmpersand); i -= kAmpersand.size()) ++escapes;
    if (i == 0 || text[i - 1] != '&') return std::nullopt;
    return KeptBlank{i - 1, escapes};
}

void AddEscape(std::string& text, std::optional<KeptBlank> blank) {
    if (blank) text.insert(blank->at + 1, kAmpersand);
}

void DropEscape(std::string& text, std::optional<KeptBlank> blank) {
    // With no escape present, the bytes after "&" are "#32;" itself, and erasing them would leave
    // a bare "&".
    if (blank && blank->escapes > 0) text.erase(blank->at + 1, kAmpersand.size());
}

}  // namespace

std::string PathFieldForm::BytesOf(const StoredPath& path) {
    const std::string_view bytes = RecordPathBytes::BytesOf(path);
    const std::size_t first = bytes.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = bytes.find_last_not_of(' ');
    std::string middle(bytes.substr(first, last + 1 - first));
    // When the middle is exactly "&#32;", both calls match the same text and it gets two escapes.
    // PathOf drops one for each end, so the count comes out even.
    AddEscape(middle, KeptBlankAtStart(middle));
    AddEscape(middle, KeptBlankAtEnd(middle));
    std::string out;
    for (std::size_t k = 0; k < first; ++k) out += kKeptBlank;
    out += middle;
    for (std::size_t k = last + 1; k < bytes.size(); ++k) out += kKeptBlank;
    return out;
}

std::string PathFieldForm::FittingBytesOf(const StoredPath& path, std::size_t room) {
    std::string bytes = BytesOf(path);
    // The encoded bytes are measured: an end blank takes five places and an escape four, so a path
    // shorter than the room can still be refused.
    if (const auto refusal = StoredRoomRefusal("This path", bytes, room))
        throw ZbError(ErrorNumber::BadFileName, *refusal);
    return bytes;
}

StoredPath PathFieldForm::PathOf(std::string_view field) {
    std::string_view middle = Trim(field);
    const std::string_view whole = middle;
    std::size_t leading = 0, trailing = 0;
    // Kept blanks must come off before the escapes are dropped. "&#38;#32;a" does not match here
    // and later becomes the literal "&#32;a"; dropping its escape first would turn it into a blank
    // and "a".
    for (; middle.starts_with(kKeptBlank); ++leading) middle.remove_prefix(kKeptBlank.size());
    for (; middle.ends_with(kKeptBlank); ++trailing) middle.remove_suffix(kKeptBlank.size());
    // Nothing but kept blanks is no field this program wrote: its text as it is.
    if (middle.empty()) return RecordPathBytes::PathOf(whole);
    std::string path(middle);
    DropEscape(path, KeptBlankAtEnd(path));
    DropEscape(path, KeptBlankAtStart(path));
    return RecordPathBytes::PathOf(std::string(leading, ' ') + path + std::string(trailing, ' '));
}

std::optional<std::string> PathEdgeBlankRefusal(std::string_view field, const StoredPath& path) {
    const std::string_view bytes = RecordPathBytes::BytesOf(path);
    // The test for an empty or blank path comes first because front() and back() need at least one
    // byte.
    if (Trim(bytes).empty() || (bytes.front() != ' ' && bytes.back() != ' ')) return std::nullopt;
    const std::string_view name = Trim(field).empty() ? std::string_view("This folder or file name") : Trim(field);
    return std::string(name) +
           " begins or ends with a space. Remove the space, or choose a folder or file whose name does not begin "
           "or end with one.";
}

}  // namespace zb
