/*
 * Supplies the preferences dialog's rules as free functions that keep no state between calls. The
 * list helpers turn stored setting text into a list position and a list position back into a
 * pointer number, with -1 as the answer for text that fits no entry. The Validate functions test
 * what was typed and return the first failure found, naming the box it belongs to, or nullopt when
 * all is well. Apart from the background image check, which looks at the disk, they work on their
 * arguments alone.
 */
#include "shell/Preferences.h"

#include <glob.h>

#include <cctype>
#include <filesystem>

#include "model/Cp1252.h"
#include "model/ProgramFolder.h"
#include "model/ServerAddress.h"
#include "shell/Settings.h"
#include "model/PathBlanks.h"
#include "model/Text.h"

namespace zb {

// With 3 entries, "2" gives 2, while "3" gives -1 because positions count from 0.
int ListPositionOf(const Text<1>& setting, int entries) {
    // The blank put in for an empty setting is no digit, so it falls to -1 without reading past
    // the end of the view.
    const char c = setting.View().empty() ? ' ' : setting.View()[0];
    if (c < '0' || c > '9') return -1;
    const int position = c - '0';
    return position < entries ? position : -1;
}

// Searches by value, since values and positions differ: "10" is found at position 4 and "99" at
// position 5. Text that is no number, or a number such as 4 that is not in the table, gives -1.
int PointerListIndex(std::string_view pointerSetting) {
    double value = 0;
    if (!IsSettingNumber(pointerSetting, &value)) return -1;
    for (std::size_t i = 0; i < kPointerValues.size(); ++i) {
        if (value == kPointerValues[i]) return static_cast<int>(i);
    }
    return -1;
}

int PointerOfListIndex(int index) {
    // The range test must come before the cast below, where a -1 from an empty selection would
    // turn into a huge index.
    if (index < 0 || index >= static_cast<int>(kPointerValues.size())) return kPointerValues[0];
    return kPointerValues[static_cast<std::size_t>(index)];
}

namespace {

bool FileOrPatternExists(const StoredPath& file) {
    const std::string local = StoredPathToUtf8(file);
    if (local.find_first_of("*?[") != std::string::npos) {
        // Zeroed so that globfree has an empty result to release even when glob fails.
        glob_t found{};
        const bool any = ::glob(local.c_str(), GLOB_NOSORT, nullptr, &found) == 0 && found.gl_pathc > 0;
        bool aFile = false;
        // Stops at the first match that is a regular file; a pattern that matches only folders
        // does not pass.
        for (std::size_t i = 0; any && i < found.gl_pathc && !aFile; ++i) {
            std::error_code ec;
            aFile = std::filesystem::is_regular_file(found.gl_pathv[i], ec);
        }
        ::globfree(&found);
        return aFile;
    }
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(local, ec);
}

}  // namespace

std::optional<PrefsCheckFailure> ValidateBackgroundImage(const StoredPath& file) {
    const StoredPath name = NoneIfBlank(file);
    if (name.empty() || FileOrPatternExists(name)) return std::nullopt;
    return PrefsCheckFailure{"Background image file not found.", PrefsBox::BackgroundImage};
}

std::optional<PrefsCheckFailure> ValidateAutoSave(std::string_view playersText) {
    double value = 0;
    if (!IsSettingNumber(playersText, &value)) {
        return PrefsCheckFailure{"Number of players must be numeric.", PrefsBox::AutoSavePlayers};
    }
    // 0 and -3 get the second message, 0.5 the first. 1 and above pass, fractions such as 1.5
    // included.
    if (value < 1) {
        // A fraction is greater than 0 all the same: then the message gives the real bound.
        return PrefsCheckFailure{value > 0 ? "Number of players must be at least 1."
                                           : "Number of players must be greater than 0.",
                                 PrefsBox::AutoSavePlayers};
    }
    return std::nullopt;
}

// The proxy text matters only for the named proxy entry, but the timeout is checked for every
// access type. 1000 fails the upper bound, 1 and 1.5 fail the lower ones with different messages,
// and 2 or 999.5 passes.
std::optional<PrefsCheckFailure> ValidateConnection(int accessTypeIndex, std::string_view proxy,
                                                    std::string_view timeoutText) {
    if (accessTypeIndex == kNamedProxy && Trim(proxy).empty()) {
        return PrefsCheckFailure{"A proxy must be entered if the Access Type selected is Proxy.", PrefsBox::Proxy};
    }
    double value = 0;
    if (!IsSettingNumber(timeoutText, &value)) {
        return PrefsCheckFailure{"Timeout property must be numeric.", PrefsBox::Timeout};
    }
    if (value >= 1000) return PrefsCheckFailure{"Timeout property must be less than 1000.", PrefsBox::Timeout};
    // One second is too short for any transfer. A fraction above 1 is greater than 1 all the same, so it
    // is told the whole range.
    if (value <= 1) return PrefsCheckFailure{"Timeout property must be greater than 1.", PrefsBox::Timeout};
    if (value < 2) {
        return PrefsCheckFailure{"Timeout must be at least 2 seconds and less than 1000.", PrefsBox::Timeout};
    }
    return std::nullopt;
}

std::optional<PrefsCheckFailure> ValidateWebServers(std::string_view makerWebHost, std::string_view productWebSite) {
    // An empty problem text means the value is good. When both boxes are wrong only this one is
    // reported, and the other shows up on the next check.
    if (std::string problem = ReadMakerWebHostValue(makerWebHost).problem; !problem.empty())
        return PrefsCheckFailure{std::move(problem), PrefsBox::MakerWebHost};
    if (std::string problem = ReadWebServerSetting(kProductWebSiteName, productWebSite).problem; !problem.empty())
        return PrefsCheckFailure{std::move(problem), PrefsBox::ProductWebSite};
    return std::nullopt;
}

std::string AutoSaveCountWhenCleared(std::string_view playersText) {
    return IsSettingNumber(playersText) ? std::string(playersText) : std::string("0");
}

bool PointerFileChanged(const StoredPath& chosen, const StoredPath& stored) {
    const std::string_view a = Trim(PathBytesMatched::Of(chosen).Bytes());
    const std::string_view b = Trim(PathBytesMatched::Of(stored).Bytes());
    return !EqualsNoCase(a, b);
}

}  // namespace zb
