// The player scenarios report (BF): every player's best and worst possible
// finish with the points there, the current place and points, and the teams
// to root for, from the best-finish calculation the driver ran.
#pragma once

#include "reports/framework/ReportWriter.h"

namespace zb {

// PrintPlayerScenarios.
class PlayerScenariosWriter : public ReportWriter {
public:
    void Write(ReportContext& context) override;
};

}  // namespace zb
