// The report package: the reports the organiser marks for one run, each at a
// fixed position of the report record's member flags. The run itself is the
// report driver's (ReportPackage.cpp beside it).
#pragma once

#include "model/ReportCodes.h"
#include "model/Records.h"

namespace zb {

// The package position of a report (1-16).
int PackagePositionOf(ReportCode code, StandingsKind mode = StandingsKind::Current);

// Whether the organiser marked the report for the package.
bool PackageHolds(const ReportRecord& report, ReportCode code, StandingsKind mode = StandingsKind::Current);

// Whether the report at a package position lists players, so that a pool
// without players leaves it out.
bool PackageNeedsPlayers(int position);

}  // namespace zb
