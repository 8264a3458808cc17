/*
 * Builds the lists of fields that can be exported for each report and checks the choices made in
 * the export options. The standings fields come from one table of layout numbers, captions, tags
 * and widths, and the offered captions are read off that table, so the two cannot drift apart.
 * LoadExportFields picks the list for a report code. DelimiterBoxText and QualifierBoxText turn
 * stored values into box texts such as {tab}, and CheckExportOk turns those texts back into the
 * characters to write.
 */
#include "reports/export/ExportFieldList.h"

#include <utility>

#include "model/StoredRoom.h"
#include "model/Cp1252.h"
#include "model/Text.h"
#include "reports/export/BracketExport.h"
#include "reports/framework/ScenarioPrerequisites.h"
#include "model/ReportCodes.h"

namespace zb {

namespace {

// Entries count from 1: 1 to 6 are the rounds and 7 names the champion, so an entry of 0 would
// read before the array.
std::string Round(const SetupRecord& s, int entry) {
    return s.RoundName[static_cast<std::size_t>(entry - 1)].RTrimmed();
}

// Damaged sizes become 64 here, so the round tests below compare only powers of two from 2 to 64.
int PoolSizeOf(const SetupRecord& s) { return BracketPoolSize(s.PoolSize); }

void Append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

namespace {

// The round stays 0 except for field 8, which stands for several columns and needs the round to
// tell them apart.
StandingsExportField Std(int field, std::string caption, std::string tag, int width, bool quoted, int round = 0) {
    return {field, round, ExportField(std::move(caption), std::move(tag), width, quoted)};
}

// These numbers continue the 1 to 20 of the standings table, and kScenarioExportField takes 26, so
// a new field needs a number outside that range.
std::vector<StandingsExportField> ScenarioTable() {
    return {Std(21, "Best Finish Place", "BEST_FINISH_PLACE", 5, true),
            Std(22, "Best Finish Points", "BEST_FINISH_POINTS", 6, false),
            Std(23, "Worst Finish Place", "WORST_FINISH_PLACE", 5, true),
            Std(24, "Worst Finish Points", "WORST_FINISH_POINTS", 6, false),
            Std(25, "Root For", "ROOT_FOR", 200, true)};
}

std::vector<std::string> Captions(const std::vector<StandingsExportField>& table) {
    std::vector<std::string> f;
    f.reserve(table.size());
    for (const auto& e : table) f.push_back(e.Column.ExportCaption);
    return f;
}

}  // namespace

// Several captions contain names and labels from the setup, so they change when the pool's labels
// do, while the tags stay fixed.
std::vector<StandingsExportField> StandingsExportTable(const SetupRecord& s, bool scenarios) {
    const std::string champion = Round(s, 7);
    std::vector<StandingsExportField> f{Std(1, "Place", "PLACE", 5, true),
                                        Std(2, s.PlayerIdLabel.Trimmed(), "PLAYERID", 50, true),
                                        Std(3, "Total Points", "TOTAL_POINTS", 6, false),
                                        Std(4, "Possible Points", "POSSIBLE_POINTS", 6, false),
                                        Std(5, "Predicted " + champion, "PREDICTION", 20, true),
                                        Std(6, "Pick Percentage", "PICK_PERCENTAGE", 4, true),
                                        Std(7, "Tie Breaker", "TIE_BREAKER", 4, false)};
    const int size = PoolSizeOf(s);
    // Smallest pool size that plays each round; entry 0 is padding so that round a is the index. A
    // 16-line pool gets rounds 3, 4 and 5, and a 2-line pool gets none.
    const int least[] = {0, 64, 32, 16, 8, 4};
    for (int a = 1; a <= 5; ++a) {
        // The tag keeps the bracket's round number, so the first one in a 16-line pool is
        // ROUND3_PICKS, unlike the bracket export's tags, which count from the pool's own first
        // round.
        if (size >= least[a])
            f.push_back(Std(8, Round(s, a) + " Picks", "ROUND" + std::to_string(a) + "_PICKS", 2, false, a));
    }
    f.push_back(Std(9, "Picked " + champion, "PICKED_CHAMPION", 4, true));
    f.push_back(Std(10, "Standard Points", "STANDARD_POINTS", 6, false));
    f.push_back(Std(11, "Seed Points", "SEED_POINTS", 6, false));
    f.push_back(Std(12, "Underdog Points", "UNDERDOG_POINTS", 6, false));
    f.push_back(Std(13, "Possible Standard Points", "POSSIBLE_STANDARD_POINTS", 6, false));
    f.push_back(Std(14, "Possible Seed Points", "POSSIBLE_SEED_POINTS", 6, false));
    f.push_back(Std(15, "Possible Underdog Points", "POSSIBLE_UNDERDOG_POINTS", 6, false));
    for (int i = 0; i < 3; ++i)
        f.push_back(Std(16 + i, s.PlayerInfoLabel[static_cast<std::size_t>(i)].Trimmed(),
                        "PLAYERINFO" + std::to_string(i + 1), 50, true));
    // The two flags take fields 19 and 20 but carry on the tag count of the three info labels, as
    // PLAYERINFO4 and PLAYERINFO5.
    for (int i = 0; i < 2; ++i)
        f.push_back(Std(19 + i, s.PlayerFlagLabel[static_cast<std::size_t>(i)].Trimmed(),
                        "PLAYERINFO" + std::to_string(i + 4), 3, true));
    if (scenarios) {
        for (auto& e : ScenarioTable()) f.push_back(std::move(e));
    }
    return f;
}

// Asks for the table without scenario fields, so 21 to 25 are absent and the scenario itself leads
// as field 26.
std::vector<StandingsExportField> TournamentScenariosExportTable(const SetupRecord& s) {
    std::vector<StandingsExportField> f{Std(kScenarioExportField, "Scenario", "SCENARIO", 50, true)};
    for (auto& e : StandingsExportTable(s, false)) f.push_back(std::move(e));
    return f;
}

std::vector<std::string> StandingsExportFields(const SetupRecord& s) { return Captions(StandingsExportTable(s, false)); }

std::vector<std::string> StandingsScenarioExportFields() { return Captions(ScenarioTable()); }

namespace {

// The numbered prefix keeps the five captions distinct even when labels are blank or alike.
std::vector<std::string> InfoFields(const SetupRecord& s) {
    return {"Info1: " + s.PlayerInfoLabel[0].Trimmed(), "Info2: " + s.PlayerInfoLabel[1].Trimmed(),
            "Info3: " + s.PlayerInfoLabel[2].Trimmed(), "Info4: " + s.PlayerFlagLabel[0].Trimmed(),
            "Info5: " + s.PlayerFlagLabel[1].Trimmed()};
}

}  // namespace

std::vector<std::string> PlayerListingExportFields(const SetupRecord& s) {
    std::vector<std::string> f{s.PlayerIdLabel.Trimmed()};
    Append(f, InfoFields(s));
    f.emplace_back("Route Mail?");
    return f;
}

// The caption texts for best finish, worst finish and Root For repeat those of ScenarioTable by
// hand, so a change to one does not reach the other.
std::vector<std::string> PlayerScenarioExportFields(const SetupRecord& s) {
    std::vector<std::string> f{s.PlayerIdLabel.Trimmed(), "Best Finish Place", "Best Finish Points",
                               "Worst Finish Place", "Worst Finish Points", "Current Place",
                               "Current Points", "Root For"};
    Append(f, InfoFields(s));
    return f;
}

std::vector<std::string> HistoryExportFields() {
    return {"Year", "Champion", "Coach", "Score", "RunnerUp", "MVP, Team"};
}

std::vector<std::string> TournamentSummaryRoundFields(const SetupRecord& s) {
    const int size = PoolSizeOf(s);
    std::vector<std::string> f;
    // A round is listed when the size exceeds its entry; for powers of two this is the same test
    // as in StandingsExportTable. A 16-line pool gives rounds 3, 4 and 5, then the final.
    const int above[] = {0, 32, 16, 8, 4, 2};
    for (int a = 1; a <= 5; ++a) {
        if (size > above[a]) f.push_back(Round(s, a));
    }
    // Every pool plays the final, so a 2-line pool lists this name alone.
    f.push_back(Round(s, 6));
    return f;
}

// A report code without a branch below gets an empty field list.
ExportFieldOffer LoadExportFields(const Pool& pool, ReportCode code, StandingsKind standingsMode) {
    ExportFieldOffer o;
    const SetupRecord& s = pool.Setup;
    // A report without an object name of its own keeps the default caption, "Export Object".
    if (const ReportCodeInfo& info = ReportFacts(code, standingsMode); !info.ExportObjectName.empty())
        o.ObjectName = std::string(info.ExportObjectName);
    if (code == ReportCode::Standings) {
        // ReportNeedsScenarios takes the standings kind as a report number, 2 to 4; its answer
        // decides whether fields 21 to 25 are offered.
        int report = 0;
        switch (standingsMode) {
            case StandingsKind::Current: report = 2; break;
            case StandingsKind::Projected: report = 3; break;
            case StandingsKind::Configurable: report = 4; break;
        }
        o.Fields = Captions(StandingsExportTable(s, ReportNeedsScenarios(pool.Report, report)));
    } else if (IsOneOf(code, {ReportCode::PickSheet, ReportCode::PlayerPicks, ReportCode::PlayerSummary, ReportCode::TournamentResults})) {
        o.Fields = BracketFieldCaptions(pool, code);
    } else if (code == ReportCode::PlayerScenarios) {
        o.Fields = PlayerScenarioExportFields(s);
    } else if (code == ReportCode::PlayerListing) {
        o.Fields = PlayerListingExportFields(s);
    } else if (code == ReportCode::ChampionsSummary) {
        o.Fields = {"Team Name", "# Times Picked"};
    } else if (code == ReportCode::TournamentScenarios) {
        o.Fields = Captions(TournamentScenariosExportTable(s));
    } else if (code == ReportCode::TournamentHistory) {
        o.Fields = HistoryExportFields();
    } else if (code == ReportCode::TournamentSummary) {
        o.Fields = {"Team Name"};
        Append(o.Fields, TournamentSummaryRoundFields(s));
    } else if (code == ReportCode::TournamentRules) {
        o.Fields = {"Rules"};
    } else if (code == ReportCode::TournamentPrizes) {
        o.Fields = {"Prizes"};
    } else if (code == ReportCode::TournamentNews) {
        o.Fields = {"News"};
    }
    return o;
}

std::string DelimiterBoxText(std::string_view delimiter) {
    // Tested before trimming, so that a tab is recognised whatever Trim removes.
    if (delimiter == "\t") return "{tab}";
    const std::string_view d = Trim(delimiter);
    // A stored space trims to nothing, so a space and an empty delimiter both show as {space}.
    return d.empty() ? std::string("{space}") : std::string(d);
}

std::string QualifierBoxText(std::string_view qualifier) {
    const std::string_view q = Trim(qualifier);
    return q.empty() ? std::string("{none}") : std::string(q);
}

// Checks run in the order fields, delimiter, qualifier, and the first failure returns with its
// message. With the boxes disabled, an unusable delimiter or qualifier is replaced by a default
// instead of refused, since the user could not correct it there.
ExportOkResult CheckExportOk(const ExportOkInput& in) {
    ExportOkResult r;
    if (in.Included.empty()) {
        r.Message = "You have not selected any fields to be exported.";
        return r;
    }
    const std::string d(Trim(in.DelimiterBox));
    // A typed space is trimmed away and counts as no delimiter; a space has to be given as
    // {space}.
    if (d.empty()) {
        if (in.BoxesEnabled) {
            r.Message = "You have not selected a field delimeter.";
            r.focus = ExportOkResult::Focus::Delimiter;
            return r;
        }
        r.Delimiter = ",";
    } else if (d == "{tab}") {
        r.Delimiter = "\t";
    } else if (d == "{space}") {
        r.Delimiter = " ";
    } else if (d.size() > 1) {
        // The size is in bytes, so a single letter stored as a longer reference also arrives here.
        // The refusal is dereferenced directly, which relies on StoredRoomRefusal returning one
        // for a letter that needs more than one place.
        if (in.BoxesEnabled) {
            // One letter outside the code page is one character, but more
            // places than the delimiter's one.
            r.Message = StoredLetterCount(d) > 1 ? std::string("Length of field delimiter must be 1 character.")
                                                 : *StoredRoomRefusal("Field delimiter", d, 1);
            r.focus = ExportOkResult::Focus::Delimiter;
            return r;
        }
        r.Delimiter = ",";
    } else {
        r.Delimiter = d;
    }
    const std::string q(Trim(in.QualifierBox));
    if (q == "{none}") {
        r.Qualifier.clear();
    } else if (q.size() > 1) {
        if (in.BoxesEnabled) {
            r.Message = StoredLetterCount(q) > 1 ? std::string("Length of text separator must be 1 character.")
                                                 : *StoredRoomRefusal("Text separator", q, 1);
            r.focus = ExportOkResult::Focus::Qualifier;
            return r;
        }
        r.Qualifier = "\"";
    } else {
        // An empty box also ends here and gives an empty qualifier, the same as {none}.
        r.Qualifier = q;
    }
    return r;
}

}  // namespace zb
