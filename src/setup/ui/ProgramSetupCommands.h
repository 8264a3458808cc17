// The tournament setup commands as the running program serves them.
#pragma once

#include <memory>

#include "setup/SetupCommands.h"

namespace zb {

struct ProgramContext;

std::unique_ptr<SetupCommands> MakeProgramSetupCommands(ProgramContext& context);

}  // namespace zb
