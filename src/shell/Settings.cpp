/*
 * Moves the program settings between the Settings members and their registry values.
 * Settings::Fields hands each member over with its SettingRow, and loading, saving, comparing and
 * storing a single value all walk that table, so the name, default and accepted form of a value
 * come from one place. PlayerCapacity lies outside the table and is handled separately in each of
 * them. Loading replaces text that a row does not accept, while saving turns special values into
 * the words that loading understands.
 */
#include "shell/Settings.h"

#include <charconv>
#include <filesystem>
#include <cmath>
#include <exception>
#include <optional>
#include <vector>

#include "model/Errors.h"
#include "model/PathField.h"
#include "model/Text.h"

namespace zb {

// A path setting keeps the path's bytes as they are.
struct SettingsBytes {
    // These two take the bytes exactly as given, while the field pair below goes through the path
    // field form.
    static StoredPath PathOf(std::string_view bytes) { return StoredPath(std::string(bytes)); }
    static const std::string& BytesOf(const StoredPath& path) { return path.Stored(); }
    // A path setting is stored as a path record field keeps it.
    static std::string FieldBytesOf(const StoredPath& path) { return PathFieldForm::BytesOf(path); }
    static StoredPath PathOfField(std::string_view bytes) { return PathFieldForm::PathOf(bytes); }
};

namespace {

template <std::size_t N>
std::string_view ViewOf(const Text<N>& t) {
    return t.View();
}
std::string_view ViewOf(const std::string& s) { return s; }
// A path setting is stored as a path record field keeps it, so a blank at
// either end of a name is told from the padding older versions wrote.
std::string ViewOf(const StoredPath& p) { return SettingsBytes::FieldBytesOf(p); }

template <std::size_t N>
void Assign(Text<N>& t, std::string_view s) {
    t.Set(s);
}
void Assign(std::string& t, std::string_view s) { t.assign(s); }
void Assign(StoredPath& t, std::string_view s) { t = SettingsBytes::PathOfField(s); }

// Picks out the rows that LoadSettingsFromRegistry skips when file entries are not to be read.
bool IsFileEntry(const SettingRow& row) {
    return row.accept == Accept::StartupFile || row.name == "Startup File Index" ||
           row.name.starts_with("Recent File");
}

bool Accepted(const SettingRow& row, std::string_view stored) {
    double v = 0;
    switch (row.accept) {
        // Exactly one character is wanted, so an empty text is refused as well as a longer one.
        case Accept::Chars: return stored.size() == 1 && row.chars.find(stored[0]) != std::string_view::npos;
        case Accept::Number: return IsSettingNumber(stored);
        case Accept::NumberNotAbove: return IsSettingNumber(stored, &v) && v <= row.max;
        case Accept::NumberFromTo: return IsSettingNumber(stored, &v) && v >= row.min && v <= row.max;
        case Accept::Anything:
        case Accept::FieldDelimiter:
        case Accept::TextSeparator:
        case Accept::StartupFile:
        case Accept::ProxyPassword: return true;
    }
    return true;
}

// Stores the text cut or padded to the member's width, then applies the row:
// false when the text was not accepted and the fallback was kept instead.
template <class M>
bool StoreValue(const SettingRow& row, M& member, std::string_view text) {
    // The member is set first and the check runs on what it then holds, so a text that had to be
    // cut is judged in its cut form.
    Assign(member, text);
    // This must be a copy, because the member may be assigned again below while the text is still
    // needed.
    const std::string stored(ViewOf(member));
    if (row.accept == Accept::FieldDelimiter) {
        // The words stand for characters that trimming would lose or that are hard to see;
        // SaveSettingsToRegistry writes them.
        if (TrimRight(stored) == "{space}") Assign(member, " ");
        if (TrimRight(stored) == "{tab}") Assign(member, "\t");
        return true;
    }
    if (row.accept == Accept::TextSeparator) {
        if (TrimRight(stored) == "{none}") Assign(member, "");
        return true;
    }
    if (Accepted(row, stored)) return true;
    // The row's own fallback comes first; the default text serves only when there is none.
    Assign(member, row.fallback.empty() ? row.defaultText : row.fallback);
    return false;
}

void StorePlayerMax(Settings& s, std::string_view text, Messages& messages) {
    double v = 0;
    // Only a whole number that fits the player table is a capacity.
    if (IsSettingNumber(text, &v) && v == std::floor(v) && v >= 1 && v <= 32767) {
        // A stored 250 becomes 1000 without a message.
        s.PlayerCapacity = v == 250 ? 1000 : static_cast<std::int16_t>(v);
        return;
    }
    messages.ShowInfoMessage(
        "The PLAYERMAX value is not a valid number.\n\nZembrook is defaulting to 1000 players as the maximum.");
    s.PlayerCapacity = 1000;
}

}  // namespace

// Takes an optional sign, digits and at most one point, with blanks around them: " -2.5 " gives
// -2.5, while "1e3", "." and "" are refused. The value is written only when the result is true.
bool IsSettingNumber(std::string_view text, double* value) {
    std::string_view t = Trim(text);
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        // The sign is taken off by hand because std::from_chars does not accept a leading '+'.
        t.remove_prefix(1);
    }
    std::size_t digits = 0;
    bool point = false;
    for (char c : t) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    if (value) {
        double v = 0;
        // std::from_chars ignores the locale, so the decimal mark is a point on every system.
        std::from_chars(t.data(), t.data() + t.size(), v);
        *value = negative ? -v : v;
    }
    return true;
}

