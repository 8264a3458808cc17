#include "platform/SettingsRegistry.h"

#include <cstdlib>
#include <system_error>

#include "platform/StoredText.h"

namespace zb {
namespace {

QString RootGroup(RegistryRoot root) {
    return root == RegistryRoot::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER")
                                             : QStringLiteral("HKEY_LOCAL_MACHINE");
}

// Picks the entry equal to `want` ignoring case, an exact match first.
QString MatchName(const QStringList& names, const QString& want, bool* found) {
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
    return want;
}

// Enters a group for the lifetime of the object.
class GroupScope {
public:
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
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : ".") / ".config";
    }
    return base / "zembrook";
}

std::filesystem::path DefaultSettingsPath() { return UserConfigFolder() / "zembrook.ini"; }

SettingsRegistry::SettingsRegistry(const std::filesystem::path& iniPath)
    : path_(iniPath), settings_(QString::fromStdString(iniPath.string()), QSettings::IniFormat) {
    // A folder made here is the user's alone; an existing one is left as it is.
    std::error_code ec;
    const auto folder = iniPath.parent_path();
    if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
        if (std::filesystem::create_directories(folder, ec)) {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
        }
    }
}

SettingsRegistry::Resolved SettingsRegistry::ResolveKey(RegistryRoot root, std::string_view keyPath) {
    Resolved r;
    r.group = RootGroup(root);
    const QString path = FromStored(keyPath);
    for (const QString& part : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        bool found = false;
        QString name = part;
        if (r.exists) {
            GroupScope scope(settings_, r.group);
            name = MatchName(settings_.childGroups(), part, &found);
        }
        r.exists = r.exists && found;
        r.group += QLatin1Char('/') + name;
    }
    return r;
}

QString SettingsRegistry::ResolveName(const QString& group, std::string_view name, bool* exists) {
    GroupScope scope(settings_, group);
    bool found = false;
    const QString n = MatchName(settings_.childKeys(), FromStored(name), &found);
    if (exists) *exists = found;
    return n;
}

std::optional<Failure> SettingsRegistry::Sync() {
    settings_.sync();
    switch (settings_.status()) {
        case QSettings::NoError: return std::nullopt;
        case QSettings::AccessError:
            return Failure{static_cast<int>(ErrorNumber::PermissionDenied),
                           DescribeError(ErrorNumber::PermissionDenied)};
        case QSettings::FormatError:
            return Failure{static_cast<int>(ErrorNumber::BadFormat), DescribeError(ErrorNumber::BadFormat)};
    }
    return std::nullopt;
}

std::optional<std::string> SettingsRegistry::ReadValue(RegistryRoot root, std::string_view keyPath,
                                                       std::string_view name) {
    const Resolved key = ResolveKey(root, keyPath);
    if (!key.exists) return std::nullopt;
    bool found = false;
    const QString n = ResolveName(key.group, name, &found);
    if (!found) return std::nullopt;
    const QVariant v = settings_.value(key.group + QLatin1Char('/') + n);
    // Lists (unquoted commas) and typed values such as @ByteArray are not strings.
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    return ToStored(v.toString());
}

std::optional<Failure> SettingsRegistry::WriteValue(RegistryRoot root, std::string_view keyPath,
                                                    std::string_view name, std::string_view text) {
    const Resolved key = ResolveKey(root, keyPath);
    const QString n = key.exists ? ResolveName(key.group, name) : FromStored(name);
    settings_.setValue(key.group + QLatin1Char('/') + n, FromStored(text));
    return Sync();
}

std::optional<Failure> SettingsRegistry::CreateKey(RegistryRoot root, std::string_view keyPath) {
    // An INI file keeps no empty sections: a key shows once it holds a value,
    // and until then it reads exactly like a created empty key.
    (void)root;
    (void)keyPath;
    return Sync();
}

std::optional<Failure> SettingsRegistry::DeleteKey(RegistryRoot root, std::string_view keyPath) {
    const Resolved key = ResolveKey(root, keyPath);
    if (!key.exists) {
        return Failure{static_cast<int>(ErrorNumber::FileNotFound), DescribeError(ErrorNumber::FileNotFound)};
    }
    {
        // As in the registry, a key with subkeys is not deleted.
        GroupScope scope(settings_, key.group);
        if (!settings_.childGroups().isEmpty()) {
            return Failure{static_cast<int>(ErrorNumber::PermissionDenied),
                           DescribeError(ErrorNumber::PermissionDenied)};
        }
    }
    settings_.remove(key.group);
    return Sync();
}

std::optional<Failure> SettingsRegistry::DeleteValue(RegistryRoot root, std::string_view keyPath,
                                                     std::string_view name) {
    const Resolved key = ResolveKey(root, keyPath);
    bool found = false;
    const QString n = key.exists ? ResolveName(key.group, name, &found) : QString();
    if (!found) {
        return Failure{static_cast<int>(ErrorNumber::FileNotFound), DescribeError(ErrorNumber::FileNotFound)};
    }
    settings_.remove(key.group + QLatin1Char('/') + n);
    return Sync();
}

}  // namespace zb
