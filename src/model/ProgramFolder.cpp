#include "model/ProgramFolder.h"

#include <cerrno>
#include <optional>
#include <utility>
#include <system_error>

#include "model/Cp1252.h"
#include "model/Template.h"

namespace zb {

namespace fs = std::filesystem;

fs::path ResolveProgramFolder(const char* homeVariable, const fs::path& userDataFolder) {
    if (homeVariable != nullptr && *homeVariable != '\0') return fs::path(homeVariable);
    return userDataFolder / "zembrook";
}

namespace {

Failure FailureOf(const std::error_code& ec) {
    // std::error_code from the filesystem library carries errno values.
    return FailureFromErrno(ec.value());
}

}  // namespace

std::vector<SeedFailure> SeedProgramFolder(const fs::path& shippedFolder, const fs::path& programFolder) {
    std::vector<SeedFailure> failures;
    std::error_code ec;
    fs::create_directories(programFolder, ec);
    if (ec) {
        failures.push_back({programFolder, FailureOf(ec)});
        return failures;
    }
    if (!fs::is_directory(shippedFolder, ec)) return failures;

    fs::recursive_directory_iterator it(shippedFolder, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        failures.push_back({shippedFolder, FailureOf(ec)});
        return failures;
    }
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            failures.push_back({it->path(), FailureOf(ec)});
            break;
        }
        const fs::path& from = it->path();
        const std::string name = from.filename().string();
        if (!name.empty() && name.front() == '.') {
            // Hidden files and folders are not part of what is shipped.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        const fs::path to = programFolder / fs::relative(from, shippedFolder);
        std::error_code step;
        if (it->is_directory(step)) {
            fs::create_directories(to, step);
        } else if (!fs::exists(to, step)) {
            fs::copy_file(from, to, fs::copy_options::skip_existing, step);
        }
        if (step) failures.push_back({to, FailureOf(step)});
    }
    return failures;
}

bool TemplateFileExists(const fs::path& programFolder) {
    std::error_code ec;
    return fs::is_regular_file(programFolder / kTemplateFileName, ec);
}

std::string GetWindowsDir(const fs::path& programFolder) {
    std::string dir = programFolder.string();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir != "/") dir += '/';
    return dir;
}

fs::path SoundFilePath(const fs::path& programFolder, std::string_view soundName) {
    return programFolder / "sounds" / (std::string(soundName) + ".wav");
}

namespace {

// The code point of a path reference at `at` ("&#" decimal digits without a
// leading zero ";"): "&" itself, or one the code page lacks.
std::optional<StoredReference> PathReferenceAt(std::string_view text, std::size_t at) {
    if (text.substr(at, 2) != "&#") return std::nullopt;
    std::size_t i = at + 2;
    if (i >= text.size() || text[i] < '1' || text[i] > '9') return std::nullopt;
    char32_t cp = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        cp = cp * 10 + static_cast<char32_t>(text[i] - '0');
        if (cp > 0x10FFFF) return std::nullopt;
    }
    if (i >= text.size() || text[i] != ';') return std::nullopt;
    const bool lacked = !(cp >= 0xD800 && cp <= 0xDFFF) && UnicodeToCp1252(cp) < 0;
    if (cp != '&' && !lacked) return std::nullopt;
    return StoredReference{cp, i + 1 - at};
}

// One code point as UTF-8: a lead byte, then six bits in each byte after it.
void PutUtf8(std::string& out, char32_t cp) {
    const int more = cp < 0x80 ? 0 : cp < 0x800 ? 1 : cp < 0x10000 ? 2 : 3;
    static constexpr unsigned char kLead[] = {0x00, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(kLead[more] | (cp >> (6 * more)));
    for (int k = more - 1; k >= 0; --k) out += static_cast<char>(0x80 | ((cp >> (6 * k)) & 0x3F));
}

// The code point of the well-formed UTF-8 sequence at `at` and its size.
std::optional<std::pair<char32_t, std::size_t>> Utf8At(std::string_view s, std::size_t at) {
    const auto b = static_cast<std::uint8_t>(s[at]);
    if (b < 0x80) return std::pair<char32_t, std::size_t>{b, 1};
    std::size_t len = 0;
    char32_t cp = 0;
    if (b >= 0xC2 && b <= 0xDF) len = 2, cp = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) len = 3, cp = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4) len = 4, cp = b & 0x07;
    else return std::nullopt;
    if (at + len > s.size()) return std::nullopt;
    for (std::size_t k = 1; k < len; ++k) {
        const auto c = static_cast<std::uint8_t>(s[at + k]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return std::pair<char32_t, std::size_t>{cp, len};
}

}  // namespace

std::string StoredPathFromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto at = Utf8At(utf8, i);
        if (!at) {
            out += '?';
            ++i;
            continue;
        }
        const auto [cp, len] = *at;
        i += len;
        // Only a "&" that would read back as a reference is kept as one.
        if (cp == '&' && PathReferenceAt(utf8, i - 1)) {
            out += "&#38;";
        } else if (const int byte = UnicodeToCp1252(cp); byte >= 0) {
            out += static_cast<char>(byte);
        } else {
            out += "&#" + std::to_string(static_cast<std::uint32_t>(cp)) + ";";
        }
    }
    return out;
}

std::string StoredPathToUtf8(std::string_view stored) {
    std::string out;
    out.reserve(stored.size() + stored.size() / 2);
    for (std::size_t i = 0; i < stored.size();) {
        if (stored[i] == '&') {
            if (const std::optional<StoredReference> r = PathReferenceAt(stored, i)) {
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

fs::path PathFromStored(std::string_view stored) { return fs::path(StoredPathToUtf8(stored)); }

std::string StoredFromPath(const fs::path& path) { return StoredPathFromUtf8(path.string()); }

}  // namespace zb
