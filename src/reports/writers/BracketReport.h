// The bracket reports: the blank pick sheet (PS), the tournament results (TR)
// and one page per selected player with that player's picks (PP), written
// page by page by one loop.
#pragma once

#include <vector>

#include "reports/framework/ReportWriter.h"
#include "reports/writers/BracketReportData.h"
#include "model/ReportCodes.h"

namespace zb {

// The pages of a player picks run.
struct PicksPaging {
    int ReportPlayerCount = 0;       // players selected
    std::vector<int> PlayerPicksPage;  // by player 1..PlayerCount: page 1.. or 0 when not selected
    int CurrentPicksPage = 1;
};

// CreateBracketReport.
class BracketReportWriter : public ReportWriter {
public:
    void Write(ReportContext& context) override;

    // The file name of page `page` (1..) of the report `code`.
    static std::string PageFileName(const Pool& pool, ReportCode code, int reportPageNumber);

private:
    void Run(ReportContext& c, ReportCode code, BracketReportData& d, PicksPaging& paging);
};

}  // namespace zb
