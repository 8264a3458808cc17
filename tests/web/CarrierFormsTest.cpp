// The web, remote and report carriers of paths hold a path in its stored
// form (StoredPath) or as a native path, never as a std::string: a wrong
// pairing put back fails to build.
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>

#include "model/StoredPath.h"
#include "remote/InternetEngine.h"
#include "remote/RemoteKit.h"
#include "remote/WebPickImport.h"
#include "remote/ui/Install.h"
#include "remote/ui/Network.h"
#include "remote/ui/HostedEntriesWindow.h"
#include "remote/ui/WebIn.h"
#include "reports/framework/Destinations.h"
#include "reports/framework/PaperOutput.h"
#include "reports/framework/ReportFolder.h"
#include "reports/framework/ReportRun.h"
#include "reports/options/ui/WebOptionsPage.h"
#include "reports/options/ui/frmReportOptions.h"
#include "setup/tournament/ui/frmText.h"
#include "shell/ExportFile.h"
#include "shell/ReportCommands.h"
#include "shell/ShellCommands.h"
#include "web/DeployWeb.h"
#include "web/EntryPageSettings.h"
#include "web/EntryScript.h"

namespace {

namespace fs = std::filesystem;
using zb::StoredPath;

// The ground of every check below: no std::string becomes a StoredPath.
static_assert(!std::is_convertible_v<std::string, StoredPath>);
static_assert(!std::is_constructible_v<StoredPath, std::string>);
static_assert(!std::is_assignable_v<StoredPath&, std::string>);

template <class Member>
constexpr bool kStored = std::is_same_v<Member, StoredPath>;
template <class Member>
constexpr bool kNative = std::is_same_v<Member, fs::path>;

// Deploy via Web: the paths on the server (the interpreter line among them)
// and the destination folder.
static_assert(kStored<decltype(zb::DeployWebChoices::PerlBinPath)>);
static_assert(kStored<decltype(zb::DeployWebChoices::ScriptFile)>);
static_assert(kStored<decltype(zb::DeployWebChoices::DataFile)>);
static_assert(kStored<decltype(zb::DeployWebChoices::ScriptPath)>);
static_assert(kStored<decltype(zb::DeployWebChoices::DataPath)>);
static_assert(kStored<decltype(zb::DeployWebChoices::WebFolder)>);
static_assert(std::is_same_v<decltype(zb::DeployWebRun::openFolder), std::function<void(const fs::path&)>>);
static_assert(kStored<decltype(zb::EntryScriptInputs::PerlBinPath)>);
static_assert(kStored<decltype(zb::EntryScriptInputs::DataPath)>);
static_assert(kStored<decltype(zb::EntryScriptInputs::DataFile)>);
static_assert(kStored<decltype(zb::EntryPageSettings::ScriptPath)>);
static_assert(kStored<decltype(zb::EntryPageSettings::ScriptFile)>);

// What joins or names the script's and the data file's paths takes them as
// paths: each is checked with the path type too, so that a check that never
// compiles for either cannot pass unnoticed.
template <class P>
concept JoinsScriptPaths = requires(const P& p) {
    zb::DataFileReference(p, p);
    zb::DataFileOnServer(p, p);
    zb::EntryScriptAddress(p, p);
    zb::EntryScriptUrl(p, p);
    zb::ActualScriptLine(p, p);
    zb::ActualDataLine(p, p);
};
static_assert(JoinsScriptPaths<StoredPath>);
template <class P>
concept JoinsAnyScriptPath = requires(const P& p, const StoredPath& s) {
    requires requires { zb::DataFileReference(p, s); } || requires { zb::DataFileOnServer(p, s); } ||
                 requires { zb::EntryScriptAddress(p, s); } || requires { zb::EntryScriptUrl(p, s); } ||
                 requires { zb::ActualScriptLine(p, s); } || requires { zb::ActualDataLine(p, s); } ||
                 requires { zb::DataFileReference(s, p); } || requires { zb::EntryScriptUrl(s, p); };
};
static_assert(JoinsAnyScriptPath<StoredPath>);
static_assert(!JoinsAnyScriptPath<std::string>);
static_assert(!JoinsAnyScriptPath<std::string_view>);
template <class P>
concept ChecksWebFolder = requires(P& p) { zb::ValidateWebFolderDir(p); };
static_assert(ChecksWebFolder<StoredPath>);
static_assert(!ChecksWebFolder<std::string>);

// The import file of Load Web Picks and of the hosted entries.
static_assert(std::is_constructible_v<zb::WebPickImport, zb::WebInContext, zb::WebInView&, zb::WebImportMode, StoredPath>);
static_assert(!std::is_constructible_v<zb::WebPickImport, zb::WebInContext, zb::WebInView&, zb::WebImportMode, std::string>);
static_assert(std::is_constructible_v<zb::WebIn, zb::WebInWindowContext, zb::WebImportMode, StoredPath>);
static_assert(!std::is_constructible_v<zb::WebIn, zb::WebInWindowContext, zb::WebImportMode, std::string>);
static_assert(kStored<std::decay_t<decltype(std::declval<zb::WebPickImport&>().ImportPath())>>);
static_assert(kStored<std::decay_t<decltype(std::declval<zb::WebPickImport&>().ErrorFilePath())>>);
static_assert(kStored<std::decay_t<decltype(std::declval<zb::HostedEntriesWindow&>().ImportPath())>>);
static_assert(std::is_same_v<decltype(zb::HostedEntriesWindow::Services::chooseEntriesFile), std::function<StoredPath()>>);

// Reports and exports: the files chosen, written, shown and uploaded.
static_assert(kStored<decltype(zb::ExportFileChoice::path)>);
static_assert(kStored<decltype(zb::ExportFile::ReportFilePath)>);
static_assert(kStored<decltype(zb::ExportFile::OutputFilePath)>);
static_assert(kStored<decltype(zb::ReportRun::ReportFilePath)>);
static_assert(kStored<decltype(zb::ReportRun::OutputFilePath)>);
static_assert(kStored<decltype(zb::ReportRun::ReportPagePath)>);
static_assert(kStored<decltype(zb::PaperOutput::ReportFilePath)>);
static_assert(kStored<decltype(zb::PaperOutput::OutputFilePath)>);
static_assert(std::is_same_v<decltype(zb::PaperOutput::OfferFtpUpload),
                             std::function<int(const StoredPath&, const zb::FileIdentity&)>>);

template <class P>
concept HandsOnReportFile = requires(const P& p, zb::PaperOutput& output, zb::PaperDevices& devices,
                                     zb::PaperDestination& paper, zb::ReportDesktop& desktop,
                                     zb::ShellCommands& shell, zb::ReportCommands& reports,
                                     const zb::SetupRecord& setup, const zb::ReportDocument& doc,
                                     const zb::FileIdentity& written) {
    output.CreatePdfDocument(p, true);
    devices.WritePdf(doc, p);
    paper.CreatePdfDocument(p, true);
    desktop.ShowExportFile(p);
    desktop.OpenReportOutput(p);
    desktop.OpenPageInBrowser(p);
    shell.ShowExportFile(p);
    reports.OfferPdfUpload(p, written);
    zb::UploadedAddress(setup, p);
};
static_assert(HandsOnReportFile<StoredPath>);
template <class P>
concept HandsOnAnyReportFile = requires(const P& p, zb::PaperOutput& output, zb::PaperDevices& devices,
                                        zb::PaperDestination& paper, zb::ReportDesktop& desktop,
                                        zb::ShellCommands& shell, zb::ReportCommands& reports,
                                        const zb::SetupRecord& setup, const zb::ReportDocument& doc,
                                        const zb::FileIdentity& written) {
    requires requires { output.CreatePdfDocument(p, true); } || requires { devices.WritePdf(doc, p); } ||
                 requires { paper.CreatePdfDocument(p, true); } || requires { desktop.ShowExportFile(p); } ||
                 requires { desktop.OpenReportOutput(p); } || requires { desktop.OpenPageInBrowser(p); } ||
                 requires { shell.ShowExportFile(p); } ||
                 requires { reports.OfferPdfUpload(p, written); } || requires { zb::UploadedAddress(setup, p); };
};
static_assert(HandsOnAnyReportFile<StoredPath>);
static_assert(!HandsOnAnyReportFile<std::string>);
static_assert(!HandsOnAnyReportFile<std::string_view>);

// The report options' Browse buttons hand back what was chosen in the path form.
using BrowseService = std::function<StoredPath(const std::string&)>;
static_assert(std::is_same_v<decltype(zb::ReportOptionsServices::BrowseFolder), BrowseService>);
static_assert(std::is_same_v<decltype(zb::ReportOptionsServices::BrowseHtmlFile), BrowseService>);
static_assert(std::is_same_v<decltype(zb::WebOptionsPage::Services::BrowseFolder), BrowseService>);
static_assert(std::is_same_v<decltype(zb::WebOptionsPage::Services::BrowseHtmlFile), BrowseService>);

// Native paths: the file an upload reads, and the name a kit file is
// written under.
static_assert(kNative<decltype(zb::InternetRequest::LocalPath)>);
static_assert(kNative<decltype(zb::KitFile::targetName)>);

// The remote kit's destination folder is a path from the pool or a folder
// chooser, whoever hands it on; so is the tournament texts' Browse result.
template <class P>
concept InstallsKitInto = requires(const P& p, const fs::path& n, const zb::PathFence& fence, zb::InstallWindow& w,
                                   zb::Messages& m) {
    zb::InstallRemoteKit(zb::InstallMode::Network, p, n, n, fence, w, m);
};
static_assert(InstallsKitInto<StoredPath>);
static_assert(!InstallsKitInto<std::string>);
static_assert(!InstallsKitInto<fs::path>);
static_assert(std::is_same_v<decltype(zb::PickDiskSteps::install), std::function<bool(const StoredPath&)>>);
static_assert(std::is_same_v<decltype(zb::NetworkHost::install), std::function<bool(const StoredPath&)>>);
static_assert(std::is_constructible_v<zb::Install, zb::InstallMode, StoredPath, fs::path, fs::path, zb::PathFence,
                                      zb::Messages&>);
static_assert(!std::is_constructible_v<zb::Install, zb::InstallMode, std::string, fs::path, fs::path, zb::PathFence,
                                       zb::Messages&>);
static_assert(std::is_same_v<decltype(zb::frmText::Actions::browse),
                             std::function<StoredPath(const std::string&, const std::string&)>>);

}  // namespace
