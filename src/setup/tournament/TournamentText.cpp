/*
 * Looks up what belongs to each kind of tournament text (rules, prizes or news), stores the
 * dialog's input for it and opens its file in a text editor. Storing picks the setup fields by
 * kind and marks the pool as changed. Editing goes through the choice of editor, the existence of
 * the file and the fence check in that order, and ends at the first that fails.
 */
#include "setup/tournament/TournamentText.h"

#include <system_error>

#include "model/ProgramFolder.h"
#include "model/Text.h"

namespace zb {

TournamentTextKind TournamentTextKindOf(char code) {
    switch (code) {
        case 'P': return TournamentTextKind::Prizes;
        case 'N': return TournamentTextKind::News;
        // Any other code, a lower-case 'p' or 'n' included, means the rules.
        default: return TournamentTextKind::Rules;
    }
}

TournamentTextFields TextFieldsOf(SetupRecord& s, TournamentTextKind kind) {
    switch (kind) {
        case TournamentTextKind::Prizes: return {s.PrizesText, s.PrizesSource, s.PrizesFile};
        case TournamentTextKind::News: return {s.NewsText, s.NewsSource, s.NewsFile};
        // Rules leaves the switch for the return below it, which also serves a value outside the
        // enumerators.
        case TournamentTextKind::Rules: break;
    }
    return {s.RulesText, s.RulesSource, s.RulesFile};
}

PathSetting TournamentTextFileSetting(TournamentTextKind kind) {
    switch (kind) {
        case TournamentTextKind::Prizes: return PathSetting::PrizesFile;
        case TournamentTextKind::News: return PathSetting::NewsFile;
        case TournamentTextKind::Rules: break;
    }
    return PathSetting::RulesFile;
}

std::string TournamentTextName(TournamentTextKind kind) {
    switch (kind) {
        case TournamentTextKind::Prizes: return "Prizes";
        case TournamentTextKind::News: return "News";
        case TournamentTextKind::Rules: break;
    }
    return "Rules";
}

int TournamentTextHelpTopic(TournamentTextKind kind) {
    switch (kind) {
        case TournamentTextKind::Prizes: return 300;
        case TournamentTextKind::News: return 301;
        case TournamentTextKind::Rules: break;
    }
    return 302;
}

bool StoreTournamentText(Pool& pool, TournamentTextKind kind, bool fromFile, std::string_view text,
                         const StoredPath& path, Messages& messages) {
    // Checked before anything is stored, so a refusal leaves the pool as it was. With typed text a
    // blank file name is allowed.
    if (fromFile && path.IsBlank()) {
        messages.ShowInfoMessage("You must enter a file name.");
        return false;
    }
    TournamentTextFields f = TextFieldsOf(pool.Setup, kind);
    // Both are kept whichever source is chosen; Text cuts them to their widths.
    f.Typed = Trim(text);
    f.File = path;
    f.Source = fromFile ? "F" : "T";
    pool.PoolChanged = true;
    return true;
}

void EditTournamentTextFile(const StoredPath& path, const TextEditorPrefs& prefs, ShellPort& port,
                            WarningService& warnings, Messages& messages, const PathFence& fence) {
    // The name as the box holds it: a blank at an end is the name's, one
    // typed there having been refused before this.
    const MessageText file = PathText(path);
    // With an error code, the file tests below report failure as "not there" instead of throwing.
    std::error_code ec;
    bool custom = false;
    const std::optional<std::filesystem::path> editor = CustomTextEditorProgram(prefs, warnings, messages, custom);
    // A missing editor ends the call only when a custom one is set; otherwise the port's own text
    // editor is used below.
    if (custom && !editor) return;
    const std::filesystem::path local = PathFromStored(path);
    if (!std::filesystem::exists(local, ec)) {
        // Tells a missing file from a missing folder for the message. A bare name such as
        // "rules.txt" has no parent, so the current folder is tested instead.
        const bool folderThere = std::filesystem::is_directory(local.has_parent_path() ? local.parent_path() : ".", ec);
        messages.ShowErrorMessage(ShellOpenErrorText(folderThere ? kShellFileNotFound : kShellPathNotFound, file, DocumentKind::Export));
        return;
    }
    // The editor is given the path this check returns, not the local one, so the file opened is
    // the file that was checked.
    const FencedPath checked = CheckIncludedFile(local, fence);
    if (checked.refused) {
        messages.ShowErrorMessage(FailureText("The following file cannot be opened for editing:\n\n" + file, *checked.refused));
        return;
    }
    // The resolved path is absolute: it can never pass for an option.
    const bool started = custom ? port.StartProgram(*editor, {checked.path.string()})
                                : port.OpenInTextEditor(checked.path);
    if (!started) {
        messages.ShowErrorMessage("No program for text files could be started for:\n\n" + file +
                                  "\n\nNOTE: You may select a custom application to be used for text files from the "
                                  "Preferences/Tools tab.");
    }
}

}  // namespace zb
