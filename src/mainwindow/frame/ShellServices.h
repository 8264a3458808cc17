// The frame's services that the shell provides: the settings and the custom
// web sites written back at shut-down. Dialogs of the shell that are not
// connected yet stay inert (FrameServices).
#pragma once

#include <filesystem>

#include "mainwindow/frame/FrameServices.h"
#include "shell/ProgramLists.h"
#include "shell/Settings.h"

namespace zb {

class ShellFrameServices : public FrameServices {
public:
    ShellFrameServices(const Settings& settings, SettingsServices settingsServices, const CustomSites& sites,
                       std::filesystem::path programFolder)
        : settings_(settings), services_(settingsServices), sites_(sites), folder_(std::move(programFolder)) {}

    void SaveSettingsToRegistry() override { zb::SaveSettingsToRegistry(settings_, services_); }
    void SaveWebSites() override { zb::SaveWebSites(sites_, folder_, services_.messages); }

private:
    const Settings& settings_;
    SettingsServices services_;
    const CustomSites& sites_;
    std::filesystem::path folder_;
};

}  // namespace zb
