// The desktop behind the shell routines: QDesktopServices for documents and
// addresses, QProcess for the custom browser, the file and folder dialogs,
// and the wave player of the sounds.
#pragma once

#include <QStringList>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/StoredPath.h"
#include "shell/ShellServices.h"

class QWidget;

namespace zb {

class QtShellPort : public ShellPort {
public:
    bool OpenAddress(std::string_view address) override;
    bool OpenPath(const std::filesystem::path& path) override;
    bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& args) override;
    // The desktop's default web browser (the program for http addresses),
    // else the desktop's handler for the address.
    bool OpenInWebBrowser(std::string_view address) override;
    // The desktop's default program for text/plain.
    bool OpenInTextEditor(const std::filesystem::path& file) override;
    // The "HelpContextId" property of the modal dialog or window in front.
    int ActiveWindowHelpTopic() override;
};

// "Description|pattern;pattern|..." as Qt name filters. "*.*" matches every
// file, as it does in the filters' home; "(...)" in a description is dropped
// because Qt shows the patterns itself.
QStringList QtNameFilters(std::string_view filter);

// The command (program first) that the desktop's default application for
// the MIME type would run on `argument`, from the mimeapps.list files and the
// application's .desktop entry; empty when the desktop names none.
QStringList DefaultApplicationCommand(const QString& mimeType, const QString& argument);

// The kinds of file whose dialogs remember their own last folder.
enum class FileFolderKind { Other, Pool, Pdf, Export, PrintFile, Import };

// Where a file dialog of the kind starts: the folder last chosen for that
// kind when it still exists, else the user's documents folder (else home).
// Never the program's own folder, which is the working folder.
QString StartFolder(FileFolderKind kind);
// Remembers the folder of a chosen file for its kind (Other: nothing).
void RememberFolder(FileFolderKind kind, const QString& chosenFile);

// The chosen path in its stored form; "" when the user cancels. An empty
// `initialFolder` starts in StartFolder(kind); an initial path that names a
// file proposes that file.
StoredPath ShowOpenFileDialog(QWidget* owner, std::string_view filter, std::string_view title,
                              const StoredPath& initialFolder, FileFolderKind kind = FileFolderKind::Other);
// A non-zero `overwritePrompt` asks before an existing file is chosen.
StoredPath ShowSaveFileDialog(QWidget* owner, std::string_view filter, std::string_view title,
                              const StoredPath& initialFolder, int overwritePrompt,
                              FileFolderKind kind = FileFolderKind::Other);
StoredPath BrowseForFolder(QWidget* owner, std::string_view title);

// Starts playing a wave file and returns at once; false when the machine
// has no player for it.
bool PlaySoundFile(const std::filesystem::path& file);

}  // namespace zb
