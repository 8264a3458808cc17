/*
 * Runs one report from the choice of output to the opened, mailed or printed result. PrintReport
 * settles output, title and paper or pages through PrintReportSteps, then starts the working
 * dialog, whose task is CreateReport; that runs the calculation the report code calls for and
 * passes its results in Data to the code's writer. Run, Data and the flags carry everything
 * between these steps. CancelFlag steers them: Running lets work go on, Stopped ends it, and
 * HandOn is reached only when CreateReport has left it at Finished.
 */
#include "reports/framework/ReportDriver.h"

#include <ctime>
#include <exception>
#include <filesystem>
#include <optional>

#include "reports/framework/HtmlFrame.h"
#include "reports/framework/HtmlReportSink.h"
#include "shell/HtmlText.h"
#include "reports/framework/OutputEstimate.h"
#include "reports/framework/ReportFolder.h"
#include "reports/framework/ScenarioPrerequisites.h"
#include "scoring/BestFinish.h"
#include "scoring/Scenarios.h"
#include "scoring/Standings.h"
#include "model/ReportCodes.h"
#include "model/EventEntry.h"

namespace zb {

// Uses the machine's local time zone, so the date changes at local midnight. The text takes 10
// characters and its terminator, which fits the 16 byte buffer.
std::string TodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%m/%d/%Y", &tm);
    return buf;
}

namespace {

// Maps the one-character settings to an output code. '1' to '5' choose a destination outright; any
// other character, a blank included, means HTML, and only then does webDisplay matter: '1' gives
// the folder view, anything else the browser.
int OutputFromDefault(char reportDefault, char webDisplay) {
    switch (reportDefault) {
        case '1': return kOutputExport;
        case '2': return kOutputMail;
        case '3': return kOutputPrint;
        case '4': return kOutputPreview;
        case '5': return kOutputPdf;
        default: return webDisplay == '1' ? kOutputExplorer : kOutputBrowser;
    }
}

}  // namespace

bool ReportDriver::ReportNeedsScenarios(int standingsReport) const {
    return zb::ReportNeedsScenarios(pool_.Report, standingsReport);
}

bool ReportDriver::CheckScenarioPrerequisites(ReportCode code, StandingsKind kind, std::string_view list,
                                              ScenarioAsker asker) {
    // The zb:: is needed because the member of the same name hides the free function.
    // ScenarioCount is the member that CreateReport later hands to the best finish calculation and
    // to the writers.
    return zb::CheckScenarioPrerequisites(pool_, messages_, code, kind, list, asker, ScenarioCount);
}

// The outer net for failures in the dialogs, the destinations and the hand-on. A std::exception
// thrown while a report is being calculated or written does not get this far, since CreateReport
// catches and reports it itself.
void ReportDriver::PrintReport() {
    BusyPointer busy(messages_);
    try {
        PrintReportSteps();
    } catch (const std::exception& e) {
        messages_.ShowErrorMessage(FailureText("An error has occurred trying to print the report.", FailureOf(e)));
    }
}

// Reads Run.OutputCode and Run.PaperOutput, so both must be settled before the call. An export
// needs the paper destination as well, because CreateReport builds the export sink on top of the
// paper sink. Mail needs paper only when the attachment is a paper report. Browser and folder
// output need no more than a writer.
bool ReportDriver::DestinationReady() {
    const ReportCode code = flags_.CurrentReportCode;
    bool ready = writers_.Find(code) != nullptr;
    switch (Run.OutputCode) {
        case kOutputExport: ready = ready && to_.exports.Available() && to_.paper.Available(); break;
        case kOutputMail: ready = ready && to_.mail.Available() && (!Run.PaperOutput || to_.paper.Available()); break;
        case kOutputPrint:
        case kOutputPreview:
        case kOutputPdf: ready = ready && to_.paper.Available(); break;
        default: break;
    }
    // The program has a writer for every code and every destination, so
    // this refusal is an internal failure, before anything starts.
    if (!ready) {
        messages_.ShowErrorMessage(FailureText("An error has occurred trying to print the report.",
                                               {0, "Report \"" + std::string(ReportCodeText(code)) + "\" has no writer or no destination."}));
    }
    return ready;
}

