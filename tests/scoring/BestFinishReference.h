// The best and worst finish written literally: each scenario's text built by
// nested loops, read back into the pool's results, a full standings run
// through the literal reference, every player's row compared with his best
// and worst so far, the root-for teams read from the results. Very slow; the
// fast calculation must leave exactly the same arrays. Shared by the tests
// and the benchmarks.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "ReferenceStandings.h"
#include "model/Bracket.h"
#include "scoring/BestFinish.h"

namespace zbref {

// Keeps references to the pool and the finish, so both must outlive it, and it writes to both. For
// each scenario Apply stores the results in the pool, Standings ranks the players,
// UpdateBestFinish compares them and RecordRootFor reads the teams back from those same results,
// so the order cannot change.
class LiteralBestFinish {
public:
    // `limit` stops after that many scenarios, as a Cancel would. With
    // `engineStandings` the standings run through the engine rather than the
    // literal ranking, whose counting pass over every points value cannot
    // take totals in the billions.
    LiteralBestFinish(zb::Pool& pool, zb::BestFinish& finish, int limit = INT_MAX, bool engineStandings = false)
        : pool_(pool), bf_(finish), limit_(limit), engine_(engineStandings) {}

    // The count selects the first round to play out and is 2 to the power of the games left: 32768
    // for games 49 to 63, 128 for 57 to 63, 8 for 61 to 63 and 2 for the final. Another count
    // gives the baseline alone.
    void CalculateBestFinish(int scenarioCount) {
        bf_.Reset(pool_.Players.PlayerCount);
        bf_.BestFinishScenarioNumber = 0;
        // The baseline ranks the results as passed in, so it must run before an enumeration
        // overwrites them.
        Standings();
        for (int player = 1; player <= pool_.Players.PlayerCount; ++player) {
            const int row = rowOf_[static_cast<std::size_t>(player)];
            if (row == 0) continue;
            bf_.BaselinePlace[static_cast<std::size_t>(player)] = rows_.StandingsPlaces(row);
            bf_.BaselinePoints[static_cast<std::size_t>(player)] = rows_.StandingsTotalPoints[static_cast<std::size_t>(row)];
        }
        auto* r = pool_.Pairings.Result.data();
        if (scenarioCount == 32768) {
            EnumerateFromRound3();
            // The enumeration leaves its last scenario in the pool, also when the limit stops it,
            // so the games it played are overwritten here. For games 61 to 63 the value 2 lies
            // outside the 0 and 1 the loops write.
            for (int g = 49; g <= 60; ++g) r[g - 1] = 16;
            for (int g = 61; g <= 63; ++g) r[g - 1] = 2;
        } else if (scenarioCount == 128) {
            EnumerateFromRound4();
            for (int g = 57; g <= 60; ++g) r[g - 1] = 16;
            for (int g = 61; g <= 63; ++g) r[g - 1] = 2;
        } else if (scenarioCount == 8) {
            EnumerateFromRound5();
            for (int g = 61; g <= 63; ++g) r[g - 1] = 2;
        } else if (scenarioCount == 2) {
            EnumerateFinal();
            r[62] = 2;
        }
        // With a limit of 100 on 128 scenarios the number stops at 100 and this is false. When no
        // enumeration was chosen, done_ is 0 and it is true.
        bf_.ScenariosComputed = done_ == 0 || bf_.BestFinishScenarioNumber == done_;
    }

private:
    // Pads on the right, so 7 becomes "7 " and 12 stays "12", matching the width of 2 by which
    // Apply cuts the text.
    static std::string Field(int v) {
        std::string s = std::to_string(v);
        s.resize(2, ' ');
        return s;
    }

    int Result(int game) const { return pool_.Pairings.Result[static_cast<std::size_t>(game - 1)]; }

    void EnumerateFromRound3() {
        done_ = 32768;
        int v[64] = {};
        for (int a = 0; a < 256; ++a) {
            // The highest bit belongs to game 49: a = 128 takes its winner from game 34 and the
            // other seven from the odd-numbered feeder games. Apply writes from game 49 on, so
            // games 33 to 48 stay intact as the source.
            for (int i = 0; i < 8; ++i) v[49 + i] = Result(33 + 2 * i + ((a >> (7 - i)) & 1));
            if (!RegionalFinals(v, 49, 3, [&](int i, int lower) { return v[49 + 2 * i + lower]; })) return;
        }
    }

