/*
 * Passes the program's requests to the desktop: opening addresses and files, starting programs,
 * choosing files and folders, playing sounds. The browser and the text editor are found by
 * DefaultApplicationCommand, which follows the mimeapps lists to a .desktop entry and turns its
 * Exec line into a program and arguments. The open and save dialogs share a loop through
 * folders.ini: DialogStart may take the start folder from there, and RunFileDialog stores the
 * folder of an accepted file. Programs are started detached, so true means that a program started,
 * not that it did its work.
 */
#include "platform/Shell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include "platform/SettingsRegistry.h"
#include "platform/StoredText.h"

namespace zb {

namespace fs = std::filesystem;

bool QtShellPort::OpenAddress(std::string_view address) {
    const QUrl url(FromStored(address), QUrl::TolerantMode);
    // An empty address is invalid too and is refused here.
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

bool QtShellPort::OpenPath(const fs::path& path) {
    // fromLocalFile keeps characters such as '#' and '?' as part of the name; parsed as an
    // address, "a#b.pdf" would lose everything after the 'a'.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(FromNativePath(path)));
}

bool QtShellPort::StartProgram(const fs::path& program, const std::vector<std::string>& args) {
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    // The arguments go over as a list with no shell between, so one that contains spaces stays one
    // argument.
    return QProcess::startDetached(FromNativePath(program), list);
}

bool QtShellPort::OpenInWebBrowser(std::string_view address) {
    const QString target = FromStored(address);
    // The http handler is asked for whatever the scheme of the address, then the text/html one.
    // OpenAddress is the last resort, also when the program found does not start.
    QStringList command = DefaultApplicationCommand(QStringLiteral("x-scheme-handler/http"), target);
    if (command.isEmpty()) command = DefaultApplicationCommand(QStringLiteral("text/html"), target);
    if (!command.isEmpty()) {
        const QString program = command.takeFirst();
        if (QProcess::startDetached(program, command)) return true;
    }
    return OpenAddress(address);
}

bool QtShellPort::OpenInTextEditor(const fs::path& file) {
    QStringList command = DefaultApplicationCommand(QStringLiteral("text/plain"), FromNativePath(file));
    // There is no second choice here, unlike in OpenInWebBrowser: without a text/plain program the
    // caller gets false.
    if (command.isEmpty()) return false;
    const QString program = command.takeFirst();
    return QProcess::startDetached(program, command);
}

namespace {

// The mimeapps.list files in the order the desktop reads them.
QStringList MimeAppsLists() {
    QStringList out;
    // Configuration folders come before application folders, so a user's own choice wins over
    // installed defaults. Files that do not exist may be listed; DesktopValue gives an empty text
    // for them.
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        out << dir + QStringLiteral("/mimeapps.list");
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        out << dir + QStringLiteral("/mimeapps.list") << dir + QStringLiteral("/defaults.list");
    return out;
}

// The value of `key` in section `section` of an ini-style desktop file.
QString DesktopValue(const QString& path, const QString& section, const QString& key) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    bool inSection = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith('[')) {
            // Any other section header ends the wanted section.
            inSection = line == '[' + section + ']';
            continue;
        }
        if (!inSection) continue;
        // The split is at the first '=', so "Exec=app --mode=x" keeps "app --mode=x" whole. The
        // first matching line wins, and a localized key such as "Name[de]" does not match "Name".
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && line.left(eq).trimmed() == key) return line.mid(eq + 1).trimmed();
    }
    return {};
}

}  // namespace

QStringList DefaultApplicationCommand(const QString& mimeType, const QString& argument) {
    for (const QString& list : MimeAppsLists()) {
        // Both sections of one list are tried before the next list. Within a value like
        // "a.desktop;b.desktop;" the first entry that is installed and has a usable Exec line
        // decides.
        for (const QString& section : {QStringLiteral("Default Applications"), QStringLiteral("Added Associations")}) {
            for (const QString& id : DesktopValue(list, section, mimeType).split(';', Qt::SkipEmptyParts)) {
                const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id.trimmed());
                if (entry.isEmpty()) continue;
                const QString exec = DesktopValue(entry, QStringLiteral("Desktop Entry"), QStringLiteral("Exec"));
                // splitCommand honours double quotes, so a quoted program path with spaces stays
                // one word.
                QStringList words = QProcess::splitCommand(exec);
                if (words.isEmpty()) continue;
                // The file or address is one argument; the other field codes are dropped.
                QStringList command{words.takeFirst()};
                // For "viewer --new %U %i" and the argument "/tmp/a b.txt" the loop gives viewer,
                // --new and "/tmp/a b.txt", with %i dropped.
                bool placed = false;
                for (const QString& w : words) {
                    if (w == "%f" || w == "%F" || w == "%u" || w == "%U") {
                        command << argument;
                        placed = true;
                    } else if (w.size() == 2 && w[0] == '%' && w[1] != '%') {
                        continue;
                    } else {
                        command << QString(w).replace(QStringLiteral("%%"), QStringLiteral("%"));
                    }
                }
                // An Exec line without a file code still gets the argument, at its end.
                if (!placed) command << argument;
                return command;
            }
        }
    }
    return {};
}

int QtShellPort::ActiveWindowHelpTopic() {
    // A modal dialog goes first because it blocks the other windows. A window without the property
    // gives 0, the same as no window.
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) w = QApplication::activeWindow();
    return w != nullptr ? w->property("HelpContextId").toInt() : 0;
}

