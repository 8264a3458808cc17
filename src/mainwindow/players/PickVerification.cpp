/*
 * Lists the picks that players have not yet made and turns a line's code back into a place in the
 * bracket. RunPickVerification sends the players one by one through a single Checker, which
 * gathers the lines in its run and stops taking them once the list is full. The code written by
 * Add, a round digit followed by a game number, is what VerifyFlashTarget reads, so the two must
 * change together.
 */
#include "mainwindow/players/PickVerification.h"

#include <algorithm>
#include <charconv>

#include "model/PlayerRules.h"
#include "model/Bracket.h"
#include "model/Cp1252.h"
#include "model/Text.h"
#include "scoring/TournamentStatus.h"

namespace zb {

namespace {

constexpr int kTieBreakFinalPoints = 1;

// player_, id_ and name_ describe the player being checked; Player sets them before its first Add.
// id_ is only a view, so Add copies it into the line.
class Checker {
public:
    Checker(const Pool& pool, Messages& messages, std::size_t capacity)
        : pool_(pool), messages_(messages), capacity_(capacity) {}

    void Player(int p) {
        const int lastRound = GetCurrentRound(pool_);
        player_ = p;
        id_ = Trim(pool_.Players.PlayerIds[static_cast<std::size_t>(p)].View());
        name_ = VerifyPlayerName(id_);
        const auto& picks = pool_.Players.PlayerPicks[static_cast<std::size_t>(p)];
        // Rounds 1-4 go region by region, their games numbered through the regions.
        for (int round = 1; round <= std::min(lastRound, 4); ++round) {
            const int first = FirstGameOfRound(round);
            const int perRegion = GamesPerRegion(round);
            for (int region = 0; region < 4; ++region) {
                const std::string regionName = pool_.Setup.RegionName[static_cast<std::size_t>(region)].Trimmed();
                for (int k = 1; k <= perRegion; ++k) {
                    // Game number within the whole round: with 4 games per region, region 2 and k
                    // = 3 give n = 2 * 4 + 3 = 11.
                    const int n = region * perRegion + k;
                    if (picks[static_cast<std::size_t>(first + n - 1)] != kNoPickEarly) continue;
                    Add(round, n,
                        name_ + "-No pick Round" + std::to_string(round) + "/Game" + std::to_string(n) + "/" +
                            regionName);
                }
            }
        }
        if (lastRound >= 5) {
            const std::string semis = RoundName(5);
            // Entries 61 and 62 hold the picks of round 5 and entry 63 that of round 6. These late
            // rounds have their own no-pick mark, kNoPickLate.
            if (picks[61] == kNoPickLate) Add(5, 1, name_ + "-No " + semis + "/Game1 pick)");
            if (picks[62] == kNoPickLate) Add(5, 2, name_ + "-No " + semis + "/Game2 pick ");
        }
        if (lastRound >= 6) {
            if (picks[63] == kNoPickLate) Add(6, 1, name_ + "-No " + RoundName(6) + " pick");
            bool finalPoints = false;
            // The points are asked for only when one of the pool's tie-breakers is the final
            // points; a stored 0 then counts as not entered.
            for (std::int16_t t : pool_.Setup.TieBreaker) finalPoints = finalPoints || t == kTieBreakFinalPoints;
            if (finalPoints && pool_.Players.PlayerTieBreakers[static_cast<std::size_t>(p)] == 0) {
                Add(6, 2, name_ + "-No Tie Breaker pts.");
            }
        }
    }

    VerifyRun run;

private:
    std::string RoundName(int round) const {
        return pool_.Setup.RoundName[static_cast<std::size_t>(round - 1)].RTrimmed();
    }

    void Add(int round, int n, std::string text) {
        // The rest of the player's games still pass through here after the list is full; this test
        // keeps the message to one showing.
        if (run.listFull) return;
        // The list counts as full only when a line is refused, so a run that ends exactly at the
        // capacity shows no message.
        if (run.lines.size() >= capacity_) {
            messages_.ShowInfoMessage("Zembrook was only able to load " + std::to_string(run.lines.size()) +
                                      " errors into the error window.\n\nFix the errors displayed and then try again.");
            run.listFull = true;
            return;
        }
        run.lines.push_back({player_, std::string(id_), std::to_string(round) + std::to_string(n), std::move(text)});
    }

    const Pool& pool_;
    Messages& messages_;
    std::size_t capacity_;
    int player_ = 0;
    std::string_view id_;
    std::string name_;
};

}  // namespace

std::string VerifyPlayerName(std::string_view id) {
    const std::string_view name = TrimRight(id);
    // Counts letters, not bytes, since one stored letter can take several. 21 letters become 17
    // plus the three dots, 20 in all.
    if (StoredLetterCount(name) > 20) return std::string(StoredLettersHead(name, 17)) + "...";
    return std::string(name);
}

VerifyRun RunPickVerification(const Pool& pool, Messages& messages, std::size_t capacity) {
    Checker check(pool, messages, capacity);
    const PlayerTable& t = pool.Players;
    // Entry 0 is not a player, so a table of size s holds at most s - 1; the shortest of the three
    // tables sets the limit.
    const int count = std::min<int>(t.PlayerCount, static_cast<int>(std::min({t.PlayerIds.size(), t.PlayerPicks.size(),
                                                                               t.PlayerTieBreakers.size()})) - 1);
    for (int p = 1; p <= count && !check.run.listFull; ++p) check.Player(p);
    // A member is not moved on return by itself; without the move all lines would be copied.
    return std::move(check.run);
}

int VerifiedPlayer(const Pool& pool, const VerifyLine& line) {
    const PlayerTable& t = pool.Players;
    if (line.player >= 1 && line.player <= t.PlayerCount && static_cast<std::size_t>(line.player) < t.PlayerIds.size() &&
        t.PlayerIds[static_cast<std::size_t>(line.player)].Trimmed() == line.playerId) {
        return line.player;
    }
    return FindOtherPlayerWithId(t, line.playerId, 0);
}

FlashTarget VerifyFlashTarget(std::string_view code) {
    const std::string_view c = Trim(code);
    if (c.size() < 2 || c.size() > 3 || c[0] < '1' || c[0] > '6') return {};
    int n = 0;
    const char* end = c.data() + c.size();
    const auto [ptr, ec] = std::from_chars(c.data() + 1, end, n);
    // The whole rest must be a number without a leading zero, so "105" gives nothing.
    if (ec != std::errc() || ptr != end || c[1] == '0') return {};
    const int round = c[0] - '0';
    // Tested before the range check, because 2 is no game of round 6 but the tie-breaker's code.
    if (round == 6 && n == 2) return {FlashTarget::Kind::TieBreaker, 0, 0};
    if (n < 1 || n > GamesInRound(round)) return {};
    // The pick is shown one round further on, in slots counted from 0: "112" is round 1, game 12,
    // and gives round 2, slot 11.
    return {FlashTarget::Kind::Panel, round + 1, n - 1};
}

}  // namespace zb
