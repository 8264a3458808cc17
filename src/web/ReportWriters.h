// The writer of every report code that has one; the program registers them
// with its report driver.
#pragma once

#include "reports/framework/ReportWriter.h"
#include "reports/writers/HistoryReport.h"
#include "reports/writers/PlayerListing.h"
#include "reports/writers/PlayerSummaryReport.h"
#include "reports/writers/BracketReport.h"
#include "reports/writers/ChampionsSummaryReport.h"
#include "reports/writers/PlayerScenariosReport.h"
#include "reports/writers/ReportPackageIndex.h"
#include "reports/writers/StandingsReport.h"
#include "reports/writers/TournamentSummaryReport.h"
#include "reports/writers/TournamentText.h"
#include "web/EntryPageWriter.h"
#include "web/WebSite.h"

namespace zb {

struct ReportWriters {
    TournamentTextWriter tournamentText;
    PlayerListingWriter playerListing;
    PlayerSummaryWriter playerSummary;
    HistoryReportWriter history;
    BracketReportWriter bracket;
    ReportPackageIndexWriter packageIndex;
    StandingsReportWriter standings;
    PlayerScenariosWriter playerScenarios;
    TournamentSummaryWriter tournamentSummary;
    ChampionsSummaryWriter championsSummary;
    EntryPageWriter entryPage;
    WebHomePageWriter webHomePage;

    // Fills `table` with the writers above by report code.
    void Register(ReportWriterTable& table);
};

}  // namespace zb
