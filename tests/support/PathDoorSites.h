// The doors a path leaves the path form by: every call in the program's
// sources of a conversion that turns a stored path into a name on the disk or
// a server (or into a box whose text goes there), what each call gave while a
// test watched, and whether it gave a name exactly.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <source_location>
#include <sstream>
#include <string>
#include <string_view>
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

// Site: label: every name the site gave.
using DoorResults = std::map<std::string, std::map<std::string, std::vector<std::string>>>;

// The code of a source file with its comments and the insides of its string
// and character literals blanked, every line where it was: what is left are
// calls, wherever their lines break.
inline std::string CodeOnly(const std::string& text) {
    std::string code = text;
    enum class In { Code, LineComment, BlockComment, String, Char, Raw } in = In::Code;
    std::string rawEnd;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const auto blank = [&](std::size_t k) {
            if (code[k] != '\n') code[k] = ' ';
        };
        switch (in) {
        case In::Code:
            if (c == '/' && next == '/') in = In::LineComment, blank(i);
            else if (c == '/' && next == '*') in = In::BlockComment, blank(i), blank(++i);
            else if (c == 'R' && next == '"' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
                const std::size_t open = text.find('(', i + 2);
                if (open == std::string::npos) return code;
                rawEnd = ")" + text.substr(i + 2, open - i - 2) + "\"";
                in = In::Raw, i = open;
            } else if (c == '"') in = In::String;
            else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1])))) in = In::Char;
            break;
        case In::LineComment:
            if (c == '\n') in = In::Code;
            else blank(i);
            break;
        case In::BlockComment:
            if (c == '*' && next == '/') in = In::Code, blank(i), blank(++i);
            else blank(i);
            break;
        case In::String:
        case In::Char:
            if (c == '\\') blank(i), blank(++i);
            else if (c == (in == In::String ? '"' : '\'')) in = In::Code;
            else blank(i);
            break;
        case In::Raw:
            if (text.compare(i, rawEnd.size(), rawEnd) == 0) in = In::Code, i += rawEnd.size() - 1;
            else blank(i);
            break;
        }
    }
    return code;
}

// The conversions out of the path form, by what the sources declare: every
// routine that takes a stored path and the place it is called from, for the
// watch. The files
// that declare or define one only hand their caller's place on.
struct PathConversions {
    std::set<std::string> names;
    std::set<std::filesystem::path> ownFiles;
};

inline std::vector<std::filesystem::path> SourceFiles(const std::filesystem::path& src) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
    }
    return files;
}

inline std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline PathConversions PathConversionsInSources(const std::filesystem::path& src) {
    PathConversions found;
    const std::regex declared(R"(\b([A-Za-z_]\w*)\s*\([^();{}]*\bStoredPath\b[^();{}]*std::source_location\s+\w+)");
    for (const auto& file : SourceFiles(src)) {
        const std::string code = CodeOnly(FileText(file));
        for (auto it = std::sregex_iterator(code.begin(), code.end(), declared); it != std::sregex_iterator(); ++it) {
            found.names.insert((*it)[1].str());
            found.ownFiles.insert(file);
        }
    }
    return found;
}

// Every call of the conversions out of the path form in the program's
// sources (`src`), with its code from its name to its closing bracket,
// however many lines it spans.
inline std::map<std::string, std::string> PathDoorSitesInSources(const std::filesystem::path& src = SourceTree() / "src") {
    const PathConversions conversions = PathConversionsInSources(src);
    std::string alternatives;
    for (const std::string& name : conversions.names) alternatives += (alternatives.empty() ? "" : "|") + name;
    std::map<std::string, std::string> sites;
    if (alternatives.empty()) return sites;
    const std::regex call("\\b(" + alternatives + ")\\s*\\(");
    for (const auto& file : SourceFiles(src)) {
        if (conversions.ownFiles.count(file)) continue;
        const std::string code = CodeOnly(FileText(file));
        const std::string rel = "src/" + std::filesystem::relative(file, src).generic_string();
        for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it) {
            const std::size_t open = static_cast<std::size_t>(it->position(0) + it->length(0)) - 1;
            std::size_t close = open;
            for (int depth = 0; close < code.size(); ++close) {
                if (code[close] == '(') ++depth;
                else if (code[close] == ')' && --depth == 0) break;
            }
            const auto line = static_cast<unsigned>(1 + std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(open), '\n'));
            // Calls on one line are one site to the watch.
            std::string& kept = sites[SiteName(rel, line)];
            kept += (kept.empty() ? "" : " ") + code.substr(static_cast<std::size_t>(it->position(0)),
                                                            close + 1 - static_cast<std::size_t>(it->position(0)));
        }
    }
    return sites;
}

