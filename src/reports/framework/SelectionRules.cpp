/*
 * Holds the rules behind the form on which a report is selected: what it says and shows for each
 * report, which button and output code apply, and how the sort choices are listed, checked and
 * stored. The sort lists work in positions while the pool record keeps codes, and the two differ
 * with the pool size. SortFieldEntries therefore has to agree with SortCodeOfPosition and
 * SortPositionOfCode, which convert one way and the other. StoreReportSelection writes the user's
 * choice back into the pool; the remaining functions build captions and lists from it.
 */
#include "reports/framework/SelectionRules.h"

#include <algorithm>
#include <cstdlib>

#include "setup/RoundListMapping.h"
#include "model/ReportCodes.h"

namespace zb {

namespace {

// Configurable is whatever standings kind is neither current nor projected, the same fallback the
// descriptions below use.
bool Configurable(ReportCode code, StandingsKind mode) { return code == ReportCode::Standings && mode != StandingsKind::Current && mode != StandingsKind::Projected; }

// Used both to show the comments on the form and to store them, so a report that does not show
// them cannot overwrite the pool's comments.
bool ShowsComments(ReportCode code) { return IsOneOf(code, {ReportCode::PickSheet, ReportCode::PlayerPicks, ReportCode::TournamentResults}); }

}  // namespace

SelectionReport DescribeSelectionReport(ReportCode code, StandingsKind mode) {
    SelectionReport r;
    if (code == ReportCode::PickSheet) {
        r.Purpose = "The Tournament Pick Sheet is printed after the pairings are entered and used by the players to "
                    "select their picks.  It will then be used to enter player picks.";
    } else if (code == ReportCode::Standings && mode == StandingsKind::Current) {
        r.Purpose = "The Current Tournament Standings are printed whenever you feel necessary.  Use this report to "
                    "keep the players up-to-date on where they stand in the tournament.";
    } else if (code == ReportCode::Standings && mode == StandingsKind::Projected) {
        r.Purpose = "The Projected Tournament Standings are printed whenever you feel necessary.  Use this report to "
                    "show the standings in order of the number of points a player can possibly get .";
    } else if (code == ReportCode::Standings) {
        // Reached only after the current and projected kinds were tested above, so this branch has
        // to stay behind them.
        r.Purpose = "The Configurable Tournament Standings are printed whenever you feel necessary.  Select different "
                    "sorting options to see the tournament standings from numerous views.";
        r.SortFields = true;
    } else if (code == ReportCode::PlayerListing) {
        r.Purpose = "The Tournament Player Listing gives you a printout of all the players in the tournament.  Use "
                    "this report to keep track of who is in your pool.";
        r.ScenariosLabel = true;
    } else if (code == ReportCode::PlayerPicks) {
        r.Purpose = "The player picks are printed whenever you feel necessary.  Use this report to give to each player "
                    "so they can keep track of their picks.  It also allows them to verify their picks were entered "
                    "correctly.";
        r.PlayerList = true;
    } else if (code == ReportCode::TournamentResults) {
        r.Purpose = "The tournament results are printed whenever you feel necessary.  Use this report to keep track of "
                    "how the tournament is going.";
    } else if (code == ReportCode::ChampionsSummary) {
        r.Purpose = "The champions summary is printed after all the player picks have been entered.  Use this report "
                    "to see which teams were picked the most to win the tournament.";
    } else if (code == ReportCode::TournamentScenarios) {
        r.Purpose = "The tournament scenarios are printed once the Finals teams have been selected.  Use these reports "
                    "to see what the final standings will be for each potential Finals outcome.";
        r.ScenariosLabel = true;
    } else if (code == ReportCode::TournamentHistory) {
        r.Purpose = "The tournament history can be printed at any time.  Use this report to see what has happend in "
                    "past tournaments.";
    } else if (code == ReportCode::TournamentSummary) {
        r.Purpose = "The tournament summary can be printed at any time.  Use this report to see a summary of all the "
                    "teams and how many people picked each team in each round.";
        r.ScenariosLabel = true;
    } else if (code == ReportCode::PlayerSummary) {
        r.Purpose = "The player summary will show combined player picks on one report.  Use this report to track "
                    "player picks at a glance.";
    } else if (code == ReportCode::PlayerScenarios) {
        r.Purpose = "The player scenarios will show the best and worst finishes for each player based on the possible "
                    "outcomes remaining.  Use this report to see who has been eliminated and who is still alive.";
        r.ScenariosLabel = true;
    } else if (code == ReportCode::TournamentRules) {
        r.Purpose = "The tournament rules can be printed at any time.  Use this report to provide any special rules "
                    "or instructions to your players.";
    } else if (code == ReportCode::TournamentPrizes) {
        r.Purpose = "The tournament prizes can be printed at any time.  Use this report to provide information about "
                    "any prizes you are offering.";
    } else if (code == ReportCode::TournamentNews) {
        r.Purpose = "The tournament news can be printed at any time.  Use this report to provide information about "
                    "what is going on with your tournament.";
    } else if (code == ReportCode::ReportPackage) {
        r.Purpose = "The report package is a group of integrated reports that you select to be printed all at one "
                    "time.  Use this report package to quickly and easily prepare a batch of reports for your "
                    "players.";
        r.PlayerList = true;
    }
    // Set after the chain so that every code gets them, also one without a branch of its own. The
    // pick sheet, for example, shows comments and gets 300, while the player listing gets 1450.
    r.Comments = ShowsComments(code);
    // The form is laid out for the configurable standings.
    r.Shrink = r.SortFields ? 0 : (r.Comments ? 300 : 1450);
    return r;
}

SelectionButton DefaultSelectionButton(char reportDefault, ReportCode code) {
    switch (reportDefault) {
        // The package has Web where a single report has Export. An unknown or blank default also
        // ends at Web.
        case '1': return code == ReportCode::ReportPackage ? SelectionButton::Web : SelectionButton::Export;
        case '2': return SelectionButton::Mail;
        case '3': return SelectionButton::Print;
        case '4': return SelectionButton::Preview;
        case '5': return SelectionButton::Pdf;
        default: return SelectionButton::Web;
    }
}

int SelectionOutputCode(SelectionButton button, char webDisplay) {
    switch (button) {
        case SelectionButton::Print: return 5;
        case SelectionButton::Preview: return 6;
        case SelectionButton::Export: return 2;
        case SelectionButton::Mail: return 3;
        case SelectionButton::Pdf: return 7;
        // The numbers are those of OutputCodes in ReportRun.h: only a stored 0 sends the page to
        // the browser (1), and any other value gives the explorer output (4).
        case SelectionButton::Web: return webDisplay == '0' ? 1 : 4;
    }
    // Reached only by a value outside the enumeration, which is treated as browser output.
    return 1;
}

// The index of an entry is the position the other sort functions use, so entries may not be
// reordered, added or dropped here alone. None has to stay at 0, because CheckSortChoice and
// SortPositionOfCode take 0 for no sort.
std::vector<std::string> SortFieldEntries(const SetupRecord& s) {
    const std::string champion = s.RoundName[6].RTrimmed();
    std::vector<std::string> e{"None", s.PlayerIdLabel.Trimmed(), "Total Points", "Possible Points",
                               "Predicted " + champion, "Pick Percentage", "Tie Breaker Points"};
    // The rounds the field skips are the codes the list loses, so list and codes keep step.
    const int skipped = SortCodeOfPosition(7, s.PoolSize) - 7;
    // The seven fixed entries fill positions 0 to 6, so the first round listed stands at 7. If
    // position 7 has code 9, two rounds are skipped and the loop adds rounds 3, 4 and 5 at
    // positions 7 to 9.
    for (int round = 1 + skipped; round <= 5; ++round) {
        e.push_back(s.RoundName[static_cast<std::size_t>(round - 1)].RTrimmed() + " picks");
    }
    e.push_back("Picked " + champion + "?");
    for (const char* f : {"Standard Points", "Seed Points", "Underdog Points", "Possible Standard", "Possible Seed",
                          "Possible Underdog"}) {
        e.emplace_back(f);
    }
    // Blank labels are added too, since leaving one out would shift the positions of those after
    // it.
    for (const auto& label : s.PlayerInfoLabel) e.push_back(label.Trimmed());
    for (const auto& label : s.PlayerFlagLabel) e.push_back(label.Trimmed());
    return e;
}

// The reverse of SortPositionOfCode for the same pool size; a position has to be converted with
// the size its list was built for.
std::int16_t SortCodeOfPosition(int position, int poolSize) {
    return ConvertRoundIndexPrint(static_cast<std::int16_t>(position), RoundIndexMode::Out, poolSize);
}

int SortPositionOfCode(const Text<2>& stored, int poolSize, int entries) {
    const std::string text = stored.Trimmed();
    char* end = nullptr;
    const long code = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number from 0 to 99, so an empty field, 7x or -1 all count as no
    // sort. The range check also keeps the cast to 16 bits below from changing the value.
    if (text.empty() || *end != '\0' || code < 0 || code > 99) return 0;
    const int position = ConvertRoundIndexPrint(static_cast<std::int16_t>(code), RoundIndexMode::In, poolSize);
    // A code this pool's list does not have (a damaged or foreign pool) is no sort.
    return position >= 0 && position < entries ? position : 0;
}

// The list number runs from 1 to 3 and p holds the positions of all three lists with the new
// choice already in it. A refusal says whether the list goes back to its earlier choice (Revert)
// or is cleared (ToNone).
SortCheck CheckSortChoice(int list, const std::array<int, 3>& p) {
    SortCheck c;
    auto refuse = [&c](SortCheck::Then then, std::string message) {
        c.then = then;
        c.message = std::move(message);
        return c;
    };
    const int self = p[static_cast<std::size_t>(list - 1)];
    // Set before the checks, so a refusal carries it too, for the choice that was tried.
    c.orderEnabled = self != 0;
    using T = SortCheck::Then;
    switch (list) {
        case 1:
            // Duplicates are looked for only when something is chosen, otherwise two lists left at
            // None would count as equal. Positions 3, 3, 0 are refused here, while 3, 0, 0 pass.
            if (self != 0) {
                if (self == p[1]) return refuse(T::Revert, "Sort field #1 cannot be the same as Sort field #2.");
                if (self == p[2]) return refuse(T::Revert, "Sort field #1 cannot be the same as Sort field #3.");
            } else if (p[1] != 0) {
                // The sorts must be filled from the first on without a gap, so one cannot be
                // removed while the next is in use.
                return refuse(T::Revert, "Sort #1 cannot be removed because a Sort #2 is specified.");
            }
            return c;
        case 2:
            if (self != 0) {
                if (self == p[0]) return refuse(T::Revert, "Sort field #2 cannot be the same as Sort field #1.");
                if (self == p[2]) return refuse(T::Revert, "Sort field #2 cannot be the same as Sort field #3.");
                // With positions 0, 4, 0 the second list is cleared, as there is no first sort for
                // it to follow.
                if (p[0] == 0) return refuse(T::ToNone, "You must specify a Sort field #1 before adding a Sort field #2.");
            } else if (p[2] != 0) {
                return refuse(T::Revert, "Sort field #2 cannot be removed because a Sort field #3 is specified.");
            }
            return c;
        default:
            // Nothing follows the third sort, so clearing it needs no check.
            if (self != 0) {
                if (self == p[0]) return refuse(T::ToNone, "Sort field #3 cannot be the same as Sort field #1.");
                if (self == p[1]) return refuse(T::ToNone, "Sort field #3 cannot be the same as Sort field #2.");
                if (p[0] == 0) return refuse(T::ToNone, "You must specify a Sort field #1 before adding a Sort field #3.");
                if (p[1] == 0) return refuse(T::ToNone, "You must specify a Sort field #2 before adding a Sort field #3.");
            }
            return c;
    }
}

std::string PlayerListingFilterCaption(const Pool& pool) {
    const ReportRecord& r = pool.Report;
    const char filter = r.PlayerListingFilter.First();
    if (filter == 'A') return "with no filter";
    // Only 5 selects the second flag label and its choice; any filter other than A and 5 uses the
    // first. A choice of 0 means YES, and every other value reads as NO.
    const bool second = filter == '5';
    const std::string label = pool.Setup.PlayerFlagLabel[second ? 1 : 0].Trimmed();
    const int choice = second ? r.PlayerListingInfo5Choice : r.PlayerListingInfo4Choice;
    return "where " + label + (choice == 0 ? " = YES" : " = NO");
}

std::vector<std::string> PackageMemberTitles(const ReportRecord& report) {
    std::vector<std::string> titles;
    // ReportTitleField is handed a non-const record, hence the cast; the title is only read here,
    // and the record must stay unchanged.
    ReportRecord& r = const_cast<ReportRecord&>(report);
    for (int position = 1; position <= 16; ++position) {
        if (report.PackageMembers.View()[static_cast<std::size_t>(position - 1)] != 'Y') continue;
        // Positions count from 1 and the title lookup from 0. A marked member without a title
        // field is left out, so there can be fewer titles than marks.
        if (const Text<25>* title = ReportTitleField(r, position - 1)) titles.push_back(title->Str());
    }
    return titles;
}

std::string ScenarioCountCaption(ReportCode code, long count) {
    std::string number = std::to_string(count);
    if (code == ReportCode::PlayerScenarios) {
        // "##,##0"
        const bool negative = count < 0;
        // The sign is set aside before grouping, or -128 would become -,128. For the player
        // scenarios 32768 reads as 32,768; other reports show the digits ungrouped.
        std::string digits = negative ? number.substr(1) : number;
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
        number = (negative ? "-" : "") + digits;
    }
    return "(" + number + " scenarios exist)";
}

std::vector<std::string> PrintPlayerIds(const PlayerTable& t) {
    std::vector<std::string> ids;
    // Players start at index 1, so a count of 3 reads indexes 1 to 3. The bound is also held to
    // the table's length and the number of flags, and a negative count gives an empty list.
    const std::size_t n = std::min({static_cast<std::size_t>(std::max<int>(t.PlayerCount, 0)) + 1, t.Length(),
                                    t.PlayerPrintFlags.size()});
    for (std::size_t i = 1; i < n; ++i) {
        if (t.PlayerPrintFlags[i].Is('Y')) ids.push_back(t.PlayerIds[i].Str());
    }
    return ids;
}

std::string StoreReportSelection(Pool& pool, ReportCode code, StandingsKind mode, const SelectionChoice& choice) {
    // The mark is only set, not cleared, so an unchanged selection keeps an earlier unsaved change
    // on record.
    if (choice.Changed) pool.PoolChanged = true;
    const std::string title(Trim(choice.Title));
    ReportRecord& r = pool.Report;
    if (Configurable(code, mode)) {
        Text<2>* sorts[] = {&r.ConfigurableSort1, &r.ConfigurableSort2, &r.ConfigurableSort3};
        Text<1>* ascending[] = {&r.ConfigurableSortAscending1, &r.ConfigurableSortAscending2,
                                &r.ConfigurableSortAscending3};
        // The form's positions are turned back into codes for this pool's size, which is what
        // SortPositionOfCode expects to read later.
        for (std::size_t i = 0; i < 3; ++i) {
            *sorts[i] = std::to_string(SortCodeOfPosition(choice.SortPositions[i], pool.Setup.PoolSize));
            *ascending[i] = choice.SortAscending[i] ? "Y" : "N";
        }
    }
    if (ShowsComments(code)) pool.Setup.ReportComments = Trim(choice.Comments);
    // The trimmed title is returned even when the report has no field to keep it in.
    if (Text<25>* field = ReportTitleField(r, ReportFacts(code, mode).ReportNumber)) *field = title;
    return title;
}

std::optional<std::string> SortCaption(int code, const SetupRecord& setup) {
    if (code == 0) return "Unsorted";
    if (code == 1) return "Sorted by Team Name (Ascending)";
    if (code == 2) return "Sorted by Team Name (Descending)";
    if (code < 3 || code > 14) return std::nullopt;
    // From 3 on, each round has two codes, odd for ascending and even for descending. Code 8 gives
    // round 3, descending, and the last code, 14, gives round 6.
    const int round = (code - 1) / 2;
    const std::string order = code % 2 == 1 ? " (Ascending)" : " (Descending)";
    return "Sorted by " + setup.RoundName[static_cast<std::size_t>(round - 1)].RTrimmed() + order;
}

}  // namespace zb
