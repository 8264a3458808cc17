/*
 * Runs the installed Chromium once on a page and takes the serialised DOM from its standard
 * output. Each failure returns early with `error` set and `ok` still false, so callers check `ok`
 * before using `dom`.
 */
#include "ChromiumDom.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "support/TestEnv.h"

namespace zbtest {

DomResult ChromiumDom(const std::filesystem::path& page) {
    DomResult result;
    QString program = QStandardPaths::findExecutable("chromium");
    if (program.isEmpty()) {
        result.error = "chromium is not installed (Debian package chromium; scripts/setup installs it)";
        return result;
    }
    // A new profile folder for each call keeps runs apart from each other and from the user's own
    // browser.
    const std::filesystem::path profile = MakeTempDir("chromium-profile");
    QProcess p;
    p.setProgram(program);
    p.setArguments({"--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                    "--no-first-run", "--user-data-dir=" + QString::fromStdString(profile.string()),
                    "--dump-dom", "file://" + QString::fromStdString(std::filesystem::absolute(page).string())});
    p.start();
    if (!p.waitForFinished(90000)) {
        p.kill();
        // Gives the killed process time to end before its QProcess is destroyed.
        p.waitForFinished(5000);
        result.error = "chromium did not finish within 90 s";
        return result;
    }
    result.dom = p.readAllStandardOutput().toStdString();
    // An empty DOM counts as a failure even with exit code 0.
    if (p.exitCode() != 0 || result.dom.empty()) {
        result.error = "chromium failed: " + p.readAllStandardError().toStdString();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace zbtest
