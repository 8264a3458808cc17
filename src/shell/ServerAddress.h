// The maker's web server as this user's settings name it.
#pragma once

#include <string>

#include "model/ServerAddress.h"

namespace zb {

class Registry;

// "Maker Web Host", trimmed; read with ReadMakerWebHostValue before use.
std::string ReadMakerWebHost(Registry& registry);

}  // namespace zb
