/*
 * Runs the two downloads of the open program. Each entry point builds a host that lives for one
 * call, forwarding transfers to ProgramInternet and page openings to the shell, and hands it with
 * the messages and the program folder to the download code as a DownloadRun.
 */
#include "remote/ui/ProgramDownloads.h"

#include "remote/MakerDownload.h"
#include "remote/ui/ProgramInternet.h"
#include "shell/ui/Program.h"

namespace zb {

namespace {

class ProgramDownloadHost : public DownloadHost {
public:
    ProgramDownloadHost(Program& program, QWidget* owner)
        : program_(program), internet_(program, [owner] { return owner; }) {}
    TransferReply ExecInternetRequest(const InternetRequest& request) override {
        return internet_.ExecInternetRequest(request);
    }
    void OpenPageInBrowser(const std::filesystem::path& page) override { program_.shell.OpenPageInBrowser(page); }
    void OpenProductWebPage(ProductPage page) override { program_.shell.OpenProductWebPage(page); }

private:
    Program& program_;
    ProgramInternet internet_;
};

}  // namespace

bool DownloadTemplateFile(Program& program, QWidget* owner) {
    ProgramDownloadHost host(program, owner);
    DownloadRun run{program.messages, host, program.session.ProgramFolder};
    return DownloadFromWebSite(DownloadKind::Template, &program.session.pool, run);
}

void CheckForUpdates(Program& program, QWidget* owner) {
    ProgramDownloadHost host(program, owner);
    DownloadRun run{program.messages, host, program.session.ProgramFolder};
    // The single DownloadRun argument selects the overload of the download code, so this call does
    // not recurse.
    zb::CheckForUpdates(run);
}

}  // namespace zb
