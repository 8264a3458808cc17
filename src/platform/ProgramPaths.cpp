/*
 * Works out the program's folders from the environment, Qt's standard locations and the
 * executable's own place.
 */
#include "platform/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstdlib>

#include "model/ProgramFolder.h"
#include "platform/StoredText.h"

namespace zb {

namespace fs = std::filesystem;

fs::path ProgramFolderPath() {
    return ResolveProgramFolder(std::getenv("ZEMBROOK_HOME"),
                                ToNativePath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
}

fs::path ShippedDataFolder() {
    // Qt knows this folder only once the QCoreApplication object exists.
    const QString exeDir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {exeDir + "/data", exeDir + "/../data", exeDir + "/../share/zembrook"}) {
        // The first folder found wins; canonicalPath removes the ".." and resolves symbolic links.
        if (QDir(candidate).exists()) return ToNativePath(QDir(candidate).canonicalPath());
    }
    return {};
}

}  // namespace zb
