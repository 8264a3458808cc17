// The real xdg-email, set up as on a desktop whose mail program takes a
// Thunderbird-style compose string: a "thunderbird" first on the PATH is the
// default mailto: handler, and records the arguments xdg-email starts it
// with. The environment is put back when the fixture goes.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/TestEnv.h"

namespace zbtest {

class EnvironmentOverride {
public:
    // `value` none: the variable is unset.
    void Set(const std::string& name, const std::optional<std::string>& value) {
        if (!old_.count(name)) {
            const char* was = std::getenv(name.c_str());
            old_[name] = was != nullptr ? std::optional<std::string>(was) : std::nullopt;
        }
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    ~EnvironmentOverride() {
        for (const auto& [name, value] : old_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    EnvironmentOverride() = default;
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    std::map<std::string, std::optional<std::string>> old_;
};

class ComposeStringMailer {
public:
    ComposeStringMailer() : root_(MakeTempDir("composemail")) {
        namespace fs = std::filesystem;
        const fs::path bin = root_ / "bin";
        fs::create_directories(bin);
        fs::create_directories(root_ / "config");
        fs::create_directories(root_ / "data" / "applications");
        WriteFile(bin / "thunderbird",
                  "#!/bin/sh\n"
                  ": > '" + (root_ / "args").string() + "'\n"
                  "for a in \"$@\"; do printf '%s\\0' \"$a\" >> '" + (root_ / "args").string() + "'; done\n");
        ::chmod((bin / "thunderbird").c_str(), 0755);
        WriteFile(root_ / "config" / "mimeapps.list",
                  "[Default Applications]\nx-scheme-handler/mailto=thunderbird.desktop\n");
        WriteFile(root_ / "data" / "applications" / "thunderbird.desktop",
                  "[Desktop Entry]\nType=Application\nName=Mail\nExec=thunderbird %u\n"
                  "MimeType=x-scheme-handler/mailto;\n");
        env_.Set("PATH", bin.string() + ":/usr/bin:/bin");
        env_.Set("XDG_CONFIG_HOME", (root_ / "config").string());
        env_.Set("XDG_CONFIG_DIRS", (root_ / "config").string());
        env_.Set("XDG_DATA_HOME", (root_ / "data").string());
        env_.Set("XDG_DATA_DIRS", (root_ / "data").string());
        env_.Set("XDG_CURRENT_DESKTOP", "X-Generic");
        for (const char* unset : {"MAILER", "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID",
                                  "MATE_DESKTOP_SESSION_ID", "DESKTOP_SESSION", "BROWSER"})
            env_.Set(unset, std::nullopt);
    }

    // Whether the real xdg-email is installed where the PATH above finds it.
    static bool Installed() {
        return std::filesystem::exists("/usr/bin/xdg-email") || std::filesystem::exists("/bin/xdg-email");
    }

    // The arguments the mail program was started with; none when it was not.
    std::optional<std::vector<std::string>> Started() const {
        const std::filesystem::path file = root_ / "args";
        if (!std::filesystem::exists(file)) return std::nullopt;
        const std::string raw = ReadFile(file);
        std::vector<std::string> args;
        std::size_t start = 0;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\0') continue;
            args.push_back(raw.substr(start, i - start));
            start = i + 1;
        }
        return args;
    }

private:
    std::filesystem::path root_;
    EnvironmentOverride env_;
};

}  // namespace zbtest
