// The state of one report run: where it goes, its title and orientation, the
// page and output paths, and the page being written.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/Records.h"
#include "model/StoredPath.h"
#include "reports/framework/PaperSurface.h"
#include "shell/FolderHandle.h"
#include "shell/PathFence.h"
#include "model/ReportCodes.h"

namespace zb {

// Where the current report goes.
enum OutputCodes : int {
    kOutputBrowser = 1,
    kOutputExport = 2,
    kOutputMail = 3,
    kOutputExplorer = 4,
    kOutputPrint = 5,
    kOutputPreview = 6,
    kOutputPdf = 7,
    kOutputUploadEntryPage = 99,
    kOutputUploadScript = 100,
};

// One page of the web site's menu bar.
struct SiteMenuEntry {
    std::string Caption;
    std::string File;
};

// A report that is one page only.
constexpr int kSinglePage = 10000;

// The folder a run writes its pages to, checked and opened once for the
// run: every page, removal and copy goes through the handle.
struct RunPageFolder {
    std::string key;  // which folder of the pool's settings, for which build
    std::filesystem::path path;
    SharedFolder folder;
    std::optional<Failure> refused;
};

// A custom header or footer file, read once for the run: its bytes, or the
// message each page shows in its place.
struct RunIncludedFile {
    std::string setting;
    std::string bytes;
    MessageText message;
};

struct ReportRun {
    int OutputCode = kOutputBrowser;
    // Drawn on the paper document (print, preview, PDF, export, PDF mail) or written as HTML.
    bool PaperOutput = false;
    std::string WorkingReportTitle;
    PaperOrientation ReportOrientation = PaperOrientation::Portrait;

    StoredPath ReportPagePath;   // folder, page base name, extension
    StoredPath OutputFilePath;   // an export or PDF file (a run of pages goes up as PagesWritten)
    // The export as this run wrote it: it goes up only while it is that file.
    std::optional<FileIdentity> OutputWritten;
    StoredPath ReportFilePath;   // export or PDF file chosen in a save dialog
    bool ReportFileCancelled = false;
    bool ExportCancelled = false;

    int ReportPageNumber = kSinglePage;

    // What the folders and files a pool names are checked against; the
    // program puts its own folder and files in.
    PathFence Fence;

    // Filled by the web site builder while it builds the site.
    std::vector<SiteMenuEntry> SiteMenu;

    // What a run of pages holds from its start to its end (StartPages).
    std::optional<RunPageFolder> PageFolder;
    std::vector<SentFile> PagesWritten;  // in PageFolder, in the order written, as written
    // Whether the run's pages can be mailed or uploaded after it: only then
    // does each page keep a digest to be checked by when it is sent.
    OutputUse PagesUse = OutputUse::MaySend;
    // The confirmed web folder, opened once: a package reads its entry page
    // and keeps the current one through the same handle.
    std::optional<OpenedFolder> WebFolder;
    std::optional<RunIncludedFile> IncludedHeader, IncludedFooter;
    // The earlier pages the folder's preparation removed, and the modes of
    // this user's among them by name, in the folder of that key: the run's
    // new page of the same name gets its page's mode.
    std::size_t EarlierPagesRemoved = 0;
    std::string RemovedFrom;
    std::unordered_map<std::string, unsigned> RemovedPageModes;  // by name

    // A new run of pages: its folder and its included files are checked
    // and opened again. `use` says whether the pages can leave the machine.
    void StartPages(OutputUse use) {
        PageFolder.reset();
        PagesWritten.clear();
        PagesUse = use;
        WebFolder.reset();
        IncludedHeader.reset();
        IncludedFooter.reset();
        EarlierPagesRemoved = 0;
        RemovedFrom.clear();
        RemovedPageModes.clear();
    }
};

// The folder the run's page went to, as the file manager is to open it.
StoredPath PageFolderOf(const ReportRun& run);

// OutputCode 2, 5, 6, 7 and mail with PDF attachments draw on paper.
bool IsPaperOutput(int outputCode, char attachType);

// From the report's orientation field ("L" landscape, else portrait); the
// bracket reports take the dual- or single-sided row by the paper or web
// bracket style. TE and WS have none.
std::optional<PaperOrientation> ReportOrientation(const ReportRecord& report, const ReportCodeInfo& info, bool paperOutput);

}  // namespace zb
