// The player summary report (PX): a grid with games down the side (plus the
// tie-breaker) and players across, each cell the short name of the pick.
// Wide pools continue on further pages; exported, each player becomes one
// PLAYER record.
#pragma once

#include "reports/framework/ReportWriter.h"

namespace zb {

// PrintPlayerSummary.
class PlayerSummaryWriter : public ReportWriter {
public:
    void Write(ReportContext& context) override;
};

}  // namespace zb