// How a name a conversion gave holds the name a door was given: as a whole
// step of the path (the name, or the name with an extension after it), not
// at all (another path, or the name read another way, as a program probing
// an older form does), or inside a step that is not the name, which is a
// name the disk was not given.
enum class NameHeld { Exactly, Not, Wrongly };

inline NameHeld HowNameIsHeld(std::string_view given, std::string_view name) {
    NameHeld held = NameHeld::Not;
    std::size_t start = 0;
    while (start <= given.size()) {
        std::size_t end = given.find('/', start);
        if (end == std::string_view::npos) end = given.size();
        const std::string_view step = given.substr(start, end - start);
        const std::size_t at = step.find(name);
        if (at != std::string_view::npos) {
            // A page, a pool, a script or a save's temporary file beside them.
            if (at != 0 || (step.size() > name.size() && step[name.size()] != '.')) return NameHeld::Wrongly;
            held = NameHeld::Exactly;
        }
        start = end + 1;
    }
    return held;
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
    DoorResults Results() const {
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
    static DoorResults& Seen() {
        static DoorResults seen;
        return seen;
    }
    static void Record(const std::source_location& site, const std::string& utf8) {
        std::lock_guard lock(Mutex());
        Seen()[SiteName(site.file_name(), site.line())][Current()].push_back(utf8);
    }
};

// A walk's rows run in processes of their own; each leaves what its watch
// saw in a folder this build's processes share, and the walk's last check
// reads them all. A tab, a line feed and a backslash are escaped.
inline std::filesystem::path WalkRecordsFolder(const std::string& walk) { return FolderOfThisProgram(walk); }

inline std::string EscapedField(std::string_view s) {
    std::string out;
    for (const char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

inline std::string UnescapedField(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
    }
    return out;
}

// Written whole under a temporary name and renamed, so a reader never sees
// half a record.
inline void WriteDoorRecord(const std::filesystem::path& folder, const std::string& row, const DoorResults& results) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path temporary = folder / (row + ".part");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const auto& [site, byLabel] : results)
            for (const auto& [label, names] : byLabel)
                for (const std::string& name : names)
                    out << EscapedField(site) << '\t' << EscapedField(label) << '\t' << EscapedField(name) << '\n';
    }
    std::filesystem::rename(temporary, folder / (row + ".rec"));
}

// The rows that left a record, each with what it saw.
inline std::map<std::string, DoorResults> ReadDoorRecords(const std::filesystem::path& folder) {
    std::map<std::string, DoorResults> rows;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        if (e.path().extension() != ".rec") continue;
        DoorResults& results = rows[e.path().stem().string()];
        std::ifstream in(e.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            const std::size_t a = line.find('\t');
            const std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
            if (b == std::string::npos) continue;
            results[UnescapedField(std::string_view(line).substr(0, a))][UnescapedField(
                std::string_view(line).substr(a + 1, b - a - 1))]
                .push_back(UnescapedField(std::string_view(line).substr(b + 1)));
        }
    }
    return rows;
}

// A walk's first step: its records folder emptied of an earlier run's.
inline std::error_code StartWalkRecords(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (!ec) std::filesystem::create_directories(folder, ec);
    return ec;
}

// The walk's last step reads the records and removes them; it judges only a
// walk whose every row left one, listing those that did not otherwise.
inline std::string RowsWithoutRecord(const std::map<std::string, DoorResults>& rows,
                                     const std::vector<std::string>& names) {
    std::string missing;
    for (const std::string& name : names)
        if (!rows.count(name)) missing += "\n  " + name;
    return missing;
}

}  // namespace zbtest