QStringList QtNameFilters(std::string_view filter) {
    // Anchored at the end, so only the last group goes: "Pictures (old) (*.bmp)" becomes "Pictures
    // (old)".
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList out;
    for (const FileFilter& f : ParseFileFilter(filter)) {
        QString name = FromStored(f.description);
        name.remove(trailingPatterns);
        QStringList patterns;
        // Here "*.*" would match only names with a dot and hide a file such as "README".
        for (const std::string& p : f.patterns) patterns << (p == "*.*" ? QStringLiteral("*") : FromStored(p));
        out << name + " (" + patterns.join(' ') + ")";
    }
    return out;
}

namespace {

// These texts are the keys in folders.ini, so changing one loses the folder remembered under it.
// Null means that the kind has no memory: StartFolder goes on to the documents folder and
// RememberFolder does nothing.
const char* FolderKey(FileFolderKind kind) {
    switch (kind) {
        case FileFolderKind::Pool: return "Pool";
        case FileFolderKind::Pdf: return "Pdf";
        case FileFolderKind::Export: return "Export";
        case FileFolderKind::PrintFile: return "PrintFile";
        case FileFolderKind::Import: return "Import";
        case FileFolderKind::Other: break;
    }
    return nullptr;
}

// The last folders live beside the settings file, in the user's configuration.
QSettings FolderSettings() {
    // QSettings can be neither copied nor moved, so the object has to be returned straight from
    // its constructor.
    return QSettings(FromNativePath(UserConfigFolder() / "folders.ini"), QSettings::IniFormat);
}

// An empty start becomes the kind's folder; a start that names a file keeps its name.
QString DialogStart(const StoredPath& initial, FileFolderKind kind) {
    const QString given = FromStoredPath(initial);
    // Blanks alone count as empty, but any other start is passed on untrimmed.
    return given.trimmed().isEmpty() ? StartFolder(kind) : given;
}

// Expects a dialog whose mode and start are already set. A cancelled dialog returns an empty path
// and leaves the remembered folder as it was.
StoredPath RunFileDialog(QFileDialog& dlg, std::string_view filter, FileFolderKind kind) {
    const QStringList filters = QtNameFilters(filter);
    if (!filters.isEmpty()) dlg.setNameFilters(filters);
    if (dlg.exec() != QDialog::Accepted) return {};
    const QStringList files = dlg.selectedFiles();
    if (files.isEmpty()) return {};
    RememberFolder(kind, files.first());
    return ToStoredPath(QDir::toNativeSeparators(files.first()));
}

}  // namespace

QString StartFolder(FileFolderKind kind) {
    if (const char* key = FolderKey(kind)) {
        const QString last = FolderSettings().value(QLatin1String(key)).toString();
        // A remembered folder that has since been removed is passed over, not offered.
        if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void RememberFolder(FileFolderKind kind, const QString& chosenFile) {
    const char* key = FolderKey(kind);
    if (key == nullptr || chosenFile.isEmpty()) return;
    QSettings settings = FolderSettings();
    // Choosing "/data/plans/a.pdf" stores "/data/plans". The destructor of settings writes the
    // change out.
    settings.setValue(QLatin1String(key), QFileInfo(chosenFile).absolutePath());
}

StoredPath ShowOpenFileDialog(QWidget* owner, std::string_view filter, std::string_view title,
                              const StoredPath& initialFolder, FileFolderKind kind) {
    QFileDialog dlg(owner, FromStored(title), DialogStart(initialFolder, kind));
    dlg.setObjectName("OpenFileDialog");
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dlg, filter, kind);
}

StoredPath ShowSaveFileDialog(QWidget* owner, std::string_view filter, std::string_view title,
                              const StoredPath& initialFolder, int overwritePrompt, FileFolderKind kind) {
    QFileDialog dlg(owner, FromStored(title), DialogStart(initialFolder, kind));
    dlg.setObjectName("SaveFileDialog");
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // The Qt option is the negative of the parameter: 0 turns the question off, any other value
    // leaves it on.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, overwritePrompt == 0);
    return RunFileDialog(dlg, filter, kind);
}

StoredPath BrowseForFolder(QWidget* owner, std::string_view title) {
    // Starts in the home folder every time and remembers nothing, since folders have no
    // FileFolderKind here.
    QFileDialog dlg(owner, FromStored(title), QDir::homePath());
    dlg.setObjectName("BrowseForFolder");
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    if (dlg.exec() != QDialog::Accepted) return {};
    const QStringList dirs = dlg.selectedFiles();
    return dirs.isEmpty() ? StoredPath() : ToStoredPath(QDir::toNativeSeparators(dirs.first()));
}

bool PlaySoundFile(const fs::path& file) {
    const QString path = FromNativePath(file);
    // Checked first because a detached player could not report a missing file back.
    if (!QFile::exists(path)) return false;
    // The first wave player the machine has; none means the caller beeps.
    struct Player {
        const char* program;
        QStringList args;
    };
    // Tried in this order, each with its own arguments; -q keeps aplay from printing.
    const Player players[] = {{"pw-play", {path}}, {"paplay", {path}}, {"aplay", {"-q", path}}};
    for (const Player& p : players) {
        const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(p.program));
        // A player that is not installed, or that fails to start below, gives way to the next one.
        if (exe.isEmpty()) continue;
        // The sound plays on its own; the window never waits for its end.
        if (QProcess::startDetached(exe, p.args)) return true;
    }
    return false;
}

}  // namespace zb