// An entry may hold a path in the stored encoding or as native UTF-8 bytes. It changes only if its
// bytes are valid UTF-8 that differ from the stored form, no file exists under the stored reading,
// and one exists under the other.
StoredPath RecentFileFromOlderForm(const StoredPath& entry) {
    namespace fs = std::filesystem;
    const std::string& bytes = SettingsBytes::BytesOf(entry);
    // The entry read both ways, whatever it holds; only the disk decides.
    const StoredPath asUtf8 = StoredPathFromUtf8(bytes);
    const std::string utf8Again = StoredPathToUtf8(asUtf8);
    const fs::path asStored = PathFromStored(entry);
    // Plain ASCII reads the same either way; bytes that are not UTF-8 were
    // never a native path.
    if (SettingsBytes::BytesOf(asUtf8) == bytes || utf8Again != bytes) return entry;
    // With an error code, exists returns false instead of throwing, so an unreachable drive leaves
    // the entry as it was.
    std::error_code ec;
    if (fs::exists(asStored, ec)) return entry;
    return fs::exists(fs::path(bytes), ec) ? asUtf8 : entry;
}

std::string Settings::ExportFieldDelimiterText() const {
    // A delimiter of one blank trims to nothing, so an empty result is given back as a blank.
    const std::string d = PrefExportFieldDelimiter.RTrimmed();
    return d.empty() ? std::string(" ") : d;
}

bool operator==(const Settings& a, const Settings& b) {
    std::vector<std::string> va;
    std::vector<std::string> vb;
    // Both walks visit the rows in the same order, so equal positions hold the same setting.
    // Members are compared in their text form.
    Settings::Fields(a, [&](const SettingRow&, const auto& m) { va.emplace_back(ViewOf(m)); });
    Settings::Fields(b, [&](const SettingRow&, const auto& m) { vb.emplace_back(ViewOf(m)); });
    return va == vb && a.PlayerCapacity == b.PlayerCapacity;
}

