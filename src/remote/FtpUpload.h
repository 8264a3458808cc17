// Publishing files to the organiser's FTP site with the pool's FTP settings:
// every file matching a path, over one login, under the Internet Status
// window. The report, web site, package and deployment steps call this.
#pragma once

#include <filesystem>
#include <string_view>

namespace zb {

struct InternetServices;
class Messages;
struct SetupRecord;

// FtpUploadLocal: `path` is a file, or a folder + "/" + a pattern of names
// ("*.htm"). Says what is missing when the pool's host, user or password is
// not set, or when no file matches; true when the upload ended with code 0.
// A failure or a refusal by the server has been shown; Cancel gives false
// silently.
bool FtpUploadLocal(const SetupRecord& setup, std::string_view path, std::string_view caption,
                    std::string_view remoteFolder, InternetServices& services, Messages& messages,
                    const std::filesystem::path& programFolder);

}  // namespace zb
