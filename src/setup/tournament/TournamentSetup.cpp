/*
 * Builds the template tree and carries a chosen template and team count into the pool.
 * LoadTemplateTree numbers the templates from 1, and those numbers travel through the folders, the
 * node keys and the Ok request. TournamentSetupOk makes its checks and asks its questions before
 * it assigns to the setup; then it stores the new sizes and code and has RebuildFrame redo the
 * pairings, byes and window from them. The online password is dealt with last, by comparing the
 * old and new template codes.
 */
#include "setup/tournament/TournamentSetup.h"

#include "model/EntryStyle.h"
#include "model/Byes.h"
#include "model/Bracket.h"
#include "model/FieldSize.h"
#include "model/NewPool.h"
#include "model/Numeric.h"
#include "model/PairingsStatus.h"
#include "model/Template.h"
#include "model/Text.h"

namespace zb {

namespace {

constexpr const char* kMissingTemplatesText =
    "The templates definition file (TEMPLATE.DAT) was not found so only the Custom template will be "
    "available.\n\nPlease re-install Zembrook to make use of this feature.";
constexpr const char* kHeaderSentence = "An error occurred trying to setup the tourney headers.";
// Holds the templates that stand above every folder or under a folder line
// that could not be read, so they stay choosable.
constexpr const char* kOrphanFolderName = "Other Templates";

// Continues the sentence begun by the change words in TournamentSetupOk, hence the leading blank.
constexpr const char* kResetTail =
    " so the existing pairings information will be reset to accomodate the new format.\n\nDo you wish to "
    "continue and reset the pairings?";

SetupTemplate FromRecord(const TemplateRecord& t) {
    return {t.TemplateId, t.TeamCount, t.BracketSize, t.Name, t.Description, t.RoundByRound == "Y"};
}

// Has the same shape as a tree read from the file: one template, listed as entry 1 in one folder,
// so the callers need no special case.
TemplateTree CustomFallback() {
    TemplateTree tree;
    tree.Templates.push_back({kCustomTemplateId, 64, 64, "Custom Tournament",
                              "Used to run your own custom pool based on whatever size tournament you are running.",
                              false});
    tree.Folders.push_back({"Custom", 1, {1}});
    return tree;
}

// The refusal of a typed team count, or "" when it is usable.
std::string SizeRefusal(std::string_view text, int& count) {
    const std::optional<double> n = ReadNumber(text);
    if (!n) return "The tourney size is invalid.  It must be numeric.";
    // The limits apply to the number as typed, before rounding: 1.9 and 64.4 are both refused.
    if (*n < 2) return "The tourney size is invalid.  It must be at least 2 teams/players.";
    if (*n > 64) return "The tourney size is invalid.  It must be no more than 64 teams/players.";
    // Set only once the number lies between 2 and 64, so the cast cannot overflow; an earlier
    // refusal leaves the caller's count untouched.
    count = static_cast<int>(WholeNumber(*n));
    // 2.6 is stored as 3 as well: the rule is on the stored count.
    if (count == 3) return "The tourney size is invalid.  Byes are not allowed on 4 team tournaments.";
    return {};
}

// Expects the setup to hold the new template code, PoolSize and ReportPoolSize already. The former
// size has to come in as oldSize because PoolSize no longer has it.
void RebuildFrame(Pool& pool, int oldSize, const std::filesystem::path& programFolder, Messages& messages,
                  TournamentFrameWindow& window) {
    ClearPairings(pool);
    LoadTemplateDefinition(pool, pool.Setup.TemplateCode, programFolder, messages);
    ApplyTemplateFields(pool);
    window.SetHistoryMenus();
    ApplyDefaultScoring(pool);
    ApplyFieldSize(pool, pool.Setup.PoolSize, oldSize, 0, pool.Setup.ReportPoolSize);
    // The byes are filled in before their winners are set, and both work on the field size applied
    // just above.
    PreFillByes(pool);
    SetByeWinners(pool, kTargetAll, 0);
    // The window follows once the pool is rebuilt, so the grid is laid out for the new size.
    window.SetupGrid(pool.Setup.PoolSize);
    window.ClearBracketDisplay();
    window.ClickTournamentRoot();
    pool.PoolChanged = true;
}

}  // namespace

std::string TemplateNodeKey(int entry) { return "I" + std::to_string(entry); }

int GetSelectedTemplateIndex(std::string_view key) {
    // Refuses an empty key and a bare "I"; the caller gets 0, which is no entry number.
    if (key.size() < 2 || key[0] != 'I') return 0;
    int n = 0;
    for (char c : key.substr(1)) {
        // Any character that is not a digit voids the whole key, so "I12" gives 12 but "I12x"
        // gives 0. The cap is tested before the next digit is added, which keeps the
        // multiplication far inside the range of int.
        if (c < '0' || c > '9' || n > 100000) return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

TemplateTree LoadTemplateTree(const std::filesystem::path& programFolder, Messages& messages) {
    const TemplateCatalog catalog = ReadTemplateCatalog(programFolder);
    switch (catalog.Status) {
        case TemplateFileStatus::Missing:
            messages.ShowInfoMessage(kMissingTemplatesText);
            return CustomFallback();
        case TemplateFileStatus::WrongVersion:
            messages.ShowInfoMessage(kTemplateVersionMessage);
            return CustomFallback();
        case TemplateFileStatus::Unreadable:
            messages.ShowInfoMessage(FailureText(kTemplateUnreadableSentence, catalog.ReadFailure));
            return CustomFallback();
        case TemplateFileStatus::Ok:
            break;
    }
    TemplateTree tree;
    // An index rather than a pointer, because adding a folder can move the vector's elements; -1
    // means that no usable folder is open.
    int current = -1;  // folder of the templates that follow
    int orphans = -1;
    for (const TemplateCatalogEntry& e : catalog.Entries) {
        using Kind = TemplateCatalogEntry::Kind;
        if (e.EntryKind == Kind::Folder && (e.FolderImage < 1 || e.FolderImage > kTemplateFolderImageCount)) {
            messages.ShowInfoMessage(FailureText(
                kHeaderSentence, {static_cast<int>(ErrorNumber::BadFormat), "Invalid picture number"}));
            // Closes the previous folder too, so the templates below the bad line do not slip into
            // the folder above it.
            current = -1;
        } else if (e.EntryKind == Kind::BadFolder) {
            messages.ShowInfoMessage(FailureText(kHeaderSentence, e.FolderFailure));
            current = -1;
        } else if (e.EntryKind == Kind::Folder) {
            tree.Folders.push_back({e.FolderName, e.FolderImage, {}});
            current = static_cast<int>(tree.Folders.size()) - 1;
        } else {
            tree.Templates.push_back(FromRecord(e.Template));
            if (current < 0) {
                // The folder for strays is made at the first need and reused afterwards. For a
                // template, folder A, a template, a bad folder line and a template, it holds
                // entries 1 and 3, and A holds 2.
                if (orphans < 0) {
                    tree.Folders.push_back({kOrphanFolderName, 1, {}});
                    orphans = static_cast<int>(tree.Folders.size()) - 1;
                }
                current = orphans;
            }
            // The template was just appended, so the count is its own entry number.
            tree.Folders[static_cast<std::size_t>(current)].Entries.push_back(tree.Count());
        }
    }
    return tree;
}

int SelectCurrentTemplate(const TemplateTree& tree, std::int16_t templateCode) {
    // With the custom fallback tree this selects Custom even when the pool's code names another
    // template.
    if (tree.Count() == 1) return 1;
    int selected = 0;
    for (int k = 1; k <= tree.Count(); ++k) {
        if (tree.Entry(k).Id == templateCode) selected = k;
    }
    return selected;
}

TemplateNodeView FolderNodeView(const SetupFolder& folder) {
    // Both enabled flags keep their false default, so a folder offers neither Ok nor the size box.
    TemplateNodeView v;
    v.Description = folder.Name + " Folder";
    return v;
}

TemplateNodeView TemplateNodeViewOf(const SetupTemplate& entry, const SetupRecord& setup) {
    TemplateNodeView v;
    v.OkEnabled = true;
    v.SizeEnabled = entry.Id == kCustomTemplateId;
    // The custom node and the pool's own template show the pool's real team count, any other node
    // the template's. A pool of 60 teams shows 60 on its own node and 64 on another template made
    // for 64.
    const bool current = v.SizeEnabled || entry.Id == setup.TemplateCode;
    v.SizeText = std::to_string(current ? setup.RealTeamCount : entry.TeamCount);
    v.Description = entry.Description;
    return v;
}

std::string SetupLockMessage(const Pool& pool) {
    // Tested first, so a pool that meets both conditions gets this message.
    if (PicksOrResultsEntered(pool)) {
        return "You have already recorded game results and/or have player/default picks into the pool so you "
               "will not be able to modify the tournament setup.";
    }
    if (pool.Setup.PriorGamesPlayed > 0) {
        return "This is part of a Round by Round tournament so you will not be able to modify the tournament "
               "setup.";
    }
    return {};
}

SetupOkResult TournamentSetupOk(Pool& pool, const TemplateTree& tree, const SetupOkRequest& request,
                                const std::filesystem::path& programFolder, Messages& messages,
                                TournamentFrameWindow& window) {
    SetupOkResult result;
    result.SizeText = request.SizeText;
    // Comes before the lock test, so Ok on a folder is answered with this message in a locked pool
    // as well.
    if (request.FolderSelected) {
        messages.ShowInfoMessage("You must select a tournament not a folder.");
        result.End = SetupOkEnd::KeepOpen;
        return result;
    }
    // Once picks or results exist, or with no template chosen, Ok keeps the pool as it is.
    if (request.Locked || request.Selected < 1 || request.Selected > tree.Count()) return result;

    const SetupTemplate& chosen = tree.Entry(request.Selected);
    int count = 0;
    if (const std::string refusal = SizeRefusal(request.SizeText, count); !refusal.empty()) {
        // Only text that is not a number is trimmed for the box; a number outside the limits goes
        // back as typed.
        if (!ReadNumber(request.SizeText)) result.SizeText = std::string(Trim(request.SizeText));
        messages.ShowInfoMessage(refusal);
        result.End = SetupOkEnd::RefuseSize;
        return result;
    }

    SetupRecord& s = pool.Setup;
    std::string changeWords;
    // A different template always counts as a change. A different team count alone counts only for
    // the custom template, since the others bring their own bracket size.
    if (chosen.Id != s.TemplateCode) {
        changeWords = "You have selected a new template type";
    } else if (s.TemplateCode == kCustomTemplateId && count != s.RealTeamCount) {
        changeWords = "You have modified the tournament size";
    } else {
        return result;  // nothing to rebuild
    }
    // Uses the status handed over in the request; it is not worked out again from the pool here.
    const bool pairingsEntered = PairingsEntered(request.PairingsStatusAtLoad);
    if (pairingsEntered &&
        messages.AskYesNo(changeWords + kResetTail, MessageIcon::Question, "Reset Pairings") != kAnswerYes) {
        result.End = SetupOkEnd::KeepOpen;
        return result;
    }
    // Asked only when a pool that is not round by round takes a template that is. Like the
    // question above, it comes before the assignments below, so the setup still has its old code
    // and sizes when the answer is no.
    if (!s.RoundByRound.Is('Y') && chosen.RoundByRound && !ConfirmRoundByRoundSwitch(pool, messages)) {
        result.End = SetupOkEnd::KeepOpen;
        return result;
    }

    // Both old values are saved before they are overwritten: the rebuild needs the size, the
    // password step the code.
    const int oldSize = s.PoolSize;
    const std::int16_t oldCode = s.TemplateCode;
    s.RealTeamCount = static_cast<std::int16_t>(count);
    s.TemplateCode = chosen.Id;
    // RealTeamCount keeps the typed count while PoolSize holds the bracket's size; only the custom
    // template derives that size from the count.
    s.PoolSize = static_cast<std::int16_t>(chosen.Id == kCustomTemplateId ? BracketSizeForTeamCount(count)
                                                                          : chosen.BracketSize);
    s.ReportPoolSize = s.PoolSize;
    RebuildFrame(pool, oldSize, programFolder, messages, window);
    result.Rebuilt = true;
    // Has to follow the assignment of the new code, which it compares with the old one. After a
    // mere change of the custom size the codes are equal and the password stays.
    ForgetWebAccountPassword(pool, oldCode, messages);
    return result;
}

void ForgetWebAccountPassword(Pool& pool, std::int16_t oldTemplateCode, Messages& messages) {
    SetupRecord& s = pool.Setup;
    // A password kept unread from another user's key belongs to the old template too.
    if (s.TemplateCode == oldTemplateCode || (s.WebAccountPassword.IsBlank() && !pool.KeptWebAccountPassword)) return;
    messages.ShowInfoMessage(
        "You will need to get a new password for your entries to be retrieved from the online entry service since "
        "you have switched your pool to a different template type.\n\nWhen you are ready to retrieve your "
        "entries just select Get Password to have the password for this template type sent to you.");
    // Both the stored and the kept password go; if one stayed, the next template change would show
    // this message again.
    s.WebAccountPassword = "";
    pool.KeptWebAccountPassword.reset();
}

}  // namespace zb
