// The champions summary report (SU): the teams players picked as champion,
// each with the number of players who did, most picked first.
#pragma once

#include "reports/framework/ReportWriter.h"

namespace zb {

// PrintChampionsSummary.
class ChampionsSummaryWriter : public ReportWriter {
public:
    void Write(ReportContext& context) override;
};

}  // namespace zb
