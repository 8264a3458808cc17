// A real X screen for a test that must see what a window manager-less
// display server does with a window (its size and place as shown, the
// program's own fonts): Xvfb on a display number it picks itself, ended with
// the fixture, or with this process however it ends. A process keeps the
// platform it started with, so the part that runs on the screen is a
// disabled test of this same program, run in a child (RunOnScreen).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/TestEnv.h"

namespace zbtest {

class XScreen {
public:
    // Starts Xvfb with one screen of `width` x `height`; throws when it
    // cannot (the Debian package xvfb).
    XScreen(int width, int height) {
        const std::string xvfb = "/usr/bin/Xvfb";
        if (::access(xvfb.c_str(), X_OK) != 0) throw std::runtime_error("Xvfb is missing: install the Debian package xvfb");
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for Xvfb");
        std::vector<std::string> args = {xvfb, "-displayfd", "3", "-screen", "0",
                                         std::to_string(width) + "x" + std::to_string(height) + "x24",
                                         "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only what is safe after a fork: the server ends with this process.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent) ::_exit(1);
            ::dup2(ready[1], 3);  // without close-on-exec
            const int quiet = ::open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                ::dup2(quiet, 1);
                ::dup2(quiet, 2);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(ready[1]);
        if (pid_ < 0) {
            ::close(ready[0]);
            throw std::runtime_error("Xvfb could not be started");
        }
        // The server writes its display number once it takes connections.
        std::string number;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        for (char c = 0; c != '\n';) {
            pollfd p{ready[0], POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0 || ::read(ready[0], &c, 1) != 1) {
                ::close(ready[0]);
                End();
                throw std::runtime_error("Xvfb did not start");
            }
            if (c >= '0' && c <= '9') number += c;
        }
        ::close(ready[0]);
        display_ = ":" + number;
    }
    ~XScreen() { End(); }
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    const std::string& Display() const { return display_; }

    // Runs `test` (a disabled test of this program, "Suite.DISABLED_Name") on
    // this screen with the xcb platform and the fonts the program finds, as
    // the program runs; its output, and whether it passed.
    struct Run {
        bool passed = false;
        std::string output;
    };
    Run RunOnScreen(const std::string& test) const {
        const std::filesystem::path log = MakeTempDir("onscreen") / "output.txt";
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=" + test, disabled = "--gtest_also_run_disabled_tests";
        std::vector<char*> argv = {const_cast<char*>(self.c_str()), filter.data(), disabled.data(), nullptr};
        // Made before the fork: the child only duplicates and runs.
        std::vector<std::string> env = {"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb", "ZB_TEST_PROGRAM_FONTS=1"};
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string_view v(*e);
            if (!v.starts_with("DISPLAY=") && !v.starts_with("QT_QPA_PLATFORM=") && !v.starts_with("ZB_TEST_PROGRAM_FONTS="))
                env.emplace_back(v);
        }
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out < 0) return {false, "no file for the output"};
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out);
        Run run;
        if (child < 0) return run;
        // Far inside the test's own time-out, at any load.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(300);
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                run.output = "(ended after 300 s)\n";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::ifstream in(log);
        std::ostringstream text;
        text << in.rdbuf();
        run.output += text.str();
        run.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                     run.output.find("[  PASSED  ] 1 test.") != std::string::npos;
        return run;
    }

private:
    void End() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    pid_t pid_ = 0;
    std::string display_;
};

}  // namespace zbtest
