// The fixed table of named report colours. A style stores a colour index:
// 0-18 a named colour, 19 the default (no colour), 20 a custom colour taken
// from the report record's matching custom colour number.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/Text.h"

namespace zb {

constexpr int kColorCount = 21;
constexpr int kColorDefault = 19;
constexpr int kColorCustom = 20;

// The names of the report options' colour lists, in index order.
extern const std::array<std::string_view, kColorCount> kColorNames;

// Both forms of every entry: the page colour ("#RRGGBB", blank for the
// default) and the colour number (red + 256 x green + 65536 x blue) as
// decimal text. Entry 20 stays blank: custom colours come from the pool.
struct ColorTables {
    std::array<Text<7>, kColorCount> HtmlColorTable{};
    std::array<Text<10>, kColorCount> ColorTable{};
};

void InitColorTable(ColorTables& tables);

// The tables as InitColorTable fills them, built once and never changed.
const ColorTables& StandardColorTables();

// A stored index outside 0-20 reads as the default colour.
int NormaliseColorIndex(int index);

// "#" and two upper-case hexadecimal digits each of red, green and blue.
std::string ColorToHtml(std::int32_t colorNumber);

// The 7-character page colour of an index; index 20 gives the custom colour.
std::string HtmlColor(int index, std::int32_t customColor);

// The colour number the paper reports use; index 20 gives the custom colour.
std::int32_t PrintColor(int index, std::int32_t customColor);

}  // namespace zb
