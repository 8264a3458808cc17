// A pool setting's value in its kind, as the trust of a pool's settings
// matches, shows and keeps it (shell/PoolTrust.h).
#pragma once

#include <optional>
#include <string>

#include "model/StoredPath.h"

namespace zb {

// What a setting's value is: it says how the value is shown, matched,
// answered and put back to this user's default.
enum class SettingKind {
    Place,        // a file or folder on this computer, confirmed as it leads
    ServerPath,   // a folder or name on a server, or a name written into a folder
    Address,      // a host, web address or e-mail address that receives pages or entries
    ProgramLine,  // a line that runs a program
    Markup,       // text that goes onto the pages as markup when it is answered so
    Text,         // other text: a user name
    Secret,       // a password
    Switch,       // "Y" or "N"
    Number,
};

// The setting's value as it is matched and recorded, in its kind: a path's
// stored bytes, or trimmed stored text.
struct SettingValue {
    SettingKind kind = SettingKind::Text;
    std::optional<StoredPath> path;  // the path kinds
    std::string text;                // every other kind
    // The bytes matched and shown: a path's stored form or the text.
    std::string Bytes() const { return path ? PathBytesMatched::Of(*path).Bytes() : text; }
    bool operator==(const SettingValue&) const = default;
};

}  // namespace zb
