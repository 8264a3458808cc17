// The doors a path leaves the path form by: every call in the program's
// sources of a conversion that turns a stored path into a name on the disk or
// a server (or into a box whose text goes there), and what each call gave
// while a test watched.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <source_location>
#include <sstream>
#include <string>
#include <vector>

#include "model/StoredPath.h"
#include "support/TestEnv.h"

namespace zbtest {

// A call's place as "src/folder/File.cpp:123": the line of its opening
// bracket, which is where a defaulted source_location puts it.
inline std::string SiteName(const std::string& file, unsigned line) {
    std::size_t at = file.rfind("src/");
    while (at != std::string::npos && at > 0 && file[at - 1] != '/') at = file.rfind("src/", at - 1);
    return (at == std::string::npos ? file : file.substr(at)) + ":" + std::to_string(line);
}

// Every call of the conversions out of the path form in src/, with the code
// of its line. The conversions' own files only hand their caller's place on.
inline std::map<std::string, std::string> PathDoorSitesInSources() {
    const std::filesystem::path src = SourceTree() / "src";
    const std::regex call(R"(\b(PathFromStored|StoredPathToUtf8|FromStoredPath)\s*\()");
    std::map<std::string, std::string> sites;
    for (const auto& e : std::filesystem::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string rel = "src/" + std::filesystem::relative(e.path(), src).generic_string();
        if (rel == "src/model/StoredPath.h" || rel == "src/model/StoredPath.cpp" || rel == "src/platform/StoredText.h" ||
            rel == "src/platform/StoredText.cpp")
            continue;
        std::ifstream in(e.path());
        std::string line;
        bool inComment = false;
        for (unsigned n = 1; std::getline(in, line); ++n) {
            // What a comment says is not a call.
            std::string code;
            for (std::size_t i = 0; i < line.size(); ++i) {
                if (inComment) {
                    if (line.compare(i, 2, "*/") == 0) inComment = false, ++i;
                } else if (line.compare(i, 2, "/*") == 0) {
                    inComment = true, ++i;
                } else if (line.compare(i, 2, "//") == 0) {
                    break;
                } else {
                    code += line[i];
                }
            }
            if (std::regex_search(code, call)) sites[SiteName(rel, n)] = code;
        }
    }
    return sites;
}

// What the conversions gave while a watch lives: each site's results, under
// the label the test is at. One watch at a time.
class PathDoorWatchScope {
public:
    PathDoorWatchScope() { zb::WatchPathDoors(&Record); }
    ~PathDoorWatchScope() {
        zb::WatchPathDoors(nullptr);
        std::lock_guard lock(Mutex());
        Seen().clear();
    }
    PathDoorWatchScope(const PathDoorWatchScope&) = delete;
    PathDoorWatchScope& operator=(const PathDoorWatchScope&) = delete;

    // Results from now on are kept under `label`.
    void Label(const std::string& label) {
        std::lock_guard lock(Mutex());
        Current() = label;
    }
    // Site: label: every name the site gave.
    std::map<std::string, std::map<std::string, std::vector<std::string>>> Results() const {
        std::lock_guard lock(Mutex());
        return Seen();
    }

private:
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    static std::string& Current() {
        static std::string label;
        return label;
    }
    static std::map<std::string, std::map<std::string, std::vector<std::string>>>& Seen() {
        static std::map<std::string, std::map<std::string, std::vector<std::string>>> seen;
        return seen;
    }
    static void Record(const std::source_location& site, const std::string& utf8) {
        std::lock_guard lock(Mutex());
        Seen()[SiteName(site.file_name(), site.line())][Current()].push_back(utf8);
    }
};

}  // namespace zbtest
