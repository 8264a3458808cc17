/*
 * Decides whether a path may be used, by judging it in two forms: as written, and with its links
 * followed. One walk over the disk yields the resolved path and a flag for links through system
 * folders; both then go to a common check that applies the same rules to each form. Those rules
 * refuse system folders, the program's own files and hidden names, with looser treatment inside
 * the program folder. Files meant for inclusion must also pass a test of name and file type.
 */
#include "shell/PathFence.h"
#include "model/Text.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace zb {

namespace fs = std::filesystem;

namespace {

// `inner` relative to `outer` when it lies inside it (or is it).
std::optional<fs::path> Inside(const fs::path& inner, const fs::path& outer) {
    // An empty outer path contains nothing. FenceRefusal relies on this when there is no program
    // folder.
    if (outer.empty()) return std::nullopt;
    // Whole names are compared, not characters, so "/home/ab" does not lie inside "/home/a".
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        if (i == inner.end() || *i != *o) return std::nullopt;
    }
    // "/p/web/a" inside "/p" gives "web/a". Equal paths give an empty path, which is still a
    // match, unlike nullopt.
    fs::path rest;
    for (; i != inner.end(); ++i) rest /= *i;
    return rest;
}

Failure Refused(const std::string& why) { return {static_cast<int>(ErrorNumber::PermissionDenied), why}; }

// The program folder's own files and folders (compared in lower case).
constexpr std::string_view kProgramFolderOwn[] = {
    "template.dat", "tips.dat",  "websites.dat", "folders.dat", "pooltrust.dat", "tempftp.dat",
    "email.dat",    "summary.bmp", "report.pdf", "zb_error.txt", "history",     "teams",
    "help",         "sounds",    "remote",       "downloads",   "cursors",
};

}  // namespace

bool IsProgramFolderOwnName(std::string_view name) {
    // Only the name is lowered, so entries in the table must be in lower case.
    const std::string lower = AsciiLower(name);
    for (std::string_view own : kProgramFolderOwn) {
        if (lower == own) return true;
    }
    return false;
}

namespace {

// Expects an absolute path: a relative one never matches, as its first element is not the root.
bool InSystemFolder(const fs::path& p) {
    for (const char* system : {"/proc", "/sys", "/dev"}) {
        if (Inside(p, system)) return true;
    }
    return false;
}

// Resolves one name at a time, as the system does, as far as the path
// exists; the rest is joined as written. `viaSystem` is set when a link on
// the way lies in or points into a system folder: a link such as
// /proc/self/cwd leads wherever the program itself stands.
fs::path WalkPath(const fs::path& path, bool& viaSystem) {
    constexpr int kMostLinks = 40;
    if (path.empty()) return {};
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) absolute = path;
    std::vector<fs::path> todo;  // the names still to walk, last first
    const auto push = [&todo](const fs::path& p) {
        std::vector<fs::path> names;
        for (const fs::path& part : p.relative_path()) names.push_back(part);
        // Names go in reversed so that the next one is at the back. With "c" left to walk, a link
        // to "m/n" makes the list c, n, m, and the walk goes on with m, n, c.
        todo.insert(todo.end(), names.rbegin(), names.rend());
    };
    push(absolute);
    fs::path done = absolute.root_path();
    if (done.empty()) done = "/";
    bool exists = true;
    int links = 0;
    while (!todo.empty()) {
        const fs::path part = todo.back();
        todo.pop_back();
        const std::string name = part.string();
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            // Links before this point have been followed, so this is the real parent: with /a/l
            // linking to /b/c, "/a/l/.." gives /b, not /a.
            done = done.parent_path();
            continue;
        }
        fs::path next = done / part;
        if (!exists) {
            done = std::move(next);
            continue;
        }
        // Looks at the link itself rather than at what it points to, so that each link is seen and
        // counted.
        const fs::file_status st = fs::symlink_status(next, ec);
        PathStep();
        if (ec || !fs::exists(st)) {
            exists = false;
            done = std::move(next);
            continue;
        }
        if (!fs::is_symlink(st)) {
            done = std::move(next);
            continue;
        }
        const fs::path target = fs::read_symlink(next, ec);
        // The 41st link ends the walk, which is what stops links that form a circle.
        if (ec || ++links > kMostLinks) {
            // A loop or an unreadable link: nothing lies beyond it.
            exists = false;
            done = std::move(next);
            continue;
        }
        // The flag is never cleared again, because the final path may show no trace of the system
        // folder.
        if (InSystemFolder(next) || (target.is_absolute() && InSystemFolder(target.lexically_normal())))
            viaSystem = true;
        // A relative target needs no change: done is still the folder that holds the link.
        if (target.is_absolute()) done = target.root_path();
        push(target);
    }
    return done;
}

}  // namespace

