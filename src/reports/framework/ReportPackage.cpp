// The report package and the web site runs of the report driver: every
// report the organiser marked, as paper or as pages with an index, and in
// web-site mode the pages of the pool web site ending with its home page.
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "model/Bracket.h"
#include "model/Cp1252.h"
#include "model/PairingsStatus.h"
#include "reports/framework/ReportDriver.h"
#include "reports/framework/ReportPackage.h"
#include "reports/framework/OutputEstimate.h"
#include "reports/framework/ReportFolder.h"
#include "reports/writers/ReportPackageIndex.h"
#include "reports/writers/TournamentText.h"
#include "scoring/TournamentStatus.h"
#include "model/EventEntry.h"
#include "model/WholeFile.h"
#include "shell/FolderHandle.h"
#include "shell/PathFence.h"
#include "shell/PoolTrust.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

using C = ReportCode;

// The entry page of the run's web folder as Deploy via Web wrote it, never
// through a link; none when it is not there.
FileRead ReadEntryPage(const Pool& pool, ReportRun& run, const std::string& name, PoolTrust* trust) {
    // The web folder is opened once for the run, so the page read here and the same-folder check
    // in PrepareReportFolder use one handle.
    return ReadDeployedEntryPage(OpenRunWebFolder(pool, run), name, trust);
}

}  // namespace

int PackagePositionOf(ReportCode code, StandingsKind mode) { return ReportFacts(code, mode).PackagePosition; }

// Positions count from 1, so position 3 reads flags[2]. A position past the end of the stored
// marks counts as not marked.
bool PackageHolds(const ReportRecord& report, ReportCode code, StandingsKind mode) {
    const std::string_view flags = report.PackageMembers.View();
    // A negative position turns into a huge number in this cast and fails the upper bound below; 0
    // fails the lower one.
    const auto position = static_cast<std::size_t>(PackagePositionOf(code, mode));
    return position >= 1 && position <= flags.size() && flags[position - 1] == 'Y';
}

// A position the table does not hold needs no players.
bool PackageNeedsPlayers(int position) {
    const auto info = FindPackagePosition(position);
    return info && info->NeedsPlayers;
}

void ReportDriver::RunReportPackage() {
    struct EndPackage {
        RunFlags& flags;
        // The flag picks the package's subfolder for pages, so it is cleared by a destructor: an
        // exception out of PrintReport must not send a later single report there.
        ~EndPackage() { flags.BuildingReportPackage = false; }
    } end{flags_};
    flags_.BuildingReportPackage = true;
    flags_.CurrentReportCode = ReportCode::ReportPackage;
    PrintReport();
}

// Runs PackageSteps between saving and restoring the package marks. The outcome is left in
// CancelFlag and the Run fields, as nothing is returned, and a standard exception ends as a
// message and a Stopped run.
void ReportDriver::GenerateReportPackage(LongTask* task) {
    flags_.CancelFlag = CancelState::Running;
    Data.finish.ScenariosComputed = false;
    Run.StartPages(PagesUse());
    // The members as they were, whatever way the run ends.
    struct RestoreMembers {
        ReportRecord& report;
        Text<25> kept;
        // PackageSteps writes N into the pool's own record for each report it skips. Without this
        // copy, a report skipped for missing pairings today would stay unmarked in the next
        // package.
        ~RestoreMembers() { report.PackageMembers = kept; }
    } restore{pool_.Report, pool_.Report.PackageMembers};
    BusyPointer busy(messages_);
    try {
        PackageSteps(task);
    } catch (const std::exception& e) {
        messages_.ShowErrorMessage(FailureText(flags_.BuildingWebSite ? "Error trying to generate the web site."
                                                                      : "Error trying to generate the Report Package.",
                                               FailureOf(e)));
        // BuildWebSite opens the site only on Finished, so a failed build must not leave the flag
        // at Running or Finished.
        flags_.CancelFlag = CancelState::Stopped;
    }
}

