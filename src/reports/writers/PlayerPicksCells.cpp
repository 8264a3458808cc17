/*
 * Fills the bracket data of one player: heading fields, picked team names, and a status, colour
 * and strike mark for each of the 63 games. BuildPlayerBracketHtml does this for HTML and paper
 * alike, with d.Paper choosing the colour form and whether mail links are made. Games are worked
 * through in ascending order because a later game reads the text or status of the game feeding it.
 * SetPickPointsTexts builds on the finished statuses, so it has to run afterwards.
 */
#include "reports/writers/PlayerPicksCells.h"

#include "model/Bracket.h"
#include "model/ColorTable.h"
#include "shell/HtmlText.h"

namespace zb {

namespace {

// Paper gets the colour as a decimal number in text form, HTML gets the text from HtmlColor.
std::string ColourText(bool paper, int index, std::int32_t custom) {
    return paper ? std::to_string(PrintColor(index, custom)) : HtmlColor(index, custom);
}

const std::string& StatusColour(const BracketReportData& d, PickStatus s) {
    switch (s) {
        case PickStatus::Correct: return d.CorrectPickColorText;
        case PickStatus::Wrong: return d.WrongPickColorText;
        default: return d.NotPlayedColorText;
    }
}

// Copies the colour text of the status into the cell, so the three colour texts in d must be set
// first. A strike is only ever switched on here, never off, and only if the report asks for it.
void Mark(const Pool& pool, BracketReportData& d, int game, PickStatus status, bool strike) {
    const auto g = static_cast<std::size_t>(game);
    d.CellStatus[g] = status;
    d.CellColor[g] = StatusColour(d, status);
    if (strike && pool.Report.WrongPickStrikeOut.Is('Y')) d.CellStruck[g] = true;
}

// A pick of a game not played yet whose team already lost earlier is wrong.
void CarryForwardWrongPick(const Pool& pool, BracketReportData& d, int game, int pick) {
    // Because the status becomes Wrong here too, the mark travels on: a team lost in round 1 is
    // wrong in each later unplayed round it was picked for.
    if (d.CellStatus[static_cast<std::size_t>(FeedingGameOfPick(game, pick))] == PickStatus::Wrong)
        Mark(pool, d, game, PickStatus::Wrong, true);
}

// The player also picked the winner of the side's feeding game right.
bool SideCorrect(const BracketReportData& d, int game, int side) {
    return d.CellStatus[static_cast<std::size_t>(FeedingGame(game, side))] == PickStatus::Correct;
}

std::string ValueOrEmpty(std::string_view value) { return std::string(TrimRight(value)); }

Html MailLink(std::string_view address) { return "<a href=\"" + HtmlEscaped(MailtoAddress(Trim(address))) + "\">"; }

}  // namespace

// Games 1 to 60 code pick and result as a team number from 0 to 15 within the region; games 61 to
// 63 code them as side 0 or 1. The feeding games must already be marked, since both carrying
// forward and the last three games read their status.
void SetPickCellColor(const Pool& pool, BracketReportData& d, int result, int pick, int game, bool carryForward) {
    if (game < 1 || game > 63) return;
    if (game <= 60) {
        const bool picked = pick >= 0 && pick <= 15;
        if (result < 0 || result > 15) {
            // Not played; a result outside the coding reads the same.
            Mark(pool, d, game, PickStatus::NotPlayed, false);
            // Games 1 to 32 are the first round and have no feeding game to look at.
            if (carryForward && game >= 33 && picked) CarryForwardWrongPick(pool, d, game, pick);
        } else if (pick == result) {
            Mark(pool, d, game, PickStatus::Correct, false);
        } else {
            // A game played without a pick counts wrong but is not struck.
            Mark(pool, d, game, PickStatus::Wrong, picked);
        }
        return;
    }
    // In the last three games an equal side is not enough. With pick 0 and result 0 the cell is
    // correct only if the game feeding side 0 was also picked right; otherwise another team won
    // from that side.
    if (result != 0 && result != 1) {
        Mark(pool, d, game, PickStatus::NotPlayed, false);
        if (carryForward && (pick == 0 || pick == 1)) CarryForwardWrongPick(pool, d, game, pick);
    } else if (pick == result && SideCorrect(d, game, pick)) {
        Mark(pool, d, game, PickStatus::Correct, false);
    } else {
        Mark(pool, d, game, PickStatus::Wrong, true);
    }
}

void BuildPlayerBracketHtml(const Pool& pool, int player, bool carryForward, BracketReportData& d) {
    const PlayerTable& t = pool.Players;
    const SetupRecord& s = pool.Setup;
    const ReportRecord& rep = pool.Report;
    const auto p = static_cast<std::size_t>(player);
    const bool html = !d.Paper;

    ClearCells(d);
    d.CorrectPickColorText = ColourText(d.Paper, rep.CorrectPickColor, rep.CorrectPickCustomColor);
    d.WrongPickColorText = ColourText(d.Paper, rep.WrongPickColor, rep.WrongPickCustomColor);
    d.NotPlayedColorText = ColourText(d.Paper, rep.NotPlayedColor, rep.NotPlayedCustomColor);

    // Heading fields: a field that is off has neither caption nor value.
    BracketHeadingValues& h = d.Heading;
    // These two lines are not filled in this function, so they are saved across the reset of the
    // heading.
    const auto tie = h.TieBreakLine;
    const auto scoring = h.ScoringLine;
    h = BracketHeadingValues{};
    h.TieBreakLine = tie;
    h.ScoringLine = scoring;
    // Rows are numbered from 1 and the field switches from 0: on(1) is the player ID, on(2) to
    // on(4) the information texts.
    auto on = [&](std::size_t row) { return rep.PlayerPicksFieldOn[row - 1] != 0; };
    if (on(1)) {
        h.ReportLabelPlayerId = s.PlayerIdLabel.Str();
        h.HeaderPlayerId = t.PlayerIds[p].RTrimmed();
        // RouteUsing names the field that holds the mail address: 0 is the ID, 1 to 3 an
        // information text. Only HTML gets the link.
        if (s.RouteUsing == 0 && html) {
            h.HeaderPlayerIdLinkOpen = MailLink(h.HeaderPlayerId);
            h.HeaderPlayerIdLinkClose = "</a>";
        }
    }
    const std::array<const Text<50>*, 3> info = {&t.PlayerInfo1Values[p], &t.PlayerInfo2Values[p],
                                                 &t.PlayerInfo3Values[p]};
    for (std::size_t k = 0; k < 3; ++k) {
        if (!on(k + 2)) continue;
        h.ReportLabelInfo[k] = s.PlayerInfoLabel[k].Str();
        const std::string value = ValueOrEmpty(info[k]->View());
        if (value.empty()) continue;
        h.HeaderInfo[k] = value;
        if (s.RouteUsing == static_cast<std::int16_t>(k + 1) && html) {
            h.HeaderInfo[k] = std::string(Trim(value));
            h.HeaderInfoLinkOpen[k] = MailLink(value);
            h.HeaderInfoLinkClose[k] = "</a>";
        }
    }
    for (std::size_t k = 0; k < 2; ++k) {
        if (!on(k + 5)) continue;
        h.ReportLabelInfo[k + 3] = s.PlayerFlagLabel[k].Str();
        h.HeaderInfo[k + 3] = ValueOrEmpty((k == 0 ? t.PlayerInfo4Flags[p] : t.PlayerInfo5Flags[p]).View());
    }
    if (on(7)) {
        h.EntryInstructions1 = rep.Instructions1.Str();
        h.EntryInstructions2 = rep.Instructions2.Str();
    }
    h.CommentsShown = on(10);

    // The picked teams.
    const PickRow& picks = t.PlayerPicks[p];
    // The pick is a place in the region's team list; a game without a valid pick gets an empty
    // text.
    for (int g = 1; g <= 60; ++g) {
        const int pick = picks[static_cast<std::size_t>(g)];
        d.CellTeamText[static_cast<std::size_t>(g)] =
            pick >= 0 && pick <= 15
                ? d.RegionTeamNames[static_cast<std::size_t>(RegionOfGame(g) - 1)][static_cast<std::size_t>(pick)]
                : std::string();
    }
    // The team name is copied from the picked side's feeding game, so game 63 needs 61 and 62
    // filled before it. A missing pick further down leaves the name empty here as well.
    for (int g = 61; g <= 63; ++g) {
        const int pick = picks[static_cast<std::size_t>(g)];
        d.CellTeamText[static_cast<std::size_t>(g)] =
            pick == 0 || pick == 1 ? d.CellTeamText[static_cast<std::size_t>(FeedingGame(g, pick))] : std::string();
    }

    // The player's number is shown only if one of the tie breakers has code 1, and is cut to five
    // characters: 123456 becomes 12345.
    bool finalPoints = false;
    for (std::int16_t code : s.TieBreaker) finalPoints = finalPoints || code == 1;
    d.BracketTieBreakerText = finalPoints ? std::to_string(t.PlayerTieBreakers[p]).substr(0, 5) : "0";

    FillPoolStartSlots(pool, ReportCode::PlayerPicks, d);
    FinishCellTexts(d);

    // Results are stored from index 0 but picks from index 1, so game 1 compares Result[0] with
    // picks[1].
    for (int g = 1; g <= 63; ++g)
        SetPickCellColor(pool, d, pool.Pairings.Result[static_cast<std::size_t>(g - 1)], picks[static_cast<std::size_t>(g)],
                         g, carryForward);
}

void SetPickPointsTexts(const Pool& pool, const GamePoints& points, BracketReportData& d) {
    const SetupRecord& s = pool.Setup;
    // A smaller pool starts in a later round: 32 teams skip the 32 first-round games and begin at
    // game 33, 16 teams at game 49.
    int first = 1;
    switch (s.PoolSize) {
        case 32: first = 33; break;
        case 16: first = 49; break;
        case 8: first = 57; break;
        case 4: first = 61; break;
        case 2: first = 63; break;
        default: break;
    }
    for (int g = first; g <= 63; ++g) {
        const auto i = static_cast<std::size_t>(g);
        if (d.CellStatus[i] != PickStatus::Correct) continue;
        std::string text = " (";
        bool any = false;
        auto add = [&](const Text<1>& on, std::int32_t value) {
            if (!on.Is('Y')) return;
            if (any) text += ", ";
            // Trimming drops the blank after the comma to save width in the cell: standard points
            // 4 and seed points 2 give "(4,2)" after the leading blank.
            text = std::string(TrimRight(text)) + std::to_string(value);
            any = true;
        };
        add(s.StandardScoring, points.GameStandardPoints[i]);
        add(s.SeedScoring, points.GameSeedPoints[i]);
        add(s.UnderdogScoring, points.GameUnderdogPoints[i]);
        d.CellPointsText[i] = std::string(TrimRight(text)) + ")";
    }
}

}  // namespace zb
