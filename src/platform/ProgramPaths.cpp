#include "platform/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstdlib>

#include "model/ProgramFolder.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

fs::path ToPath(const QString& s) { return fs::path(QFile::encodeName(s).toStdString()); }

}  // namespace

fs::path ProgramFolderPath() {
    return ResolveProgramFolder(std::getenv("ZEMBROOK_HOME"),
                                ToPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
}

fs::path ShippedDataFolder() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {exeDir + "/data", exeDir + "/../data", exeDir + "/../share/zembrook"}) {
        if (QDir(candidate).exists()) return ToPath(QDir(candidate).canonicalPath());
    }
    return {};
}

}  // namespace zb
