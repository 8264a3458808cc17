/*
 * Keeps registry-style keys and values in one INI file through QSettings. A read or change opens
 * the file, lets ResolveKey turn the key path into a group that uses the spellings already stored,
 * then works on the value under that group. Changes end in Sync, which writes them out and returns
 * a Failure when access is denied. Only the file path lives on between calls. Names and key paths
 * go through FromStored, while values travel in the path form so that their bytes survive the
 * round trip.
 */
#include "platform/SettingsRegistry.h"

#include <cstdlib>
#include <system_error>

#include "platform/StoredText.h"

namespace zb {

// The settings file keeps every value in the path form.
struct RegistryBytes {
    static StoredPath PathOf(std::string_view bytes) { return StoredPath(std::string(bytes)); }
    static const std::string& BytesOf(const StoredPath& path) { return path.Stored(); }
};

namespace {

// A value reads back as the very bytes written. Some values are paths, which
// keep every code point, so values travel in the one-to-one path form; text
// that a box stored reads the same either way.
QString ValueText(std::string_view text) { return FromStoredPath(RegistryBytes::PathOf(text)); }
std::string ValueBytes(const QString& text) { return RegistryBytes::BytesOf(ToStoredPath(text)); }

// A root other than CurrentUser lands in the HKEY_LOCAL_MACHINE section.
QString RootGroup(RegistryRoot root) {
    return root == RegistryRoot::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER")
                                             : QStringLiteral("HKEY_LOCAL_MACHINE");
}

// Picks the entry equal to `want` ignoring case, an exact match first.
QString MatchName(const QStringList& names, const QString& want, bool* found) {
    // With both "Font" and "font" stored, asking for "font" must give "font" even when "Font" is
    // listed first, so the exact test covers the whole list before the loop ignores case.
    if (names.contains(want)) {
        *found = true;
        return want;
    }
    for (const QString& n : names) {
        if (n.compare(want, Qt::CaseInsensitive) == 0) {
            *found = true;
            return n;
        }
    }
    *found = false;
    // The name goes back as asked, so a caller that writes creates it with that spelling.
    return want;
}

// Enters a group for the lifetime of the object.
class GroupScope {
public:
    // While a scope is open, QSettings takes every key relative to its group. Code that uses a
    // full path from the root, such as key.group, must run after the scope has closed. The
    // destructor also pairs beginGroup with endGroup on an early return.
    GroupScope(QSettings& s, const QString& group) : s_(s) { s_.beginGroup(group); }
    ~GroupScope() { s_.endGroup(); }
    GroupScope(const GroupScope&) = delete;
    GroupScope& operator=(const GroupScope&) = delete;

private:
    QSettings& s_;
};

}  // namespace

std::filesystem::path UserConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base;
    // A variable that is set but empty counts as unset, here and for HOME below.
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // Without a HOME the folder is ".config" under the working folder.
        base = std::filesystem::path(home && *home ? home : ".") / ".config";
    }
    return base / "zembrook";
}

std::filesystem::path DefaultSettingsPath() { return UserConfigFolder() / "zembrook.ini"; }

SettingsRegistry::SettingsRegistry(const std::filesystem::path& iniPath) : path_(iniPath) {
    // A folder made here is the user's alone; an existing one is left as it is.
    std::error_code ec;
    const auto folder = iniPath.parent_path();
    // A bare file name such as "a.ini" has an empty parent, and there is then no folder to make.
    if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
        if (std::filesystem::create_directories(folder, ec)) {
            // Only the innermost folder is narrowed to its owner; parents made on the way keep the
            // default permissions. Errors stay in ec, so a folder that cannot be made does not
            // stop the constructor.
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
        }
    }
}

std::unique_ptr<QSettings> SettingsRegistry::Open() const {
    return std::make_unique<QSettings>(QString::fromStdString(path_.string()), QSettings::IniFormat);
}

// Walks the path part by part, taking the stored spelling while the parts exist. With only
// "software" stored under the user root, "Software\App" gives "HKEY_CURRENT_USER/software/App" and
// exists false. An empty path gives the root group itself, with exists still true.
SettingsRegistry::Resolved SettingsRegistry::ResolveKey(QSettings& s, RegistryRoot root, std::string_view keyPath) {
    Resolved r;
    r.group = RootGroup(root);
    const QString path = FromStored(keyPath);
    for (const QString& part : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        bool found = false;
        QString name = part;
        // Below a missing part nothing can exist, so the remaining parts are taken as given
        // without a lookup.
        if (r.exists) {
            GroupScope scope(s, r.group);
            name = MatchName(s.childGroups(), part, &found);
        }
        r.exists = r.exists && found;
        r.group += QLatin1Char('/') + name;
    }
    return r;
}

