// The player summary report (PX): every player's picks at a glance, one row
// per game slot and a tie-breaker row, one narrow column per player holding
// the short name of the team picked. The players are split into pages of a
// set number of columns; an export writes one PLAYER record per player.
#pragma once

#include "reports/framework/ReportWriter.h"

namespace zb {

// PrintPlayerSummary.
class PlayerSummaryWriter : public ReportWriter {
public:
    void Write(ReportContext& context) override;
};

}  // namespace zb
