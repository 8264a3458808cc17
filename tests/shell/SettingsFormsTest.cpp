// The settings that hold a path, and the routines that take them, accept
// only the stored path form (or a native path where one is opened): text
// handed to any of them does not compile.
#include <gtest/gtest.h>

#include <concepts>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include <QWidget>

#include "platform/SecretStore.h"
#include "remote/HostedEntries.h"
#include "remote/MakerDownload.h"
#include "platform/SettingsRegistry.h"
#include "shell/ExportFile.h"
#include "shell/PoolOrganizer.h"
#include "shell/Preferences.h"
#include "shell/ProgramLists.h"
#include "shell/Settings.h"
#include "shell/ShellServices.h"
#include "shell/ui/PoolOrg.h"
#include "shell/ui/Prefs.h"
#include "support/FakeMessages.h"
#include "support/HardNames.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

template <class M>
constexpr bool kTakesText =
    std::is_assignable_v<M&, std::string> || std::is_assignable_v<M&, std::string_view> ||
    std::is_assignable_v<M&, const char*>;

static_assert(!kTakesText<StoredPath>);
static_assert(!std::is_convertible_v<std::string, StoredPath>);
static_assert(std::is_same_v<decltype(Settings::PrefRecentFile), std::array<StoredPath, 5>>);
static_assert(std::is_same_v<decltype(Settings::PrefStartupFile), StoredPath>);
static_assert(std::is_same_v<decltype(Settings::PrefBackgroundImage), StoredPath>);
static_assert(std::is_same_v<decltype(Settings::PrefMouseIcon), StoredPath>);
static_assert(std::is_same_v<decltype(Settings::PrefCustomBrowser), StoredPath>);
static_assert(std::is_same_v<decltype(Settings::PrefCustomTextEditor), StoredPath>);
static_assert(std::is_same_v<decltype(ShellPrefs::CustomBrowser), StoredPath>);
static_assert(std::is_same_v<decltype(TextEditorPrefs::CustomTextEditor), StoredPath>);
static_assert(std::is_same_v<decltype(OrganizerEntry::Key), StoredPath>);

// The recent files.
static_assert(!std::is_invocable_v<decltype(&UpdateRecentFiles), Settings&, std::string, RecentFilesMenu*>);
static_assert(!std::is_invocable_v<decltype(&UpdateRecentFiles), Settings&, fs::path, RecentFilesMenu*>);
template <class T>
concept ShowsRecent = requires(RecentFilesMenu& m, const std::array<T, 5>& a) { m.ShowRecentFiles(a); };
static_assert(!ShowsRecent<std::string> && ShowsRecent<StoredPath>);

// The pool organiser.
static_assert(!std::is_invocable_v<decltype(&OrganizerFullPath), std::string, fs::path>);
template <class T>
concept OrganizerKey = requires(const OrganizerTree& t, const T& k, fs::path f) {
    t.ContainsPool(k, f);
    t.ContainsKey(k);
};
static_assert(!OrganizerKey<std::string> && !OrganizerKey<fs::path> && OrganizerKey<StoredPath>);
static_assert(std::is_same_v<decltype(PoolOrgHost::choosePoolFile), std::function<StoredPath(QWidget*)>>);
static_assert(!std::is_invocable_v<decltype(&RepeatedPoolsText), std::vector<std::string>>);

// The preferences.
static_assert(!std::is_invocable_v<decltype(&LoadPointerFile), std::string>);
static_assert(!std::is_invocable_v<decltype(&ValidateBackgroundImage), std::string>);
static_assert(!std::is_invocable_v<decltype(&PointerFileChanged), std::string, std::string>);

// Opening a document takes a native path; an address goes its own way.
template <class T>
concept OpensDocument = requires(ShellServices& s, const T& t) { s.ShellOpenDocument(t, 1, DocumentKind::Pdf); };
static_assert(!OpensDocument<std::string> && !OpensDocument<std::string_view> && !OpensDocument<const char*>);
static_assert(!OpensDocument<StoredPath> && OpensDocument<fs::path>);

// A page on this computer goes to the browser by its native path; text given
// to the browser is an address.
template <class T>
concept OpensPage = requires(ShellServices& s, EntryServiceHost& entries, DownloadHost& downloads, const T& t) {
    requires requires { s.OpenPageInBrowser(t); } || requires { entries.OpenPageInBrowser(t); } ||
                 requires { downloads.OpenPageInBrowser(t); };
};
template <class T>
concept OpensEveryPage = requires(ShellServices& s, EntryServiceHost& entries, DownloadHost& downloads, const T& t) {
    s.OpenPageInBrowser(t);
    entries.OpenPageInBrowser(t);
    downloads.OpenPageInBrowser(t);
};
static_assert(OpensEveryPage<fs::path>);
static_assert(!OpensPage<std::string> && !OpensPage<std::string_view> && !OpensPage<const char*> && !OpensPage<StoredPath>);

// Every setting of the path type, found by its type, keeps its bytes through
// a save and a load: the hard names in their stored form, and bytes that are
// no canonical form of any name.
TEST(SettingsForms, EveryPathSettingKeepsItsBytesThroughTheSettingsFile) {
    std::vector<StoredPath> values;
    for (const zbtest::HardName& n : zbtest::kHardNames) values.push_back(StoredPathFromUtf8("/p/" + n.name + ".zb"));
    values.push_back(zbtest::StoredPathOfBytes("/p/&#65;&#38;x\xE9.zb"));
    for (const StoredPath& value : values) {
        SCOPED_TRACE(zbtest::BytesOf(value));
        const fs::path dir = zbtest::MakeTempDir("forms");
        SettingsRegistry port{dir / "zembrook.ini"};
        Registry registry{port};
        SecretStore secrets{dir / "secret.key"};
        zbtest::FakeMessagePort messagePort;
        Messages messages{messagePort};
        Settings s;
        s.PrefStartupFileIndex = "3";
        int paths = 0;
        Settings::Fields(s, [&](const SettingRow&, auto& member) {
            if constexpr (std::is_same_v<std::decay_t<decltype(member)>, StoredPath>) {
                member = value;
                ++paths;
            }
        });
        EXPECT_GE(paths, 9);  // the four recent files and the five other paths
        ASSERT_TRUE(SaveSettingsToRegistry(s, {registry, secrets, messages}));
        Settings back;
        ASSERT_TRUE(LoadSettingsFromRegistry(back, {registry, secrets, messages}));
        Settings::Fields(back, [&](const SettingRow& row, const auto& member) {
            if constexpr (std::is_same_v<std::decay_t<decltype(member)>, StoredPath>) {
                EXPECT_EQ(member, value) << row.name;
                EXPECT_EQ(registry.ReadRegistry(RegistryRoot::CurrentUser, registry.SettingsKeyPath, row.name, ""),
                          zbtest::BytesOf(value))
                    << row.name;
            }
        });
        EXPECT_TRUE(messagePort.boxes.empty());
    }
}

}  // namespace
}  // namespace zb
