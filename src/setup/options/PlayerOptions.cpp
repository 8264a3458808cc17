/*
 * Carries the player captions and list choices between the setup record and the form, and keeps
 * the reports in step when a field is given up. Caption and SetCaption let the rest of the code
 * treat the five fields as one run, although the record keeps them in two arrays. Storing handles
 * each field by comparing its old caption with the new text, then stores the list choices and
 * reports whether one of those changed.
 */
#include "setup/options/PlayerOptions.h"

#include "model/Text.h"
#include "model/ReportFieldLayouts.h"

namespace zb {

namespace {

// Fields 0-2 are the info labels and 3-4 the flag labels, so f = 4 reads PlayerFlagLabel[1]. f
// must stay below 5.
std::string Caption(const SetupRecord& s, std::size_t f) {
    return f < 3 ? s.PlayerInfoLabel[f].Trimmed() : s.PlayerFlagLabel[f - 3].Trimmed();
}

void SetCaption(SetupRecord& s, std::size_t f, std::string_view text) {
    if (f < 3) s.PlayerInfoLabel[f] = text;
    else s.PlayerFlagLabel[f - 3] = text;
}

int Choice(int index, int count) { return index >= 0 && index < count ? index : 0; }

// The field's rows in the reports: (report number, field id).
void RemoveFromReports(ReportRecord& report, int field) {
    // The same field has a different id from report to report: field 1 is id 16 in reports 2, 3, 4
    // and 9, id 2 in report 5 and id 9 in report 13. Field counts from 1 here.
    const std::pair<int, int> rows[] = {{2, 15 + field}, {3, 15 + field}, {4, 15 + field},
                                        {9, 15 + field}, {5, 1 + field},  {13, 8 + field}};
    for (const auto& [number, id] : rows) {
        // Position 0 means the report does not hold the field, so there is nothing to remove.
        if (ReportFieldPosition(report, number, id) != 0) RemoveReportField(report, number, std::to_string(id));
    }
}

}  // namespace

PlayerForm LoadPlayerForm(const SetupRecord& s) {
    PlayerForm f;
    f.PlayerId = s.PlayerIdLabel.Trimmed();
    for (std::size_t i = 0; i < 5; ++i) f.Info[i] = Caption(s, i);
    // A stored choice the lists lack (another program's file) shows the first entry.
    f.RouteUsing = Choice(s.RouteUsing, 5);
    f.RouteMailDefault = Choice(s.RouteMailDefault, 2);
    f.FlagDefault = {Choice(s.PlayerFlagDefault[0], 2), Choice(s.PlayerFlagDefault[1], 2)};
    return f;
}

PlayerForm DefaultPlayerForm() {
    PlayerForm f;
    f.PlayerId = "Name Last,First";
    f.Info = {"Phone Number", "Fax Number", "E-Mail Address", std::string(kNotUsed), std::string(kNotUsed)};
    // Entry 3 of kRouteUsing is "PlayerInfo3", the field captioned "E-Mail Address" just above.
    f.RouteUsing = 3;
    return f;
}

bool StorePlayerForm(const PlayerForm& form, SetupRecord& s, ReportRecord& report, Messages& messages,
                     bool announce) {
    s.PlayerIdLabel = Trim(form.PlayerId);
    for (std::size_t i = 0; i < 5; ++i) {
        // The old caption must be read before SetCaption replaces it; both messages depend on it.
        const std::string old = Caption(s, i);
        const std::string text(Trim(form.Info[i]));
        // The report flags and ids count fields from 1, the form from 0.
        const int field = static_cast<int>(i) + 1;
        if (text.empty()) {
            // Clearing a field that was already unused or blank says nothing, but its report
            // entries are still removed.
            if (announce && !old.empty() && old != kNotUsed) {
                messages.ShowInfoMessage("You have removed " + old +
                                         " from the player information.  This field will no longer be displayed on "
                                         "the reports.");
            }
            SetCaption(s, i, kNotUsed);
            report.PickSheetFieldOn[static_cast<std::size_t>(field)] = 0;
            RemoveFromReports(report, field);
            report.PlayerPicksFieldOn[static_cast<std::size_t>(field)] = 0;
        } else {
            // A box still showing "(Not used)" also comes this way and is stored again silently.
            if (announce && old == kNotUsed && text != kNotUsed) {
                messages.ShowInfoMessage("You have added " + text +
                                         " to the player information.\n\nYou can include this new field on reports by "
                                         "going to the Report Options window (Reports tab).");
            }
            SetCaption(s, i, text);
        }
    }
    bool changed = false;
    // Compares before overwriting, and once one choice differs the result stays true. Caption
    // edits do not count towards it.
    const auto store = [&](std::int16_t& stored, int chosen) {
        changed = changed || stored != chosen;
        stored = static_cast<std::int16_t>(chosen);
    };
    store(s.RouteUsing, form.RouteUsing);
    store(s.RouteMailDefault, form.RouteMailDefault);
    store(s.PlayerFlagDefault[0], form.FlagDefault[0]);
    store(s.PlayerFlagDefault[1], form.FlagDefault[1]);
    return changed;
}

}  // namespace zb