QString SettingsRegistry::ResolveName(QSettings& s, const QString& group, std::string_view name, bool* exists) {
    // childKeys lists only the values directly in this group, not those of its subkeys.
    GroupScope scope(s, group);
    bool found = false;
    const QString n = MatchName(s.childKeys(), FromStored(name), &found);
    if (exists) *exists = found;
    return n;
}

std::optional<Failure> SettingsRegistry::Sync(QSettings& s, const QString& checkKey, const QString& expected) const {
    // Taken before sync() so that an error left from reading the file is told apart from one that
    // the write causes.
    const bool readableBefore = s.status() == QSettings::NoError;
    s.sync();
    const Failure denied{static_cast<int>(ErrorNumber::PermissionDenied), DescribeError(ErrorNumber::PermissionDenied)};
    if (s.status() == QSettings::AccessError) return denied;
    // A file with unreadable lines keeps its read error, which would hide a
    // failed write: look at what was kept instead.
    if (!readableBefore && !checkKey.isEmpty()) {
        const auto again = Open();
        const QVariant v = again->value(checkKey);
        // A null expected text means the value should be gone, which is what DeleteValue passes.
        const bool kept = expected.isNull() ? !v.isValid() : v.toString() == expected;
        if (!kept) return denied;
    }
    return std::nullopt;
}

std::optional<std::string> SettingsRegistry::ReadValue(RegistryRoot root, std::string_view keyPath,
                                                       std::string_view name) {
    const auto s = Open();
    const Resolved key = ResolveKey(*s, root, keyPath);
    // A missing key, a missing name and a value that is not a string all give nullopt, so the
    // caller cannot tell them apart.
    if (!key.exists) return std::nullopt;
    bool found = false;
    const QString n = ResolveName(*s, key.group, name, &found);
    if (!found) return std::nullopt;
    const QVariant v = s->value(key.group + QLatin1Char('/') + n);
    // Lists (unquoted commas) and typed values such as @ByteArray are not strings.
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    return ValueBytes(v.toString());
}

std::optional<Failure> SettingsRegistry::WriteValue(RegistryRoot root, std::string_view keyPath,
                                                    std::string_view name, std::string_view text) {
    const auto s = Open();
    const Resolved key = ResolveKey(*s, root, keyPath);
    // Writing "WIDTH" where "Width" is stored changes "Width" and adds no second entry. A new key
    // has no names to match.
    const QString full = key.group + QLatin1Char('/') + (key.exists ? ResolveName(*s, key.group, name) : FromStored(name));
    const QString value = ValueText(text);
    s->setValue(full, value);
    return Sync(*s, full, value);
}

std::optional<Failure> SettingsRegistry::WriteValues(RegistryRoot root, std::string_view keyPath,
                                                     const Values& values) {
    if (values.empty()) return std::nullopt;
    const auto s = Open();
    const Resolved key = ResolveKey(*s, root, keyPath);
    QString last;
    QString lastValue;
    for (const auto& [name, text] : values) {
        last = key.group + QLatin1Char('/') + (key.exists ? ResolveName(*s, key.group, name) : FromStored(name));
        lastValue = ValueText(text);
        s->setValue(last, lastValue);
    }
    // One Sync writes out the whole batch; the last pair is the one handed over for its check.
    return Sync(*s, last, lastValue);
}

std::optional<Failure> SettingsRegistry::DeleteKey(RegistryRoot root, std::string_view keyPath) {
    const auto s = Open();
    const Resolved key = ResolveKey(*s, root, keyPath);
    if (!key.exists) {
        return Failure{static_cast<int>(ErrorNumber::FileNotFound), DescribeError(ErrorNumber::FileNotFound)};
    }
    {
        // As in the registry, a key with subkeys is not deleted.
        GroupScope scope(*s, key.group);
        if (!s->childGroups().isEmpty()) {
            return Failure{static_cast<int>(ErrorNumber::PermissionDenied),
                           DescribeError(ErrorNumber::PermissionDenied)};
        }
    }
    // The scope above has closed, so key.group counts from the root again. remove() on a group
    // takes all its values with it.
    s->remove(key.group);
    // With an empty check key, Sync skips its comparison and goes by the status alone.
    return Sync(*s, {}, {});
}

std::optional<Failure> SettingsRegistry::DeleteValue(RegistryRoot root, std::string_view keyPath,
                                                     std::string_view name) {
    const auto s = Open();
    const Resolved key = ResolveKey(*s, root, keyPath);
    bool found = false;
    const QString n = key.exists ? ResolveName(*s, key.group, name, &found) : QString();
    // found also stays false when the key itself is missing, so one test covers both cases.
    if (!found) {
        return Failure{static_cast<int>(ErrorNumber::FileNotFound), DescribeError(ErrorNumber::FileNotFound)};
    }
    const QString full = key.group + QLatin1Char('/') + n;
    s->remove(full);
    return Sync(*s, full, QString());
}

}  // namespace zb
