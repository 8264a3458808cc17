#include "support/TestEnv.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <vector>

namespace zbtest {
namespace {

struct TempRoot {
    std::filesystem::path root;
    TempRoot() {
        std::random_device rd;
        root = std::filesystem::temp_directory_path() /
               ("zbtest-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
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

std::filesystem::path TestData(const std::string& name) {
    return std::filesystem::path(ZB_SOURCE_DIR) / "tests" / "data" / name;
}

std::filesystem::path ShippedData(const std::string& name) {
    return std::filesystem::path(ZB_SOURCE_DIR) / "data" / name;
}

}  // namespace zbtest