    void EnumerateFromRound4() {
        done_ = 128;
        int v[64] = {};
        RegionalFinals(v, 57, 4, [&](int i, int lower) { return Result(49 + 2 * i + lower); });
    }

    // The 16 combinations of games 57-60, within each the semifinals and the
    // final; `feeder` gives the line of the upper or lower team of final i.
    template <class Feeder>
    bool RegionalFinals(int* v, int first, int startRound, const Feeder& feeder) {
        // Game 57 has the highest bit and the final changes fastest. The order matters, because a
        // limit keeps a prefix of it and the first of several equal best finishes supplies the
        // recorded teams. False means the limit was reached and makes the caller stop too.
        for (int b = 0; b < 16; ++b) {
            for (int i = 0; i < 4; ++i) v[57 + i] = feeder(i, (b >> (3 - i)) & 1);
            for (int c = 0; c < 4; ++c) {
                v[61] = (c >> 1) & 1;
                v[62] = c & 1;
                for (int d = 0; d < 2; ++d) {
                    v[63] = d;
                    std::string text;
                    for (int g = first; g <= 63; ++g) text += Field(v[g]);
                    if (!Apply(text, first, 2, startRound)) return false;
                }
            }
        }
        return true;
    }

    void EnumerateFromRound5() {
        done_ = 8;
        for (int c = 0; c < 4; ++c) {
            for (int d = 0; d < 2; ++d) {
                // For c = 2 and d = 1 the text is "1 0 1 ": the second team wins game 61, the
                // first wins game 62 and the second wins the final.
                if (!Apply(Field((c >> 1) & 1) + Field(c & 1) + Field(d), 61, 2, 5)) return;
            }
        }
    }

    void EnumerateFinal() {
        done_ = 2;
        if (Apply("0", 63, 1, 6)) Apply("1", 63, 1, 6);
    }

