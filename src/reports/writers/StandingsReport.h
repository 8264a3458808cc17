// The standings reports: current, projected and configurable standings (ST)
// and one page of the tournament scenarios (F4), paged with Jump-To links.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "reports/export/ExportFieldList.h"
#include "reports/framework/ReportWriter.h"
#include "model/ReportCodes.h"
#include "shell/RunFlags.h"

namespace zb {

// The settings of one standings report.
struct StandingsVariant {
    const std::array<std::int16_t, 40>* FieldOrder = nullptr;
    const std::array<std::int16_t, 40>* FieldWidth = nullptr;
    const std::array<Text<6>, 40>* FieldAlign = nullptr;
    int Fields = 25;
    bool PageBreakOn = false;
    int PlayersPerPage = 0;
    bool FirstPlacesOnly = false;  // ShowPlacesMode "P"
    int PlacesShown = 0;
};
StandingsVariant GetStandingsVariant(const ReportRecord& report, ReportCode code, StandingsKind standingsMode);

// 0..5 for a report bracket of 2..64 teams; 0 for a size that is none of these.
int BracketSizeIndex(std::int16_t reportPoolSize);

// One position of the layout as GetStandingsColumn gives it.
struct StandingsCell {
    int Field = 0;  // 0: no field at this position
    std::string Width, Align, Text;
    std::string Link;  // HTML only: the address the cell links to
    bool LinkIndented = false;
};

// The column accessor of one report run: the layout, the headings and the
// cell texts of the standings rows.
class StandingsLayout {
public:
    StandingsLayout(const ReportContext& context, ReportCode code, StandingsKind standingsMode,
                    std::int32_t scenarioCount);

    const StandingsVariant& Variant() const { return variant_; }
    int Positions() const { return variant_.Fields; }
    int SubColumns() const { return bracketSizeIndex_; }
    bool PickBreakdownShown() const;

    // GetStandingsColumn for the heading (`row` 0) or a data row; `sub` the
    // Pick Breakdown sub-column.
    StandingsCell GetStandingsColumn(int position, bool heading, int sub, int row) const;

    // The heading columns, the second heading row and the data cells' columns.
    ReportPage PageLayout() const;
    // The cells of one standings row.
    void RowCells(int row, std::vector<ReportCell>& cells) const;

    // The export record: every field a standings record can hold, in the
    // order an export caption is matched, with the values in their export
    // forms (blank-padded texts, right-aligned numbers, "YES"/"NO ").
    void ExportLayout(ReportPage& page);
    void ExportValues(int row, std::vector<std::string>& values) const;

private:
    int FieldAt(int position) const { return position >= 1 && position <= 40 ? fieldAt_[position] : 0; }
    // Into `out`, whose room is reused from cell to cell.
    void CellText(int field, int sub, int row, std::string& out) const;
    // The link of a cell of `field` showing `text`, if it has one.
    void CellLink(int field, std::string_view text, int row, std::string& link, bool& indented) const;
    std::string ExportValue(const StandingsExportField& field, int row) const;

    const ReportContext& c_;
    ReportCode code_;
    StandingsKind mode_;
    bool paper_;
    bool picksLinks_;
    std::string extension_;
    StandingsVariant variant_;
    int bracketSizeIndex_;
    std::array<int, 41> fieldAt_{};
    std::vector<std::pair<int, int>> cellPlan_;  // each data cell's field and sub-column
    std::array<std::string, 26> headings_;
    std::string championLabel_;
    std::int32_t scenarioCount_ = 0;
    std::string subColumnWidth_;  // of one Pick Breakdown sub-column
    std::vector<StandingsExportField> exportFields_;  // set by ExportLayout
};

// WriteStandingsReport.
class StandingsReportWriter : public ReportWriter {
public:
    void Write(ReportContext& context) override;
};

}  // namespace zb
