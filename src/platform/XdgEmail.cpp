/*
 * Finds xdg-email and runs it with the given arguments, reporting whether it started and, if it
 * ended in time, its exit code.
 */
#include "platform/XdgEmail.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace zb {

namespace {

QString XdgEmailPath() { return QStandardPaths::findExecutable(QStringLiteral("xdg-email")); }

}  // namespace

bool XdgEmailProgram::Available() { return !XdgEmailPath().isEmpty(); }

MailProgramRun XdgEmailProgram::Run(const std::vector<std::string>& arguments) {
    MailProgramRun run;
    const QString program = XdgEmailPath();
    if (program.isEmpty()) return run;
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()));

    // Not parented and never deleted while it runs: destroying a running
    // QProcess would end the mail program that xdg-email may still be.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(args);
    // Its output goes where the program's own does, and with the null device as input it cannot
    // wait for typing.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(WaitMilliseconds)) {
        delete process;
        return run;
    }
    run.Started = true;
    if (process->waitForFinished(WaitMilliseconds)) {
        if (process->exitStatus() == QProcess::NormalExit) {
            run.ExitCode = process->exitCode();
        } else {
            // A crash leaves no exit code to go by, so it is reported like a failed start.
            run.Started = false;
        }
        delete process;
        return run;
    }
    // Still running after the wait: the process object now frees itself when the program ends, and
    // the result says started with no exit code set here.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return run;
}

}  // namespace zb
