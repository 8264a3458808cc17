/*
 * Reads the web host from the current user's settings key, giving "" when it is unset or blank.
 */
#include "shell/ServerAddress.h"

#include "model/Text.h"
#include "shell/Registry.h"

namespace zb {

std::string ReadMakerWebHost(Registry& registry) {
    return std::string(
        Trim(registry.ReadRegistry(RegistryRoot::CurrentUser, registry.SettingsKeyPath, kMakerWebHostName, "")));
}

}  // namespace zb
