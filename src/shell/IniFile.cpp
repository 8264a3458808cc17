/*
 * Turns INI text into an ordered list of sections with key and value pairs and answers lookups
 * from it. Parsing keeps repeated sections and keys; the rule that the first one wins is applied
 * at lookup, by stopping at the first match. Length limits are applied there too, so the parsed
 * data stays uncut.
 */
#include "shell/IniFile.h"

#include <cctype>

#include "model/Errors.h"
#include "model/WholeFile.h"
#include "model/Text.h"

namespace zb {

namespace {

constexpr std::size_t kIniFileMost = std::size_t{1} << 20;

std::string_view TrimBlanks(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

IniFile IniFile::Load(const std::filesystem::path& path) {
    // An INI file of settings is small; a pipe or device is none.
    const FileRead read = ReadWholeFile(path, kIniFileMost);
    if (read.failure) throw ZbError(read.failure->number, read.failure->description);
    return Parse(read.bytes);
}

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    // Points into sections_, whose push_back may move the elements, so it is set anew after each
    // one. While it is null, key lines are skipped.
    Section* current = nullptr;
    while (!text.empty()) {
        const auto eol = text.find('\n');
        const std::string_view line = TrimBlanks(text.substr(0, eol));
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            // Without a closing bracket the rest of the line is the name. In "[ A ]x" the bracket
            // is at 4, so 3 characters are taken and trimmed to "A".
            const std::string_view name = TrimBlanks(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            ini.sections_.push_back({std::string(name), {}});
            current = &ini.sections_.back();
            continue;
        }
        const auto eq = line.find('=');
        if (current == nullptr || eq == std::string_view::npos) continue;
        std::string_view value = TrimBlanks(line.substr(eq + 1));
        // The size test keeps a lone quote from counting as both ends. Blanks inside the quotes
        // survive, since trimming came first.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        current->values.emplace_back(std::string(TrimBlanks(line.substr(0, eq))), std::string(value));
    }
    return ini;
}

std::string IniFile::GetString(std::string_view section, std::string_view key, std::string_view defaultText,
                               std::size_t maxChars) const {
    std::string_view result = defaultText;
    for (const Section& s : sections_) {
        if (!EqualsNoCase(s.name, section)) continue;
        for (const auto& [k, v] : s.values) {
            if (EqualsNoCase(k, key)) {
                result = v;
                break;
            }
        }
        break;  // only the first section of the name counts
    }
    // "Yes" cut to 1 gives "Y"; a limit beyond the length takes the whole text.
    return std::string(result.substr(0, maxChars));
}

}  // namespace zb
