/*
 * Forwards each call to the port and settles the form of the text on the way: reads are cut at the
 * first NUL, writes lose their trailing blanks. A failed write or delete raises nothing here and
 * is left in LastWriteFailure. A later success does not reset it, so a caller who must know clears
 * it before writing and looks at it afterwards.
 */
#include "shell/Registry.h"

#include "model/Text.h"

namespace zb {

std::string Registry::ReadRegistry(RegistryRoot root, std::string_view subkey, std::string_view name,
                                   std::string_view defaultText) {
    const std::optional<std::string> value = port_.ReadValue(root, subkey, name);
    if (!value) return std::string(defaultText);
    // A string value ends at its first NUL, with or without one stored.
    const std::size_t nul = value->find('\0');
    return nul == std::string::npos ? *value : value->substr(0, nul);
}

void Registry::WriteRegistry(RegistryRoot root, std::string_view subkey, std::string_view name,
                             std::string_view text) {
    if (auto f = port_.WriteValue(root, subkey, name, TrimRight(text))) LastWriteFailure = f;
}

void Registry::WriteRegistryValues(RegistryRoot root, std::string_view subkey, RegistryPort::Values values) {
    // The list was taken by value, so it can be trimmed in place. Only the tail goes, hence
    // shortening each string is enough.
    for (auto& [name, text] : values) text.resize(TrimRight(text).size());
    if (auto f = port_.WriteValues(root, subkey, values)) LastWriteFailure = f;
}

void Registry::DeleteRegistryKey(RegistryRoot root, std::string_view subkey) {
    if (auto f = port_.DeleteKey(root, subkey)) LastWriteFailure = f;
}

void Registry::DeleteRegistryValue(RegistryRoot root, std::string_view subkey, std::string_view name) {
    if (auto f = port_.DeleteValue(root, subkey, name)) LastWriteFailure = f;
}

void Registry::SetRegistryKeyPaths() {
    ProductKeyPath = std::string(kCurrentProductKey);
    SettingsKeyPath = ProductKeyPath + "\\Settings";
}

void Registry::SetOlderRegistryKeyPaths() {
    ProductKeyPath = std::string(kOlderProductKey);
    SettingsKeyPath = ProductKeyPath + "\\Settings";
}

}  // namespace zb