void ReportDriver::PrintReportSteps() {
    const ReportCode code = flags_.CurrentReportCode;
    const ReportCodeInfo& info = ReportFacts(code, flags_.StandingsMode);

    // The selection dialog shows how many scenarios there are.
    if (code == ReportCode::TournamentScenarios) CountScenarioOutcomes(pool_, Data.scenarios);
    if (settings_.PrefDisplayReportSelection.Is('Y') && to_.selection.Available()) {
        to_.selection.Show(Run, flags_);
        to_.desktop.RepaintMainWindow();
    } else {
        // Without the selection dialog the "Report Default" setting decides.
        flags_.CancelFlag = CancelState::Running;
        // This branch sets by itself what the rest of the run reads: CancelFlag back to Running,
        // so that an earlier cancelled run does not end this one, then the output code, and the
        // title when the report record gives one.
        Run.OutputCode = OutputFromDefault(settings_.PrefReportDefault.First(), settings_.PrefWebDisplay.First());
        if (auto title = ReportTitle(pool_.Report, info)) Run.WorkingReportTitle = *title;
        if (code == ReportCode::ReportPackage && Run.OutputCode == kOutputExport) {
            messages_.ShowInfoMessage("The report default of EXPORT is not allowed for the Report Package.\n\n"
                                      "The report will be sent to HTML instead.");
            Run.OutputCode = kOutputBrowser;
        }
    }

    // Worked out after both branches, since the dialog and the default can each change OutputCode.
    // Orientation, DestinationReady, the size question and the choice of sink all depend on it.
    Run.PaperOutput = IsPaperOutput(Run.OutputCode, settings_.PrefAttachType.First());
    if (auto o = ReportOrientation(pool_.Report, info, Run.PaperOutput)) Run.ReportOrientation = *o;

    if (flags_.CancelFlag == CancelState::Stopped) return;
    if (!DestinationReady()) {
        flags_.CancelFlag = CancelState::Stopped;
        return;
    }
    if (!Run.PaperOutput) {
        // Asked before any page is written, and for HTML output only. Any answer but Yes, closing
        // the box included, stops the run.
        const OutputEstimate estimate = EstimateHtmlOutput(pool_, Run.Fence, code, flags_.StandingsMode);
        if (OutputNeedsQuestion(estimate) &&
            messages_.AskYesNoDefaultNo(OutputQuestionText(estimate), MessageIcon::Question, "Large Report") !=
                kAnswerYes) {
            flags_.CancelFlag = CancelState::Stopped;
            return;
        }
    }

    if (Run.OutputCode == kOutputPdf) {
        // Cleared first so that a cancel left from an earlier run is not taken for this one. The
        // file is chosen before StartPaperReport, so a cancel can return here with no paper report
        // open to close.
        Run.ReportFileCancelled = false;
        to_.paper.SelectPdfFile(Run);
        to_.desktop.RepaintMainWindow();
        if (Run.ReportFileCancelled) return;
    }

    // Comes before CreateReport takes the paper sink, and is paired with the Close action below.
    // From here on a cancelled run must still reach that Close, so the code below tests flags
    // instead of returning.
    if (Run.PaperOutput) to_.paper.StartPaperReport(Run);

    if (flags_.CancelFlag == CancelState::Running) {
        if (Run.OutputCode == kOutputExport) {
            Run.ExportCancelled = false;
            // Cancelling here skips the working dialog but still calls FinishExport, with false.
            // CancelFlag then stays Running, not Finished, so nothing is handed on. CancelFlag is
            // read straight after the dialog call, so StartWorkingDialog must not return before
            // its task has ended.
            to_.exports.ExportReport(code, Run);
            if (!Run.ExportCancelled) to_.working.StartWorkingDialog("Exporting Report");
            // Only a completed run's file replaces an older one.
            Run.OutputWritten =
                to_.exports.FinishExport(!Run.ExportCancelled && flags_.CancelFlag == CancelState::Finished);
        } else {
            to_.working.StartWorkingDialog(code == ReportCode::ReportPackage ? "Building Report Package" : "Building Report");
            // Only pages can be left half replaced in a folder, so a cancelled paper run says
            // nothing here. An empty title falls back to "The report"; a title of "Standings"
            // gives "The Standings report".
            if (flags_.WorkingCancelPressed && !Run.PaperOutput) {
                const std::string title(Trim(Run.WorkingReportTitle));
                TellCancelledPages(code == ReportCode::ReportPackage ? "The Report Package"
                                   : title.empty()                    ? "The report"
                                                                      : "The " + title + " report");
            }
        }
    }

    // Runs for finished and stopped reports alike, and before HandOn, which prints, previews or
    // saves the closed document. The second argument tells the paper side that the run was
    // stopped.
    if (Run.PaperOutput) to_.paper.PaperReportAction(PaperAction::Close, flags_.CancelFlag == CancelState::Stopped);

    if (flags_.CancelFlag == CancelState::Finished) {
        to_.desktop.RefreshOpenReports(code);
        HandOn();
    }
}

