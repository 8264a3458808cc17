/*
 * Finds where a report keeps its column layout inside ReportRecord and reads or edits it there.
 * LayoutOf turns a report number into pointers to two member arrays, so lookup and removal share
 * one path for reports of different sizes. Both arrays are indexed by field id minus one; a
 * position of 0 means the field is not shown.
 */
#include "model/ReportFieldLayouts.h"

#include <array>
#include <charconv>

#include "model/Text.h"

namespace zb {

namespace {

using Column = std::array<std::int16_t, 40>;

struct Layout {
    Column ReportRecord::*order = nullptr;
    Column ReportRecord::*width = nullptr;
    int fields = 0;
};

Layout LayoutOf(int reportNumber) {
    using R = ReportRecord;
    switch (reportNumber) {
        case 2: return {&R::CurrentStandingsFieldOrder, &R::CurrentStandingsFieldWidth, 25};
        case 3: return {&R::ProjectedStandingsFieldOrder, &R::ProjectedStandingsFieldWidth, 25};
        case 4: return {&R::ConfigurableStandingsFieldOrder, &R::ConfigurableStandingsFieldWidth, 25};
        case 5: return {&R::PlayerListingFieldOrder, &R::PlayerListingFieldWidth, 7};
        case 9: return {&R::TournamentScenariosFieldOrder, &R::TournamentScenariosFieldWidth, 20};
        case 11: return {&R::TournamentSummaryFieldOrder, &R::TournamentSummaryFieldWidth, 7};
        case 13: return {&R::PlayerScenariosFieldOrder, &R::PlayerScenariosFieldWidth, 13};
        default: return {};
    }
}

}  // namespace

std::int16_t ReportFieldPosition(const ReportRecord& report, int reportNumber, int fieldId) {
    const Layout l = LayoutOf(reportNumber);
    if (!l.order || fieldId < 1 || fieldId > l.fields) return 0;
    return (report.*l.order)[static_cast<std::size_t>(fieldId - 1)];
}

void RemoveReportField(ReportRecord& report, int reportNumber, std::string_view fieldId) {
    const Layout l = LayoutOf(reportNumber);
    fieldId = Trim(fieldId);
    int id = 0;
    const auto [end, ec] = std::from_chars(fieldId.data(), fieldId.data() + fieldId.size(), id);
    // Only a whole number passes, so "7x" changes nothing, and the range test must come before id
    // - 1 serves as an index.
    if (!l.order || ec != std::errc() || end != fieldId.data() + fieldId.size() || id < 1 || id > l.fields) return;
    Column& order = report.*l.order;
    Column& width = report.*l.width;
    const auto removed = static_cast<std::size_t>(id - 1);
    const std::int16_t p = order[removed], w = width[removed];
    order[removed] = 0;
    width[removed] = 0;
    bool first = true;
    for (std::size_t i = 0; i < static_cast<std::size_t>(l.fields); ++i) {
        if (i == removed || order[i] == 0) continue;
        // The width goes to the lowest field id still shown, which need not be the leftmost
        // column. With positions 1, 3, 2 and widths 10, 20, 30, removing field 1 leaves 0, 2, 1
        // and 0, 30, 30.
        if (first) {
            width[i] = static_cast<std::int16_t>(width[i] + w);
            first = false;
        }
        if (order[i] > p) --order[i];
    }
}

}  // namespace zb
