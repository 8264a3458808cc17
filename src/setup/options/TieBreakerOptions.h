// The tie-breaker choices shared by the options dialog's Tie Breaker tab and
// the setup wizard's Tie Breakers page: the list of breakers for a field
// size, the rules that hold among the three lists, the "Use Tie Breakers"
// switch, and the codes stored for the lists' choices.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Records.h"
#include "setup/SetupRows.h"
#include "model/Messages.h"

namespace zb {

inline constexpr std::array<std::string_view, 2> kBreakTypes = {"At End Of Tournament Only", "During Tournament"};
inline constexpr std::string_view kMustSelectTieBreaker = "You must select a tie breaker.";

// The breakers offered to a field that skips `skipped` rounds: "None", the
// final's total points, the picked champion, "Most Teams in" each round from
// the final down to the field's second round, "Pick Percentage" (9 - skipped
// entries).
std::vector<std::string> BreakerList(const RoundNames& names, int skipped);

// Stored breaker code <-> list index. The list index of a code is never
// taken as the code itself: a smaller field has fewer entries. A code outside
// 0-8 shows "None", and so does a code of a skipped round that would fall
// before the list's start.
std::int16_t BreakerCodeOfIndex(int index, int skipped);
int BreakerIndexOfCode(std::int16_t code, int skipped);

// The state of the three lists and the switch, with their rules. Lists are
// numbered 1-3; an index of -1 is a list without a selection, which counts
// as a breaker that is set.
class TieBreakerRules {
public:
    explicit TieBreakerRules(Messages& messages) : msg_(messages) {}

    // Fills the lists for the field and selects the stored breakers (third
    // list first); `templateTieBreak1` is the template's default first code.
    void Load(const SetupRecord& setup, int skipped, std::int16_t templateTieBreak1);
    // New round names: the lists are filled again and keep their choices.
    void SetRoundNames(const RoundNames& names);

    // The organiser's choice of index x in list `list`: the rules run, a
    // refused choice shows its message and the list returns.
    void Choose(int list, int index);
    // "Use Tie Breakers" clicked.
    void ClickBreakTies(bool ticked);
    void ChooseBreakType(int index);

    // The check before the dialog closes or the tab is left: false after the message.
    bool Check();
    // The defaults of the tab.
    void Defaults();
    // Writes the switch, the timing and the three codes; true when the timing
    // or a code changed.
    bool Store(SetupRecord& setup, int skipped) const;

    const std::vector<std::string>& Breakers() const { return breakers_; }
    int Index(int list) const { return index_[Slot(list)]; }
    bool BreakTies() const { return breakTies_; }
    int BreakType() const { return breakType_; }
    bool ListsEnabled() const { return breakTies_; }

private:
    static std::size_t Slot(int list) { return static_cast<std::size_t>(list - 1); }
    // A selection made by the program: the list's rule runs only when the
    // index really changes, as a list's change event would.
    void SetFromCode(int list, int index);
    void RunRule(int list);
    void Refuse(int list, std::string_view text, int backTo);
    int TemplateIndex() const;

    Messages& msg_;
    std::vector<std::string> breakers_;
    std::array<int, 3> index_{-1, -1, -1};
    std::array<int, 3> last_{0, 0, 0};
    bool breakTies_ = true;
    int breakType_ = 0;
    int skipped_ = 0;
    std::int16_t templateTieBreak1_ = 0;
    int depth_ = 0;
};

}  // namespace zb
