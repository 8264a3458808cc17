// The player listing report (PL): one row per player with the ID, the three
// information texts, the two yes/no flags and the mail routing, in the
// columns of the report's field grid.
#pragma once

#include "reports/framework/ReportWriter.h"

namespace zb {

// WritePlayerListingReport.
class PlayerListingWriter : public ReportWriter {
public:
    void Write(ReportContext& context) override;
};

}  // namespace zb
