// The registry stand-in: one INI file in the user's configuration folder,
// read and written through QSettings. Each root is a top section; key paths
// are nested sections; names are matched without regard to letter case and
// a name keeps the spelling it was first written with.
#pragma once

#include <QSettings>
#include <QString>
#include <filesystem>

#include "shell/Registry.h"

namespace zb {

// $XDG_CONFIG_HOME/zembrook (else ~/.config/zembrook): the settings file and
// the key that protects stored passwords live here.
std::filesystem::path UserConfigFolder();
std::filesystem::path DefaultSettingsPath();

class SettingsRegistry : public RegistryPort {
public:
    explicit SettingsRegistry(const std::filesystem::path& iniPath = DefaultSettingsPath());

    std::optional<std::string> ReadValue(RegistryRoot root, std::string_view keyPath,
                                         std::string_view name) override;
    std::optional<Failure> WriteValue(RegistryRoot root, std::string_view keyPath, std::string_view name,
                                      std::string_view text) override;
    std::optional<Failure> CreateKey(RegistryRoot root, std::string_view keyPath) override;
    std::optional<Failure> DeleteKey(RegistryRoot root, std::string_view keyPath) override;
    std::optional<Failure> DeleteValue(RegistryRoot root, std::string_view keyPath,
                                       std::string_view name) override;

    const std::filesystem::path& Path() const { return path_; }

private:
    struct Resolved {
        QString group;     // QSettings group path, existing spellings where found
        bool exists = true;
    };
    Resolved ResolveKey(RegistryRoot root, std::string_view keyPath);
    // The stored spelling of a value name in a group, or the name as given.
    QString ResolveName(const QString& group, std::string_view name, bool* exists = nullptr);
    std::optional<Failure> Sync();

    std::filesystem::path path_;
    QSettings settings_;
};

}  // namespace zb
