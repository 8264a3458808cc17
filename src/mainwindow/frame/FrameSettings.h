// The program settings the main window reads and writes, one value per
// registry value, with the program's defaults and the widths they are kept in.
#pragma once

#include <array>
#include <string>

#include "model/Text.h"

namespace zb {

struct FrameSettings {
    Text<1> PrefFirstTime{"Y"};
    std::array<std::string, 5> PrefRecentFile{};  // 1..4, newest first; 0 unused
    Text<1> PrefTipOfTheDay{"Y"};
    Text<1> PrefStatusBar{"Y"};
    Text<1> PrefToolBar{"Y"};
    Text<1> PrefToolBarStyle{"1"};
    Text<1> PrefAutosave{"N"};
    Text<2> PrefAutosavePlayers{"10"};
    Text<5> PrefMDITop{"1110"};
    Text<5> PrefMDILeft{"990"};
    Text<5> PrefMDIHeight{"7050"};
    Text<5> PrefMDIWidth{"9780"};
    Text<1> PrefMDIState{"2"};
    Text<5> PrefSplitterLeft{"500"};
    Text<50> PrefBackgroundColor{"8421504"};
    Text<1> PrefBackgroundStyle{"D"};
    std::string PrefBackgroundImage;
    Text<1> PrefAutosaveWarn{"Y"};
};

}  // namespace zb
