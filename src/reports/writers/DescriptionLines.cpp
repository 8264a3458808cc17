/*
 * Builds the short texts that explain a pool's tie-breakers and scoring, up to three lines for
 * each. Both functions that take a pool ask RowOn whether the report shows that row, and hand back
 * three empty strings when it does not. Round names and points come from the setup record.
 */
#include "reports/writers/DescriptionLines.h"
#include "model/ReportCodes.h"

namespace zb {

namespace {

// The "Tie Breaker Rules" (row 0) or "Scoring Rules" (row 1) switch of the
// bracket reports; other reports need none.
bool RowOn(const ReportRecord& r, ReportCode code, int which) {
    // The scoring switch lies right behind the tie-breaker switch: 7 and 8 for the pick sheet,
    // entry page and player picks, 1 and 2 for the results.
    if (IsOneOf(code, {ReportCode::PickSheet, ReportCode::TournamentEntry})) return r.PickSheetFieldOn[static_cast<std::size_t>(7 + which)] != 0;
    if (code == ReportCode::PlayerPicks) return r.PlayerPicksFieldOn[static_cast<std::size_t>(7 + which)] != 0;
    if (code == ReportCode::TournamentResults) return r.TournamentResultsFieldOn[static_cast<std::size_t>(1 + which)] != 0;
    return true;
}

std::string RoundName(const SetupRecord& s, int round) {
    return s.RoundName[static_cast<std::size_t>(round - 1)].RTrimmed();
}

// Codes 3 to 7 run backwards through the rounds: 3 names round 6 and 7 names round 2. A code
// outside 1 to 8 gives an empty text.
std::string TieBreakText(const SetupRecord& s, int code) {
    switch (code) {
        case 1: return "Total pts in " + RoundName(s, 6) + " Game";
        case 2: return "Picked " + RoundName(s, 7);
        case 3: case 4: case 5: case 6: case 7: return "Most Teams in " + RoundName(s, 9 - code);
        case 8: return "Pick Percentage";
        default: return "";
    }
}

}  // namespace

DescriptionLines DescribeTieBreakers(const Pool& pool, ReportCode code) {
    DescriptionLines lines;
    const SetupRecord& s = pool.Setup;
    if (s.TieBreaker[0] == 0 || !RowOn(pool.Report, code, 0)) return lines;
    for (std::size_t k = 0; k < 3; ++k) {
        if (s.TieBreaker[k] == 0) break;  // a later code after a none stays unused
        lines[k] = TieBreakText(s, s.TieBreaker[k]);
    }
    return lines;
}

// Smaller pools start at a later stored round but are numbered from R1: with 16 lines first is 3,
// so R1 to R4 show points[2] to points[5]. A size not listed gives an empty text.
std::string DescribeRoundScoring(const SetupRecord& s, char kind) {
    int first = 0;
    switch (s.PoolSize) {
        case 64: first = 1; break;
        case 32: first = 2; break;
        case 16: first = 3; break;
        case 8: first = 4; break;
        case 4: first = 5; break;
        case 2: first = 6; break;
        default: return "";
    }
    const auto& points = kind == 'S' ? s.StandardPoints : s.UnderdogPoints;
    std::string text = kind == 'S' ? "Standard by Round (" : "Underdog by Round (";
    for (int round = first; round <= 6; ++round) {
        if (round > first) text += ", ";
        text += "R" + std::to_string(round - first + 1) + "=" +
                std::to_string(points[static_cast<std::size_t>(round - 1)]);
    }
    return text + ")";
}

DescriptionLines DescribeScoringOptions(const Pool& pool, ReportCode code) {
    DescriptionLines lines;
    if (!RowOn(pool.Report, code, 1)) return lines;
    const SetupRecord& s = pool.Setup;
    // Counts the kinds that are on. There are three, the size of the array, so a further kind
    // would need a longer DescriptionLines.
    std::size_t n = 0;
    if (s.StandardScoring.Is('Y')) lines[n++] = DescribeRoundScoring(s, 'S');
    if (s.SeedScoring.Is('Y')) {
        static const char* const kSeedTexts[] = {"Seed (Seed#)", "Seed (Seed# x Round#)", "Seed (Seed# + Round#)",
                                                 "Seed (Seed# x Pts/Round)", "Seed (Seed# + Pts/Round)"};
        // A type outside 0 to 4 still takes up its line, left empty, so the table is not read
        // beyond its end.
        lines[n++] = s.SeedScoringType >= 0 && s.SeedScoringType <= 4 ? kSeedTexts[s.SeedScoringType] : "";
    }
    if (s.UnderdogScoring.Is('Y'))
        lines[n++] = s.UnderdogMode.Is('S') ? "Underdog using Seed Difference" : DescribeRoundScoring(s, 'U');
    if (n == 0) lines[0] = "No scoring options set";
    return lines;
}

}  // namespace zb
