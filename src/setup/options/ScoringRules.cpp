/*
 * Holds the state behind the scoring controls: Load fills the form from a setup record, the click
 * and text handlers alter it, Check looks for the first problem and Store writes it back. Load
 * comes first, because it sets the skip count and the shown rows that Defaults and the captions
 * rely on. The standard points exist twice, as the typed texts that are checked and as the numbers
 * that are stored, so whatever changes one must change the other. A seed-basis answer waits beside
 * the form until a store.
 */
#include "setup/options/ScoringRules.h"

namespace zb {

namespace {

std::size_t Row(int row) { return static_cast<std::size_t>(row); }

}  // namespace

// Depends on the form alone, so it can be worked out afresh after each click. The underdog boxes
// need both the kind switched on and Round Points chosen.
ScoringEnabling EnablingOf(const ScoringForm& f) {
    ScoringEnabling e;
    e.Formula = f.SeedOn;
    // Formulas 3 and 4 multiply or add the points per round.
    e.StandardPoints = f.StandardOn || (f.SeedOn && (f.Formula == 3 || f.Formula == 4));
    e.UnderdogOptions = f.UnderdogOn;
    e.UnderdogPoints = f.UnderdogOn && f.Mode == UnderdogMode::RoundPoints;
    return e;
}

std::optional<int> FirstNonNumericRow(const std::array<std::string, 6>& texts) {
    for (int k = 0; k < 6; ++k) {
        if (!ReadNumeric(texts[Row(k)])) return k;
    }
    return std::nullopt;
}

void ScoringRules::Load(const SetupRecord& setup, int skipped) {
    skipped_ = ClampSkipped(skipped);
    names_ = RoundNamesOf(setup);
    form_ = ScoringForm{};
    form_.ShownRows = PlayedRows(skipped_);
    form_.Captions = RowCaptions(names_, skipped_);
    for (int k = 0; k < 6; ++k) {
        const bool shown = k < form_.ShownRows;
        // With two rounds skipped, row 0 reads index 2 and row 4 would read index 6, past the last
        // round; the shown test therefore comes before each read.
        const auto r = Row(skipped_ + k);
        form_.Standard[Row(k)] = shown ? std::to_string(setup.StandardPoints[r]) : "0";
        form_.Underdog[Row(k)] = shown ? std::to_string(setup.UnderdogPoints[r]) : "0";
        // The numeric copy starts from the same text the box shows, with 0 for one that gives no
        // whole number.
        standardPointsR_[Row(k)] = ReadWhole16(form_.Standard[Row(k)]).value_or(0);
    }
    // A blank flag counts as on.
    form_.StandardOn = !setup.StandardScoring.Is('N');
    form_.SeedOn = !setup.SeedScoring.Is('N');
    form_.UnderdogOn = !setup.UnderdogScoring.Is('N');
    // Only a stored "S" selects Seed Difference; a blank or other code gives Round Points.
    form_.Mode = setup.UnderdogMode.Is('S') ? UnderdogMode::SeedDifference : UnderdogMode::RoundPoints;
    // A code the list does not hold (another program's file) shows the first formula.
    form_.Formula = setup.SeedScoringType >= 0 && setup.SeedScoringType < 5 ? setup.SeedScoringType : 0;
    // An answer given for a previously loaded record must not be stored into this one.
    seedBasis_.reset();
}

void ScoringRules::Defaults() {
    for (int k = 0; k < 6; ++k) {
        const bool shown = k < form_.ShownRows;
        // Standard points double per shown row (1, 2, 4, 8, 16, 32) while underdog points rise by
        // one (1 to 6), both counted from the first shown row.
        form_.Standard[Row(k)] = shown ? std::to_string(1 << k) : "0";
        form_.Underdog[Row(k)] = shown ? std::to_string(k + 1) : "0";
        standardPointsR_[Row(k)] = static_cast<std::int16_t>(shown ? 1 << k : 0);
    }
    form_.StandardOn = true;
    form_.Mode = UnderdogMode::RoundPoints;
    form_.SeedOn = false;
    form_.UnderdogOn = false;
    form_.Formula = 0;
}

void ScoringRules::SetRoundNames(const RoundNames& names) {
    names_ = names;
    form_.Captions = RowCaptions(names_, skipped_);
}

bool ScoringRules::ClickStandard(bool ticked) {
    form_.StandardOn = ticked;
    return true;
}

bool ScoringRules::ClickSeed(bool ticked) {
    form_.SeedOn = ticked;
    return true;
}

// An index outside the list leaves the formula as it was. Nothing is returned as an edit here;
// Store detects the change by comparing with the record.
void ScoringRules::ChooseFormula(int formula) {
    if (formula >= 0 && formula < 5) form_.Formula = formula;
}

bool ScoringRules::ClickUnderdog(bool ticked, std::optional<ScoringRefusal>& refused) {
    refused.reset();
    if (!ticked) {
        // Boxes about to be disabled must hold numbers: they cannot be
        // corrected while disabled. Ticking it again counts as an edit.
        refused = CheckUnderdogPoints();
        if (refused) {
            form_.UnderdogOn = true;
            return true;
        }
    }
    form_.UnderdogOn = ticked;
    // The review question comes after the tick is recorded, so the form is already up to date when
    // it appears.
    if (ticked) services_.WarnUnderdogScoring();
    return true;
}

bool ScoringRules::ChooseRoundPoints() {
    form_.Mode = UnderdogMode::RoundPoints;
    return true;
}

bool ScoringRules::ChooseSeedDifference(std::optional<ScoringRefusal>& refused) {
    refused = CheckUnderdogPoints();
    // Falling back to Round Points keeps the underdog boxes enabled, so the bad one can be
    // corrected.
    if (refused) return ChooseRoundPoints();
    form_.Mode = UnderdogMode::SeedDifference;
    return true;
}

bool ScoringRules::StandardTextChanged(int row, std::string_view text) {
    if (row < 0 || row > 5) return false;
    form_.Standard[Row(row)] = std::string(text);
    // Text without a whole number makes the copy 0, while the text itself stays for Check to
    // judge.
    standardPointsR_[Row(row)] = ReadWhole16(text).value_or(0);
    return true;
}

// Underdog rows have no numeric copy; Store reads their texts directly.
bool ScoringRules::UnderdogTextChanged(int row, std::string_view text) {
    if (row < 0 || row > 5) return false;
    form_.Underdog[Row(row)] = std::string(text);
    return true;
}

bool ScoringRules::RightPressSeedDifference() {
    if (!form_.UnderdogOn || form_.Mode != UnderdogMode::SeedDifference) return false;
    services_.PlaySound("DING");
    const int answer = msg_.AskYesNoCancel(kSeedBasisQuestion, MessageIcon::Exclamation, kSeedBasisTitle);
    // Yes keeps 'G' and No keeps 'P' until Store; any other answer leaves an earlier choice
    // standing and is no edit.
    if (answer == kAnswerYes) seedBasis_ = 'G';
    else if (answer == kAnswerNo) seedBasis_ = 'P';
    else return false;
    return true;
}

void ScoringRules::Refuse(ScoringRefusal refusal) {
    // The pointer is reset before the message, so a busy pointer does not stay up while it is
    // shown.
    msg_.SetMousePointer(kPointerDefault);
    msg_.ShowInfoMessage(refusal.place == ScoringRefusal::Place::StandardCheck ? kNoScoringType : kPointsNotNumeric);
}

// Tests all six rows whether or not underdog scoring is on; the callers decide when it matters. It
// also shows the message, so a caller need not.
std::optional<ScoringRefusal> ScoringRules::CheckUnderdogPoints() {
    const std::optional<int> bad = FirstNonNumericRow(form_.Underdog);
    if (!bad) return std::nullopt;
    const ScoringRefusal refusal{ScoringRefusal::Place::UnderdogRow, *bad};
    Refuse(refusal);
    return refusal;
}

// Standard rows are checked even with standard scoring off, underdog rows only with theirs on, and
// last that at least one kind is chosen. The first failure ends the check, so one message appears
// at most.
std::optional<ScoringRefusal> ScoringRules::Check() {
    if (const std::optional<int> bad = FirstNonNumericRow(form_.Standard)) {
        const ScoringRefusal refusal{ScoringRefusal::Place::StandardRow, *bad};
        Refuse(refusal);
        return refusal;
    }
    if (form_.UnderdogOn) {
        if (auto refused = CheckUnderdogPoints()) return refused;
    }
    if (!form_.StandardOn && !form_.SeedOn && !form_.UnderdogOn) {
        const ScoringRefusal refusal{ScoringRefusal::Place::StandardCheck, 0};
        Refuse(refusal);
        return refusal;
    }
    return std::nullopt;
}

// Expects a form that passed Check. The skip count is the caller's, not the one kept from Load,
// and should match it, since rows are placed at n + k.
bool ScoringRules::Store(SetupRecord& setup, int skipped) const {
    const int n = ClampSkipped(skipped);
    for (int r = 0; r < n; ++r) {
        setup.StandardPoints[Row(r)] = 0;
        setup.UnderdogPoints[Row(r)] = 0;
    }
    for (int k = 0; k < 6 - n; ++k) {
        setup.StandardPoints[Row(n + k)] = standardPointsR_[Row(k)];
        // A box that holds no number keeps the round's stored value.
        if (auto v = ReadWhole16(form_.Underdog[Row(k)])) setup.UnderdogPoints[Row(n + k)] = *v;
    }
    // Kinds switched off keep their points for later.
    setup.StandardScoring = form_.StandardOn ? "Y" : "N";
    setup.SeedScoring = form_.SeedOn ? "Y" : "N";
    setup.UnderdogScoring = form_.UnderdogOn ? "Y" : "N";
    setup.UnderdogMode = form_.Mode == UnderdogMode::SeedDifference ? "S" : "R";
    // Must be compared before the next line overwrites the stored formula.
    bool changed = setup.SeedScoringType != form_.Formula;
    setup.SeedScoringType = static_cast<std::int16_t>(form_.Formula);
    // The pending answer is not cleared here, so another Store before the next Load writes it
    // again and returns true again.
    if (seedBasis_) {
        setup.SeedBasis = std::string(1, *seedBasis_);
        changed = true;
    }
    return changed;
}

}  // namespace zb
