/*
 * Enters the writers held by ReportWriters in the report driver's table under their report codes.
 */
#include "web/ReportWriters.h"

namespace zb {

void ReportWriters::Register(ReportWriterTable& table) {
    // One writer may serve several codes: the tournament text writer and the bracket writer three
    // each, the standings writer two. A change to such a writer therefore reaches all of its
    // reports.
    table.Add(ReportCode::TournamentRules, tournamentText);
    table.Add(ReportCode::TournamentPrizes, tournamentText);
    table.Add(ReportCode::TournamentNews, tournamentText);
    table.Add(ReportCode::PlayerListing, playerListing);
    table.Add(ReportCode::PlayerSummary, playerSummary);
    table.Add(ReportCode::TournamentHistory, history);
    table.Add(ReportCode::PickSheet, bracket);
    table.Add(ReportCode::TournamentResults, bracket);
    table.Add(ReportCode::PlayerPicks, bracket);
    table.Add(ReportCode::ReportPackage, packageIndex);
    table.Add(ReportCode::Standings, standings);
    table.Add(ReportCode::TournamentScenarios, standings);
    table.Add(ReportCode::PlayerScenarios, playerScenarios);
    table.Add(ReportCode::TournamentSummary, tournamentSummary);
    table.Add(ReportCode::ChampionsSummary, championsSummary);
    table.Add(ReportCode::TournamentEntry, entryPage);
    table.Add(ReportCode::WebSite, webHomePage);
}

}  // namespace zb
