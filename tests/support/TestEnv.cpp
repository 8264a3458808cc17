#include "support/TestEnv.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "support/Files.h"

namespace zbtest {
namespace {

// Of fixed width, so paths under the root are as long on every run.
std::string Hex8(unsigned value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

constexpr const char* kRootPrefix = "zbtest-";
constexpr const char* kAlsoRemoved = "removed-with-this-folder";
constexpr const char* kSharedPrefix = "zbwalk-";
constexpr const char* kSharedBy = "made-by-program";

// Only this user's real folders: never a link, nor another user's.
bool OwnFolder(const std::filesystem::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// A shared folder goes with its program; one whose program is unknown stays.
void RemoveIfItsProgramIsGone(const std::filesystem::path& folder) {
    const std::string program = ReadFile(folder / kSharedBy);
    std::error_code ec;
    if (program.empty() || std::filesystem::exists(program, ec) || ec) return;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace

void RemoveFoldersOfEndedProcesses(const std::filesystem::path& temp) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(temp, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(kSharedPrefix, 0) == 0) {
            if (OwnFolder(e.path())) RemoveIfItsProgramIsGone(e.path());
            continue;
        }
        const std::size_t prefix = std::string_view(kRootPrefix).size();
        if (name.rfind(kRootPrefix, 0) != 0) continue;
        const std::size_t dash = name.find('-', prefix);
        const std::string digits = name.substr(prefix, dash == std::string::npos ? dash : dash - prefix);
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        if (!OwnFolder(e.path())) continue;
        const auto pid = static_cast<pid_t>(std::stol(digits));
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::ifstream also(e.path() / kAlsoRemoved);
        std::string line;
        std::error_code ignored;
        bool allGone = true;
        while (std::getline(also, line)) {
            if (line.empty() || std::filesystem::path(line).parent_path() != temp) continue;
            std::filesystem::remove_all(line, ignored);
            allGone = allGone && !std::filesystem::exists(line, ignored);
        }
        also.close();
        // A folder still there (written into by what outlived the kill, or
        // being removed by another sweep) keeps the list for the next sweep.
        if (allGone) std::filesystem::remove_all(e.path(), ignored);
    }
}

namespace {

// The pool's path fields have room for the tests' hard names under /tmp's
// folders, not under a longer TMPDIR (a desktop's per-user one): there the
// test process, and every program it starts, uses /tmp.
void UseAShortTemporaryFolder() {
    constexpr std::string_view kShort = "/tmp";
    std::error_code ec;
    std::string given = std::filesystem::temp_directory_path(ec).lexically_normal().string();
    while (given.size() > 1 && given.ends_with('/')) given.pop_back();
    if (!ec && given.size() <= kShort.size()) return;
    if (::access(kShort.data(), W_OK | X_OK) != 0) return;
    ::setenv("TMPDIR", kShort.data(), 1);
}

struct TempRoot {
    std::filesystem::path root;
    TempRoot() {
        UseAShortTemporaryFolder();
        RemoveFoldersOfEndedProcesses(std::filesystem::temp_directory_path());
        std::random_device rd;
        root = std::filesystem::temp_directory_path() /
               (kRootPrefix + std::to_string(::getpid()) + "-" + Hex8(rd()));
        std::filesystem::create_directories(root);
    }
    ~TempRoot() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

TempRoot& Root() {
    static TempRoot r;
    return r;
}

}  // namespace

std::filesystem::path ProgramFolder() {
    auto p = Root().root / "home";
    std::filesystem::create_directories(p);
    return p;
}

std::filesystem::path MakeTempDir(const std::string& stem) {
    static std::atomic<int> n{0};
    auto p = Root().root / (stem + std::to_string(++n));
    std::filesystem::create_directories(p);
    return p;
}

std::filesystem::path MakeFolderBeside(const std::string& prefix) {
    std::string name = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("no temporary folder " + name);
    // Listed before it is used, so a kill at any later moment finds it.
    std::ofstream(Root().root / kAlsoRemoved, std::ios::app) << name << '\n';
    return name;
}

std::filesystem::path FolderOfThisProgram(const std::string& walk) {
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    // A program relinked while it runs still names its build.
    if (constexpr std::string_view kRelinked = " (deleted)"; program.ends_with(kRelinked))
        program.resize(program.size() - kRelinked.size());
    std::ostringstream name;
    name << kSharedPrefix << walk << "-" << ::getuid() << "-" << std::hex << std::hash<std::string>{}(program);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name.str();
    std::filesystem::create_directories(folder);
    // Named before anything is put in it, so a kill at any later moment leaves it findable.
    if (ReadFile(folder / kSharedBy) != program) {
        const std::filesystem::path part = folder / (std::string(kSharedBy) + "." + std::to_string(::getpid()));
        std::ofstream(part, std::ios::binary | std::ios::trunc) << program;
        std::filesystem::rename(part, folder / kSharedBy);
    }
    return folder;
}

std::filesystem::path UseTestFonts() {
    static const std::filesystem::path kLiberation = "/usr/share/fonts/truetype/liberation2";
    if (!std::filesystem::is_directory(kLiberation))
        std::fprintf(stderr, "The test fonts are missing: install the Debian package fonts-liberation2.\n");
    const auto folder = Root().root / "fontconfig";
    std::filesystem::create_directories(folder / "cache");
    std::ofstream conf(folder / "fonts.conf");
    conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
         << "  <dir>" << kLiberation.string() << "</dir>\n"
         << "  <cachedir>" << (folder / "cache").string() << "</cachedir>\n";
    const char* families[][2] = {{"sans-serif", "Liberation Sans"}, {"serif", "Liberation Serif"},
                                 {"monospace", "Liberation Mono"},  {"Arial", "Liberation Sans"},
                                 {"Helvetica", "Liberation Sans"},  {"Times New Roman", "Liberation Serif"},
                                 {"Courier New", "Liberation Mono"}};
    for (const auto& f : families)
        conf << "  <alias binding=\"same\"><family>" << f[0] << "</family><prefer><family>" << f[1]
             << "</family></prefer></alias>\n";
    // A name the set does not hold falls to the sans-serif family.
    conf << "  <match target=\"pattern\"><edit name=\"family\" mode=\"append_last\"><string>Liberation Sans</string>"
            "</edit></match>\n</fontconfig>\n";
    conf.close();
    ::setenv("FONTCONFIG_FILE", (folder / "fonts.conf").c_str(), 1);
    return folder;
}

std::filesystem::path TestData(const std::string& name) {
    return std::filesystem::path(ZB_SOURCE_DIR) / "tests" / "data" / name;
}

std::filesystem::path ShippedData(const std::string& name) {
    return std::filesystem::path(ZB_SOURCE_DIR) / "data" / name;
}

std::filesystem::path SourceTree() { return ZB_SOURCE_DIR; }

}  // namespace zbtest
