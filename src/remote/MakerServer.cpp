/*
 * Moves the maker's server details between memory and the places they are kept: loading takes the
 * web host from the settings and the other three from registry values under the settings key, and
 * saving writes those three back.
 */
#include "remote/MakerServer.h"

#include "model/Text.h"
#include "shell/Registry.h"
#include "shell/Secrets.h"
#include "shell/Settings.h"

namespace zb {

MakerServer LoadMakerServer(const Settings& settings, Registry& registry, SecretKeyPort& secrets) {
    auto read = [&](std::string_view name) {
        return std::string(Trim(registry.ReadRegistry(RegistryRoot::CurrentUser, registry.SettingsKeyPath, name, "")));
    };
    MakerServer m;
    m.WebHost = std::string(Trim(settings.PrefMakerWebHost));
    m.ValidityField = read(kMakerValidityFieldName);
    m.UploadUser = read(kMakerUploadUserName);
    // The trim in read works on the stored form; nothing trims the password once UnprotectText has
    // turned it into clear text.
    m.UploadPassword = UnprotectText(secrets, read(kMakerUploadPasswordName));
    return m;
}

void SaveMakerServer(const MakerServer& maker, Registry& registry, SecretKeyPort& secrets) {
    registry.WriteRegistryValues(RegistryRoot::CurrentUser, registry.SettingsKeyPath,
                                 {{std::string(kMakerValidityFieldName), maker.ValidityField},
                                  {std::string(kMakerUploadUserName), maker.UploadUser},
                                  {std::string(kMakerUploadPasswordName), ProtectText(secrets, maker.UploadPassword)}});
}

}  // namespace zb
