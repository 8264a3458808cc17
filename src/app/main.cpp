#include <QApplication>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>

#include "mainwindow/frame/ShellServices.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "model/NewPool.h"
#include "platform/QtMessagePort.h"
#include "platform/SecretStore.h"
#include "platform/SettingsRegistry.h"
#include "shell/Registry.h"

namespace {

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
    const char* home = std::getenv("ZEMBROOK_HOME");
    const std::filesystem::path folder =
        home && *home ? std::filesystem::path(home)
                      : std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());

    zb::QtMessagePort port;
    zb::Messages messages(port);
    zb::SettingsRegistry registryFile;
    zb::Registry registry(registryFile);
    zb::SecretStore secrets;
    const zb::SettingsServices settingsServices{registry, secrets, messages};
    zb::Settings settings;
    zb::LoadSettingsFromRegistry(settings, settingsServices);
    zb::CustomSites sites;
    zb::LoadWebSites(sites, folder, messages);

    zb::Pool pool;
    zb::MainWindowState state;
    NewPoolOnly files(pool, state, messages, folder);
    zb::ShellFrameServices services(settings, settingsServices, sites, folder);
    zb::frmMain window(pool, state, settings, messages, files, services);
    port.SetStatusHook([&window](int panel, const QString& text) { window.SetStatusPanelText(panel, text); });
    files.window = &window;
    window.Load(argc > 1 ? std::string(argv[1]) : std::string());
    return app.exec();
}
