/*
 * Finds the program folder, fills it with shipped files it lacks, and builds or tests paths inside
 * it. Seeding walks the shipped tree and mirrors each entry at the same relative place, gathering
 * failures in a list instead of throwing for them. The other functions take the resolved folder or
 * a name as an argument and keep no state.
 */
#include "model/ProgramFolder.h"

#include <cerrno>
#include <utility>
#include <system_error>

#include "model/Template.h"
#include "model/WholeFile.h"

namespace zb {

namespace fs = std::filesystem;

fs::path ResolveProgramFolder(const char* homeVariable, const fs::path& userDataFolder) {
    if (homeVariable != nullptr && *homeVariable != '\0') return fs::path(homeVariable);
    return userDataFolder / "zembrook";
}

namespace {

Failure FailureOf(const std::error_code& ec) {
    // std::error_code from the filesystem library carries errno values.
    return FailureFromErrno(ec.value());
}

}  // namespace

std::vector<SeedFailure> SeedProgramFolder(const fs::path& shippedFolder, const fs::path& programFolder) {
    std::vector<SeedFailure> failures;
    std::error_code ec;
    fs::create_directories(programFolder, ec);
    if (ec) {
        failures.push_back({programFolder, FailureOf(ec)});
        return failures;
    }
    // A missing shipped folder is not reported as a failure: the program folder then simply gets
    // nothing new.
    if (!fs::is_directory(shippedFolder, ec)) return failures;

    fs::recursive_directory_iterator it(shippedFolder, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        failures.push_back({shippedFolder, FailureOf(ec)});
        return failures;
    }
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            failures.push_back({it->path(), FailureOf(ec)});
            break;
        }
        const fs::path& from = it->path();
        const std::string name = from.filename().string();
        if (!name.empty() && name.front() == '.') {
            // Hidden files and folders are not part of what is shipped.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        // The relative part keeps the sub-folders: teams/a.txt under the shipped folder lands in
        // teams/a.txt under the program folder.
        const fs::path to = programFolder / fs::relative(from, shippedFolder);
        // A fresh error code for each entry, so one failed copy is recorded and the walk goes on.
        std::error_code step;
        if (it->is_directory(step)) {
            fs::create_directories(to, step);
        } else if (!fs::exists(to, step)) {
            fs::copy_file(from, to, fs::copy_options::skip_existing, step);
        }
        if (step) failures.push_back({to, FailureOf(step)});
    }
    return failures;
}

bool IsProgramListName(const fs::path& name) {
    // On Linux a backslash is an ordinary character of a file name, so it is looked for
    // separately.
    return IsOneName(name.native()) && name.native().find('\\') == std::string::npos;
}

bool TemplateFileExists(const fs::path& programFolder) {
    std::error_code ec;
    return fs::is_regular_file(programFolder / kTemplateFileName, ec);
}

std::string GetWindowsDir(const fs::path& programFolder) {
    std::string dir = programFolder.string();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // The root is already a lone slash and gets no second one.
    if (dir != "/") dir += '/';
    return dir;
}

fs::path SoundFilePath(const fs::path& programFolder, std::string_view soundName) {
    return programFolder / "sounds" / (std::string(soundName) + ".wav");
}

}  // namespace zb
