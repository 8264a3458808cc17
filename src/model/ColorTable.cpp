/*
 * Turns a stored colour index into page colour text or a number for printing. Both lookups first
 * bring the index into range, then answer a custom colour from the caller's number and the others
 * from one shared table, filled on first use. The two forms of an entry are stored separately, so
 * neither is computed from the other.
 */
#include "model/ColorTable.h"

#include <cstdio>

namespace zb {

const std::array<std::string_view, kColorCount> kColorNames = {
    "Aqua", "Black", "Blue",   "Burgundy", "Fuschia",  "Green",     "Grey",
    "Lime", "Maroon", "Navy",  "Olive",    "Purple",   "Red",       "Silver",
    "Teal", "White", "Yellow", "Dark Tan", "Light Tan", "Default", "Custom",
};

namespace {

// Rows are matched to kColorNames by position alone, so both lists must keep the same order. The
// number has red in its lowest byte: 16776960 is 0xFFFF00, blue and green full, which is
// "#00FFFF".
struct Entry {
    const char* html;
    std::int32_t number;
};

// Burgundy, Maroon, Purple and the two tans print in other shades than the
// page colours; both forms are kept as they are.
constexpr std::array<Entry, 20> kEntries = {{
    {"#00FFFF", 16776960},
    {"#000000", 0},
    {"#0000FF", 16711680},
    {"#660033", 4210816},
    {"#FF00FF", 16711935},
    {"#008000", 32768},
    {"#808080", 8421504},
    {"#00FF00", 65280},
    {"#800000", 64},
    {"#000080", 8388608},
    {"#808000", 32896},
    {"#800080", 4194368},
    {"#FF0000", 255},
    {"#C0C0C0", 12632256},
    {"#008080", 8421376},
    {"#FFFFFF", 16777215},
    {"#FFFF00", 65535},
    {"#F6E6AC", 8438015},
    {"#F2F2DB", 12640511},
    {"", 0},
}};

// Masking as unsigned drops the top byte of a negative number too: -1 becomes 16777215.
std::int32_t Rgb24(std::int32_t n) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) & 0xFFFFFFu); }

}  // namespace

void InitColorTable(ColorTables& tables) {
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        tables.HtmlColorTable[i] = kEntries[i].html;
        tables.ColorTable[i] = std::to_string(kEntries[i].number);
    }
    tables.HtmlColorTable[kColorCustom] = "";
    tables.ColorTable[kColorCustom] = "";
}

const ColorTables& StandardColorTables() {
    static const ColorTables tables = [] {
        ColorTables t;
        InitColorTable(t);
        return t;
    }();
    return tables;
}

int NormaliseColorIndex(int index) { return index < 0 || index >= kColorCount ? kColorDefault : index; }

std::string ColorToHtml(std::int32_t colorNumber) {
    const auto n = static_cast<std::uint32_t>(colorNumber);
    // Room for "#", six digits and the terminating null; the masks below keep each part to two
    // digits. 255 gives "#FF0000".
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", n & 0xFFu, (n >> 8) & 0xFFu, (n >> 16) & 0xFFu);
    return buf;
}

std::string HtmlColor(int index, std::int32_t customColor) {
    index = NormaliseColorIndex(index);
    if (index == kColorCustom) return ColorToHtml(customColor);
    return StandardColorTables().HtmlColorTable[static_cast<std::size_t>(index)].Str();
}

std::int32_t PrintColor(int index, std::int32_t customColor) {
    index = NormaliseColorIndex(index);
    // Only the colour bytes of a stored custom number count; anything above
    // them would not be a colour the printer understands.
    if (index == kColorCustom) return Rgb24(customColor);
    // Custom has returned above, since its entry holds no number for stol to read. The default
    // gives 0, the same number as Black.
    return static_cast<std::int32_t>(
        std::stol(StandardColorTables().ColorTable[static_cast<std::size_t>(index)].Trimmed()));
}

}  // namespace zb
