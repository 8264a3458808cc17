#include "platform/Shell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include "platform/StoredText.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

QString FromPath(const fs::path& p) { return QFile::decodeName(QByteArray::fromStdString(p.string())); }

}  // namespace

bool QtShellPort::OpenAddress(std::string_view address) {
    const QUrl url(FromStored(address), QUrl::TolerantMode);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

bool QtShellPort::OpenPath(const fs::path& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(FromPath(path)));
}

bool QtShellPort::StartProgram(const fs::path& program, const std::vector<std::string>& args) {
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    return QProcess::startDetached(FromPath(program), list);
}

int QtShellPort::ActiveWindowHelpTopic() {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) w = QApplication::activeWindow();
    return w != nullptr ? w->property("HelpContextId").toInt() : 0;
}

QStringList QtNameFilters(std::string_view filter) {
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList out;
    for (const FileFilter& f : ParseFileFilter(filter)) {
        QString name = FromStored(f.description);
        name.remove(trailingPatterns);
        QStringList patterns;
        for (const std::string& p : f.patterns) patterns << (p == "*.*" ? QStringLiteral("*") : FromStored(p));
        out << name + " (" + patterns.join(' ') + ")";
    }
    return out;
}

namespace {

std::string RunFileDialog(QFileDialog& dlg, std::string_view filter) {
    const QStringList filters = QtNameFilters(filter);
    if (!filters.isEmpty()) dlg.setNameFilters(filters);
    if (dlg.exec() != QDialog::Accepted) return {};
    const QStringList files = dlg.selectedFiles();
    if (files.isEmpty()) return {};
    return ToStored(QDir::toNativeSeparators(files.first()).trimmed());
}

}  // namespace

std::string ShowOpenFileDialog(QWidget* owner, std::string_view filter, std::string_view title,
                               std::string_view initialFolder) {
    QFileDialog dlg(owner, FromStored(title), FromStored(initialFolder));
    dlg.setObjectName("OpenFileDialog");
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dlg, filter);
}

std::string ShowSaveFileDialog(QWidget* owner, std::string_view filter, std::string_view title,
                               std::string_view initialFolder, int overwritePrompt) {
    QFileDialog dlg(owner, FromStored(title), FromStored(initialFolder));
    dlg.setObjectName("SaveFileDialog");
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, overwritePrompt == 0);
    return RunFileDialog(dlg, filter);
}

std::string BrowseForFolder(QWidget* owner, std::string_view title) {
    QFileDialog dlg(owner, FromStored(title), QDir::homePath());
    dlg.setObjectName("BrowseForFolder");
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    if (dlg.exec() != QDialog::Accepted) return {};
    const QStringList dirs = dlg.selectedFiles();
    return dirs.isEmpty() ? std::string() : ToStored(QDir::toNativeSeparators(dirs.first()));
}

bool PlaySoundFile(const fs::path& file) {
    const QString path = FromPath(file);
    if (!QFile::exists(path)) return false;
    // The first wave player the machine has; none means the caller beeps.
    struct Player {
        const char* program;
        QStringList args;
    };
    const Player players[] = {{"pw-play", {path}}, {"paplay", {path}}, {"aplay", {"-q", path}}};
    for (const Player& p : players) {
        const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(p.program));
        if (exe.isEmpty()) continue;
        // The sound plays on its own; the window never waits for its end.
        if (QProcess::startDetached(exe, p.args)) return true;
    }
    return false;
}

}  // namespace zb
