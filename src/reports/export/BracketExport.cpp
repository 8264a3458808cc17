/*
 * Turns the texts of a prepared bracket into one export record of paired columns and values. All
 * pool sizes share the numbering of the 63-game bracket: a smaller pool plays its last games, so
 * pool game n is bracket game n + 64 - size. Captions show n, while tags and positions in
 * CellTeamText come from the bracket game. BracketFieldCaptions and MakeBracketExport build their
 * captions with the same helpers, so a field offered in the options is spelled as it is in the
 * record.
 */
#include "reports/export/BracketExport.h"

#include "model/Bracket.h"
#include "model/Text.h"
#include "reports/export/ExportFormat.h"
#include "model/ReportCodes.h"

namespace zb {

// The arithmetic below divides 64 by the size and counts rounds by doubling, so it needs one of
// these powers of two; a stored 0 or 48 becomes 64.
int BracketPoolSize(int stored) {
    switch (stored) {
        case 64: case 32: case 16: case 8: case 4: case 2: return stored;
        default: return 64;
    }
}

namespace {

// Finds the smallest r with 2^r >= size: 64 gives 6, 8 gives 3 and 2 gives 1.
int PoolRounds(int size) {
    int r = 0;
    while ((1 << r) < size) ++r;
    return r;
}

// Bracket lines (1-based) of first-round pool game k.
std::pair<int, int> LinesOf(int size, int k) {
    const int d = 64 / size;
    const int a = 2 * d * (k - 1) + 1;
    return {a, a + d};
}

// The j-th game of its region in its round (games 1-60).
int GameInRegion(int game) {
    // The offset within the round wraps at the games per region, so the count starts again at 1 in
    // each region.
    const int round = RoundOfGame(game);
    return (game - FirstGameOfRound(round)) % GamesPerRegion(round) + 1;
}

std::string Name(const Pool& pool, int line) { return GetTeamName(pool, line - 1); }

// The caption of pool game n, bracket game g = n + 64 - size.
std::string ResultCaption(const Pool& pool, int size, int n) {
    const int g = n + 64 - size;
    // The first round of a pool of 8 or more lines is named by the teams on its lines.
    if (size >= 8 && n <= size / 2) {
        const auto [a, b] = LinesOf(size, n);
        return GetResultCaption(n, Name(pool, a), Name(pool, b));
    }
    // g is at least 33 here, as first-round games of larger pools have returned above. Its teams
    // are the results of games 2k - 1 and 2k, held from index 0: g = 49 gives k = 17 and entries
    // 32 and 33.
    const int k = g - 32;
    const int kind = g <= 60 ? RegionOfGame(g) : g - 56;  // 61 -> 5, 62 -> 6, 63 -> 7
    return GetGameResultCaption(pool, n, kind, pool.Pairings.Result[static_cast<std::size_t>(2 * k - 2)],
                                pool.Pairings.Result[static_cast<std::size_t>(2 * k - 1)]);
}

std::string MatchupCaption(const Pool& pool, int size, int n) {
    const auto [a, b] = LinesOf(size, n);
    return GetGameCaption(n, Name(pool, a), Name(pool, b));
}

std::string IdLabel(const Pool& pool) { return pool.Setup.PlayerIdLabel.Trimmed(); }
std::string PointsInFinal(const Pool& pool) {
    // RoundName counts from 0, so entry 5 is the sixth round, the final for every pool size.
    return "Points in " + pool.Setup.RoundName[5].RTrimmed() + " Game";
}

std::string Trimmed(const std::string& s) { return std::string(Trim(s)); }

}  // namespace

std::string BracketWinnerTag(int size, int game) {
    const int R = PoolRounds(size);
    if (game == 61) return "REGION1_REGION2_ROUND" + std::to_string(R - 1) + "_WINNER";
    if (game == 62) return "REGION3_REGION4_ROUND" + std::to_string(R - 1) + "_WINNER";
    if (game == 63) return "ROUND" + std::to_string(R) + "_WINNER";
    // Counts rounds from the pool's own first one: in a 16-line pool R is 4, so game 49, in
    // bracket round 3, is tagged ROUND1.
    const int k = RoundOfGame(game) - 6 + R;
    return "REGION" + std::to_string(RegionOfGame(game)) + "_ROUND" + std::to_string(k) + "_GAME" +
           std::to_string(GameInRegion(game)) + "_WINNER";
}

std::string BracketPickTag(int size, int game) {
    const int R = PoolRounds(size);
    const std::string round = size == 64 ? std::string() : "_ROUND" + std::to_string(R - 1);
    if (game == 61) return "REGION1_REGION2" + round + "_PICK";
    if (game == 62) return "REGION3_REGION4" + round + "_PICK";
    if (game == 63) return "ROUND" + std::to_string(R) + "_PICK";
    const int k = RoundOfGame(game) - 6 + R;
    return "REGION" + std::to_string(RegionOfGame(game)) + "_ROUND" + std::to_string(k) + "_GAME" +
           std::to_string(GameInRegion(game)) + "_PICK";
}

// The game must belong to the pool's first round, because ROUND1 is fixed; 61 and 62 are such
// games in a 4-line pool.
std::string BracketMatchupTag(int size, int game) {
    if (game == 61) return "REGION1_REGION2_ROUND1_GAME";
    if (game == 62) return "REGION3_REGION4_ROUND1_GAME";
    if (game == 63) return "ROUND1_GAME";  // a 2-line pool's one game
    (void)size;
    return "REGION" + std::to_string(RegionOfGame(game)) + "_ROUND1_GAME" + std::to_string(GameInRegion(game));
}

// The order is that of the options list, not of the record, where the tie breaker comes before the
// games.
std::vector<std::string> BracketFieldCaptions(const Pool& pool, ReportCode code) {
    const int size = BracketPoolSize(pool.Setup.PoolSize);
    std::vector<std::string> f;
    if (code == ReportCode::PickSheet) {
        for (int n = 1; n <= size / 2; ++n) f.push_back(MatchupCaption(pool, size, n));
        return f;
    }
    if (IsOneOf(code, {ReportCode::PlayerPicks, ReportCode::PlayerSummary})) f.push_back(IdLabel(pool));
    for (int n = 1; n <= size - 1; ++n) f.push_back(ResultCaption(pool, size, n));
    if (IsOneOf(code, {ReportCode::PlayerPicks, ReportCode::PlayerSummary})) f.emplace_back("Tie Breaker");
    if (code == ReportCode::TournamentResults) f.push_back(PointsInFinal(pool));
    return f;
}

BracketExportRecord MakeBracketExport(const Pool& pool, ReportCode code, const BracketExportTexts& t) {
    const int size = BracketPoolSize(pool.Setup.PoolSize);
    BracketExportRecord r;
    r.page.Code = code;
    r.page.ExportElement = "BRACKET";
    // Adding column and value together keeps the two lists the same length, so a value belongs to
    // the column at its index.
    auto add = [&r](ReportColumn c, std::string value) {
        r.page.ExportColumns.push_back(std::move(c));
        r.row.ExportValues.push_back(std::move(value));
    };
    if (code == ReportCode::PickSheet) {
        // One line per matchup; in a smaller pool the teams are those the byes advanced.
        r.page.ExportForm = ExportRecordForm::LinePerField;
        for (int n = 1; n <= size / 2; ++n) {
            const int g = n + 64 - size;
            std::string a, b;
            if (size == 64) {
                const auto [la, lb] = LinesOf(size, n);
                a = t.TeamLabelText[static_cast<std::size_t>(la - 1)];
                b = t.TeamLabelText[static_cast<std::size_t>(lb - 1)];
            } else {
                // The teams stand in the cells of the two games that feed g: in a 32-line pool,
                // matchup 1 is g = 33, so k = 1 and cells 0 and 1 are read.
                const int k = g - 32;
                a = t.CellTeamText[static_cast<std::size_t>(2 * k - 2)];
                b = t.CellTeamText[static_cast<std::size_t>(2 * k - 1)];
            }
            add(ExportField(MatchupCaption(pool, size, n), BracketMatchupTag(size, g), 125, true),
                Trimmed(a) + " vs. " + Trimmed(b));
        }
        return r;
    }
    const bool summary = code == ReportCode::PlayerSummary;
    if (summary) r.page.ExportElement = "PLAYER";
    add(ExportField(IdLabel(pool), "PLAYERID", 50, true), t.HeaderPlayerId);
    add(ExportField("Tie Breaker", "TIE_BREAKER", 5, false), t.BracketTieBreakerText);
    // Carries the same text as the Tie Breaker column, under its own caption and tag.
    if (!summary)
        add(ExportField(PointsInFinal(pool), "TOTAL_POINTS_IN_FINAL_GAME", 5, false), t.BracketTieBreakerText);
    for (int n = 1; n <= size - 1; ++n) {
        const int g = n + 64 - size;
        const std::string& text = t.CellTeamText[static_cast<std::size_t>(g - 1)];
        if (summary)
            add(ExportField(ResultCaption(pool, size, n), BracketPickTag(size, g), 20, true),
                std::string(StoredLettersHead(text, 3)));
        else
            add(ExportField(ResultCaption(pool, size, n), BracketWinnerTag(size, g), 30, true), text);
    }
    return r;
}

bool WriteBracketExport(ReportSink& sink, const Pool& pool, ReportCode code, const BracketExportTexts& texts) {
    const BracketExportRecord r = MakeBracketExport(pool, code, texts);
    return sink.Record(r.page, r.row);
}

}  // namespace zb
