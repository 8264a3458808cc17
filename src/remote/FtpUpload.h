// Publishing files to the organiser's FTP site with the pool's FTP settings:
// the files a run wrote, over one login, under the Internet Status window.
// The report, web site, package and deployment steps call this.
#pragma once

#include <filesystem>
#include <string_view>

#include "model/StoredPath.h"
#include "remote/InternetEngine.h"

namespace zb {

class Messages;
class PoolTrust;
struct Pool;
struct SetupRecord;

// The one file at `path`, a file this user chose (an export, a PDF), as the
// run wrote it: its folder is opened now and the file is read through it,
// and only while it is still `written`. No folder when it cannot be opened.
UploadFiles UploadFileAt(const std::filesystem::path& path, const FileIdentity& written);

// FtpUploadLocal: sends the regular files among `files`. Says what is
// missing when the pool's host, user or password is not set, or when none of
// the files is there; true when the upload ended with code 0. A failure or a
// refusal by the server has been shown; Cancel gives false silently.
bool FtpUploadLocal(const SetupRecord& setup, const UploadFiles& files, std::string_view caption,
                    const StoredPath& remoteFolder, InternetServices& services, Messages& messages,
                    const std::filesystem::path& programFolder);

}  // namespace zb
