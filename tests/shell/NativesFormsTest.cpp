// Native paths are held as std::filesystem::path, and the doors that take a
// name inside an open folder take exactly a native name: text (a stored
// name, a stored path's bytes, a message's text) handed there by mistake
// fails the build here rather than opening the wrong file on a machine with
// other names.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "mainwindow/frame/MainWindowState.h"
#include "mainwindow/frame/PoolFilePort.h"
#include "model/FileHandle.h"
#include "model/Pool.h"
#include "model/StoredPath.h"
#include "model/WholeFile.h"
#include "remote/InternetPort.h"
#include "setup/wizard/MiniPoolSettings.h"
#include "shell/ProgramLists.h"
#include "shell/ShellCommands.h"
#include "shell/FolderHandle.h"
#include "shell/PathFence.h"
#include "shell/PoolFile.h"
#include "support/Files.h"
#include "support/TestEnv.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// The native paths the program keeps, and a stored path cannot be put there
// without its conversion.
static_assert(std::is_same_v<decltype(zb::Pool::PoolPath), fs::path>);
static_assert(std::is_same_v<decltype(zb::MainWindowState::MiniPoolPath), fs::path>);
static_assert(std::is_same_v<decltype(zb::PoolFileFlags::StartupFilePath), fs::path>);
static_assert(std::is_same_v<decltype(zb::StartupOutcome::path), fs::path>);
static_assert(std::is_same_v<decltype(zb::SentFile::name), fs::path>);
static_assert(std::is_same_v<decltype(zb::MiniPoolRequest::File), fs::path>);
// The files a template names in the program folder, and the sounds.
static_assert(std::is_same_v<decltype(zb::TemplateRecord::TeamsFile), fs::path>);
static_assert(std::is_same_v<decltype(zb::TemplateRecord::HistoryFile), fs::path>);
static_assert(std::is_same_v<decltype(zb::TournamentHistory::ReadInPartFile), fs::path>);
static_assert(std::is_same_v<decltype(std::declval<zb::ShellCommands&>().SoundFile("")), fs::path>);
static_assert(std::is_invocable_v<decltype(&zb::ShellCommands::PlayWaveFile), zb::ShellCommands&, const fs::path&>);
static_assert(!std::is_invocable_v<decltype(&zb::ShellCommands::PlayWaveFile), zb::ShellCommands&, zb::StoredPath>);
// The certificates a test's own server is trusted by.
static_assert(std::is_same_v<decltype(zb::InternetSettings::caFile), fs::path>);
// Where a confirmed path setting led: the place itself, not text about it.
static_assert(std::is_same_v<decltype(zb::Pool::ConfirmedTarget::resolved), fs::path>);
static_assert(!std::is_assignable_v<fs::path&, zb::StoredPath>);
static_assert(!std::is_constructible_v<fs::path, zb::StoredPath>);

// Each door that takes a name inside a folder, by the type handed to it.
template <class Name>
constexpr bool kSub = requires(const zb::FolderHandle& h, const Name& n) { h.Sub(n, false); };
template <class Name>
constexpr bool kRemove = requires(const zb::FolderHandle& h, const Name& n) { h.Remove(n); };
template <class Name>
constexpr bool kRead = requires(const zb::FolderHandle& h, const Name& n) { h.Read(n); };
template <class Name>
constexpr bool kWrite = requires(const zb::FolderHandle& h, const Name& n) { h.Write(n, std::string_view()); };
template <class Name>
constexpr bool kSent = std::is_constructible_v<zb::SentFile, const Name&>;
template <class Name>
constexpr bool kReplace = requires(zb::ReplacingFile& f, const Name& n) { f.OpenIn(0, n); };
template <class Name>
constexpr bool kOpenIn = requires(const Name& n) { zb::OpenRegularFileIn(0, n); };
template <class Name>
constexpr bool kHandleIn = requires(zb::FileHandle& f, const Name& n) {
    f.OpenIn(0, n, zb::FileAccess::ReadOnly);
    f.OpenPlainIn(0, n, zb::FileAccess::ReadOnly);
};

template <class Name>
constexpr bool kEveryDoorTakes = kSub<Name> && kRemove<Name> && kRead<Name> && kWrite<Name> && kSent<Name> &&
                                 kReplace<Name> && kOpenIn<Name> && kHandleIn<Name>;
template <class Name>
constexpr bool kNoDoorTakes = !kSub<Name> && !kRemove<Name> && !kRead<Name> && !kWrite<Name> && !kSent<Name> &&
                              !kReplace<Name> && !kOpenIn<Name> && !kHandleIn<Name>;

