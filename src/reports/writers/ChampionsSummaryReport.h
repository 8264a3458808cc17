// The champions summary report (SU): a ranked list of predicted champions
// with their pick counts.
#pragma once

#include "reports/framework/ReportWriter.h"

namespace zb {

// PrintChampionsSummary.
class ChampionsSummaryWriter : public ReportWriter {
public:
    void Write(ReportContext& context) override;
};

}  // namespace zb
