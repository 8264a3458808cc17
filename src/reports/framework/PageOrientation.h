// The per-report paper orientation of the "Page Orientation" window: its
// sixteen rows, the field each row keeps, and the new-pool values that the
// Defaults button brings back.
#pragma once

#include <array>
#include <string_view>

#include "model/Records.h"

namespace zb {

constexpr int kOrientationRows = 16;

// The caption of row 0-15 ("Dual Sided Brackets:" ...).
std::string_view OrientationRowCaption(int row);
// The orientation field of row 0-15 ("L" or "P").
Text<1>& OrientationRowField(ReportRecord& report, int row);

// The sixteen rows and the mode as the window edits them.
struct PageOrientationChoice {
    bool reportSpecific = true;  // "R"; else follow the current page setup ("P")
    std::array<bool, kOrientationRows> landscape{};
};

PageOrientationChoice LoadPageOrientation(const ReportRecord& report);
// The values a new pool starts with.
PageOrientationChoice DefaultPageOrientation(const SetupRecord& setup);
// Stores every row (also when nothing changed).
void StorePageOrientation(ReportRecord& report, const PageOrientationChoice& choice);

}  // namespace zb
