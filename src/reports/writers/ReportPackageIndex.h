// The index page of the report package (RP): one link per report the
// package holds, and the entry page when the package carries it.
#pragma once

#include <string>
#include <vector>

#include "reports/framework/ReportWriter.h"

namespace zb {

// The package members in position order: the code, standings mode and
// title of each report marked in the package.
struct PackageMember {
    std::string Code;
    StandingsKind StandingsMode = StandingsKind::Current;
    std::string Title;
};
std::vector<PackageMember> ReportPackageMembers(const ReportRecord& report);

// WriteReportPackageIndex.
class ReportPackageIndexWriter : public ReportWriter {
public:
    void Write(ReportContext& context) override;
};

}  // namespace zb
