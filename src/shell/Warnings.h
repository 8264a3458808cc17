// The switchable warnings: a key names the text, the caption and the setting
// that the warning dialog's "Always display this message" box turns off.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/Records.h"
#include "model/Text.h"
#include "shell/RunFlags.h"
#include "shell/Messages.h"
#include "shell/Settings.h"
#include "shell/ShellServices.h"

namespace zb {

// The settings the warnings turn off (their "Pref..." switch).
enum class WarningSwitch {
    None,
    NoBrowser,                // PrefNoBrowserWarning
    NoTextEditor,             // PrefNoTextEditorWarning
    Mail,                     // PrefMailWarning
    Attach,                   // PrefAttachWarning (all three attachment keys)
    ImportStats,              // PrefImportStatsWarning
    PairingsNotFromTemplate,  // PrefPairingsNotFromTemplate
};

WarningSwitch WarningSwitchFor(std::string_view key);
// Sets the switch's setting to "N".
void TurnOffWarning(Settings& settings, WarningSwitch sw);
std::string WarningCaption(std::string_view key);

// What the texts name besides fixed words.
struct WarningContext {
    std::string ProgramFolder;   // stored text, no trailing '/'
    std::string ProductWebSite;  // root address; blank when not set
    const SetupRecord* Setup = nullptr;
    const ReportRecord* Report = nullptr;
    bool BuildingReportPackage = false;
    std::string CurrentReportCode;
    StandingsKind StandingsMode = StandingsKind::Current;
    std::string WarningMessageText;  // filled by ShowWarning
};

// The text of a key; "" for a key the dialog does not know.
std::string WarningText(std::string_view key, const WarningContext& ctx);

// The file-name stem of a report's pages ("ST" by standings mode); "" when none.
std::string ReportFileBaseName(std::string_view reportCode, StandingsKind standingsMode);

// The warning dialog as the logic sees it.
class WarningDialogPort {
public:
    virtual ~WarningDialogPort() = default;
    // Shows the dialog modally with its box set; true only when Ok was
    // pressed with "Always display this message" cleared.
    virtual bool ShowWarningDialog(std::string_view caption, std::string_view text) = 0;
};

class Warnings : public WarningService {
public:
    Warnings(Messages& messages, WarningDialogPort& dialog, std::function<WarningContext()> context,
             std::function<void(WarningSwitch)> turnOff)
        : messages_(messages), dialog_(dialog), context_(std::move(context)), turnOff_(std::move(turnOff)) {}

    // Callers test the key's switch first and call only while it is on.
    void ShowWarning(std::string_view key) override;

    Text<20> WarningKey;
    // The statistics text the web pick import composes before "IMPORTSTATS".
    std::string WarningMessageText;

private:
    Messages& messages_;
    WarningDialogPort& dialog_;
    std::function<WarningContext()> context_;
    std::function<void(WarningSwitch)> turnOff_;
};

// The "VERIFYTEMPLATE" warning before results come from a template's
// bracket, while it is switched on and the pool's pairings were not loaded
// from one.
void RemindVerifyTemplate(const Settings& settings, const SetupRecord& setup, WarningService& warnings);

}  // namespace zb