// Gives the text shown when a marked report cannot be made, or nullopt when nothing here stands
// against it. With `players` false the checks on scenarios, pairings and short names are passed
// over.
std::optional<std::string> ReportDriver::PackageSkipReason(ReportCode code, bool players) {
    switch (code) {
        case C::TournamentResults:
            if (pool_.RoundsCompleted == 0) return "Tournament Results - No game results have been recorded.";
            break;
        case C::TournamentScenarios: {
            if (!players) break;
            switch (GetFinalsState(pool_)) {
                case FinalsState::FinalsUndecided:
                    return "Tourament Scenarios - The teams in the Finals have not been determined yet.  This must be "
                           "done before the tournament scenarios can be calculated.";
                case FinalsState::ImpossibleFinal:
                    return "Tourament Scenarios - An impossible Finals situation exists in your pool.  You have a "
                           "champion selected but do not have two teams playing in the final.  Please correct this "
                           "before proceeding.";
                case FinalsState::ChampionDecided:
                    return "Tourament Scenarios - A tournament champion has already been selected.  No scenarios "
                           "exist anymore!";
                // Leaves the inner switch only; the break after it leaves the outer one, so an Ok
                // state ends at the nullopt below.
                case FinalsState::Ok:
                    break;
            }
            break;
        }
        case C::TournamentHistory:
            if (pool_.Template.HistoryFile.empty()) {
                return "Tourament History - There is no history file associated with this type of tournament so the "
                       "history report will not be available.";
            }
            break;
        case C::TournamentSummary:
            if (players && GetPairingsStatus(pool_) != PairingsStatus::All) {
                return "Tournament Summary - Not all of the pairings have been entered yet.  You cannot print the "
                       "Tournament Summary until all the pairings have been entered.";
            }
            break;
        case C::PlayerSummary:
            if (players && !HasShortNames(pool_)) {
                return "Player Summary - The Player Summary report requires that you enter team short names in the "
                       "Pairings.  No short names were found so the report cannot be printed.";
            }
            break;
        case C::TournamentRules:
        case C::TournamentPrizes:
        case C::TournamentNews:
            // The text is trimmed first, so one that holds nothing but blanks counts as not found.
            if (Trim(GetTournamentText(pool_, code, messages_, Run.Fence)).empty()) {
                return code == C::TournamentRules    ? "Tournament Rules - No Tournament Rules were found."
                       : code == C::TournamentPrizes ? "Tournament Prizes - No Tournament Prizes were found."
                                                     : "Tournament News - No Tournament News were found.";
            }
            break;
        default:
            break;
    }
    return std::nullopt;
}

// Makes one report of the package. The code, mode, title and orientation are set before
// CreateReport runs, since they are shared state and would otherwise still be those of the report
// before. False means the run is to stop, and PackageSteps then returns at once.
bool ReportDriver::PackageReport(LongTask* task, ReportCode code, StandingsKind mode,
                                 const std::string& title) {
    flags_.CurrentReportCode = code;
    flags_.StandingsMode = mode;
    // Trimmed before the cut to 30, so leading blanks do not use up part of the title.
    Run.WorkingReportTitle = std::string(StoredLettersHead(Trim(title), 30));
    // When no orientation is given for the report, the one already in Run stays.
    if (auto o = ReportOrientation(pool_.Report, ReportFacts(code, mode), Run.PaperOutput)) Run.ReportOrientation = *o;
    // On paper each report after the package page starts a page of its own.
    if (Run.PaperOutput) to_.paper.NextPackageReport(Run);
    CreateReport(task);
    return CheckPoint(task);
}

