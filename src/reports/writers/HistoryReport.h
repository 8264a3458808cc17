// The tournament history report (TH): the past tournaments of the pool's
// template, newest year first, read from the template's history file in
// the program folder just before the report is written.
#pragma once

#include <filesystem>

#include "reports/framework/ReportWriter.h"
#include "shell/ProgramLists.h"

namespace zb {

// The cells of one history entry, fields 1-6.
std::vector<std::string> HistoryCells(const TournamentHistory& h, int entry);

// WriteHistoryReport.
class HistoryReportWriter : public ReportWriter {
public:
    void Write(ReportContext& context) override;
    // Where the history files are: the program folder.
    std::filesystem::path ProgramFolder;
};

}  // namespace zb