OutputUse ReportDriver::PagesUse() const {
    // Pages for the browser or the folder go nowhere else unless the upload
    // is offered after the run; every other output may send them.
    const bool local = Run.OutputCode == kOutputBrowser || Run.OutputCode == kOutputExplorer;
    // Mail and export give MaySend without asking the upload destination. Browser output gives
    // StaysHere only when MayOffer is false.
    return local && !to_.upload.MayOffer(Run) ? OutputUse::StaysHere : OutputUse::MaySend;
}

// Makes the offer as a side effect, so call it once per run. True means the uploaded copy should
// be opened; a result of -1 with the launch setting off still gives false, and the local copy is
// opened.
bool ReportDriver::UploadTaken() {
    return to_.upload.OfferFtpUpload(Run) == -1 && pool_.Setup.FtpLaunchAfterUpload.Is('Y');
}

std::string ReportDriver::UploadedAddress(const StoredPath& path) const {
    return zb::UploadedAddress(pool_.Setup, path);
}

// Called only after a finished run. Browser, folder and export output offer the upload first and
// open either the uploaded address or the local result; mail, print, preview and PDF go straight
// to their destination without an offer.
void ReportDriver::HandOn() {
    switch (Run.OutputCode) {
        case kOutputBrowser:
            if (UploadTaken())
                to_.desktop.OpenInBrowser(UploadedAddress(Run.ReportPagePath));
            else
                to_.desktop.OpenPageInBrowser(Run.ReportPagePath);
            break;
        case kOutputExplorer:
            if (UploadTaken())
                to_.desktop.OpenInBrowser(UploadedAddress(Run.ReportPagePath));
            else
                to_.desktop.OpenReportOutput(PageFolderOf(Run));
            break;
        case kOutputExport:
            if (UploadTaken())
                to_.desktop.OpenInBrowser(UploadedAddress(Run.ReportFilePath));
            else
                to_.desktop.ShowExportFile(Run.ReportFilePath);
            break;
        case kOutputMail: to_.mail.SendMail(MailMode::Report, ""); break;
        case kOutputPrint: to_.paper.PrintReportDocument(); break;
        case kOutputPreview: to_.paper.EnterPreviewMode(); break;
        case kOutputPdf: to_.paper.CreatePdfDocument(Run.ReportFilePath, true); break;
        default: break;
    }
}

void ReportDriver::ShowStatus(LongTask* task, std::string_view caption) {
    if (task != nullptr)
        task->Status(caption);
    else
        messages_.SetStatusPanel(1, caption);
}

// A run cancelled after it began on its folder says what it left there:
// last week's pages may be gone and only some of its own written.
void ReportDriver::TellCancelledPages(const std::string& what) {
    if (auto text = CancelledPagesText(Run, what)) messages_.ShowInfoMessage(*text);
}

