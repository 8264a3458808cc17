// The built program carries the hardening of an optimised build: read-only
// relocations bound at start-up and stack canaries.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

std::string HardeningToolOutput(const std::string& command) {
    std::string out;
    // popen hands the command to a shell, which is why the callers put the program's path in
    // single quotes and can join stderr with 2>&1. A pipe that cannot be opened gives an empty
    // string, and the searches below then fail.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) out += buffer.data();
    ::pclose(pipe);
    return out;
}

}  // namespace

TEST(ProgramHardening, BindNowRelroAndStackProtector) {
    if (!ZB_HARDENED) GTEST_SKIP() << "a Debug build is not hardened";
    const std::string program = ZB_PROGRAM_FILE;
    const std::string dynamic = HardeningToolOutput("readelf -d '" + program + "' 2>&1");
    // Checked ahead of the rest, so that a missing readelf shows up as such: the shell's own error
    // text is in `dynamic` then.
    ASSERT_NE(dynamic.find("Dynamic section"), std::string::npos) << "readelf (Debian package binutils): " << dynamic;
    EXPECT_NE(dynamic.find("BIND_NOW"), std::string::npos) << dynamic;
    EXPECT_NE(HardeningToolOutput("readelf -lW '" + program + "'").find("GNU_RELRO"), std::string::npos);
    // Code built with canaries calls __stack_chk_fail, which a program linked to the shared C
    // library lists among its dynamic symbols.
    EXPECT_NE(HardeningToolOutput("nm -D '" + program + "'").find("__stack_chk_fail"), std::string::npos);
}
