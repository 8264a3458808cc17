// The HTML output folder of a report: made when missing, and cleared of the
// report's earlier page files (and of nothing else).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Pool.h"
#include "model/WholeFile.h"
#include "reports/framework/ReportRun.h"
#include "shell/LongTask.h"
#include "model/Messages.h"
#include "shell/FolderHandle.h"
#include "shell/HtmlPageFile.h"
#include "shell/PathFence.h"
#include "shell/RunFlags.h"

namespace zb {

class PoolTrust;

// The text after the last "\" or "/"; the whole path when it holds none.
std::string GetFileNameFromPath(std::string_view path);

// The address of an uploaded report file: the site's report address + "/" +
// the file's name (percent-encoded).
std::string UploadedAddress(const SetupRecord& setup, const StoredPath& localPath);

// The web site's home page, without the extension: "default", "index" or
// "home" by the site's home page option.
std::string HomePageName(const SetupRecord& setup);

// True when `name` is a page file of `base`: the base name, an optional page
// number, then the extension (compared without regard to case).
bool IsReportPageFile(std::string_view name, std::string_view base, std::string_view extension);

// Sets ReportPagePath and OutputFilePath in the resolved folder; a package
// or site folder also loses an earlier entry page. On failure shows the message and
// sets CancelFlag Stopped. With `task`, the working dialog keeps turning (and
// can cancel) while the earlier pages go: a large pool leaves thousands.
// A folder standing at the name of a single report's first page, or at one
// of a package's `packagePages`, is found before anything is removed. The modes of this user's pages removed are kept in
// `run` for the new ones.
void PrepareReportFolder(const Pool& pool, ReportRun& run, RunFlags& flags, Messages& messages,
                         std::string_view prefix, LongTask* task = nullptr,
                         const std::vector<std::string>& packagePages = {});

// A page of the run that could not be made or written, as the organiser is
// told it: the page with its folder, why, and what the run has done to the
// folder (the report's earlier pages it removed, which of its own it wrote).
MessageText PageFailureText(const ReportRun& run, const PageFailure& failure);

// What a run of pages the organiser cancelled (`what`: "The report", ...)
// left in its folder; none when it had neither removed nor written a page.
std::optional<MessageText> CancelledPagesText(const ReportRun& run, std::string_view what);

// The mode a new page `name` of the run is made with in `folder`: that of
// this user's earlier page of its name, which the run removed.
unsigned NewPageMode(const ReportRun& run, const RunPageFolder& folder, const std::filesystem::path& name);

// The confirmed web folder of the pool, opened without following links.
OpenedFolder OpenWebFolder(const Pool& pool, const PathFence& fence);

// The same, opened once for the run: later calls give the same handle.
const OpenedFolder& OpenRunWebFolder(const Pool& pool, ReportRun& run);

// Where the pages of the current run are written: the pool's output folder,
// with the "website" or "reportpackage" subfolder appended for those builds.
StoredPath ReportOutputFolder(const Pool& pool, const RunFlags& flags);

// The folder the run's pages go to (for the entry page outside a package,
// the web folder), resolved, fenced and opened once for the run: later calls
// for the same folder give the same handle. Refused when its setting is not
// confirmed or leads elsewhere now, by the fence, or when the package's
// subfolder is a link. `create` makes the missing folders.
const RunPageFolder& OpenRunPageFolder(const Pool& pool, ReportRun& run, const RunFlags& flags, bool entryPage,
                                       bool create);

// The entry page of the confirmed web folder, to be mailed or copied into a
// package: read through the folder opened now, one name at a time, never
// through a link, and only when it holds the very bytes Deploy via Web last
// wrote there (as `trust` recorded them). Fails when the folder is not
// confirmed or leads elsewhere now, by the fence, or when the file is not a
// regular file there; refused (ErrorNumber::NotSent) when it has other
// names (links) too or other bytes, and without `trust`.
FileRead ReadDeployedEntryPage(const Pool& pool, const PathFence& fence, const std::string& name, PoolTrust* trust);

// The same in a web folder opened before; fails as the opening did.
FileRead ReadDeployedEntryPage(const OpenedFolder& folder, const std::string& name, PoolTrust* trust);

}  // namespace zb