bool ReportDriver::CheckPoint(LongTask* task) {
    // The result of Cancelled() is dropped on purpose of the flag: the answer comes from
    // CancelFlag alone, so a cancel counts once that flag reads Stopped.
    if (task != nullptr && flags_.WorkingDialogActive) task->Cancelled();
    return flags_.CancelFlag != CancelState::Stopped;
}

// Turns the outcome into CancelFlag and does not let a std::exception from the calculation or
// writer out. BuildingReportPackage must be set beforehand for a report inside a package:
// otherwise the page record would start afresh and ScenariosComputed, which carries over between
// the package's reports, would be cleared.
void ReportDriver::CreateReport(LongTask* task) {
    flags_.CancelFlag = CancelState::Running;
    if (!flags_.BuildingReportPackage) {
        Data.finish.ScenariosComputed = false;
        // A package's reports share the folder and files its run opened.
        Run.StartPages(PagesUse());
    }
    const ReportCode code = flags_.CurrentReportCode;
    const std::string title(Trim(Run.WorkingReportTitle));
    const std::string caption = Run.PaperOutput ? "Creating " + title + " report"
                                : code == ReportCode::WebSite  ? "Creating file(s) for the web site"
                                                : "Creating file(s) for the " + title + " report";
    try {
        ShowStatus(task, caption);

        HtmlFrame frame(pool_, Run, flags_, messages_);
        frame.Today = Today();
        frame.ProductWebSite = ProductWebSite;
        // Points at a local object, so it must be cleared on both ways out of the try block. In
        // the handler the frame is already destroyed.
        frame_ = &frame;
        HtmlReportSink html(frame, task);
        ReportSink* sink = &html;
        if (Run.PaperOutput) sink = &to_.paper.Sink();
        // Tested last so that export wins over the plain paper sink when both conditions hold.
        if (Run.OutputCode == kOutputExport) sink = &to_.exports.Sink(to_.paper.Sink());

        ReportWriter* writer = writers_.Find(code);
        if (writer != nullptr) {
            switch (ReportFacts(code, flags_.StandingsMode).Calculation) {
                case ReportCalculation::Standings: RunStandings(*writer, *sink, task); break;
                case ReportCalculation::TournamentScenarios: RunTournamentScenarios(*writer, *sink, task); break;
                case ReportCalculation::BestFinish: {
                    BestFinishCalculation(pool_, Data.standings, Data.finish, flags_, messages_, task)
                        .CalculateBestFinish(ScenarioCount);
                    // Each calculation is followed by a check, so that a cancel during it does not
                    // lead to a report written from partial results.
                    if (CheckPoint(task)) RunWriter(*writer, *sink, task);
                    break;
                }
                case ReportCalculation::PickDistribution:
                    ShowStatus(task, "Determining player pick distribution");
                    CalculatePickDistribution(pool_, Data.distribution);
                    if (CheckPoint(task)) RunWriter(*writer, *sink, task);
                    break;
                case ReportCalculation::None: RunWriter(*writer, *sink, task); break;
            }
        }
        // Also reached after a cancel, which ends the steps above by returning; only an exception
        // skips it.
        frame.FinishPages();
        frame_ = nullptr;
    } catch (const std::exception& e) {
        frame_ = nullptr;
        messages_.ShowInfoMessage(FailureText("An error occurred creating the " + title + " report.", FailureOf(e)));
        flags_.CancelFlag = CancelState::Stopped;
    }

    // One last poll, so that a cancel pressed after the writer's own last check is seen before
    // Running is turned into Finished. A run the user cancelled gets no message here; one stopped
    // for another reason does.
    CheckPoint(task);
    if (flags_.CancelFlag == CancelState::Running) {
        flags_.CancelFlag = CancelState::Finished;
    } else if (!flags_.WorkingCancelPressed) {
        messages_.ShowInfoMessage("The report was not printed.");
    }
    messages_.SetStatusReady();
}

void ReportDriver::RunWriter(ReportWriter& writer, ReportSink& sink, LongTask* task) {
    ReportContext context{pool_, Run, flags_, messages_, settings_, Data, sink, task, ScenarioCount};
    // Only page output gets the frame, so a writer must not count on context.html in a paper run.
    if (!Run.PaperOutput) context.html = frame_;
    writer.Write(context);
}

