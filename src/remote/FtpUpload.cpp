#include "remote/FtpUpload.h"

#include <fnmatch.h>

#include <system_error>

#include "model/Records.h"
#include "model/Text.h"
#include "remote/InternetEngine.h"
#include "remote/ServerReply.h"
#include "model/Messages.h"

namespace zb {

namespace {

bool AnyFileMatches(const std::string& pattern) {
    const std::size_t slash = pattern.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : pattern.substr(0, slash + 1);
    const std::string mask = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code fileEc;
        if (entry.is_regular_file(fileEc) &&
            fnmatch(mask.c_str(), entry.path().filename().string().c_str(), FNM_PERIOD) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool FtpUploadLocal(const SetupRecord& setup, std::string_view path, std::string_view caption,
                    std::string_view remoteFolder, InternetServices& services, Messages& messages,
                    const std::filesystem::path& programFolder) {
    for (auto [field, text] : {std::pair{setup.FtpHost.View(), "FTP Host Name has not been configured."},
                               std::pair{setup.FtpUser.View(), "FTP User Name has not been configured."},
                               std::pair{setup.FtpPassword.View(), "FTP Password has not been configured."}}) {
        if (Trim(field).empty()) {
            messages.ShowInfoMessage(std::string(text) +
                                     "\r\n\r\nPlease to to the FTP Manager and enter your FTP connection information.");
            return false;
        }
    }
    if (!AnyFileMatches(std::string(path))) {
        messages.ShowInfoMessage("Local file or folder does not exist.\r\n\r\n" + std::string(Trim(path)));
        return false;
    }
    InternetRequest r;
    r.Mode = 5;
    r.Caption = std::string(caption);
    r.RemotePath = std::string(Trim(remoteFolder));
    r.TransferMode = setup.FtpTransferMode.Str();
    r.LocalPath = std::string(path);
    r.ChunkSize = setup.FtpChunkSize;
    r.PoolId = 0;
    r.UserName = setup.FtpUser.Trimmed();
    r.Password = setup.FtpPassword.Trimmed();
    r.Host = setup.FtpHost.Trimmed();
    const std::string reply = ExecInternetRequest(r, services);
    return CheckServerReply(reply, false, programFolder, messages) == kReplyOk;
}

}  // namespace zb
