// The program settings the main window reads and writes, one text value per
// registry value, with the program's defaults.
#pragma once

#include <string>

namespace zb {

struct FrameSettings {
    std::string PrefMDIHeight = "7050";
    std::string PrefMDIWidth = "9780";
    std::string PrefMDITop = "1110";
    std::string PrefMDILeft = "990";
    std::string PrefMDIState = "2";
    std::string PrefSplitterLeft = "500";
    std::string PrefRecentFile1;
    std::string PrefRecentFile2;
    std::string PrefRecentFile3;
    std::string PrefRecentFile4;
    std::string PrefTipOfTheDay = "Y";
    std::string PrefFirstTime = "Y";
    std::string PrefAutosave = "N";
    std::string PrefAutosavePlayers = "10";
    std::string PrefAutosaveWarn = "Y";
    std::string PrefToolBar = "Y";
    std::string PrefStatusBar = "Y";
    std::string PrefToolBarStyle = "1";
    std::string PrefBackgroundColor = "8421504";
    std::string PrefBackgroundStyle = "D";
    std::string PrefBackgroundImage;
};

}  // namespace zb