// Calculates the best finish first when the report shows it, then the standings, then writes. Both
// calculations use Data.standings, so the order matters: the writer must find the real standings
// there, not what the scenario pass left.
void ReportDriver::RunStandings(ReportWriter& writer, ReportSink& sink, LongTask* task) {
    const StandingsKind mode = flags_.StandingsMode;
    const int n = mode == StandingsKind::Current ? 2 : mode == StandingsKind::Projected ? 3 : 4;
    if (ReportNeedsScenarios(n)) {
        BestFinishCalculation(pool_, Data.standings, Data.finish, flags_, messages_, task)
            .CalculateBestFinish(ScenarioCount);
        // The best finish calculation works with the same flags, so the mode saved on entry is put
        // back before the standings request is built from them.
        flags_.StandingsMode = mode;
    }
    ShowStatus(task, mode == StandingsKind::Current   ? "Calculating Current Standings"
                     : mode == StandingsKind::Projected ? "Calculating Projected Standings"
                                   : "Calculating Configurable Standings");
    if (!CheckPoint(task)) return;
    // Both must be set before StandingsRequest::From reads the flags, or a single-player setting
    // left from earlier work would narrow the report.
    flags_.StandingsCalcMode = StandingsCalc::AllPlayers;
    flags_.ScoreOnlyPlayer = 0;
    if (!CalculateStandings(pool_, Data.standings, StandingsRequest::From(flags_), nullptr, task)) {
        // Without this the flag could still be Running, and CreateReport would count the failed
        // calculation as a finished report.
        flags_.CancelFlag = CancelState::Stopped;
        return;
    }
    if (!CheckPoint(task)) return;
    const std::string title(Trim(Run.WorkingReportTitle));
    ShowStatus(task, Run.PaperOutput ? "Creating " + title + " report" : "Creating file(s) for the " + title + " report");
    RunWriter(writer, sink, task);
}

void ReportDriver::RunTournamentScenarios(ReportWriter& writer, ReportSink& sink, LongTask* task) {
    TournamentScenarios& sc = Data.scenarios;
    // Counted here too, because CreateReport can be called without PrintReportSteps having run.
    CountScenarioOutcomes(pool_, sc);
    sc.TournamentScenarioIndex = 0;
    try {
        // The count is tested at the end, so one pass is made even when it is 0. With a count of 3
        // the index runs 0, 1, 2; the third increment gives 3 and leaves the loop before another
        // page is started.
        for (;;) {
            CalculateScenarios(pool_, Data.standings, sc, flags_, task);
            if (flags_.CancelFlag != CancelState::Running) break;
            if (frame_ != nullptr) {
                // The team names change with each scenario and must be in place before the writer
                // runs, for pages and paper alike.
                frame_->ScenarioWinnerTeam = sc.ScenarioWinnerTeam.RTrimmed();
                frame_->ScenarioLoserTeam = sc.ScenarioLoserTeam.RTrimmed();
            }
            if (Run.PaperOutput) to_.paper.ScenarioTeams(sc.ScenarioWinnerTeam.RTrimmed(), sc.ScenarioLoserTeam.RTrimmed());
            RunWriter(writer, sink, task);
            if (flags_.CancelFlag != CancelState::Running) break;
            if (++sc.TournamentScenarioIndex >= sc.TournamentScenarioCount) break;
            if (Run.PaperOutput) {
                // Starts a page between scenarios, not after the last one. The flag is tested
                // again because the hook can end with the run stopped.
                to_.paper.NewPageHook();
                if (flags_.CancelFlag == CancelState::Stopped) break;
            }
        }
    } catch (...) {
        // While the loop runs, the pool holds a scenario's results in place of the real ones.
        // Catching everything puts them back before the exception goes on to CreateReport, so that
        // no later report scores assumed games.
        RestoreScenarioResults(pool_, Data.standings, sc);
        throw;
    }
    // Games 61-63 and the final's total as they were, however the loop ended.
    RestoreScenarioResults(pool_, Data.standings, sc);
}

}  // namespace zb
