// A fake xdg-email first on the PATH: each start records its arguments and
// a copy of every attached file, then exits with the code given. The PATH
// is put back when the fixture goes. NoXdgEmailOnPath leaves a PATH without
// any xdg-email.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/TestEnv.h"

namespace zbtest {

class PathOverride {
public:
    explicit PathOverride(const std::string& path) {
        if (const char* old = std::getenv("PATH")) {
            hadPath_ = true;
            oldPath_ = old;
        }
        ::setenv("PATH", path.c_str(), 1);
    }
    ~PathOverride() {
        if (hadPath_)
            ::setenv("PATH", oldPath_.c_str(), 1);
        else
            ::unsetenv("PATH");
    }
    PathOverride(const PathOverride&) = delete;
    PathOverride& operator=(const PathOverride&) = delete;
    static std::string Current() {
        const char* p = std::getenv("PATH");
        return p != nullptr ? p : "/usr/bin:/bin";
    }

private:
    bool hadPath_ = false;
    std::string oldPath_;
};

class FakeXdgEmail {
public:
    struct Call {
        std::vector<std::string> args;
        std::filesystem::path files;  // copies of the attached files, by name
    };

    explicit FakeXdgEmail(int exitCode = 0)
        : bin_(MakeTempDir("xdgbin")), record_(MakeTempDir("xdgcalls")), path_(bin_.string() + ":" + PathOverride::Current()) {
        const std::filesystem::path script = bin_ / "xdg-email";
        WriteFile(script,
                  "#!/bin/sh\n"
                  "dir='" + record_.string() + "'\n"
                  "n=1\n"
                  "while [ -e \"$dir/call$n\" ]; do n=$((n+1)); done\n"
                  "mkdir -p \"$dir/call$n/files\"\n"
                  ": > \"$dir/call$n/args\"\n"
                  "prev=\n"
                  "for a in \"$@\"; do\n"
                  "  printf '%s\\0' \"$a\" >> \"$dir/call$n/args\"\n"
                  "  if [ \"$prev\" = --attach ]; then cp \"$a\" \"$dir/call$n/files/\"; fi\n"
                  "  prev=$a\n"
                  "done\n"
                  "exit " + std::to_string(exitCode) + "\n");
        ::chmod(script.c_str(), 0755);
    }

    // Every start so far, in order.
    std::vector<Call> Calls() const {
        std::vector<Call> calls;
        for (int n = 1;; ++n) {
            const std::filesystem::path call = record_ / ("call" + std::to_string(n));
            if (!std::filesystem::exists(call)) break;
            Call c;
            c.files = call / "files";
            const std::string raw = ReadFile(call / "args");
            std::size_t start = 0;
            for (std::size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] != '\0') continue;
                c.args.push_back(raw.substr(start, i - start));
                start = i + 1;
            }
            calls.push_back(std::move(c));
        }
        return calls;
    }

    // The arguments of a call with each attached path cut to its file name.
    static std::vector<std::string> Shown(const Call& call) {
        std::vector<std::string> shown = call.args;
        for (std::size_t i = 1; i < shown.size(); ++i) {
            if (shown[i - 1] == "--attach") shown[i] = std::filesystem::path(shown[i]).filename().string();
        }
        return shown;
    }

private:
    std::filesystem::path bin_;
    std::filesystem::path record_;
    PathOverride path_;
};

// A PATH that holds the shell's tools but no xdg-email.
class NoXdgEmailOnPath {
public:
    NoXdgEmailOnPath() : path_(MakeTempDir("nomail").string()) {}

private:
    PathOverride path_;
};

}  // namespace zbtest
