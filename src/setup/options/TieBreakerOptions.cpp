/*
 * Keeps three tie-breaker choices consistent with one another and converts them to and from stored
 * codes. Load fills the list and sets the choices. From then on a choice by the organiser (Choose)
 * or by the program (SetFromCode) is written to index_ first and judged by RunRule afterwards. An
 * accepted choice is copied to last_; a refused one goes through Refuse, which calls SetFromCode
 * again with the index to return to. Store reads the same state, so Load has to come before it.
 */
#include "setup/options/TieBreakerOptions.h"

#include <algorithm>

#include "setup/RoundListMapping.h"

namespace zb {

// The loop adds 5 - n entries between three fixed ones in front and one behind. With n = 2 it runs
// through rounds 6, 5 and 4, so the list has 7 entries and "Pick Percentage" sits at index 6.
std::vector<std::string> BreakerList(const RoundNames& names, int skipped) {
    const int n = ClampSkipped(skipped);
    std::vector<std::string> list{"None", "Total Pts in " + names[5] + " Game", "Picked " + names[6]};
    for (int round = 6; round >= n + 2; --round) list.push_back("Most Teams in " + names[static_cast<std::size_t>(round - 1)]);
    list.emplace_back("Pick Percentage");
    return list;
}

std::int16_t BreakerCodeOfIndex(int index, int skipped) {
    if (index < 0 || index > 8) return 0;
    return ConvertRoundIndex(static_cast<std::int16_t>(index), RoundIndexMode::Out, ClampSkipped(skipped));
}

int BreakerIndexOfCode(std::int16_t code, int skipped) {
    const int n = ClampSkipped(skipped);
    if (code < 0 || code > 8) return 0;
    return std::clamp<int>(ConvertRoundIndex(code, RoundIndexMode::In, n), 0, 8 - n);
}

void TieBreakerRules::Load(const SetupRecord& setup, int skipped, std::int16_t templateTieBreak1) {
    skipped_ = ClampSkipped(skipped);
    templateTieBreak1_ = templateTieBreak1;
    breakTies_ = setup.TieBreakersOff == 0;
    breakType_ = setup.TieBreakTiming == 1 ? 1 : 0;
    breakers_ = BreakerList(RoundNamesOf(setup), skipped_);
    // With every index at -1, SetFromCode sees a change for each list and runs its rule, even if
    // the stored choice equals the one held before.
    index_ = {-1, -1, -1};
    last_ = {0, 0, 0};
    // Third list first: unselected lists count as set, so no rule refuses a
    // later breaker before an earlier one is chosen.
    for (int list = 3; list >= 1; --list) SetFromCode(list, BreakerIndexOfCode(setup.TieBreaker[Slot(list)], skipped_));
}

void TieBreakerRules::SetRoundNames(const RoundNames& names) {
    const std::array<int, 3> kept = index_;
    breakers_ = BreakerList(names, skipped_);
    index_ = {-1, -1, -1};
    for (int list = 3; list >= 1; --list) SetFromCode(list, kept[Slot(list)]);
}

// An index outside the list is dropped without a message. The rule runs even if the same entry is
// chosen again, unlike in SetFromCode.
void TieBreakerRules::Choose(int list, int index) {
    if (list < 1 || list > 3 || index < 0 || index >= static_cast<int>(breakers_.size())) return;
    index_[Slot(list)] = index;
    RunRule(list);
}

void TieBreakerRules::SetFromCode(int list, int index) {
    if (index_[Slot(list)] == index) return;
    index_[Slot(list)] = index;
    // The rules only ever send a list back to an accepted choice; the limit
    // keeps a damaged file's choices from bouncing for ever.
    if (depth_ > 8) return;
    ++depth_;
    RunRule(list);
    --depth_;
}

void TieBreakerRules::Refuse(int list, std::string_view text, int backTo) {
    msg_.ShowInfoMessage(text);
    SetFromCode(list, backTo);
}

// Compares the list's new choice with the other two. With choices 3, 2, 0, picking 2 in list 1
// equals list 2: the message appears, last_[0] = 3 is set back, and the nested run accepts it.
// "None" is exempt from the duplicate tests, since several lists may be empty at once.
void TieBreakerRules::RunRule(int list) {
    const int one = index_[0], two = index_[1], three = index_[2];
    const int x = index_[Slot(list)];
    if (list == 1) {
        if (x != 0) {
            if (x == two) return Refuse(1, "Tie Breaker #1 cannot be the same as Tie Breaker #2.", last_[0]);
            if (x == three) return Refuse(1, "Tie Breaker #1 cannot be the same as Tie Breaker #3.", last_[0]);
        } else if (two != 0) {
            return Refuse(1, "Tie Breaker #1 cannot be removed because a Tie Breaker #2 is specified.", last_[0]);
        }
    } else if (list == 2) {
        if (x != 0) {
            if (x == one) return Refuse(2, "Tie Breaker #2 cannot be the same as Tie Breaker #1.", last_[1]);
            if (x == three) return Refuse(2, "Tie Breaker #2 cannot be the same as Tie Breaker #3.", last_[1]);
            if (one == 0) return Refuse(2, "You must specify a Tie Breaker #1 before adding a Tie Breaker #2.", 0);
        } else if (three != 0) {
            return Refuse(2, "Tie Breaker #2 cannot be removed because a Tie Breaker #3 is specified.", last_[1]);
        }
    } else if (x != 0) {
        if (x == one) return Refuse(3, "Tie Breaker #3 cannot be the same as Tie Breaker #1.", last_[2]);
        if (x == two) return Refuse(3, "Tie Breaker #3 cannot be the same as Tie Breaker #2.", last_[2]);
        if (one == 0) return Refuse(3, "You must specify a Tie Breaker #1 before adding a Tie Breaker #3.", 0);
        if (two == 0) return Refuse(3, "You must specify a Tie Breaker #2 before adding a Tie Breaker #3.", 0);
    }
    // Reached only by an accepted choice, because every refusal returns above; a later refusal can
    // then go back to it.
    last_[Slot(list)] = x;
}

int TieBreakerRules::TemplateIndex() const { return BreakerIndexOfCode(templateTieBreak1_, skipped_); }

void TieBreakerRules::ClickBreakTies(bool ticked) {
    breakTies_ = ticked;
    if (ticked) {
        if (index_[0] == 0) SetFromCode(1, TemplateIndex());
        return;
    }
    // Last list first, so no removal rule refuses.
    for (int list = 3; list >= 1; --list) SetFromCode(list, 0);
}

void TieBreakerRules::ChooseBreakType(int index) {
    if (index == 0 || index == 1) breakType_ = index;
}

bool TieBreakerRules::Check() {
    if (!breakTies_ || index_[0] != 0) return true;
    msg_.SetMousePointer(kPointerDefault);
    msg_.ShowInfoMessage(kMustSelectTieBreaker);
    return false;
}

void TieBreakerRules::Defaults() {
    if (!breakTies_) ClickBreakTies(true);
    breakType_ = 0;
    // Clearing from the third list on keeps the removal rules quiet, and with lists 2 and 3 empty
    // the template's breaker cannot collide with either.
    SetFromCode(3, 0);
    SetFromCode(2, 0);
    SetFromCode(1, TemplateIndex());
}

bool TieBreakerRules::Store(SetupRecord& setup, int skipped) const {
    setup.TieBreakersOff = breakTies_ ? 0 : 1;
    // Load reads a timing other than 1 as 0, so a stored 2 that is left alone still counts as a
    // change here.
    bool changed = setup.TieBreakTiming != breakType_;
    setup.TieBreakTiming = static_cast<std::int16_t>(breakType_);
    for (int list = 1; list <= 3; ++list) {
        const std::int16_t code = BreakerCodeOfIndex(index_[Slot(list)], skipped);
        changed = changed || setup.TieBreaker[Slot(list)] != code;
        setup.TieBreaker[Slot(list)] = code;
    }
    return changed;
}

}  // namespace zb
