// StartupWindow: the plain main window that start-up hands over to until
// the full main window takes its place; it opens the start-up pool and
// writes the settings back when it closes.
#pragma once

#include <QMainWindow>

#include "shell/Startup.h"

namespace zb {

class Program;

class StartupWindow : public QMainWindow, public MainWindowLoader {
    Q_OBJECT
public:
    explicit StartupWindow(Program& program);

    // The splash window this load closes.
    void SetSplash(QWidget* splash) { splash_ = splash; }
    void LoadMainWindow() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Program& program_;
    QWidget* splash_ = nullptr;
    bool shutDown_ = false;
};

}  // namespace zb
