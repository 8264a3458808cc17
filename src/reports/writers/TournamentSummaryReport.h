// The tournament summary (TS): one row per team with its pick counts round
// by round, read from the distribution the driver computed before the run
// and sorted as the report options ask.
#pragma once

#include "reports/framework/ReportWriter.h"

namespace zb {

// PrintTournamentSummary.
class TournamentSummaryWriter : public ReportWriter {
public:
    void Write(ReportContext& context) override;
};

}  // namespace zb