    // One scenario: the results read from the text, the standings, the update.
    bool Apply(const std::string& text, int first, int width, int startRound) {
        // Checked before anything is written, so the scenario number ends exactly at the limit and
        // a limit of 0 runs none.
        if (bf_.BestFinishScenarioNumber >= limit_) return false;
        for (int g = first; g <= 63; ++g) {
            // With first = 61 and width = 2, game 62 is read from offset 2. A field must hold a
            // digit, since stoi throws on an empty one.
            std::string field = text.substr(static_cast<std::size_t>((g - first) * width), static_cast<std::size_t>(width));
            while (!field.empty() && field.back() == ' ') field.pop_back();
            pool_.Pairings.Result[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(std::stoi(field));
        }
        ++bf_.BestFinishScenarioNumber;
        Standings();
        UpdateBestFinish(startRound);
        return true;
    }

    void Standings() {
        if (engine_) {
            zb::Standings st;
            zb::CalculateStandings(pool_, st, {});
            rows_ = st.Rows;
        } else {
            CalculateStandings(pool_, {}, rows_);
        }
        // Each run can put a player in another row, so the lookup is rebuilt every time.
        RowsByPlayer();
    }

    void RowsByPlayer() {
        rowOf_.assign(static_cast<std::size_t>(pool_.Players.PlayerCount) + 1, 0);
        for (int row = 1; row <= rows_.Count; ++row) {
            rowOf_[static_cast<std::size_t>(rows_.StandingsPlayerIndex[static_cast<std::size_t>(row)])] = row;
        }
    }

    void UpdateBestFinish(int startRound) {
        for (int player = 1; player <= pool_.Players.PlayerCount; ++player) {
            const auto p = static_cast<std::size_t>(player);
            const int row = rowOf_[p];
            if (row == 0) continue;
            std::string place = rows_.StandingsPlaces(row);
            while (!place.empty() && place.back() == ' ') place.pop_back();
            // A place such as "3t" splits into rank 3 and a tie mark.
            const bool t = place.back() == 't';
            if (t) place.pop_back();
            const int n = std::stoi(place);
            const std::int32_t points = rows_.StandingsTotalPoints[static_cast<std::size_t>(row)];
            // Runs before the best is updated, so it counts repeats of an earlier finish and not
            // the first one. Rank 0 means there is no finish yet.
            if (bf_.BestFinishRank[p] != 0 && n == bf_.BestFinishRank[p] && t == (bf_.BestFinishTied[p] != 0)) {
                ++bf_.RootForCount[p];
                if (startRound == 5) RecordRootFor(player, 5);
            }
            const int best = bf_.BestFinishRank[p];
            const bool bestTied = bf_.BestFinishTied[p] != 0;
            // A lower rank wins, then an untied place over a tied one, then more points: a sole
            // 2nd with 80 points beats a tied 2nd with 90.
            if (best == 0 || n < best || (n == best && bestTied && !t) ||
                (n == best && t == bestTied && points > bf_.BestFinishPoints[p])) {
                if (best != 0 && n < best) bf_.RootForCount[p] = 0;
                bf_.BestFinishRank[p] = static_cast<std::int16_t>(n);
                bf_.BestFinishTied[p] = t ? 1 : 0;
                bf_.BestFinishPlace[p] = rows_.StandingsPlaces(row);
                bf_.BestFinishPoints[p] = points;
                RecordRootFor(player, startRound);
            }
            const int worst = bf_.WorstFinishRank[p];
            const bool worstTied = bf_.WorstFinishTied[p] != 0;
            // Mirrors the best: a higher rank, then a tie, then fewer points counts as worse.
            if (worst == 0 || n > worst || (n == worst && t && !worstTied) ||
                (n == worst && t == worstTied && points < bf_.WorstFinishPoints[p])) {
                bf_.WorstFinishRank[p] = static_cast<std::int16_t>(n);
                bf_.WorstFinishTied[p] = t ? 1 : 0;
                bf_.WorstFinishPlace[p] = rows_.StandingsPlaces(row);
                bf_.WorstFinishPoints[p] = points;
            }
        }
    }

    zb::Text<20> Team(int region, int line) { return zb::TallyTeamAt(pool_, tally_, region, line); }

    void RecordRootFor(int player, int startRound) {
        const auto p = static_cast<std::size_t>(player);
        if (startRound == 3) {
            for (int region = 1; region <= 4; ++region) {
                // Region 2 compares games 51 and 52 with the winner in game 58; the line that did
                // not win is the loser.
                const int a = Result(49 + 2 * (region - 1)), b = Result(50 + 2 * (region - 1));
                bf_.RootForRegionalFinalLoser[p][static_cast<std::size_t>(region)] = Team(region, a == Result(56 + region) ? b : a);
            }
        }
        const zb::Text<20> w1 = Team(1, Result(57)), w2 = Team(2, Result(58)), w3 = Team(3, Result(59)),
                           w4 = Team(4, Result(60));
        if (startRound == 3 || startRound == 4) {
            bf_.RootForSemifinalLoser[p][1] = Result(61) == 0 ? w2 : w1;
            bf_.RootForSemifinalLoser[p][2] = Result(62) == 0 ? w4 : w3;
        }
        const zb::Text<20> f1 = Result(61) == 1 ? w2 : w1, f2 = Result(62) == 1 ? w4 : w3;
        std::size_t slot = 1;
        if (startRound == 5) {
            // The first finish goes to slot 1 and the seventh repeat to slot 8; later repeats are
            // counted but their teams are not stored. Other start rounds reuse slot 1.
            if (bf_.RootForCount[p] >= 8) return;
            slot = static_cast<std::size_t>(bf_.RootForCount[p] + 1);
        }
        bf_.RootForFinalWinner[p][slot] = Result(63) == 0 ? f1 : f2;
        bf_.RootForFinalLoser[p][slot] = Result(63) == 0 ? f2 : f1;
    }

    zb::Pool& pool_;
    zb::BestFinish& bf_;
    int limit_;
    bool engine_;
    int done_ = 0;
    zb::StandingsRows rows_;
    zb::TeamTally tally_;
    // Indexed by player number from 1; 0 marks a player without a standings row, who is skipped.
    std::vector<int> rowOf_;
};

}  // namespace zbref