static_assert(kEveryDoorTakes<fs::path>);
// A literal of the program's own ASCII names.
static_assert(kEveryDoorTakes<char[12]>);
static_assert(kNoDoorTakes<std::string>);
static_assert(kNoDoorTakes<std::string_view>);
static_assert(kNoDoorTakes<const char*>);
static_assert(kNoDoorTakes<zb::StoredPath>);

// The names a folder hands back are native names too: a callback that would
// take them as text is refused.
template <class Each>
constexpr bool kEachTakes = requires(const zb::FolderHandle& h, const Each& each) { h.ForEachFile(each); };
static_assert(kEachTakes<bool (*)(const fs::path&)>);
static_assert(kEachTakes<std::function<bool(const fs::path&)>>);
static_assert(!kEachTakes<bool (*)(const std::string&)>);
static_assert(!kEachTakes<bool (*)(std::string_view)>);
static_assert(!kEachTakes<std::function<bool(const std::string&)>>);

// The doors that open, identify or name a place by its whole path take a
// native path made on purpose: text turns into one unasked, so it is refused
// (a stored path's bytes are no name on a machine with other letters).
template <class P>
constexpr bool kOpensPlace = requires(const P& p, const zb::PlaceIdentity& id, std::optional<zb::Failure>& failure,
                                      const zb::PathFence& fence) {
    zb::FolderHandle::Open(p, false);
    zb::FolderHandle::Open(p, id, false);
    zb::OpenRegularFileNoLinks(p);
    zb::OpenConfirmedFile(p, id, failure);
    zb::IdentifyPlace(p);
    zb::SamePlace(p, id);
    zb::StoredFromPath(p);
    zb::PathText(p);
    zb::ResolvePath(p);
    zb::CheckFencedPath(p, fence);
    zb::CheckFencedResolution(p, p, false, fence);
    zb::CheckIncludedFile(p, fence);
};
template <class P>
constexpr bool kOpensAnyPlace = requires(const P& p, const zb::PlaceIdentity& id, std::optional<zb::Failure>& failure,
                                         const zb::PathFence& fence, const fs::path& native) {
    requires requires { zb::FolderHandle::Open(p, false); } || requires { zb::FolderHandle::Open(p, id, false); } ||
                 requires { zb::OpenRegularFileNoLinks(p); } || requires { zb::OpenConfirmedFile(p, id, failure); } ||
                 requires { zb::IdentifyPlace(p); } || requires { zb::SamePlace(p, id); } ||
                 requires { zb::StoredFromPath(p); } ||
                 requires { zb::ResolvePath(p); } || requires { zb::CheckFencedPath(p, fence); } ||
                 requires { zb::CheckFencedResolution(p, native, false, fence); } ||
                 requires { zb::CheckFencedResolution(native, p, false, fence); } ||
                 requires { zb::CheckIncludedFile(p, fence); };
};
static_assert(kOpensPlace<fs::path>);
static_assert(!kOpensAnyPlace<std::string>);
static_assert(!kOpensAnyPlace<std::string_view>);
static_assert(!kOpensAnyPlace<const char*>);
static_assert(!kOpensAnyPlace<zb::StoredPath>);
// A message names a path, native or stored, never text passing for one.
template <class P>
constexpr bool kNamedInAMessage = requires(const P& p) { zb::PathText(p); };
static_assert(kNamedInAMessage<fs::path> && kNamedInAMessage<zb::StoredPath>);
static_assert(!kNamedInAMessage<std::string> && !kNamedInAMessage<std::string_view> && !kNamedInAMessage<const char*>);

// What the folder lists leads back to its file, whatever bytes its name
// holds: names that are not UTF-8, or that stored text would write otherwise.
TEST(NativeNames, ListedNamesLeadBackToTheirFiles) {
    const fs::path folder = MakeTempDir("natives");
    const std::set<fs::path> names = {"caf\xC3\xA9.htm", "\xFF\xFE.htm", "a&#38;b.htm", "plain.htm"};
    for (const fs::path& name : names) WriteFile(folder / name, name.string());
    const zb::OpenedFolder opened = zb::FolderHandle::Open(folder, false);
    ASSERT_TRUE(opened.folder);

    std::set<fs::path> listed;
    ASSERT_FALSE(opened.folder->ForEachFile([&](const fs::path& name) { return listed.insert(name).second; }));
    EXPECT_EQ(listed, names);
    for (const fs::path& name : listed) {
        SCOPED_TRACE(::testing::PrintToString(name.string()));
        const zb::FileRead read = opened.folder->ReadToSend(zb::SentFile(name));
        ASSERT_FALSE(read.failure);
        EXPECT_EQ(read.bytes, name.string());
        EXPECT_FALSE(opened.folder->Remove(name));
    }
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
}  // namespace zbtest
