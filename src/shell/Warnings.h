// The switchable warnings: the kind names the text, the caption and the setting
// that the warning dialog's "Always display this message" box turns off.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "model/Records.h"
#include "model/Text.h"
#include "model/ReportCodes.h"
#include "shell/RunFlags.h"
#include "model/Messages.h"
#include "shell/Settings.h"
#include "shell/ShellServices.h"

namespace zb {

// The settings the warnings turn off (their "Pref..." switch).
enum class WarningSwitch {
    None,
    NoBrowser,                // PrefNoBrowserWarning
    NoTextEditor,             // PrefNoTextEditorWarning
    Mail,                     // PrefMailWarning
    Attach,                   // PrefAttachWarning (all three attachment warnings)
    ImportStats,              // PrefImportStatsWarning
    PairingsNotFromTemplate,  // PrefPairingsNotFromTemplate
};

WarningSwitch WarningSwitchFor(WarningKind kind);
// Sets the switch's setting to "N".
void TurnOffWarning(Settings& settings, WarningSwitch sw);
std::string WarningCaption(WarningKind kind);

// What the texts name besides fixed words.
struct WarningContext {
    std::filesystem::path ProgramFolder;
    std::string MakerWebHost;    // "Maker Web Host", the kit's download server; blank when not set
    const SetupRecord* Setup = nullptr;
    const ReportRecord* Report = nullptr;
    bool BuildingReportPackage = false;
    ReportCode CurrentReportCode{};
    StandingsKind StandingsMode = StandingsKind::Current;
    bool AttachPdf = false;  // a mailed report goes as "report.pdf" in the program folder
    MessageText WarningMessageText;  // filled by ShowWarning
};

// The text of a warning; "" where its context gives nothing to say.
MessageText WarningText(WarningKind kind, const WarningContext& ctx);

// The file-name stem of a report's pages (the standings by standings mode); "" when none.
std::string ReportFileBaseName(ReportCode reportCode, StandingsKind standingsMode);

// The warning dialog as the logic sees it.
class WarningDialogPort {
public:
    virtual ~WarningDialogPort() = default;
    // Shows the dialog modally with its box set; true only when Ok was
    // pressed with "Always display this message" cleared.
    virtual bool ShowWarningDialog(std::string_view caption, const MessageText& text) = 0;
};

class Warnings : public WarningService {
public:
    Warnings(Messages& messages, WarningDialogPort& dialog, std::function<WarningContext()> context,
             std::function<void(WarningSwitch)> turnOff)
        : messages_(messages), dialog_(dialog), context_(std::move(context)), turnOff_(std::move(turnOff)) {}

    // Callers test the warning's switch first and call only while it is on.
    void ShowWarning(WarningKind kind) override;

    WarningKind WarningKey = WarningKind::NoBrowser;  // the last one shown
    // The statistics text the web pick import composes before its warning.
    MessageText WarningMessageText;

private:
    Messages& messages_;
    WarningDialogPort& dialog_;
    std::function<WarningContext()> context_;
    std::function<void(WarningSwitch)> turnOff_;
};

// The pairings-not-from-the-template warning before results come from a template's
// bracket, while it is switched on and the pool's pairings were not loaded
// from one.
void RemindVerifyTemplate(const Settings& settings, const SetupRecord& setup, WarningService& warnings);

}  // namespace zb
