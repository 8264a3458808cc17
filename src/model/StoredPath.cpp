#include "model/StoredPath.h"

#include <atomic>
#include <cstdint>
#include <optional>

#include "model/Cp1252.h"
#include "model/Text.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

// The code point of "#" decimal digits without a leading zero ";" at `at`,
// and the bytes it takes.
std::optional<StoredReference> NumberAt(std::string_view text, std::size_t at) {
    if (at >= text.size() || text[at] != '#') return std::nullopt;
    std::size_t i = at + 1;
    if (i >= text.size() || text[i] < '1' || text[i] > '9') return std::nullopt;
    char32_t cp = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        cp = cp * 10 + static_cast<char32_t>(text[i] - '0');
        if (cp > 0x10FFFF) return std::nullopt;
    }
    if (i >= text.size() || text[i] != ';') return std::nullopt;
    return StoredReference{cp, i + 1 - at};
}

bool Lacked(char32_t cp) { return !(cp >= 0xD800 && cp <= 0xDFFF) && UnicodeToCp1252(cp) < 0; }

// Whether a "&" before `at` makes a path reference: "#n;" naming a code
// point the code page lacks, or "#38;" when a path reference follows it in
// turn. The escaped "&" is "&#38;" only where a plain "&" would have been
// read as a reference, so the two forms read and write each other one to
// one, whatever the bytes. The text after the "&" is ASCII and reads the same
// in either form.
std::optional<StoredReference> PathReferenceAfter(std::string_view text, std::size_t at) {
    std::size_t size = 0;
    for (;;) {
        const std::optional<StoredReference> n = NumberAt(text, at + size);
        if (!n) return std::nullopt;
        if (n->cp != '&') {
            if (!Lacked(n->cp)) return std::nullopt;
            return size == 0 ? StoredReference{n->cp, n->size + 1} : StoredReference{'&', 5};
        }
        size += n->size;
    }
}

// One code point as UTF-8: a lead byte, then six bits in each byte after it.
void PutUtf8(std::string& out, char32_t cp) {
    const int more = cp < 0x80 ? 0 : cp < 0x800 ? 1 : cp < 0x10000 ? 2 : 3;
    static constexpr unsigned char kLead[] = {0x00, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(kLead[more] | (cp >> (6 * more)));
    for (int k = more - 1; k >= 0; --k) out += static_cast<char>(0x80 | ((cp >> (6 * k)) & 0x3F));
}

std::atomic<PathDoorWatch> doorWatch{nullptr};

void PathDoorPassed(const std::source_location& site, const std::string& utf8) {
    if (const PathDoorWatch watch = doorWatch.load(std::memory_order_relaxed)) watch(site, utf8);
}

std::string Utf8OfStoredPath(std::string_view stored) {
    std::string out;
    out.reserve(stored.size() + stored.size() / 2);
    for (std::size_t i = 0; i < stored.size();) {
        if (stored[i] == '&') {
            if (const std::optional<StoredReference> r = PathReferenceAfter(stored, i + 1)) {
                PutUtf8(out, r->cp);
                i += r->size;
                continue;
            }
        }
        PutUtf8(out, Cp1252ToUnicode(static_cast<std::uint8_t>(stored[i])));
        ++i;
    }
    return out;
}

}  // namespace

// The conversions out of the path form read the bytes they convert.
struct PathDoors {
    static const std::string& BytesOf(const StoredPath& path) { return path.Stored(); }
};

void WatchPathDoors(PathDoorWatch watch) { doorWatch.store(watch, std::memory_order_relaxed); }

StoredPath StoredPathFromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto at = Utf8CodePointAt(utf8, i);
        if (!at) {
            out += '?';
            ++i;
            continue;
        }
        const auto [cp, len] = *at;
        i += len;
        if (cp == '&' && PathReferenceAfter(utf8, i)) {
            out += "&#38;";
        } else if (const int byte = UnicodeToCp1252(cp); byte >= 0) {
            out += static_cast<char>(byte);
        } else {
            out += "&#" + std::to_string(static_cast<std::uint32_t>(cp)) + ";";
        }
    }
    return StoredPath(std::move(out));
}

std::string StoredPathToUtf8(const StoredPath& path, std::source_location site) {
    std::string utf8 = Utf8OfStoredPath(PathDoors::BytesOf(path));
    PathDoorPassed(site, utf8);
    return utf8;
}

fs::path PathFromStored(const StoredPath& path, std::source_location site) {
    std::string utf8 = Utf8OfStoredPath(PathDoors::BytesOf(path));
    PathDoorPassed(site, utf8);
    return fs::path(std::move(utf8));
}

StoredPath StoredFromPath(const fs::path& path) { return StoredPathFromUtf8(path.string()); }

bool StoredPath::IsBlank() const { return Trim(bytes_).empty(); }

StoredPath StoredPath::WithoutClosingSeparators() const {
    const std::size_t last = bytes_.find_last_not_of("/\\");
    if (last == std::string::npos) return *this;
    return StoredPath(bytes_.substr(0, last + 1));
}

StoredPath StoredPath::WithoutClosingSlash() const {
    if (bytes_.size() > 1 && bytes_.back() == '/') return StoredPath(bytes_.substr(0, bytes_.size() - 1));
    return *this;
}

StoredPath StoredPath::Joined(const StoredPath& name) const {
    if (bytes_.empty() || bytes_.back() == '/' || bytes_.back() == '\\') return StoredPath(bytes_ + name.bytes_);
    return StoredPath(bytes_ + "/" + name.bytes_);
}


MessageText PathText(const fs::path& path, PathShown shown) { return MessageText::OfPath(path, shown); }

MessageText PathText(const StoredPath& path, PathShown shown) {
    return MessageText::OfPath(fs::path(Utf8OfStoredPath(PathBytesInText::Of(path).Bytes())), shown);
}

MessageText UpperCasePathText(const fs::path& path) {
    const std::string& name = path.native();
    std::string upper;
    upper.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const auto at = Utf8CodePointAt(name, i);
        if (!at) {
            upper += name[i++];
            continue;
        }
        PutUtf8(upper, UpperLetter(at->first));
        i += at->second;
    }
    return MessageText::OfPath(fs::path(std::move(upper)));
}

MessageText UpperCasePathText(const StoredPath& path) { return UpperCasePathText(fs::path(Utf8OfStoredPath(PathBytesInText::Of(path).Bytes()))); }

}  // namespace zb
