// A reader for the older version's INI files, following the rules of the
// platform those files come from: section and key names matched without
// regard to case, blanks around a value and one pair of double quotes
// enclosing it removed, the first section and key of a name winning.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zb {

class IniFile {
public:
    // Reads the whole file. Throws ZbError when it cannot be read.
    static IniFile Load(const std::filesystem::path& path);
    static IniFile Parse(std::string_view text);

    // The key's value cut to `maxChars`, or the default (cut the same way)
    // when the section or the key is missing. Text stays as stored.
    std::string GetString(std::string_view section, std::string_view key, std::string_view defaultText,
                          std::size_t maxChars) const;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;
    };
    std::vector<Section> sections_;
};

}  // namespace zb
