// The tournament summary (TS): for every team of the bracket, how many
// players picked it to win a game in each round (the pick distribution the
// driver calculated), in the order of the report's sort setting.
#pragma once

#include "reports/framework/ReportWriter.h"

namespace zb {

// PrintTournamentSummary.
class TournamentSummaryWriter : public ReportWriter {
public:
    void Write(ReportContext& context) override;
};

}  // namespace zb
