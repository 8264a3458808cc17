#include <gtest/gtest.h>

#include "model/ColorTable.h"

namespace zb {
namespace {

TEST(ColorTable, TablesHoldBothFormsOfEveryNamedColour) {
    ColorTables t;
    InitColorTable(t);
    struct Row {
        int index;
        const char* name;
        const char* html;
        const char* number;
    };
    const Row rows[] = {
        {0, "Aqua", "#00FFFF", "16776960"},   {1, "Black", "#000000", "0"},          {3, "Burgundy", "#660033", "4210816"},
        {4, "Fuschia", "#FF00FF", "16711935"}, {8, "Maroon", "#800000", "64"},        {9, "Navy", "#000080", "8388608"},
        {11, "Purple", "#800080", "4194368"},  {15, "White", "#FFFFFF", "16777215"},  {17, "Dark Tan", "#F6E6AC", "8438015"},
        {18, "Light Tan", "#F2F2DB", "12640511"}, {19, "Default", "       ", "0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto i = static_cast<std::size_t>(r.index);
        EXPECT_EQ(kColorNames[i], r.name);
        EXPECT_EQ(t.HtmlColorTable[i].Str(), r.html);
        EXPECT_EQ(t.ColorTable[i].Trimmed(), r.number);
        EXPECT_EQ(t.ColorTable[i].Str().size(), 10u);
    }
    EXPECT_EQ(kColorNames[20], "Custom");
    EXPECT_TRUE(t.HtmlColorTable[20].IsBlank());
    EXPECT_TRUE(t.ColorTable[20].IsBlank());
    // The two forms agree except for the five colours that print darker or lighter.
    for (int i = 0; i < 19; ++i) {
        const std::int32_t n = std::stoi(t.ColorTable[static_cast<std::size_t>(i)].Trimmed());
        const bool same = ColorToHtml(n) == t.HtmlColorTable[static_cast<std::size_t>(i)].Str();
        EXPECT_EQ(same, i != 3 && i != 8 && i != 11 && i != 17 && i != 18) << i;
    }
}

TEST(ColorTable, HtmlAndPrintColourOfDefaultNamedAndCustom) {
    struct Case {
        int index;
        std::int32_t custom;
        const char* html;
        std::int32_t print;
    };
    const Case cases[] = {
        {19, 255, "       ", 0},         // default: no page colour, black paper
        {12, 0, "#FF0000", 255},         // named colours ignore the custom number
        {8, 0, "#800000", 64},           // Maroon prints darker than the page
        {17, 0, "#F6E6AC", 8438015},
        {20, 255, "#FF0000", 255},       // custom: red in the lowest byte
        {20, 0, "#000000", 0},
        {20, 0x0A0B0C, "#0C0B0A", 0x0A0B0C},  // padded hex digits
        {20, 16711680, "#0000FF", 16711680},
        {20, -1, "#FFFFFF", 0xFFFFFF},   // bytes above the colour are ignored
        {21, 255, "       ", 0},         // out of range reads as the default
        {-5, 255, "       ", 0},
        {0x5A5A, 255, "       ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(HtmlColor(c.index, c.custom), c.html);
        EXPECT_EQ(PrintColor(c.index, c.custom), c.print);
    }
}

}  // namespace
}  // namespace zb
