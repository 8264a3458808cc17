// The transfer engine as the running program offers it: the Internet
// settings of the preferences, the maker's server from the settings, the
// Internet Status and Extended Error windows, and the FTP publishing that
// the report, web site and deployment steps call.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <string_view>

#include "model/StoredPath.h"
#include "remote/InternetEngine.h"
#include "remote/ui/frmInet.h"

namespace zb {

class Program;

class ProgramInternet {
public:
    ProgramInternet(Program& program, std::function<QWidget*()> owner);

    // The services of one request, with the settings as they are now.
    InternetServices Services();
    TransferReply ExecInternetRequest(const InternetRequest& request);
    // Publishes the files to the pool's FTP site over one login.
    bool FtpUploadLocal(const UploadFiles& files, std::string_view caption, const StoredPath& remoteFolder);

private:
    Program& program_;
    QtInternetWindows windows_;
};

// The FTP Manager on the open pool.
void ShowFtpManager(Program& program, QWidget* owner);

}  // namespace zb
