// The index page of the report package (RP): one link per report the
// package holds, and the entry page when the package carries it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/framework/ReportWriter.h"
#include "model/ReportCodes.h"

namespace zb {

// The package members in position order: the code, standings mode and
// title of each report marked in the package.
struct PackageMember {
    ReportCode Code{};
    StandingsKind StandingsMode = StandingsKind::Current;
    std::string Title;
};
std::vector<PackageMember> ReportPackageMembers(const ReportRecord& report);

// The entry page a package links: the copied page of a deployment of our
// own (the entry page's file name), else the hosted entry address.
std::string PackageEntryPageAddress(const Pool& pool);

// WriteReportPackageIndex.
class ReportPackageIndexWriter : public ReportWriter {
public:
    void Write(ReportContext& context) override;
};

}  // namespace zb