[[gnu::weak]] void PathStep() {}

fs::path ResolvePath(const fs::path& path, bool* viaSystem) {
    bool via = false;
    fs::path resolved = WalkPath(path, via);
    // Written on every call, so an earlier true in the caller's variable does not linger.
    if (viaSystem != nullptr) *viaSystem = via;
    return resolved;
}

// `program` is the program folder in the same form as `resolved` (both as
// written, or both resolved).
static std::optional<Failure> FenceRefusal(const fs::path& resolved, const PathFence& fence, const fs::path& program) {
    if (InSystemFolder(resolved)) return Refused("System folders cannot be used.");
    for (const fs::path& own : fence.OwnFiles) {
        if (!own.empty() && Inside(resolved, ResolvePath(own))) return Refused("The program's own files cannot be used.");
    }
    // Only the part below the program folder is tested for hidden names. With the program in
    // /home/u/.zb, /home/u/.zb/web passes although .zb is hidden.
    if (const auto rest = Inside(resolved, program)) {
        // Inside the program folder only the pools' report and web folders.
        if (rest->empty()) return std::nullopt;
        // Only the first name below the program folder counts: "Help/x" is refused, "web/help" is
        // not. The empty test above makes begin() valid.
        if (IsProgramFolderOwnName(rest->begin()->string())) return Refused("The program's own files cannot be used.");
        for (const fs::path& part : *rest) {
            if (!part.empty() && part.string()[0] == '.') return Refused("Hidden files and folders cannot be used.");
        }
        return std::nullopt;
    }
    for (const fs::path& part : resolved) {
        const std::string name = part.string();
        if (!name.empty() && name[0] == '.' && name != "." && name != "..")
            return Refused("Hidden files and folders cannot be used.");
    }
    return std::nullopt;
}

bool IsIncludedTextName(std::string_view name) {
    const auto dot = name.rfind('.');
    // The last dot decides, so "a.txt.sh" fails and "page.HTM" passes. A name that is only an
    // extension, such as ".txt", fails.
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string ext = AsciiLower(name.substr(dot));
    return ext == ".htm" || ext == ".html" || ext == ".txt";
}

FencedPath CheckFencedPath(const fs::path& path, const PathFence& fence) {
    bool viaSystem = false;
    const fs::path resolved = WalkPath(path, viaSystem);
    return CheckFencedResolution(path, resolved, viaSystem, fence);
}

FencedPath CheckFencedResolution(const fs::path& path, const fs::path& resolved, bool viaSystem,
                                 const PathFence& fence) {
    FencedPath out;
    std::error_code ec;
    // Removes "." and ".." by text alone, without following links: "/a/l/../b" becomes "/a/b".
    const auto asWritten = [&ec](const fs::path& p) {
        fs::path a = p.empty() ? p : fs::absolute(p, ec);
        return (ec ? p : a).lexically_normal();
    };
    const bool noProgram = fence.ProgramFolder.empty();
    // Set before any test, so a refused result carries a path too; callers must look at refused
    // first.
    out.path = resolved;
    if (viaSystem) {
        out.refused = Refused("System folders cannot be used.");
        return out;
    }
    // Each pass takes the program folder in the same form as the path. A link /home/u/pages to
    // /home/u/.keys passes as written and is refused by the second pass, which runs only if the
    // first found nothing.
    out.refused = FenceRefusal(asWritten(path), fence, noProgram ? fs::path() : asWritten(fence.ProgramFolder));
    if (!out.refused)
        out.refused = FenceRefusal(out.path, fence, noProgram ? fs::path() : ResolvePath(fence.ProgramFolder));
    return out;
}

FencedPath CheckIncludedFile(const fs::path& path, const PathFence& fence) {
    FencedPath out = CheckFencedPath(path, fence);
    if (out.refused) return out;
    // The resolved name is tested, so a link "a.txt" to "key.dat" is refused.
    if (!IsIncludedTextName(out.path.filename().string())) {
        out.refused = Failure{static_cast<int>(ErrorNumber::BadFileName),
                              "Only .htm, .html and .txt files can be included."};
        return out;
    }
    std::error_code ec;
    // Also false when the file is missing or cannot be looked up, so those cases get the same
    // refusal.
    if (!fs::is_regular_file(out.path, ec))
        out.refused = Failure{static_cast<int>(ErrorNumber::BadFileName), "Not a regular file"};
    return out;
}

}  // namespace zb
