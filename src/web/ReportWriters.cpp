#include "web/ReportWriters.h"

namespace zb {

void ReportWriters::Register(ReportWriterTable& table) {
    table.Add("RU", tournamentText);
    table.Add("PZ", tournamentText);
    table.Add("NW", tournamentText);
    table.Add("PL", playerListing);
    table.Add("PX", playerSummary);
    table.Add("TH", history);
    table.Add("PS", bracket);
    table.Add("TR", bracket);
    table.Add("PP", bracket);
    table.Add("RP", packageIndex);
    table.Add("ST", standings);
    table.Add("F4", standings);
    table.Add("BF", playerScenarios);
    table.Add("TS", tournamentSummary);
    table.Add("SU", championsSummary);
    table.Add("TE", entryPage);
    table.Add("WS", webHomePage);
}

}  // namespace zb
