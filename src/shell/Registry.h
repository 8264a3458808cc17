// The program's only road to its stored settings, shaped like the registry it
// stands in for: string values under backslash-separated key paths, one tree
// for the current user and one machine-wide. Reads never fail (a missing or
// non-string value gives the default) and writes never raise.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/Errors.h"

namespace zb {

enum class RegistryRoot { CurrentUser, LocalMachine };

// Where the values are kept; the platform implements it on an INI file.
// Key and value names are matched without regard to letter case.
class RegistryPort {
public:
    virtual ~RegistryPort() = default;
    // The value's text (stored text), or nothing when the key or the value is
    // missing or the value is not a string.
    virtual std::optional<std::string> ReadValue(RegistryRoot root, std::string_view keyPath,
                                                 std::string_view name) = 0;
    // Stores a string value, creating the key path; a failure to keep it is returned.
    virtual std::optional<Failure> WriteValue(RegistryRoot root, std::string_view keyPath,
                                              std::string_view name, std::string_view text) = 0;
    using Values = std::vector<std::pair<std::string, std::string>>;
    // Stores several values of one key at once, in order; the first failure
    // to keep them is returned.
    virtual std::optional<Failure> WriteValues(RegistryRoot root, std::string_view keyPath, const Values& values) = 0;
    virtual std::optional<Failure> DeleteKey(RegistryRoot root, std::string_view keyPath) = 0;
    virtual std::optional<Failure> DeleteValue(RegistryRoot root, std::string_view keyPath,
                                               std::string_view name) = 0;
};

class Registry {
public:
    static constexpr std::string_view kCurrentProductKey = "Software\\Velmora Software\\Zembrook 2002";
    static constexpr std::string_view kOlderProductKey = "Software\\Velmora Software\\Zembrook 6.0";

    explicit Registry(RegistryPort& port) : port_(port) { SetRegistryKeyPaths(); }

    std::string ReadRegistry(RegistryRoot root, std::string_view subkey, std::string_view name,
                             std::string_view defaultText = "");
    // Stores the text without its trailing blanks. Silent: a write that is not
    // kept is only remembered in LastWriteFailure for callers that must know.
    void WriteRegistry(RegistryRoot root, std::string_view subkey, std::string_view name,
                       std::string_view text);
    // Several values of one key in one write, each without its trailing blanks.
    void WriteRegistryValues(RegistryRoot root, std::string_view subkey, RegistryPort::Values values);
    void DeleteRegistryKey(RegistryRoot root, std::string_view subkey);
    void DeleteRegistryValue(RegistryRoot root, std::string_view subkey, std::string_view name);

    // The current version's paths.
    void SetRegistryKeyPaths();
    // The older version's paths, read while its settings are carried over.
    void SetOlderRegistryKeyPaths();

    std::string ProductKeyPath;
    std::string SettingsKeyPath;
    // The last write that was not kept since ClearWriteFailure, if any.
    std::optional<Failure> LastWriteFailure;
    void ClearWriteFailure() { LastWriteFailure.reset(); }

private:
    RegistryPort& port_;
};

}  // namespace zb
