#include "remote/WebEntry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "model/Bracket.h"
#include "model/Cp1252.h"
#include "model/FieldSize.h"
#include "model/Numeric.h"
#include "remote/WebPickData.h"
#include "model/Messages.h"

namespace zb {

namespace {

// A number as a 16-bit whole number; none when it lies outside the range.
std::optional<int> WholeValueOf(double n) {
    const double whole = WholeNumber(n);
    if (!std::isfinite(whole) || whole < std::numeric_limits<std::int16_t>::min() ||
        whole > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

// A number as the data writes it, as a 16-bit whole number; none when the
// text is no number or lies outside the range.
std::optional<int> ReadWholeValue(std::string_view text) {
    const std::optional<double> n = ReadNumber(text);
    return n ? WholeValueOf(*n) : std::nullopt;
}

// "Y" and "N" as posted; "D" takes the pool's default for the box; anything
// else is an unticked box.
char FlagOf(std::string_view value, std::int16_t poolDefault) {
    if (value.empty()) return 'N';
    if (value[0] == 'Y') return 'Y';
    if (value[0] == 'D') return poolDefault == 1 ? 'Y' : 'N';
    return 'N';
}

class EntryReader {
public:
    EntryReader(std::string_view line, std::int64_t lineNumber, WebEntryContext& c)
        : line_(line), lineNumber_(lineNumber), c_(c), record_(c.pool.Players.RecordBuffer) {}

    WebEntryResult Run();

private:
    // Finds `key` from the current field on; false (the entry rejected) when it is missing.
    bool FindNextKey(std::string_view key);
    // The current field's value: after its own key, up to the character
    // before the key just found; the current field then moves there.
    std::string_view TakeValue(std::string_view ownKey);
    bool Reject(std::string message);
    // The ID and fields 1-3 as the pool stores them; the entry is refused
    // when one does not fit its 50 places, before any question about it.
    bool ReadPlayerTexts(std::array<std::string, 4>& texts);
    bool CheckRoundPicks(int round);
    bool ReadTieBreaker();
    bool ShowPlayerComment();
    int WinnerOf(int game) const { return WinnerTeamIndex(record_.Picks.data(), game, 1); }
    std::string GameKey(int bracketGame) const {
        return "G" + std::to_string(bracketGame - (64 - poolSize_)) + "=";
    }

    std::string_view line_;
    std::int64_t lineNumber_;
    WebEntryContext& c_;
    PlayerRecord& record_;
    int poolSize_ = 64;
    std::size_t parsePosition_ = 0;
    std::size_t nextKeyPosition_ = 0;
    int semifinal1Team_ = kUndecided;
    int semifinal2Team_ = kUndecided;
    WebEntryResult result_;
};

bool EntryReader::Reject(std::string message) {
    result_.Status = EntryStatus::Rejected;
    result_.EntryMessage = std::move(message);
    return false;
}

bool EntryReader::FindNextKey(std::string_view key) {
    const std::size_t at = line_.find(key, parsePosition_);
    if (at == std::string_view::npos) {
        return Reject("Invalid data found at Line# " + std::to_string(lineNumber_) + " - " + std::string(key) +
                      " not found.");
    }
    nextKeyPosition_ = at;
    return true;
}

std::string_view EntryReader::TakeValue(std::string_view ownKey) {
    const std::size_t from = parsePosition_ + ownKey.size();
    const std::size_t to = nextKeyPosition_ > 0 ? nextKeyPosition_ - 1 : 0;
    const std::string_view value = to > from ? line_.substr(from, to - from) : std::string_view();
    parsePosition_ = nextKeyPosition_;
    return value;
}

bool EntryReader::CheckRoundPicks(int round) {
    const int first = FirstGameOfRound(round);
    const int last = LastGameOfRound(round);
    for (int g = first; g <= last; ++g) record_.Picks[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(NoPickValue(g));

    for (int g = first; g <= last; ++g) {
        const std::string ownKey = GameKey(g);
        if (!FindNextKey(g == 63 ? std::string("TIEBREAKER=") : GameKey(g + 1))) return false;
        const std::string_view text = TakeValue(ownKey);
        const std::string invalid = "Invalid Game " + std::to_string(g - (64 - poolSize_)) + " pick found.";
        const std::optional<int> value = ReadWholeValue(text);
        if (!value) return Reject(invalid);

        // The two teams this entry sends into the game.
        int upper = kUndecided;
        int lower = kUndecided;
        if (round == 1) {
            upper = 2 * (g - 1);
            lower = upper + 1;
        } else if (g == 63) {
            upper = semifinal1Team_;
            lower = semifinal2Team_;
        } else {
            upper = WinnerOf(FeedingGame(g, 0));
            lower = WinnerOf(FeedingGame(g, 1));
        }

        int picked = kUndecided;
        if (*value != kUndecided) {
            // A feeding game without a pick offers no team.
            const bool isUpper = upper != kUndecided && *value == upper;
            const bool isLower = lower != kUndecided && *value == lower;
            if (!isUpper && !isLower) return Reject(invalid);
            picked = *value;
            auto& stored = record_.Picks[static_cast<std::size_t>(g - 1)];
            if (g <= 60) {
                stored = static_cast<std::int16_t>(picked - TeamOfRegionLine(RegionOfGame(g), 0));
            } else {
                stored = static_cast<std::int16_t>(isUpper ? 0 : 1);
            }
        }
        if (g == 61) semifinal1Team_ = picked;
        if (g == 62) semifinal2Team_ = picked;
    }
    return true;
}

bool EntryReader::ReadTieBreaker() {
    if (!FindNextKey("PLAYERCOMMENT=")) return false;
    const std::string_view text = TakeValue("TIEBREAKER=");
    // Over 999 is judged on the number as written: 999.4 must not round into range.
    const std::optional<double> n = text == "000" ? std::nullopt : ReadNumber(text);
    const std::optional<int> value = n && *n <= 999 ? WholeValueOf(*n) : std::nullopt;
    if (!value) {
        record_.TieBreaker = 0;
        if (c_.FileIncludesTies) {
            result_.Status = EntryStatus::Warned;
            result_.EntryMessage =
                "WARNING - INVALID TIE BREAKER FOR " + record_.PlayerId.Trimmed() + " - TIE BREAKER SET TO ZERO";
        }
        return true;
    }
    record_.TieBreaker = static_cast<std::int16_t>(*value);
    return true;
}

bool EntryReader::ShowPlayerComment() {
    if (!FindNextKey("TIMESTAMP=")) return false;
    const std::string_view comment = TakeValue("PLAYERCOMMENT=");
    if (!Trim(comment).empty()) {
        c_.messages.ShowInfoMessage(record_.PlayerId.RTrimmed() + " had the following comment:\r\n\r\n" +
                                    StoredFromPosted(comment));
    }
    return true;
}

bool EntryReader::ReadPlayerTexts(std::array<std::string, 4>& texts) {
    static constexpr std::array<std::string_view, 4> kKeys = {"PLAYERID=", "PLAYERINFO1=", "PLAYERINFO2=",
                                                              "PLAYERINFO3="};
    static constexpr std::array<std::string_view, 4> kNext = {"PLAYERINFO1", "PLAYERINFO2", "PLAYERINFO3",
                                                              "PLAYERINFO4"};
    // Read ahead only: the fields are taken again in their turn, so a
    // missing key is still reported where it always was.
    const std::size_t parsed = parsePosition_;
    const std::size_t next = nextKeyPosition_;
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        if (line_.find(kNext[k], parsePosition_) == std::string_view::npos) break;
        nextKeyPosition_ = line_.find(kNext[k], parsePosition_);
        texts[k] = StoredFromPosted(TakeValue(kKeys[k]));
        const std::size_t places = TrimRight(texts[k]).size();
        if (places > PlayerRecord::kTextPlaces) {
            const std::string key(kKeys[k].substr(0, kKeys[k].size() - 1));
            Reject(std::string(kEntryReasonLead) + "ENTRY FOR " + texts[0] + " - " + key + " TAKES " +
                   std::to_string(places) + " PLACES, AT MOST " + std::to_string(PlayerRecord::kTextPlaces) +
                   " FIT (A LETTER OUTSIDE THE WESTERN EUROPEAN ALPHABET TAKES 7 TO 9)");
            result_.Reason = result_.EntryMessage;
            return false;
        }
    }
    parsePosition_ = parsed;
    nextKeyPosition_ = next;
    return true;
}

WebEntryResult EntryReader::Run() {
    const Pool& pool = c_.pool;
    const int skipped = SkippedRounds(pool.Setup.PoolSize);
    poolSize_ = skipped < 0 ? 64 : pool.Setup.PoolSize;
    record_ = PlayerRecord{};

    if (!FindNextKey("PLAYERINFO1")) return result_;
    std::array<std::string, 4> texts;
    if (!ReadPlayerTexts(texts)) return result_;
    TakeValue(kEntryKey);
    record_.PlayerId = texts[0];

    ResolveIncomingPlayer("WebLoad", c_.pool, c_.incoming, c_.duplicates, c_.messages);
    if (c_.incoming.DuplicateSkip) {
        Reject("ERROR - ENTRY FOR " + record_.PlayerId.Trimmed() + " - SKIPPED");
        return result_;
    }

    if (!FindNextKey("PLAYERINFO2")) return result_;
    TakeValue("PLAYERINFO1=");
    record_.PlayerInfo1 = texts[1];
    if (!FindNextKey("PLAYERINFO3")) return result_;
    TakeValue("PLAYERINFO2=");
    record_.PlayerInfo2 = texts[2];
    if (!FindNextKey("PLAYERINFO4")) return result_;
    TakeValue("PLAYERINFO3=");
    record_.PlayerInfo3 = texts[3];
    if (!FindNextKey("PLAYERINFO5")) return result_;
    record_.Info4Flag = std::string(1, FlagOf(TakeValue("PLAYERINFO4="), pool.Setup.PlayerFlagDefault[0]));
    if (!FindNextKey("G1")) return result_;
    record_.Info5Flag = std::string(1, FlagOf(TakeValue("PLAYERINFO5="), pool.Setup.PlayerFlagDefault[1]));
    record_.RouteMail = "Y";

    // Rounds a smaller pool does not play were decided by byes: the results hold them.
    const int firstRound = std::max(skipped, 0) + 1;
    for (int g = 1; g < FirstGameOfRound(firstRound); ++g) {
        record_.Picks[static_cast<std::size_t>(g - 1)] = pool.Pairings.Result[static_cast<std::size_t>(g - 1)];
    }
    if (poolSize_ == 2) {
        // The two lines a field of two uses.
        semifinal1Team_ = 0;
        semifinal2Team_ = 32;
    }
    for (int round = firstRound; round <= 6; ++round) {
        if (!CheckRoundPicks(round)) return result_;
    }
    // The copied rounds are as sound as the results; the played ones were checked above.
    CleanPickSet(record_.Picks);

    if (!ReadTieBreaker()) return result_;
    if (result_.Status != EntryStatus::Rejected && pool.Setup.ImportComments.Is('Y')) ShowPlayerComment();
    return result_;
}

}  // namespace

WebEntryResult ParseWebEntry(std::string_view line, std::int64_t lineNumber, WebEntryContext& context) {
    return EntryReader(line, lineNumber, context).Run();
}

}  // namespace zb