bool LoadSettingsFromRegistry(Settings& s, SettingsServices services, bool readFileEntries) {
    Registry& reg = services.registry;
    try {
        bool indexIsNumber = true;
        Settings::Fields(s, [&](const SettingRow& row, auto& member) {
            // Skipped members keep their values during the walk; the lines after it reset them.
            if (!readFileEntries && IsFileEntry(row)) return;
            std::string text =
                reg.ReadRegistry(RegistryRoot::CurrentUser, reg.SettingsKeyPath, row.name, row.defaultText);
            // Decryption comes before storing, so that the member receives the clear password and
            // not a cut piece of the protected text. An unreadable one becomes "".
            if (row.accept == Accept::ProxyPassword) text = UnprotectText(services.secrets, text);
            const bool ok = StoreValue(row, member, text);
            if (row.name == "Startup File Index") indexIsNumber = ok;
        });
        // Recent files are numbered from 1 to 4. When file entries are not read, all four are
        // emptied.
        for (std::size_t i = 1; i <= 4; ++i) {
            s.PrefRecentFile[i] = readFileEntries ? RecentFileFromOlderForm(s.PrefRecentFile[i]) : StoredPath{};
        }
        if (!readFileEntries) s.PrefStartupFileIndex = "0";
        // The startup file is kept only beside an index that passed its row's check.
        if (!readFileEntries || !indexIsNumber) s.PrefStartupFile = {};
        StorePlayerMax(s, reg.ReadRegistry(RegistryRoot::CurrentUser, reg.SettingsKeyPath, "PlayerMax", "1000"),
                       services.messages);
    } catch (const std::exception& e) {
        // Members filled before the exception keep their new values; nothing is rolled back.
        services.messages.ShowErrorMessage(FailureText("An error occurred trying to read the registry.", FailureOf(e)));
        return false;
    }
    return true;
}

bool SaveSettingsToRegistry(const Settings& s, SettingsServices services) {
    Registry& reg = services.registry;
    // A failure left over from an earlier write would otherwise be reported as this one's.
    reg.ClearWriteFailure();
    std::optional<Failure> failure;
    std::optional<Failure> protectFailure;
    try {
        // One write for all values: a failure keeps none of them rather than
        // the first part only.
        RegistryPort::Values values;
        Settings::Fields(s, [&](const SettingRow& row, const auto& member) {
            std::string text(TrimRight(ViewOf(member)));
            if (row.name == "First Time") {
                // Whatever the member holds, a save stores "N".
                text = "N";
            } else if (row.accept == Accept::FieldDelimiter) {
                if (text == "\t") text = "{tab}";
                // A blank delimiter was trimmed to nothing above, so an empty text here means a
                // space.
                if (text.empty()) text = "{space}";
            } else if (row.accept == Accept::TextSeparator) {
                if (text.empty()) text = "{none}";
            } else if (row.accept == Accept::ProxyPassword) {
                // Never stored in clear: without a key the stored value is emptied.
                try {
                    text = ProtectText(services.secrets, text);
                } catch (const std::exception& e) {
                    // The failure is only noted, so the other settings are still written. The user
                    // hears of it after the write.
                    protectFailure = FailureOf(e);
                    text.clear();
                }
            }
            values.emplace_back(row.name, std::move(text));
        });
        values.emplace_back("PlayerMax", std::to_string(s.PlayerCapacity));
        reg.WriteRegistryValues(RegistryRoot::CurrentUser, reg.SettingsKeyPath, std::move(values));
        failure = reg.LastWriteFailure;
    } catch (const std::exception& e) {
        failure = FailureOf(e);
    }
    // Only one message is shown, and a failed write takes precedence over a password that could
    // not be protected.
    if (!failure) failure = protectFailure;
    if (failure) {
        services.messages.ShowErrorMessage(FailureText("An error occurred trying to write to the registry.", *failure));
        return false;
    }
    return true;
}

// The result tells whether the name is known, not whether the text was accepted: a refused text is
// replaced by the row's fallback and still gives true.
bool StoreSettingText(Settings& s, std::string_view valueName, std::string_view text, Messages& messages) {
    if (EqualsNoCase(valueName, "PlayerMax")) {
        StorePlayerMax(s, text, messages);
        return true;
    }
    bool found = false;
    Settings::Fields(s, [&](const SettingRow& row, auto& member) {
        // The walk cannot be left early, so after the first match the remaining rows are passed
        // over.
        if (found || !EqualsNoCase(row.name, valueName)) return;
        found = true;
        const bool ok = StoreValue(row, member, text);
        if (row.name == "Startup File Index" && !ok) s.PrefStartupFile = {};
    });
    return found;
}

}  // namespace zb
