#include "reports/framework/ReportFolder.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <unordered_map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "model/Errors.h"
#include "model/ProgramFolder.h"
#include "model/ReportCodes.h"
#include "shell/FolderHandle.h"
#include "shell/HtmlText.h"
#include "shell/PathFence.h"
#include "shell/PoolTrust.h"
#include "model/Text.h"

namespace zb {

std::string GetFileNameFromPath(std::string_view path) {
    const auto slash = path.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string UploadedAddress(const SetupRecord& setup, const StoredPath& localPath) {
    // The file went up under its name in UTF-8.
    return setup.FtpReportUrl.Trimmed() + "/" + PercentEncode(GetFileNameFromPath(StoredPathToUtf8(localPath)));
}

namespace fs = std::filesystem;

namespace {

// Closes handles on a thread of its own. At most a quarter of the handles
// the program may open wait there at once (and no fewer than 256 of the
// 1,024 a desktop allows); past that a handle is closed where it is handed
// in, so the program never runs short of handles.
class HandleCloser {
public:
    // Lives as long as the program, as its thread does.
    static HandleCloser& Get() {
        static auto* closer = new HandleCloser;
        return *closer;
    }

    void Close(int handle) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (running_ && held_ < mostHeld_) {
                ++held_;
                waiting_.push_back(handle);
                wake_.notify_one();
                return;
            }
        }
        ::close(handle);
    }

private:
    static std::size_t MostHeld() {
        constexpr rlim_t kLeast = 256, kMost = 16384;
        rlimit handles{};
        if (::getrlimit(RLIMIT_NOFILE, &handles) != 0 || handles.rlim_cur == RLIM_INFINITY) return kLeast;
        return static_cast<std::size_t>(std::clamp(handles.rlim_cur / 4, kLeast, kMost));
    }

    HandleCloser() : mostHeld_(MostHeld()) {
        try {
            std::thread([this] { Run(); }).detach();
            running_ = true;
        } catch (const std::system_error&) {
        }
    }

    [[noreturn]] void Run() {
        std::vector<int> batch;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                held_ -= batch.size();
                batch.clear();
                wake_.wait(lock, [this] { return !waiting_.empty(); });
                batch.swap(waiting_);
            }
            for (int h : batch) ::close(h);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<int> waiting_;
    std::size_t held_ = 0;
    const std::size_t mostHeld_;
    bool running_ = false;
};

// Removes an earlier page. Its memory is given back when the last handle on
// it closes, which for a long report takes as long as writing a good part
// of the new pages: a handle is held and closed on another thread, so the
// organiser waits for the new pages only.
// The mode of a page of this user's is kept in `modes` for the new page of
// its name: the run removes the earlier pages before the writer could see
// them.
std::optional<Failure> RemovePage(const FolderHandle& folder, const std::filesystem::path& name,
                                  std::unordered_map<std::string, unsigned>& modes) {
    const int handle = ::openat(folder.Handle(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    const bool own = handle >= 0 && ::fstat(handle, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    auto failure = folder.Remove(name);
    if (handle >= 0) HandleCloser::Get().Close(handle);
    if (!failure && own) modes[name.native()] = st.st_mode & 0777;
    return failure;
}

MessageText RemovedPagesText(std::size_t removed) {
    if (removed == 0) return MessageText("No earlier page of this report was removed from the folder.");
    if (removed == 1) return MessageText("The page this report had in the folder from its last run was removed.");
    return MessageText("The " + std::to_string(removed) + " pages this report had in the folder from its last run were removed.");
}

Failure LinkedFolder(const fs::path& folder) {
    return {static_cast<int>(ErrorNumber::PermissionDenied),
            "The folder " + PathText(folder) + " is a link to another place and cannot be used."};
}

// The folder's handle, or why it cannot be had.
void OpenPageFolder(RunPageFolder& out, OpenedFolder opened) {
    if (opened.failure)
        out.refused = opened.failure->number == FailureFromErrno(ELOOP).number ? LinkedFolder(out.path) : *opened.failure;
    else
        out.folder = std::move(opened.folder);
}

}  // namespace

namespace {

// The earlier pages the run removed and which of its own it wrote.
MessageText FolderStateText(const ReportRun& run) {
    MessageText text = RemovedPagesText(run.EarlierPagesRemoved);
    const std::vector<SentFile>& written = run.PagesWritten;
    if (written.empty())
        text += " This run wrote none of its pages there.";
    else if (written.size() == 1)
        text += " This run wrote only " + PathText(written.front().name) + " there.";
    else
        text += " This run wrote " + std::to_string(written.size()) + " of its pages there, " +
                PathText(written.front().name) + " to " + PathText(written.back().name) + ".";
    return text;
}

}  // namespace

MessageText PageFailureText(const ReportRun& run, const PageFailure& failure) {
    MessageText text = FailureText(
        (failure.opening ? "An error occurred opening the HTML file at " : "An error occurred writing the HTML file at ") +
            failure.shown + ".",
        failure.failure);
    return text + "\n\n" + FolderStateText(run);
}

std::optional<MessageText> CancelledPagesText(const ReportRun& run, std::string_view what) {
    if (!run.PageFolder || (run.EarlierPagesRemoved == 0 && run.PagesWritten.empty())) return std::nullopt;
    return MessageText(std::string(what) + " was cancelled while its pages were written to ") +
           PathText(run.PageFolder->path) + ".\n\n" + FolderStateText(run);
}

unsigned NewPageMode(const ReportRun& run, const RunPageFolder& folder, const std::filesystem::path& name) {
    if (run.RemovedFrom != folder.key) return 0666;
    const auto kept = run.RemovedPageModes.find(name.native());
    return kept != run.RemovedPageModes.end() ? kept->second : 0666;
}

std::string HomePageName(const SetupRecord& setup) {
    switch (setup.WebSiteHomePage) {
        case 1: return "index";
        case 2: return "home";
        default: return "default";
    }
}

bool IsReportPageFile(std::string_view name, std::string_view base, std::string_view extension) {
    if (name.size() < base.size() + extension.size()) return false;
    if (!EqualsNoCase(name.substr(0, base.size()), base)) return false;
    if (!EqualsNoCase(name.substr(name.size() - extension.size()), extension)) return false;
    const std::string_view middle = name.substr(base.size(), name.size() - base.size() - extension.size());
    for (char c : middle)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

StoredPath ReportOutputFolder(const Pool& pool, const RunFlags& flags) {
    const StoredPath folder = pool.Setup.OutputFolder.Path();
    if (!flags.BuildingReportPackage) return folder;
    return folder.Joined(StoredPathFromUtf8(flags.BuildingWebSite ? "website" : "reportpackage"));
}

OpenedFolder OpenWebFolder(const Pool& pool, const PathFence& fence) {
    return OpenConfirmedFolder(ConfirmedPoolPath(pool, PathSetting::WebFolder, fence), false);
}

const OpenedFolder& OpenRunWebFolder(const Pool& pool, ReportRun& run) {
    if (!run.WebFolder) run.WebFolder = OpenWebFolder(pool, run.Fence);
    return *run.WebFolder;
}

const RunPageFolder& OpenRunPageFolder(const Pool& pool, ReportRun& run, const RunFlags& flags, bool entryPage,
                                       bool create) {
    const bool web = entryPage && !flags.BuildingReportPackage;
    const StoredPath setting = (web ? pool.Setup.WebFolder : pool.Setup.OutputFolder).Path();
    const std::string key = std::string(web ? "web" : !flags.BuildingReportPackage ? "output"
                                                  : flags.BuildingWebSite          ? "site"
                                                                                   : "package") +
                            "\n" + PathBytesInText::Of(setting).Bytes();
    if (run.PageFolder && run.PageFolder->key == key && run.PageFolder->folder) return *run.PageFolder;

    RunPageFolder out;
    out.key = key;
    const ConfirmedPath checked = ConfirmedPoolPath(pool, web ? PathSetting::WebFolder : PathSetting::OutputFolder, run.Fence);
    out.path = checked.path;
    if (checked.refused) {
        out.refused = checked.refused;
    } else if (!flags.BuildingReportPackage) {
        OpenPageFolder(out, OpenConfirmedFolder(checked, create));
    } else {
        // The package's own folder inside the confirmed one: a link there would
        // lead the pages, and the clearing of earlier pages, somewhere else.
        const std::filesystem::path sub = flags.BuildingWebSite ? "website" : "reportpackage";
        OpenPageFolder(out, OpenConfirmedFolder(checked, create));
        out.path /= sub;
        if (out.folder) {
            const SharedFolder outer = std::move(out.folder);
            OpenPageFolder(out, outer->Sub(sub, create));
        }
    }
    run.PageFolder = std::move(out);
    return *run.PageFolder;
}

void PrepareReportFolder(const Pool& pool, ReportRun& run, RunFlags& flags, Messages& messages,
                         std::string_view prefix, LongTask* task, const std::vector<std::string>& packagePages) {
    const StoredPath outputPath = pool.Setup.OutputFolder.Path();
    const std::string& outputFolder = PathBytesInText::Of(outputPath).Bytes();
    const std::string extension = pool.Report.WebExtension.Trimmed();
    const bool package = flags.BuildingReportPackage;
    MessageText folder = PathText(outputPath);

    // `page`: the earlier page that could not be deleted.
    auto fail = [&](const Failure& f, const std::optional<MessageText>& page = std::nullopt) {
        constexpr std::string_view kCheck =
            "\n\nCheck the Destination Folder specified in the Reports section of the Tournament Options.";
        // Something else stands where the confirmed folder stood: no fault to look up.
        if (f.number == static_cast<int>(ErrorNumber::NotConfirmed)) {
            messages.ShowInfoMessage("The destination folder " + folder +
                                     " is no longer the folder confirmed for this pool when it was opened (something "
                                     "else stands there now), so no report was written there." + std::string(kCheck));
        } else {
            MessageText text = FailureText("An error occurred initializing the directory at " + folder +
                                               (page ? ": its earlier page " + *page + " could not be deleted." : "."),
                                           f);
            if (run.EarlierPagesRemoved > 0) text += "\n\n" + RemovedPagesText(run.EarlierPagesRemoved);
            messages.ShowInfoMessage(text + std::string(kCheck));
        }
        flags.CancelFlag = CancelState::Stopped;
    };

    // Pages are only ever written into a folder the organiser named in full
    // and confirmed, through the path it leads to, and only files of the
    // report's own names are removed from it.
    if (outputFolder.empty() || !PathFromStored(outputPath).is_absolute()) {
        fail({static_cast<int>(ErrorNumber::PathNotFound), "The destination folder must be a full path."});
        return;
    }
    if (!IsWebPageExtension(extension)) return fail(BadPageExtension(extension));
    // Checked and opened once a run: a package's reports use the folder its
    // first call opened.
    const RunPageFolder& pages = OpenRunPageFolder(pool, run, flags, false, true);
    folder = PathText(pages.path);
    if (pages.refused) return fail(*pages.refused);

    // A report's first page is always written: a folder at its name, or at
    // that of any report of a package, is told before the earlier pages go.
    std::vector<std::string> firsts;
    if (!package) {
        firsts.push_back(std::string(prefix) + extension);
    } else {
        firsts = packagePages;
    }
    for (const std::string& first : firsts) {
        struct stat st {};
        if (::fstatat(pages.folder->Handle(), first.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
            messages.ShowInfoMessage(PageFailureText(run, {FolderAtPageName(), PathText(pages.path / first), true}));
            flags.CancelFlag = CancelState::Stopped;
            return;
        }
    }

    run.ReportPagePath = StoredFromPath(pages.path / (std::string(prefix) + extension));
    run.OutputFilePath = StoredFromPath(pages.path / ((package ? std::string() : std::string(prefix)) + "*" + extension));

    std::vector<std::string> bases;
    // The entry page that Deploy via Web keeps in this very folder is the
    // current one, whether the package copies it or not.
    std::string current;
    if (package) {
        // Every report's pages; the entry page's too, since one of an earlier
        // run would otherwise go up with the rest.
        for (const ReportCodeInfo& info : ReportCodeTable())
            if (!info.PageBaseName.empty()) bases.push_back(std::string(prefix) + std::string(info.PageBaseName));
        // The site's home page goes with the pages it links to: a run that
        // stops before its last page leaves no home page of an earlier run.
        if (flags.BuildingWebSite) bases.push_back(std::string(prefix) + HomePageName(pool.Setup));
        const OpenedFolder& web = OpenRunWebFolder(pool, run);
        if (web.folder && web.folder->SameFolder(*pages.folder)) current = EntryPageFileName(pool.Report).value_or("");
    } else {
        bases.emplace_back(prefix);
    }
    std::vector<std::filesystem::path> earlier;
    const auto listed = pages.folder->ForEachFile([&](const std::filesystem::path& name) {
        if (name.native() == current) return true;
        for (const std::string& base : bases) {
            if (!IsReportPageFile(name.native(), base, extension)) continue;
            earlier.push_back(name);
            break;
        }
        return true;
    });
    if (listed) return fail(*listed);
    if (run.RemovedFrom != pages.key) run.RemovedPageModes.clear();
    run.RemovedFrom = pages.key;
    for (const std::filesystem::path& name : earlier) {
        if (task != nullptr && flags.WorkingDialogActive && task->Cancelled()) return;
        auto f = RemovePage(*pages.folder, name, run.RemovedPageModes);
        if (!f) ++run.EarlierPagesRemoved;
        if (f && f->number != FailureFromErrno(ENOENT).number) return fail(*f, PathText(name));
    }
}

FileRead ReadDeployedEntryPage(const Pool& pool, const PathFence& fence, const std::string& name, PoolTrust* trust) {
    return ReadDeployedEntryPage(OpenWebFolder(pool, fence), name, trust);
}

FileRead ReadDeployedEntryPage(const OpenedFolder& folder, const std::string& name, PoolTrust* trust) {
    FileRead read;
    if (!folder.folder) {
        read.failure = folder.failure;
        return read;
    }
    // Read to be sent on (mailed, or copied into a package that goes up): a
    // page that has other names too is not taken, nor one put there since
    // the deploy, which the folder's other users can do.
    const std::filesystem::path file(name);
    read = folder.folder->ReadToSend(SentFile(file), kSmallFileMost);
    if (read.failure) return read;
    if (trust == nullptr || !trust->IsDeployedPage(folder.folder->Path(), file, read.bytes)) {
        read.bytes.clear();
        read.failure = Failure{static_cast<int>(ErrorNumber::NotSent),
                               "The file " + PathText(folder.folder->Path() / file) +
                                   " is not the page Deploy via Web last wrote there, so it was not sent.  Use the "
                                   "Deploy via Web option to create this page again."};
    }
    return read;
}

}  // namespace zb
