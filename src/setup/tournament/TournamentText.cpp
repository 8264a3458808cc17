#include "setup/tournament/TournamentText.h"

#include <system_error>

#include "shell/ProgramFolder.h"
#include "model/Text.h"

namespace zb {

TournamentTextKind TournamentTextKindOf(char code) {
    switch (code) {
        case 'P': return TournamentTextKind::Prizes;
        case 'N': return TournamentTextKind::News;
        default: return TournamentTextKind::Rules;
    }
}

TournamentTextFields TextFieldsOf(SetupRecord& s, TournamentTextKind kind) {
    switch (kind) {
        case TournamentTextKind::Prizes: return {s.PrizesText, s.PrizesSource, s.PrizesFile};
        case TournamentTextKind::News: return {s.NewsText, s.NewsSource, s.NewsFile};
        case TournamentTextKind::Rules: break;
    }
    return {s.RulesText, s.RulesSource, s.RulesFile};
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
                         std::string_view path, Messages& messages) {
    if (fromFile && Trim(path).empty()) {
        messages.ShowInfoMessage("You must enter a file name.");
        return false;
    }
    TournamentTextFields f = TextFieldsOf(pool.Setup, kind);
    // Both are kept whichever source is chosen; Text cuts them to their widths.
    f.Typed = Trim(text);
    f.File = Trim(path);
    f.Source = fromFile ? "F" : "T";
    pool.PoolChanged = true;
    return true;
}

void EditTournamentTextFile(std::string_view path, const TextEditorPrefs& prefs, ShellServices& shell,
                            ShellPort& port, WarningService& warnings, Messages& messages) {
    const std::string file(Trim(path));
    std::error_code ec;
    const std::string editor(Trim(prefs.CustomTextEditor));
    if (prefs.TextEditorType == "C" && (editor.empty() || !std::filesystem::is_regular_file(PathFromStored(editor), ec))) {
        ShowExportFile(file, prefs, shell, port, warnings, messages);  // the editor's own warning or message
        return;
    }
    // A path from a pool file may name anything; only a plain file is opened.
    const std::filesystem::path local = PathFromStored(file);
    if (!std::filesystem::is_regular_file(local, ec)) {
        const bool folderThere = std::filesystem::is_directory(local.has_parent_path() ? local.parent_path() : ".", ec);
        messages.ShowErrorMessage(ShellOpenErrorText(folderThere ? kShellFileNotFound : kShellPathNotFound, file, DocumentKind::Export));
        return;
    }
    ShowExportFile(file, prefs, shell, port, warnings, messages);
}

}  // namespace zb
