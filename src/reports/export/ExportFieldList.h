// The fields the export options offer for each report, by the captions that
// identify them, and the checks of the options' Ok.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Pool.h"
#include "reports/export/ExportFormat.h"

namespace zb {

// LoadFields: the Export Object caption and the fields in list order; a
// message to show when the standings mode is not one of "C", "P", "A".
struct ExportFieldOffer {
    std::string ObjectName = "Export Object";
    std::vector<std::string> Fields;
    std::string Message;
};
ExportFieldOffer LoadExportFields(const Pool& pool, std::string_view code, char standingsMode);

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
