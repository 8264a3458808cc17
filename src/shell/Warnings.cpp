/*
 * Composes the caption and text of each warning, shows them in a dialog and, when the dialog
 * returns true, passes the matching switch to the turn-off callback. ShowWarning does not check
 * whether a warning is switched off, so that test belongs before the call, as RemindVerifyTemplate
 * does it. The texts that name files or addresses are built from a context fetched anew for each
 * warning.
 */
#include "shell/Warnings.h"

#include <optional>
#include "model/ReportCodes.h"
#include "model/EventEntry.h"
#include "model/ServerAddress.h"

namespace zb {

namespace {

constexpr std::string_view kMailFirst =
    "Your internet mail program will now be started and will be pre-loaded with the e-mail id's of your players.";

// The first character of EmailDeployMode picks the text: 'A' lists two files to attach, 'L' one
// file and a download link, 'W' the entry page or a link to it. Another mode, or no setup record,
// gives an empty text.
MessageText WizardAttachText(const WarningContext& ctx) {
    if (ctx.Setup == nullptr) return {};
    const std::string lf = "\n";
    const std::string first(kMailFirst);
    const char mode = ctx.Setup->EmailDeployMode.First();
    if (mode == 'A') {
        return first + lf + lf +
               "In order to deploy Zembrook Remote you will need to attach the following files to your e-mail "
               "before sending: " +
               lf + lf + PathText(ctx.ProgramFolder) + "/remote/zbrsetup.exe" + lf + PathText(ctx.ProgramFolder) +
               "/mypool.zbr";
    }
    // The pool file is still attached here, but the setup program is replaced by a link built from
    // the maker's web host.
    if (mode == 'L') {
        return first + lf + lf +
               "In order to deploy Zembrook Remote you will need to attach the following file and add a download "
               "link to the following location to your e-mail before sending: " +
               lf + lf + PathText(ctx.ProgramFolder) + "/mypool.zbr" + lf +
               MakerWebAddress(ctx.MakerWebHost, kKitDownloadPath);
    }
    if (mode == 'W') {
        // Only deploy type 'S' asks for a link to the entry page; with the others the page itself
        // is attached. Without a report record the extension is passed on as empty.
        if (!ctx.Setup->WebDeployType.Is('S')) {
            const std::string ext = ctx.Report != nullptr ? ctx.Report->WebExtension.Trimmed() : std::string();
            // The mailing leaves the page to attach, its action made whole, in the program folder.
            return first + lf + lf + "You will need to attach the following file to your e-mail before sending: " +
                   lf + lf + PathText(ctx.ProgramFolder) + "/" + EntryPageShownName(ext);
        }
        return first + lf + lf + "You will need to add a link to the entry page to your e-mail before sending it." +
               lf + lf +
               "If you are not sure what the link should be, run the Deploy via Web wizard again and you will be "
               "able to copy the link which can then be pasted into your email message.";
    }
    return {};
}

MessageText ReportFilePattern(const WarningContext& ctx) {
    const StoredPath folder = ctx.Setup != nullptr ? ctx.Setup->OutputFolder.Path() : StoredPath();
    const std::string ext = ctx.Report != nullptr ? ctx.Report->WebExtension.Trimmed() : std::string();
    const std::string files = ctx.BuildingReportPackage
                                  ? "/reportpackage/*" + ext
                                  : "/" + ReportFileBaseName(ctx.CurrentReportCode, ctx.StandingsMode) + "*" + ext;
    if (folder.IsBlank()) return std::string(Trim(files));
    return PathText(folder) + TrimRight(files);
}

}  // namespace

// The three attach warnings share one switch, so turning off one of them turns off the others as
// well. A value outside the enumeration gets None, for which ShowWarning calls no turn-off.
WarningSwitch WarningSwitchFor(WarningKind kind) {
    switch (kind) {
        case WarningKind::NoBrowser: return WarningSwitch::NoBrowser;
        case WarningKind::NoTextEditor: return WarningSwitch::NoTextEditor;
        case WarningKind::NoMail: return WarningSwitch::Mail;
        case WarningKind::NormalAttach:
        case WarningKind::ReportAttach:
        case WarningKind::WizardAttach: return WarningSwitch::Attach;
        case WarningKind::ImportStats: return WarningSwitch::ImportStats;
        case WarningKind::VerifyTemplate: return WarningSwitch::PairingsNotFromTemplate;
    }
    return WarningSwitch::None;
}

// Changes only the settings object in memory; writing it to storage is left to the caller. "N" is
// the value RemindVerifyTemplate tests for before it warns.
void TurnOffWarning(Settings& settings, WarningSwitch sw) {
    switch (sw) {
        case WarningSwitch::None: break;
        case WarningSwitch::NoBrowser: settings.PrefNoBrowserWarning = "N"; break;
        case WarningSwitch::NoTextEditor: settings.PrefNoTextEditorWarning = "N"; break;
        case WarningSwitch::Mail: settings.PrefMailWarning = "N"; break;
        case WarningSwitch::Attach: settings.PrefAttachWarning = "N"; break;
        case WarningSwitch::ImportStats: settings.PrefImportStatsWarning = "N"; break;
        case WarningSwitch::PairingsNotFromTemplate: settings.PrefPairingsNotFromTemplate = "N"; break;
    }
}

std::string WarningCaption(WarningKind kind) {
    return kind == WarningKind::ImportStats ? "Zembrook Message" : "Zembrook Warning";
}

std::string ReportFileBaseName(ReportCode reportCode, StandingsKind standingsMode) {
    return std::string(ReportPageBaseName(reportCode, standingsMode));
}

// The context matters only to the attach kinds and ImportStats; the other texts are fixed. A kind
// without a branch gives an empty text.
MessageText WarningText(WarningKind kind, const WarningContext& ctx) {
    const std::string lf = "\n";
    const std::string crlf = "\r\n";
    if (kind == WarningKind::NoBrowser) {
        return "You have not assigned a browser for the report to be displayed in." + lf + lf +
               "To do so, select Preferences from the View the menu and provide the location of your browser on "
               "the Tools tab." +
               lf + lf + "The report files will be created but they will not be displayed until a browser is assigned.";
    }
    if (kind == WarningKind::NoTextEditor) {
        return "You have not assigned a text editor for the export file to be displayed in." + lf + lf +
               "The export file will be created but it will not be displayed until a text editor is assigned.";
    }
    if (kind == WarningKind::NoMail) {
        return "You have not assigned a Mail Type to be used for E-Mail." + lf + lf +
               "To do so, select Preferences from the View the menu and selecte the Mail Type you would like to use "
               "on the Tools tab.";
    }
    if (kind == WarningKind::NormalAttach) {
        return std::string(kMailFirst) + lf + lf +
               "In order to send your pool file you will need to attach the following files to your e-mail before "
               "sending: " +
               lf + lf + PathText(ctx.ProgramFolder) + "/mypool.zb";
    }
    if (kind == WarningKind::ReportAttach) {
        // A PDF is one file with a fixed name in the program folder, while other reports may be
        // several files, so these are named by a pattern in the output folder.
        return std::string(kMailFirst) + lf + lf +
               "In order to mail the report(s) you will need to attach the following report file(s) to your e-mail "
               "before sending: " +
               lf + lf + (ctx.AttachPdf ? PathText(ctx.ProgramFolder) + "/report.pdf" : ReportFilePattern(ctx));
    }
    if (kind == WarningKind::WizardAttach) return WizardAttachText(ctx);
    // This text is not composed here: it is whatever was stored in WarningMessageText before the
    // warning was shown.
    if (kind == WarningKind::ImportStats) return ctx.WarningMessageText.TrimmedRight();
    if (kind == WarningKind::VerifyTemplate) {
        return "You are trying to utilize the web integration feature (downloading results from the web, simple web "
               "deploy, etc.), however, you did not setup your pairings from the web." +
               crlf + crlf +
               "You should proceed with caution because if your pairings setup does not match ours the results will "
               "be inaccurate." +
               crlf + crlf +
               "It is a good idea that if you want to use the web integration features that you should setup your "
               "pairings from the web as well.";
    }
    return {};
}

void Warnings::ShowWarning(WarningKind kind) {
    // The box needs the arrow; a busy arrow (13) stays, only the hourglass goes.
    std::optional<NormalPointer> normal;
    // The optional keeps the guard alive until the function returns, so it covers the whole time
    // the dialog is open. With any other pointer it stays empty and nothing is changed.
    if (messages_.MousePointer() == kPointerHourglass) normal.emplace(messages_);
    // Set before the context is fetched and the dialog opens, so both run with the current kind
    // already in place.
    WarningKey = kind;
    WarningContext ctx = context_();
    // The member replaces whatever text the context callback supplied, so a caller must fill it
    // before it shows ImportStats.
    ctx.WarningMessageText = WarningMessageText;
    // The dialog's result decides about later warnings: true turns off this kind's switch, false
    // leaves the preference as it is.
    if (dialog_.ShowWarningDialog(WarningCaption(kind), WarningText(kind, ctx))) {
        const WarningSwitch sw = WarningSwitchFor(kind);
        if (sw != WarningSwitch::None) turnOff_(sw);
    }
}

// Warns unless the preference is 'N' or the setup is marked 'Y' for loaded pairings. A blank
// preference therefore still warns, and so does a blank PairingsLoaded.
void RemindVerifyTemplate(const Settings& settings, const SetupRecord& setup, WarningService& warnings) {
    if (!settings.PrefPairingsNotFromTemplate.Is('N') && !setup.PairingsLoaded.Is('Y')) {
        warnings.ShowWarning(WarningKind::VerifyTemplate);
    }
}

}  // namespace zb
