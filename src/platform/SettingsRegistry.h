// The registry stand-in: one INI file in the user's configuration folder,
// read and written through QSettings. Each root is a top section; key paths
// are nested sections; names are matched without regard to letter case and
// a name keeps the spelling it was first written with. Each call opens the
// file, as each registry call opens and closes its key.
#pragma once

#include <QSettings>
#include <QString>
#include <filesystem>
#include <memory>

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
    std::optional<Failure> WriteValues(RegistryRoot root, std::string_view keyPath, const Values& values) override;
    std::optional<Failure> DeleteKey(RegistryRoot root, std::string_view keyPath) override;
    std::optional<Failure> DeleteValue(RegistryRoot root, std::string_view keyPath,
                                       std::string_view name) override;

    const std::filesystem::path& Path() const { return path_; }

private:
    struct Resolved {
        QString group;     // QSettings group path, existing spellings where found
        bool exists = true;
    };
    std::unique_ptr<QSettings> Open() const;
    static Resolved ResolveKey(QSettings& s, RegistryRoot root, std::string_view keyPath);
    // The stored spelling of a value name in a group, or the name as given.
    static QString ResolveName(QSettings& s, const QString& group, std::string_view name, bool* exists = nullptr);
    // Writes the changes out; a failure to keep them is returned.
    std::optional<Failure> Sync(QSettings& s, const QString& checkKey, const QString& expected) const;

    std::filesystem::path path_;
};

}  // namespace zb
