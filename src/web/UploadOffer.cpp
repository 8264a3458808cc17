/*
 * Decides from the pool's FTP settings whether an output may be uploaded, asks the organiser where
 * the settings want it, and passes the files to the upload function. FtpUploadDestination gathers
 * the files of a report run and hands them to the free OfferFtpUpload, which repeats the
 * UploadMayBeOffered test behind MayOffer.
 */
#include "web/UploadOffer.h"

#include "model/Text.h"
#include "shell/HtmlText.h"
#include "reports/framework/ReportRun.h"
#include "model/EventEntry.h"
#include "model/ProgramFolder.h"
#include "remote/FtpUpload.h"

namespace zb {

namespace {

// The Applies-To switch of the output, or null for an output never uploaded.
const Text<1>* AppliesTo(const SetupRecord& s, int outputCode, bool buildingWebSite) {
    // A web site build is judged by its own switch, whatever the output code of the report being
    // written.
    if (buildingWebSite) return &s.FtpForWebSite;
    switch (outputCode) {
        case kOutputBrowser:
        case kOutputExplorer: return &s.FtpForWebReports;
        case kOutputExport: return &s.FtpForExports;
        case kOutputPdf: return &s.FtpForPdfReports;
        case kOutputUploadEntryPage:
        case kOutputUploadScript: return &s.FtpForWebDeploy;
        default: return nullptr;
    }
}

}  // namespace

bool UploadMayBeOffered(const SetupRecord& setup, int outputCode, bool buildingWebSite) {
    // Mode 1 asks first and mode 2 sends without asking; other values turn uploading off.
    if (setup.FtpPromptMode != 1 && setup.FtpPromptMode != 2) return false;
    const Text<1>* applies = AppliesTo(setup, outputCode, buildingWebSite);
    return applies != nullptr && applies->Is('Y');
}

bool OfferFtpUpload(const SetupRecord& setup, const UploadOffer& offer, Messages& messages,
                    const FtpUploader& upload) {
    if (!UploadMayBeOffered(setup, offer.OutputCode, offer.BuildingWebSite)) return false;
    const std::string title(Trim(offer.Title));
    // A script goes up without a question even in mode 1.
    if (setup.FtpPromptMode == 1 && offer.OutputCode != kOutputUploadScript) {
        std::string question;
        if (offer.BuildingWebSite)
            question = "The web site has been created.  Would you like to FTP upload the " + title + " web site?";
        else if (offer.OutputCode == kOutputUploadEntryPage)
            question = "The entry page has been created.  Would you like to FTP upload the " + title + " entry page?";
        else
            question = "The report has been created.  Would you like to FTP upload the " + title + " report?";
        const int answer = messages.AskYesNo(question, MessageIcon::Question, "FTP Upload");
        if (answer != kAnswerYes) return false;
    }
    const StoredPath folder = offer.OutputCode == kOutputUploadScript ? setup.FtpScriptDir.Path() : setup.FtpReportDir.Path();
    BusyPointer busy(messages);
    // An empty upload function counts as a failed upload and brings up the same message.
    if (upload && upload(offer.Files, "Uploading " + title, folder)) return true;
    messages.ShowInfoMessage("Your FTP file upload did not complete successfully.");
    return false;
}

int FtpUploadDestination::OfferFtpUpload(const ReportRun& run) {
    UploadFiles files;
    if (run.OutputCode == kOutputExport) {
        // Only an export this run finished goes up.
        if (!run.OutputWritten) return 0;
        files = UploadFileAt(PathFromStored(run.OutputFilePath), *run.OutputWritten);
    } else if (run.PageFolder)
        files = {run.PageFolder->folder, run.PagesWritten};
    const UploadOffer offer{run.OutputCode, flags_.BuildingWebSite, run.WorkingReportTitle, std::move(files)};
    // The zb:: is needed because this method hides the free function of the same name. The result
    // is -1 for uploaded and 0 for everything else.
    return zb::OfferFtpUpload(setup_, offer, messages_, upload_) ? -1 : 0;
}

bool FtpUploadDestination::MayOffer(const ReportRun& run) const {
    return UploadMayBeOffered(setup_, run.OutputCode, flags_.BuildingWebSite);
}

}  // namespace zb
