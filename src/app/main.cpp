#include <QApplication>
#include <QMessageBox>

#include "mainwindow/frame/ui/frmMain.h"
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>

#include "model/NewPool.h"
#include "platform/StoredText.h"

namespace {

// Message boxes and status panels of the main window.
class AppMessagePort : public zb::MessagePort {
public:
    void ShowBox(zb::MessageIcon icon, std::string_view title, std::string_view text) override {
        QMessageBox box(IconOf(icon), zb::FromStored(title), zb::FromStored(text), QMessageBox::Ok, window);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    int Ask(zb::MessageIcon icon, std::string_view title, std::string_view text, bool withCancel) override {
        auto buttons = QMessageBox::Yes | QMessageBox::No;
        if (withCancel) buttons |= QMessageBox::Cancel;
        QMessageBox box(IconOf(icon), zb::FromStored(title), zb::FromStored(text), buttons, window);
        box.setTextFormat(Qt::PlainText);
        const int r = box.exec();
        if (r == QMessageBox::Yes) return zb::kAnswerYes;
        if (r == QMessageBox::No) return zb::kAnswerNo;
        return zb::kAnswerCancel;
    }
    void Beep() override { QApplication::beep(); }
    void SetPointer(int p) override {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        if (p == zb::kPointerHourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
        pointer = p;
    }
    int Pointer() const override { return pointer; }
    void SetStatusPanel(int panel, std::string_view text) override {
        if (window) window->SetStatusPanelText(panel, zb::FromStored(text));
    }

    zb::frmMain* window = nullptr;
    int pointer = zb::kPointerDefault;

private:
    static QMessageBox::Icon IconOf(zb::MessageIcon icon) {
        switch (icon) {
            case zb::MessageIcon::Critical: return QMessageBox::Critical;
            case zb::MessageIcon::Question: return QMessageBox::Question;
            case zb::MessageIcon::Exclamation: return QMessageBox::Warning;
            default: return QMessageBox::Information;
        }
    }
};

// The pool-file routines until the pool file is connected: a new pool only.
class NewPoolOnly : public zb::PoolFilePort {
public:
    NewPoolOnly(zb::Pool& pool, zb::MainWindowState& state, zb::Messages& messages, std::filesystem::path folder)
        : pool_(pool), state_(state), msg_(messages), folder_(std::move(folder)) {}
    void NewPool() override {
        zb::NewPool(pool_, {folder_, &msg_, window, state_.StartupMode == 'S', 0});
    }
    zb::LoadOutcome LoadPoolFile() override {
        msg_.ShowInfoMessage("Pool files cannot be opened in this build.");
        return zb::LoadOutcome::OpenFailed;
    }
    bool SavePoolFile(std::string_view) override {
        msg_.ShowInfoMessage("Pool files cannot be saved in this build.");
        return false;
    }
    zb::SaveAsOutcome SaveFileAs() override {
        msg_.ShowInfoMessage("Pool files cannot be saved in this build.");
        return zb::SaveAsOutcome::Failed;
    }
    zb::StartupOutcome OpenStartupFile(const std::string&) override {
        NewPool();
        return {};
    }
    zb::PoolWindow* window = nullptr;

private:
    zb::Pool& pool_;
    zb::MainWindowState& state_;
    zb::Messages& msg_;
    std::filesystem::path folder_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zb::Pool pool;
    zb::MainWindowState state;
    zb::FrameSettings settings;
    AppMessagePort port;
    zb::Messages messages(port);
    const char* home = std::getenv("ZEMBROOK_HOME");
    const std::filesystem::path folder =
        home && *home ? std::filesystem::path(home)
                      : std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
    NewPoolOnly files(pool, state, messages, folder);
    zb::FrameServices services;
    zb::frmMain window(pool, state, settings, messages, files, services);
    port.window = &window;
    files.window = &window;
    window.Load(argc > 1 ? std::string(argv[1]) : std::string());
    return app.exec();
}
