/*
 * Builds the objects one run shares and carries it from the entry checks to the event loop. The
 * checks work with a local message service and local flags, since no Program exists until they
 * pass; the flags are then copied into the session. The splash gets a callback that runs the
 * start-up steps against the main window, which is made after the splash object but before it is
 * shown.
 */
#include "shell/ui/Program.h"

#include <QFile>

#include "platform/ProgramPaths.h"
#include "platform/ProgramStyle.h"
#include "platform/StoredText.h"
#include "model/EventEntry.h"
#include "model/ProgramFolder.h"
#include "model/ServerAddress.h"
#include "shell/ui/Splash.h"
#include "shell/ui/StartupWindow.h"

namespace zb {

// Members are initialised in the order Program.h declares them, which puts session, messages and
// registryPort ahead of the objects built on them. The lambdas read the session when called, so
// they see settings changed after construction.
Program::Program(std::filesystem::path programFolder, QtMessagePort& port, const std::filesystem::path& settingsFile,
                 const std::filesystem::path& keyFile)
    : session(std::move(programFolder)),
      messagePort(port),
      messages(port),
      registryPort(settingsFile),
      registry(registryPort),
      secrets(keyFile),
      warnings(
          messages, warningDialog, [this] { return CurrentWarningContext(); },
          [this](WarningSwitch sw) { TurnOffWarning(session.settings, sw); }),
      shell(
          messages, shellPort, warnings,
          [this] {
              const Settings& p = session.settings;
              return ShellPrefs{p.PrefBrowserType.Str(), p.PrefCustomBrowser, p.PrefNoBrowserWarning.Str(),
                                p.PrefProductWebSite};
          },
          session.ProgramFolder),
      working(session.flags, messages) {
    SetUpProgramPainting();
}

WarningContext Program::CurrentWarningContext() {
    WarningContext ctx;
    ctx.ProgramFolder = session.ProgramFolder;
    ctx.MakerWebHost = session.settings.PrefMakerWebHost;
    // These are pointers into the session's pool, not copies, so the context must not outlive this
    // Program.
    ctx.Setup = &session.pool.Setup;
    ctx.Report = &session.pool.Report;
    ctx.BuildingReportPackage = session.flags.BuildingReportPackage;
    ctx.CurrentReportCode = session.flags.CurrentReportCode;
    ctx.StandingsMode = session.flags.StandingsMode;
    ctx.AttachPdf = !session.settings.PrefAttachType.Is('0');
    return ctx;
}

int RunStartup(QApplication& app) {
    return RunStartup(app, [](Program& program, QWidget* splash) {
        auto window = std::make_unique<StartupWindow>(program);
        window->SetSplash(splash);
        return window;
    });
}

int RunStartup(QApplication& app, const MainWindowMaker& makeMainWindow) {
    std::vector<std::string> args;
    // The arguments name the pool file to open: native paths, as given.
    for (const QString& a : app.arguments().mid(1)) args.push_back(QFile::encodeName(a).toStdString());
    // Nothing of the settings is read or written before the entry checks pass.
    QtMessagePort port;
    Messages messages(port);
    RunFlags flags;
    const std::filesystem::path folder = ProgramFolderPath();
    if (!RunMainChecks(flags, messages, args, ShippedDataFolder(), folder)) {
        messages.SetMousePointer(kPointerDefault);
        return 1;
    }

    Program program(folder, port);
    program.session.flags = flags;
    // Declared ahead of the splash because the callback captures the variable by reference. The
    // splash timer starts only on show(), and by then window is set.
    std::unique_ptr<MainWindowLoader> window;
    Splash splash([&] {
        // A failed start-up is shown and ends the program: there is no main window to go on with.
        if (!RunEntry(program.messages, [&] { RunStartupSteps(program.session, program.SettingsServicesOf(), *window); })) {
            messages.SetMousePointer(kPointerDefault);
            // Makes app.exec() below return 1 as the exit status.
            QCoreApplication::exit(1);
        }
    });
    window = makeMainWindow(program, &splash);
    splash.show();
    return app.exec();
}

}  // namespace zb
