/*
 * Checks a pool's FTP settings and the files to send, then turns them into one upload request.
 * UploadFileAt supplies the file set for a single chosen file, with an open folder handle when the
 * folder can be opened. FtpUploadLocal refuses with a message before a request is made, copies the
 * settings into an InternetRequest, and leaves the transfer to ExecInternetRequest and the verdict
 * on its reply to CheckServerReply.
 */
#include "remote/FtpUpload.h"

#include <system_error>

#include "model/PathBlanks.h"
#include "model/Pool.h"
#include "model/ProgramFolder.h"
#include "model/Records.h"
#include "model/Text.h"
#include "remote/EncryptedFtpHosts.h"
#include "remote/ServerReply.h"
#include "model/Messages.h"
#include "shell/PathFence.h"
#include "shell/PoolTrust.h"

namespace zb {

namespace {

// The files as the missing-file message names them.
MessageText ShownFiles(const UploadFiles& files) {
    // A file is named when it is the single one; with none or several the path stays empty and the
    // message shows the folder alone.
    const std::filesystem::path one = files.files.size() == 1 ? files.files.front().name : std::filesystem::path();
    if (!files.folder) return PathText(one);
    return PathText(one.empty() ? files.folder->Path() : files.folder->Path() / one);
}

}  // namespace

UploadFiles UploadFileAt(const std::filesystem::path& path, const FileIdentity& written) {
    UploadFiles files;
    // The folder's links are resolved; the file's own name is not followed.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    OpenedFolder opened = FolderHandle::Open(ResolvePath(absolute.parent_path()), false);
    if (!opened.folder) {
        // Without a folder RegularUploadFiles returns nothing, so FtpUploadLocal ends in the
        // message that the file does not exist, naming this path.
        files.files.push_back({path});
        return files;
    }
    files.folder = std::move(opened.folder);
    files.files.push_back({absolute.filename(), written});
    return files;
}

bool FtpUploadLocal(const SetupRecord& setup, const UploadFiles& files, std::string_view caption,
                    const StoredPath& remoteFolder, InternetServices& services, Messages& messages,
                    const std::filesystem::path& programFolder) {
    const std::string_view tail = "\r\n\r\nPlease to to the FTP Manager and enter your FTP connection information.";
    // The first blank setting, in the order host, user, password, is told and ends the call.
    for (auto [field, text] : {std::pair{setup.FtpHost.View(), "FTP Host Name has not been configured."},
                               std::pair{setup.FtpUser.View(), "FTP User Name has not been configured."},
                               std::pair{setup.FtpPassword.View(), "FTP Password has not been configured."}}) {
        if (Trim(field).empty()) {
            messages.ShowInfoMessage(std::string(text) + std::string(tail));
            return false;
        }
    }
    if (const std::string problem = FtpHostProblem(setup.FtpHost.View()); !problem.empty()) {
        messages.ShowInfoMessage(problem + std::string(tail));
        return false;
    }
    if (RegularUploadFiles(files).empty()) {
        messages.ShowInfoMessage("Local file or folder does not exist.\r\n\r\n" + ShownFiles(files));
        return false;
    }
    InternetRequest r;
    // Mode 5 is the many-file FTP upload in InternetEngine::RunMode. The pool number goes into the
    // web posts and not into FTP, hence PoolId 0 below.
    r.Mode = 5;
    r.Caption = std::string(caption);
    // The server's folder by its own name, in UTF-8: a blank at an end is
    // the name's own, and a folder of nothing but blanks is none.
    r.RemotePath = StoredPathToUtf8(NoneIfBlank(remoteFolder));
    r.TransferMode = setup.FtpTransferMode.Str();
    r.Files = files;
    r.ChunkSize = setup.FtpChunkSize;
    r.PoolId = 0;
    r.UserName = setup.FtpUser.Trimmed();
    r.Password = setup.FtpPassword.Trimmed();
    r.Host = setup.FtpHost.Trimmed();
    const TransferReply reply = ExecInternetRequest(r, services);
    return CheckServerReply(reply, false, programFolder, messages) == kReplyOk;
}

}  // namespace zb