// The order matters: the marks are settled first, then the size question is asked, the entry page
// read, the folder cleared and the reports made by position. The package's own page comes first on
// paper, but as the index it follows the reports, and a web site's home page comes last.
void ReportDriver::PackageSteps(LongTask* task) {
    // This points into the pool's record, not at a copy, so a skip is seen by whatever reads the
    // marks during the run. Both lambdas take positions from 1 and check no range: position 1 is
    // byte 0, and 0 must not be passed.
    char* member = pool_.Report.PackageMembers.bytes.data();
    auto on = [member](int position) { return member[static_cast<std::size_t>(position - 1)] == 'Y'; };
    auto skip = [member](int position) { member[static_cast<std::size_t>(position - 1)] = 'N'; };
    const bool players = pool_.Players.PlayerCount > 0;

    if (!players) {
        messages_.ShowInfoMessage("There are no players.\n\n"
                                  "Any reports that require players to be entered will be skipped.");
        // Taken off here, these reports are passed over by the loops below and give no second
        // message of their own.
        for (int p = 1; p <= kPackagePositionCount; ++p)
            if (PackageNeedsPlayers(p)) skip(p);
    }

    // The reports that need the player scenarios ask once for all of them.
    std::string scenarioList;
    std::vector<int> scenarioPositions;
    const int scenarioReports[] = {PackagePositionOf(C::Standings, StandingsKind::Current),
                                   PackagePositionOf(C::Standings, StandingsKind::Projected),
                                   PackagePositionOf(C::Standings, StandingsKind::Configurable),
                                   PackagePositionOf(C::PlayerScenarios)};
    for (const int position : scenarioReports) {
        if (!on(position)) continue;
        // The standings need them only for fields that show them.
        if (position != PackagePositionOf(C::PlayerScenarios) && !ReportNeedsScenarios(position)) continue;
        // The names are gathered one to a line for the single question below, and the positions
        // beside them so that a refusal can unmark exactly the reports it was asked for.
        scenarioList += std::string(FindPackagePosition(position)->DisplayName) + "\n";
        scenarioPositions.push_back(position);
    }
    if (!scenarioList.empty() &&
        !CheckScenarioPrerequisites(ReportCode::ReportPackage, StandingsKind::Current, scenarioList, ScenarioAsker::Report)) {
        // A refusal drops just these reports; the rest of the package is still made.
        for (int p : scenarioPositions) skip(p);
    }

    // Each marked report that cannot be made says why, in package order; a
    // report that round-by-round pools do not have is refused first.
    const bool roundByRound = pool_.Setup.RoundByRound.Is('Y');
    GetTournamentStatus(pool_);
    for (int p = 1; p <= kPackagePositionCount; ++p) {
        if (!on(p)) continue;
        // The table must hold each position from 1 to kPackagePositionCount, as the result is used
        // without a check.
        const ReportCodeInfo info = *FindPackagePosition(p);
        const std::optional<std::string> reason =
            roundByRound && !info.RoundByRound ? RoundByRoundNotice(info) : PackageSkipReason(info.Id, players);
        if (!reason) continue;
        messages_.ShowInfoMessage(*reason + "\n\nThis report will be skipped.");
        // Unmarked before the estimate and the list of first pages are made, so neither counts a
        // report that will not be written.
        skip(p);
    }

    const SetupRecord& s = pool_.Setup;
    const bool entryPage =
        !Run.PaperOutput && s.WebEntryInPackage.Is('Y') && (s.WebDeployType.Is('B') || s.WebDeployType.Is('A'));
    // A refused extension names no entry page; the folder's preparation
    // then refuses the package.
    const std::optional<std::string> entryName = EntryPageFileName(pool_.Report);
    // Stays empty when no entry page is wanted or its name was refused; a failed read is kept
    // inside it. The step that writes the page tells these cases apart.
    std::optional<FileRead> entry;
    if (!Run.PaperOutput) {
        // Asked before the folder loses its earlier pages: No leaves it as it was.
        OutputEstimate estimate;  // the index page
        for (int p = 1; p <= kPackagePositionCount; ++p) {
            // The same test as in the loop that makes the reports, so the estimate covers the
            // reports that loop will try.
            if (!on(p) || (PackageNeedsPlayers(p) && !players)) continue;
            const auto position = FindPackagePosition(p);
            estimate += EstimateHtmlOutput(pool_, Run.Fence, position->Id, position->StandingsMode, PicksPages::EveryPlayer);
        }
        // Any answer but Yes stops the run, closing the box included if that gives another value.
        if (OutputNeedsQuestion(estimate) &&
            messages_.AskYesNoDefaultNo(OutputQuestionText(estimate), MessageIcon::Question, "Large Report") !=
                kAnswerYes) {
            flags_.CancelFlag = CancelState::Stopped;
            return;
        }
        // The entry page is read before the clearing, which takes an earlier
        // package's copy: the web folder may be the package folder itself.
        if (entryPage && entryName) entry = ReadEntryPage(pool_, Run, *entryName, Trust);
        // The first page of every report the package writes, its index and
        // the site's home page: a folder at any of these names stops the
        // run before last week's pages go.
        const std::string extension = pool_.Report.WebExtension.Trimmed();
        std::vector<std::string> firstPages;
        // The names carry no prefix because PrepareReportFolder is called with an empty one.
        for (int p = 1; p <= kPackagePositionCount; ++p)
            if (on(p) && !(PackageNeedsPlayers(p) && !players))
                firstPages.push_back(std::string(FindPackagePosition(p)->PageBaseName) + extension);
        firstPages.push_back(std::string(ReportFacts(C::ReportPackage).PageBaseName) + extension);
        if (flags_.BuildingWebSite) firstPages.push_back(HomePageName(s) + extension);
        // Listed only when it was read, since otherwise no entry page is written and a folder at
        // its name does no harm.
        if (entry && !entry->failure) firstPages.push_back(*entryName);
        // Failure comes back through CancelFlag, not a return value. On success Run.PageFolder
        // holds the open folder, which the entry page's write below uses without a check.
        PrepareReportFolder(pool_, Run, flags_, messages_, "", task, firstPages);
        if (flags_.CancelFlag == CancelState::Stopped) return;
    } else {
        if (!PackageReport(task, ReportCode::ReportPackage, StandingsKind::Current, pool_.Report.ReportPackageTitle.Trimmed())) return;
    }

    if (entryPage) {
        // Has to be tested before the general failure below, which would tell the organiser that a
        // file standing in the folder was not found.
        if (entry && entry->failure && entry->failure->number == static_cast<int>(ErrorNumber::NotSent)) {
            // There, but refused: the reason, not a missing page.
            messages_.ShowInfoMessage(
                FailureText("The Tournament Entry page was not put in the Report Package.", *entry->failure));
        } else if (!entry || entry->failure) {
            messages_.ShowInfoMessage("You have selected to include the Tournament Entry page on the Report Package, "
                                      "however, the Tournament Entry file was not found.  Use the Deploy via Web "
                                      "option to create this page and then run the Report Package again.");
        } else {
            std::optional<FileIdentity> written;
            const std::filesystem::path entryFile(*entryName);
            // The clearing may just have removed an earlier copy of this page. If that was this
            // user's with mode 0640, the new one is made with 0640; with none removed, 0666 is
            // asked for.
            if (auto f = Run.PageFolder->folder->Write(entryFile, entry->bytes, &written,
                                                       NewPageMode(Run, *Run.PageFolder, entryFile)))
                throw ZbError(f->number, f->description);
            // Recorded so that a later failure or cancel message counts this page among those the
            // run wrote.
            Run.PagesWritten.push_back({entryFile, written});
        }
    }

    for (int p = 1; p <= kPackagePositionCount; ++p) {
        if (!on(p) || (PackageNeedsPlayers(p) && !players)) {
            // Also unmarks a report dropped for want of players, so the check after the loop sees
            // the marks as they were used.
            skip(p);
            continue;
        }
        const auto info = FindPackagePosition(p);
        if (p == PackagePositionOf(C::PlayerPicks)) {
            // The package prints the picks of each player, as the estimate assumed with
            // EveryPlayer. Entries count from 1 and entry 0 is left alone; with 3 players and an
            // array of 3, entries 1 and 2 are set.
            auto& print = pool_.Players.PlayerPrintFlags;
            for (int i = 1; i <= pool_.Players.PlayerCount && static_cast<std::size_t>(i) < print.size(); ++i)
                print[static_cast<std::size_t>(i)] = "Y";
        }
        if (!PackageReport(task, info->Id, info->StandingsMode, ReportTitle(pool_.Report, *info).value_or(""))) return;
    }

    // Checked before the index is made, so a pages run with nothing left to report writes no index
    // of nothing.
    bool any = false;
    for (int p = 1; p <= kPackagePositionCount; ++p) any = any || on(p);
    if (!any) {
        messages_.ShowInfoMessage("There are no reports available to be printed in the Report Package.");
        flags_.CancelFlag = CancelState::Stopped;
        return;
    }
    // The package's own page was already made at the start of a paper run.
    if (Run.PaperOutput) return;

    if (!PackageReport(task, ReportCode::ReportPackage, StandingsKind::Current, pool_.Report.ReportPackageTitle.Trimmed())) return;
    // The result is not needed, as no step follows the home page.
    if (flags_.BuildingWebSite) PackageReport(task, ReportCode::WebSite, StandingsKind::Current, pool_.Setup.TourneyName.RTrimmed());
}

