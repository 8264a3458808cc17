/*
 * Moves the region names, round names and seed multipliers between the setup record and a form
 * whose rows begin at the first round the field plays. With n rounds skipped, row k stands for
 * round n + k and the champion takes the row after the last played one, both on loading and on
 * storing. The question and the multiplier check change nothing, so they belong before the store,
 * which overwrites the old names the question compares with.
 */
#include "setup/options/MatchupsOptions.h"

#include <algorithm>
#include <cctype>

#include "model/PairingsStatus.h"
#include "model/Text.h"

namespace zb {

namespace {

// Row arithmetic is done in int; this cast keeps the array subscripts unsigned.
std::size_t I(int k) { return static_cast<std::size_t>(k); }

// Labels and shown rows for the field; names and multipliers from the caller.
void Align(MatchupsForm& f, int n) {
    // With n = 2 this gives m = 4: rows 0-3 read "Round 1:" to "Round 4:", row 4 reads "Champion:"
    // and rows 5 and 6 are blank. Labels count from the first played row, not from the absolute
    // round. n must already have passed through ClampSkipped.
    const int m = 6 - n;
    f.PlayedRows = m;
    f.OuterRegions = n != 5;
    for (int k = 0; k < 7; ++k) {
        if (k < m) f.Label[I(k)] = "Round " + std::to_string(k + 1) + ":";
        else if (k == m) f.Label[I(k)] = "Champion:";
        else f.Label[I(k)].clear();
    }
}

}  // namespace

MatchupsForm LoadMatchups(const SetupRecord& setup, int skipped) {
    const int n = ClampSkipped(skipped), m = 6 - n;
    MatchupsForm f;
    Align(f, n);
    for (std::size_t r = 0; r < 4; ++r) f.Regions[r] = setup.RegionName[r].RTrimmed();
    for (int k = 0; k < 7; ++k) {
        // With n = 2, rows 0-3 read rounds 2-5. The champion's name is always at index 6 of the
        // record, whatever row shows it.
        if (k < m) f.Name[I(k)] = setup.RoundName[I(n + k)].RTrimmed();
        else if (k == m) f.Name[I(k)] = setup.RoundName[6].RTrimmed();
        // The seventh row has no multiplier slot, hence the bound. Hidden rows get "0" so that
        // FirstBadMultiplier, which scans all six, finds a number there.
        if (k < 6) f.Multiplier[I(k)] = k < m ? std::to_string(setup.SeedMultiplier[I(n + k)]) : "0";
    }
    return f;
}

// Only with no skipped rounds is the seventh row the champion's; otherwise the champion lies among
// the first six, so the skip count goes along with all the rows.
RoundNames RoundNamesOfRows(const MatchupsForm& form, int skipped) {
    std::array<std::string, 6> boxes;
    std::copy_n(form.Name.begin(), 6, boxes.begin());
    return RoundNamesFromBoxes(boxes, form.Name[6], skipped);
}

std::optional<std::string> RegionChangeQuestion(const Pool& pool, const std::array<std::string, 4>& regions,
                                                std::string_view term) {
    if (GetPairingsStatus(pool) == PairingsStatus::None) return std::nullopt;
    bool changed = false;
    for (std::size_t r = 0; r < 4; ++r) {
        // Trailing blanks and case are ignored, so "EAST " against "East" is no change, while a
        // leading blank is one.
        changed = changed || AsciiLower(TrimRight(regions[r])) != AsciiLower(pool.Setup.RegionName[r].RTrimmed());
    }
    if (!changed) return std::nullopt;
    const std::string t = AsciiLower(term);
    // Recorded picks or results get the longer warning, since renaming a region moves neither them
    // nor the teams.
    if (PicksOrResultsEntered(pool)) {
        return "You have changed the matchup information but you have already entered some teams into the pairings "
               "AND have recorded either player picks, default picks or game results.  Changing the matchups at this "
               "point in the tournament is ok as long as you are just changing the name of the " +
               t + " label (eg. East to EAST).\r\n\r\nHowever, if you are trying to switch the regions (eg. East to "
                   "West) you will need to go back to the Pairings and make sure the teams are assigned to the "
                   "correct " +
               t + " and make sure the existing picks and/or results are correct.  This is because just changing "
                   "the description of the " +
               t + " will not automatically switch the teams, picks or results to correspond to these changes and "
                   "the result may be incorrect picks/results.\r\n\r\nIf you have the wrong matchups assigned the "
                   "best way to correct this at this point is to start a new pool and reload the picks/results. "
                   "\r\n\r\nWould you like to continue and change the matchups anyway?";
    }
    return "You have changed the matchup information but you have already entered some teams into the pairings.  "
           "Changing the matchups at this point in the tournament is ok as long as you are just changing the name of "
           "the " +
           t + " label (eg. East to EAST).\r\n\r\nHowever, if you are trying to switch the regions (eg. East to West) "
               "you will need to go back to the Pairings and make sure the teams are assigned to the correct " +
           t + ".  This is because just changing the description of the " + t +
           " will not automatically switch the teams to correspond to these changes.\n\nWould you like to continue "
           "and change the matchups anyway?";
}

std::optional<int> FirstBadMultiplier(const MatchupsForm& form) {
    for (int k = 0; k < 6; ++k) {
        if (!ReadNumeric(form.Multiplier[I(k)])) return k;
    }
    return std::nullopt;
}

// Expects multipliers that passed FirstBadMultiplier, because an unreadable one is passed over
// here without a message. A blank region name is replaced by the term with its number, so none is
// stored blank.
void StoreMatchups(const MatchupsForm& form, SetupRecord& setup, int skipped, std::string_view term) {
    const int n = ClampSkipped(skipped), m = 6 - n;
    for (std::size_t r = 0; r < 4; ++r) {
        setup.RegionName[r] = TrimRight(form.Regions[r]).empty() ? std::string(term) + std::to_string(r + 1)
                                                                  : form.Regions[r];
    }
    // Rounds before the first played one are cleared, so nothing remains from a larger field.
    for (int r = 0; r < n; ++r) {
        setup.RoundName[I(r)] = "";
        setup.SeedMultiplier[I(r)] = 0;
    }
    for (int k = 0; k < m; ++k) {
        setup.RoundName[I(n + k)] = form.Name[I(k)];
        // A box without a number keeps the round's stored multiplier.
        if (auto v = ReadWhole16(form.Multiplier[I(k)])) setup.SeedMultiplier[I(n + k)] = *v;
    }
    // The champion is taken from row m, directly below the played rows, and not from the fixed
    // last row.
    setup.RoundName[6] = form.Name[I(m)];
}

void DefaultMatchups(MatchupsForm& form, const std::array<std::string, 7>& templateRoundNames, int skipped) {
    const int n = ClampSkipped(skipped), m = 6 - n;
    Align(form, n);
    for (int k = 0; k < 7; ++k) {
        if (k < m) form.Name[I(k)] = templateRoundNames[I(n + k)];
        else if (k == m) form.Name[I(k)] = templateRoundNames[6];
        else form.Name[I(k)].clear();
        // Multipliers restart at 1 on the first played row: with n = 2, rounds 2-5 get 1, 2, 3 and
        // 4.
        if (k < 6) form.Multiplier[I(k)] = k < m ? std::to_string(k + 1) : "0";
    }
}

}  // namespace zb
