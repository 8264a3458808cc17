// The pool's rules, prizes and news: each typed into the pool or taken from
// a text file the organiser names. The kind's fields, what Ok stores, and
// Edit, which opens the named file for editing.
#pragma once

#include <string>
#include <string_view>

#include "model/Pool.h"
#include "model/PathField.h"
#include "model/Text.h"
#include "setup/SetupCommands.h"
#include "shell/ExportFile.h"
#include "model/Messages.h"
#include "shell/PathFence.h"
#include "shell/PoolTrust.h"
#include "shell/ShellServices.h"

namespace zb {

// The file types offered when the organiser browses for a text file.
inline constexpr const char* kTournamentTextFilter = "Text Files|*.txt;*.txt|All Files (*.*)|*.*";

// The kind of "R", "P" or "N".
TournamentTextKind TournamentTextKindOf(char code);

// The kind's fields in the setup record.
struct TournamentTextFields {
    Text<1000>& Typed;
    Text<1>& Source;  // "T" typed text, else the file
    PathField<250>& File;
};
TournamentTextFields TextFieldsOf(SetupRecord& setup, TournamentTextKind kind);

// The pool setting of the kind's file, for its confirmation.
PathSetting TournamentTextFileSetting(TournamentTextKind kind);

// "Rules", "Prizes" or "News".
std::string TournamentTextName(TournamentTextKind kind);
int TournamentTextHelpTopic(TournamentTextKind kind);

// Ok: false (after "You must enter a file name.") when the file source has
// no path; else stores the trimmed text and path and the source, and marks
// the pool changed.
bool StoreTournamentText(Pool& pool, TournamentTextKind kind, bool fromFile, std::string_view text,
                         const StoredPath& path, Messages& messages);

// Edit: starts a text editor (the organiser's own, or the desktop's program
// for plain text) with the file as its argument. Only a regular .txt, .htm or
// .html file outside the fenced places is handed over: a pool may name any
// file, and the desktop would run some by their type.
void EditTournamentTextFile(const StoredPath& path, const TextEditorPrefs& prefs, ShellPort& port,
                            WarningService& warnings, Messages& messages, const PathFence& fence = {});

}  // namespace zb