// Asks through `showDialog`, builds under the working dialog and then opens the result. The two
// build flags are cleared on each way out, a refusal in the dialog included.
void ReportDriver::BuildWebSite(const std::function<bool()>& showDialog) {
    struct EndBuild {
        RunFlags& flags;
        ~EndBuild() {
            flags.BuildingWebSite = false;
            flags.BuildingReportPackage = false;
        }
    } end{flags_};
    // Cleared before the dialog is shown, so that it does not run under a flag left from before.
    flags_.BuildingWebSite = false;
    flags_.BuildingWebSite = showDialog();
    if (!flags_.BuildingWebSite) return;
    BusyPointer busy(messages_);
    // Set before the working dialog starts, so the Finished test below cannot be met by the
    // outcome of an earlier run.
    flags_.CancelFlag = CancelState::Running;
    to_.working.StartWorkingDialog("Building Web Site");
    if (flags_.WorkingCancelPressed) TellCancelledPages("The build of the web site");
    // A stopped or cancelled build leaves another state here, and then no open report is refreshed
    // and no site opened.
    if (flags_.CancelFlag != CancelState::Finished) return;
    to_.desktop.RefreshOpenReports(flags_.CurrentReportCode);
    OpenBuiltSite();
}

// An upload takes precedence over the output choice: the site is then opened at its web address,
// even if the output was set to show the folder. Without an upload it is the folder or the local
// page.
void ReportDriver::OpenBuiltSite() {
    if (UploadTaken()) {
        to_.desktop.OpenInBrowser(UploadedAddress(Run.ReportPagePath));
    } else if (Run.OutputCode == kOutputExplorer) {
        to_.desktop.OpenReportOutput(PageFolderOf(Run));
    } else {
        to_.desktop.OpenPageInBrowser(Run.ReportPagePath);
    }
}

}  // namespace zb
