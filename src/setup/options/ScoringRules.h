// The rules of the scoring controls shared by the options dialog's Scoring
// tab and the setup wizard's scoring page: what the controls show for a pool,
// which are enabled, how each click is answered, the checks, and what is
// stored. The panels mirror ScoringForm in their widgets.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/Records.h"
#include "setup/SetupRows.h"
#include "model/Messages.h"
#include "shell/ShellServices.h"

namespace zb {

// What the scoring controls call outside themselves.
class ScoringServices {
public:
    virtual ~ScoringServices() = default;
    virtual void PlaySound(std::string_view name) = 0;
    // The review question after Underdog is ticked, and the examples page.
    virtual void WarnUnderdogScoring() = 0;
    virtual void ShowScoringExamplesHelp() = 0;
    // The shell's help command ("Context" for the window in front).
    virtual void ShowHelp(HelpCommand command) = 0;
};

enum class UnderdogMode { RoundPoints, SeedDifference };  // stored "R" / "S"

// Seed formulas of the "Points are by:" list; the index is the stored code.
inline constexpr std::array<std::string_view, 5> kSeedFormulas = {
    "Seed#", "Seed# x Round#", "Seed# + Round#", "Seed# x Pts/Round", "Seed# + Pts/Round"};

inline constexpr std::string_view kPointsNotNumeric = "Points must be numeric.";
inline constexpr std::string_view kNoScoringType = "A scoring type must be selected.";
inline constexpr std::string_view kSeedBasisTitle = "Seed Scoring using Actual Game Seeds";
inline constexpr std::string_view kSeedBasisQuestion =
    "This is a hidden feature to award Seed Scoring based on the actual game played and NOT using the player picks.  "
    "However, the possible points on games not yet played will be 'skewed' due to the unknown factor of what seeds "
    "will be playing.\n\nSelect YES to enable this feature and NO to disable this feature.";

// The controls' values: rows 1..6 of both point groups as their texts.
struct ScoringForm {
    std::array<std::string, 6> Standard;
    std::array<std::string, 6> Underdog;
    std::array<std::string, 6> Captions;  // "Name:" for a shown row, blank for a hidden one
    int ShownRows = 6;
    bool StandardOn = true;
    bool SeedOn = false;
    bool UnderdogOn = false;
    UnderdogMode Mode = UnderdogMode::RoundPoints;
    int Formula = 0;
};

struct ScoringEnabling {
    bool Formula = false;         // SeedScoringType
    bool StandardPoints = false;  // the six standard boxes and Scenarios
    bool UnderdogOptions = false; // the two option buttons
    bool UnderdogPoints = false;  // the six underdog boxes
};

ScoringEnabling EnablingOf(const ScoringForm& form);

// The first row (0-5) whose text is not numeric, hidden rows included.
std::optional<int> FirstNonNumericRow(const std::array<std::string, 6>& texts);

// Where a refused check leaves the focus.
struct ScoringRefusal {
    enum class Place { StandardRow, UnderdogRow, StandardCheck } place = Place::StandardCheck;
    int row = 0;  // 0-5
};

// One panel's rules. A reaction returns true when it is an edit that the
// options dialog marks as a change; the wizard marks nothing.
class ScoringRules {
public:
    ScoringRules(Messages& messages, ScoringServices& services) : msg_(messages), services_(services) {}

    // Fills the form from the pool for a field that skips `skipped` rounds;
    // nothing is marked, checked or asked.
    void Load(const SetupRecord& setup, int skipped);
    // The defaults for the loaded field size; the seed basis stays.
    void Defaults();
    // New round names (from the dialog's round-name boxes) recaption the rows.
    void SetRoundNames(const RoundNames& names);

    bool ClickStandard(bool ticked);
    bool ClickSeed(bool ticked);
    void ChooseFormula(int formula);
    // Unticking is refused (and the box ticked again) while an underdog box
    // is not numeric; ticking asks the review question.
    bool ClickUnderdog(bool ticked, std::optional<ScoringRefusal>& refused);
    bool ChooseRoundPoints();
    // Refused (back to Round Points) while an underdog box is not numeric.
    bool ChooseSeedDifference(std::optional<ScoringRefusal>& refused);
    bool StandardTextChanged(int row, std::string_view text);
    bool UnderdogTextChanged(int row, std::string_view text);
    // The right mouse button on Seed Difference: the hidden seed-basis
    // question. The answer is kept until Store.
    bool RightPressSeedDifference();

    // The underdog boxes in order; the first bad one is reported with its message.
    std::optional<ScoringRefusal> CheckUnderdogPoints();
    // The whole check of the tab.
    std::optional<ScoringRefusal> Check();

    // Writes the points (absolute rounds, 0 for the skipped ones), the kinds,
    // the underdog mode, the formula and a pending seed-basis answer; true
    // when the formula or the seed basis was changed by it.
    bool Store(SetupRecord& setup, int skipped) const;

    const ScoringForm& Form() const { return form_; }
    ScoringEnabling Enabling() const { return EnablingOf(form_); }
    // The working copies of the standard rows 1-6 (index 0-5).
    const std::array<std::int16_t, 6>& StandardPointsR() const { return standardPointsR_; }
    std::optional<char> PendingSeedBasis() const { return seedBasis_; }
    int Skipped() const { return skipped_; }

private:
    void Refuse(ScoringRefusal refusal);

    Messages& msg_;
    ScoringServices& services_;
    ScoringForm form_;
    RoundNames names_;
    std::array<std::int16_t, 6> standardPointsR_{};
    std::optional<char> seedBasis_;
    int skipped_ = 0;
};

}  // namespace zb
