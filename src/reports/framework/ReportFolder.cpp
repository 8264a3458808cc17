#include "reports/framework/ReportFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "model/Errors.h"
#include "model/ReportCodes.h"
#include "shell/HtmlText.h"
#include "shell/PathFence.h"
#include "shell/PoolTrust.h"
#include "model/Text.h"

namespace zb {

std::string GetFileNameFromPath(std::string_view path) {
    const auto slash = path.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string UploadedAddress(const SetupRecord& setup, std::string_view localPath) {
    return setup.FtpReportUrl.Trimmed() + "/" + PercentEncode(GetFileNameFromPath(localPath));
}

namespace fs = std::filesystem;

namespace {

Failure FromErrorCode(const std::error_code& ec) { return FailureFromErrno(ec.value()); }

// Closes handles on a thread of its own. At most kMostHeld wait there at
// once; past that a handle is closed where it is handed in, so the program
// never runs short of handles.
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
            if (running_ && held_ < kMostHeld) {
                ++held_;
                waiting_.push_back(handle);
                wake_.notify_one();
                return;
            }
        }
        ::close(handle);
    }

private:
    static constexpr std::size_t kMostHeld = 256;

    HandleCloser() {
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
    bool running_ = false;
};

// Removes an earlier page. Its memory is given back when the last handle on
// it closes, which for a long report takes as long as writing a good part
// of the new pages: a handle is held and closed on another thread, so the
// organiser waits for the new pages only.
void RemovePage(const fs::path& path, std::error_code& ec) {
    const int handle = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    fs::remove(path, ec);
    if (handle >= 0) HandleCloser::Get().Close(handle);
}

}  // namespace

bool IsReportPageFile(std::string_view name, std::string_view base, std::string_view extension) {
    if (name.size() < base.size() + extension.size()) return false;
    if (!EqualsNoCase(name.substr(0, base.size()), base)) return false;
    if (!EqualsNoCase(name.substr(name.size() - extension.size()), extension)) return false;
    const std::string_view middle = name.substr(base.size(), name.size() - base.size() - extension.size());
    for (char c : middle)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool IsWebPageExtension(std::string_view extension) {
    for (std::string_view allowed : {".htm", ".html", ".shtml", ".xhtml", ".php", ".asp", ".aspx", ".jsp"})
        if (EqualsNoCase(extension, allowed)) return true;
    return false;
}

std::string ReportOutputFolder(const Pool& pool, const RunFlags& flags) {
    std::string folder = pool.Setup.OutputFolder.Trimmed();
    if (flags.BuildingReportPackage) folder += flags.BuildingWebSite ? "/website" : "/reportpackage";
    return folder;
}

FencedPath ReportPageFolder(const Pool& pool, const RunFlags& flags, const PathFence& fence, bool entryPage) {
    if (entryPage && !flags.BuildingReportPackage) return ConfirmedPoolPath(pool, PathSetting::WebFolder, fence);
    FencedPath out = ConfirmedPoolPath(pool, PathSetting::OutputFolder, fence);
    if (out.refused || !flags.BuildingReportPackage) return out;
    // The package's own folder inside the confirmed one: a link there would
    // lead the pages, and the clearing of earlier pages, somewhere else.
    const fs::path sub = out.path / (flags.BuildingWebSite ? "website" : "reportpackage");
    out.path = sub;
    std::error_code ec;
    if (fs::is_symlink(sub, ec) || ResolvePath(sub) != sub)
        out.refused = Failure{static_cast<int>(ErrorNumber::PermissionDenied),
                              "The folder " + sub.string() + " is a link to another place and cannot be used."};
    return out;
}

void PrepareReportFolder(const Pool& pool, ReportRun& run, RunFlags& flags, Messages& messages,
                         std::string_view prefix, LongTask* task) {
    const std::string outputFolder = pool.Setup.OutputFolder.Trimmed();
    const std::string extension = pool.Report.WebExtension.Trimmed();
    const bool package = flags.BuildingReportPackage;
    std::string folder = outputFolder;

    auto fail = [&](const Failure& f) {
        messages.ShowInfoMessage(FailureText("An error occurred initializing the directory at " + folder + ".", f) +
                                 "\n\nCheck the Destination Folder specified in the Reports section of the "
                                 "Tournament Options.");
        flags.CancelFlag = CancelState::Stopped;
    };

    // Pages are only ever written into a folder the organiser named in full
    // and confirmed, through the path it leads to, and only files of the
    // report's own names are removed from it.
    if (outputFolder.empty() || !fs::path(outputFolder).is_absolute()) {
        fail({static_cast<int>(ErrorNumber::PathNotFound), "The destination folder must be a full path."});
        return;
    }
    for (PathSetting setting : {PathSetting::OutputFolder, PathSetting::WebExtension}) {
        if (!PathConfirmed(pool, setting))
            return fail({static_cast<int>(ErrorNumber::PermissionDenied), UnconfirmedPathText(setting)});
    }
    if (!IsWebPageExtension(extension)) {
        fail({static_cast<int>(ErrorNumber::BadFileName),
              "The page extension \"" + extension + "\" is not a web page extension."});
        return;
    }
    const FencedPath output = ConfirmedPoolPath(pool, PathSetting::OutputFolder, run.Fence);
    if (output.refused) return fail(*output.refused);
    folder = output.path.string();

    std::error_code ec;
    if (package) {
        if (!fs::is_directory(output.path, ec)) {
            fs::create_directories(output.path, ec);
            if (ec) return fail(FromErrorCode(ec));
        }
        const FencedPath pages = ReportPageFolder(pool, flags, run.Fence, false);
        folder = pages.path.string();
        if (pages.refused) return fail(*pages.refused);
    }

    run.ReportPagePath = folder + "/" + std::string(prefix) + extension;
    run.OutputFilePath = package ? folder + "/*" + extension : folder + "/" + std::string(prefix) + "*" + extension;

    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) return fail(FromErrorCode(ec));
        if (!fs::is_directory(folder, ec))
            return fail({static_cast<int>(ErrorNumber::PathNotFound), "Path not found"});
    }

    std::vector<std::string> bases;
    if (package) {
        // Every report's pages; the entry page's too, since one of an earlier
        // run would otherwise go up with the rest.
        for (const ReportCodeInfo& info : ReportCodeTable())
            if (!info.PageBaseName.empty()) bases.push_back(std::string(prefix) + std::string(info.PageBaseName));
    } else {
        bases.emplace_back(prefix);
    }
    fs::directory_iterator it(folder, ec);
    if (ec) return fail(FromErrorCode(ec));
    for (const fs::directory_entry& entry : it) {
        if (task != nullptr && flags.WorkingDialogActive && task->Cancelled()) return;
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec) && !entry.is_symlink(ec)) continue;
        for (const std::string& base : bases) {
            if (!IsReportPageFile(name, base, extension)) continue;
            RemovePage(entry.path(), ec);
            if (ec) return fail(FromErrorCode(ec));
            break;
        }
    }
}

}  // namespace zb
