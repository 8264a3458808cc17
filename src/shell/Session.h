// One program run: the open pool, the program settings, the run flags and
// the lists and tables loaded at start-up. Dialogs get it in their constructor.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "model/ColorTable.h"
#include "model/Pool.h"
#include "shell/ProgramLists.h"
#include "shell/RunFlags.h"
#include "shell/Settings.h"

namespace zb {

struct Session {
    explicit Session(std::filesystem::path programFolder) : ProgramFolder(std::move(programFolder)) {}

    std::filesystem::path ProgramFolder;
    Pool pool;
    Settings settings;
    RunFlags flags;
    CustomSites sites;
    ColorTables colors;
};

}  // namespace zb
