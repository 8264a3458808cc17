/*
 * Creates the Qt application and runs the startup, handing it a factory that builds the main
 * window.
 */
#include <QApplication>

#include "mainwindow/frame/ui/MainWindowRun.h"
#include "shell/ui/Program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return zb::RunStartup(app, [](zb::Program& program, QWidget* splash) {
        return std::make_unique<zb::MainWindowRun>(program, splash);
    });
}
