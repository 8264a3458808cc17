// The Paper/PDF page of the report options: the origins of the title and
// body areas, the two switches for the printing control and the custom
// geometry of the paper brackets, single- and dual-sided. The page shows
// only the rounds the pool plays; the record keeps widths by absolute round.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/Records.h"

namespace zb {

constexpr int kPaperWidthRowsS = 7;  // six rounds and the champion, from the top
constexpr int kPaperWidthRowsD = 6;

struct PaperScreen {
    // Heading top, heading left, body top, body left.
    std::array<std::string, 4> Origins;
    // Row r - 1 of each column; the single-sided row after the last round
    // is the champion column.
    std::array<std::string, kPaperWidthRowsS> WidthS;
    std::array<std::string, kPaperWidthRowsD> WidthD;
    // Player info left, game height, game spacing, region spacing.
    std::array<std::string, 4> BlockS;
    std::array<std::string, 4> BlockD;
    bool PhysicalPage = true;
    bool ShowGuides = true;
    bool CustomBracket = false;
    // Rounds the pool plays (1-6): rows 1..RoundsShown stand for rounds
    // 7 - RoundsShown .. 6; the captions of hidden rows are empty.
    int RoundsShown = 6;
    std::array<std::string, kPaperWidthRowsS> RowCaptions;
};

// The names of the page's boxes, in the order they are checked.
std::array<std::string, 25> PaperBoxNames();

PaperScreen LoadPaperTab(const ReportRecord& record, const SetupRecord& setup);
void SavePaperTab(const PaperScreen& screen, ReportRecord& record);
void SetPaperTabDefaults(PaperScreen& screen);

struct PaperFailure {
    std::string Box;  // the name of the box to focus
    std::string Message;
};
// `regionWord` is "Region" or "Quadrant".
std::optional<PaperFailure> ValidatePaperTab(const PaperScreen& screen, std::string_view regionWord);

}  // namespace zb
