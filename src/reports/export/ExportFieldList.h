// The fields the export options offer for each report, by the captions that
// identify them, and the checks of the options' Ok.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Pool.h"
#include "reports/export/ExportFormat.h"
#include "model/ReportCodes.h"
#include "shell/RunFlags.h"

namespace zb {

// LoadFields: the Export Object caption and the fields in list order.
struct ExportFieldOffer {
    std::string ObjectName = "Export Object";
    std::vector<std::string> Fields;
};
ExportFieldOffer LoadExportFields(const Pool& pool, ReportCode code, StandingsKind standingsMode);

// One field of a standings export record: the layout field whose value it
// carries (8 with the round of its picks; kScenarioExportField the scenario
// of a tournament scenarios page), and its caption, tag, width and kind.
struct StandingsExportField {
    int Field = 0;
    int Round = 0;
    ReportColumn Column;
};
constexpr int kScenarioExportField = 26;

// The standings fields in list order (layout fields 1-20, the picks of each
// round the pool plays); with `scenarios` the best and worst finish and Root
// For fields (21-25) after them.
std::vector<StandingsExportField> StandingsExportTable(const SetupRecord& setup, bool scenarios);
// The tournament scenarios' fields: "Scenario", then the standings fields.
std::vector<StandingsExportField> TournamentScenariosExportTable(const SetupRecord& setup);

// The field groups the writers build their export captions from.
std::vector<std::string> StandingsExportFields(const SetupRecord& setup);
std::vector<std::string> StandingsScenarioExportFields();
std::vector<std::string> PlayerListingExportFields(const SetupRecord& setup);
std::vector<std::string> PlayerScenarioExportFields(const SetupRecord& setup);
std::vector<std::string> HistoryExportFields();
// The rounds of the tournament summary: the names of the rounds the pool plays.
std::vector<std::string> TournamentSummaryRoundFields(const SetupRecord& setup);

// What the Ok of the export options is given.
struct ExportOkInput {
    std::vector<std::string> Included;  // the Include list, in order
    std::string DelimiterBox, QualifierBox;
    bool BoxesEnabled = true;  // Text (Field Delimited) only
    ExportType Type = ExportType::Delimited;
};

struct ExportOkResult {
    enum class Focus { None, Delimiter, Qualifier };
    std::string Message;  // empty: the export goes ahead
    Focus focus = Focus::None;
    // The delimiter once its check passed: kept even when the qualifier's fails.
    std::optional<std::string> Delimiter;
    std::string Qualifier;
    bool Confirmed() const { return Message.empty(); }
};
ExportOkResult CheckExportOk(const ExportOkInput& input);

// The delimiter and qualifier boxes' texts for the stored values.
std::string DelimiterBoxText(std::string_view delimiter);
std::string QualifierBoxText(std::string_view qualifier);

}  // namespace zb
