// Downloads from the maker's server: the template's bracket file for the
// pool's season and the version file that the update check reads. The reply
// goes byte for byte into the download buffer "tempftp.dat" in the program
// folder, which Load Pairings/Results then reads.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "remote/InternetEngine.h"
#include "shell/PrivateFiles.h"
#include "shell/ShellServices.h"

namespace zb {

class Messages;
struct Pool;

inline constexpr std::string_view kDownloadBufferName = "tempftp.dat";
inline constexpr std::string_view kVersionFilePath = "/download/version2002.dat";

enum class DownloadKind { Template, Update };

// What a download reaches beyond the pool and the messages.
class DownloadHost {
public:
    virtual ~DownloadHost() = default;
    virtual TransferReply ExecInternetRequest(const InternetRequest& request) = 0;
    // A page the server sent, kept in a file.
    virtual void OpenPageInBrowser(const std::filesystem::path& page) = 0;
    template <class T>
        requires(!std::same_as<T, std::filesystem::path>)
    void OpenPageInBrowser(const T&) = delete;
    virtual void OpenProductWebPage(ProductPage page) = 0;
};

struct DownloadRun {
    Messages& messages;
    DownloadHost& host;
    std::filesystem::path programFolder;
};

// The request path of the template's bracket file for the pool's year:
// "/" + FileId + "_" + year + ".zbb" as one percent-encoded segment; "" when
// the pool's year is not four digits.
std::string BracketFileRequest(const Pool& pool);

// Fetches the kind's file into the download buffer; true when it holds a
// reply that is not an error page. A failure has told the user (or shown
// the server's page) and leaves no buffer behind. `pool` is read for the
// template kind only.
bool DownloadFromWebSite(DownloadKind kind, const Pool* pool, DownloadRun& run);

// A page from the web server where data were expected: the reply begins
// "<HTML>", "<html>" or "<!".
bool IsErrorPage(std::string_view reply);

// The text between the first start marker and the first end marker; "" when
// either is missing or the end marker comes first.
std::string GetTextBetween(std::string_view line, std::string_view start, std::string_view end);

// Help, Check For Updates: the version file against this program's version.
void CheckForUpdates(DownloadRun& run);

}  // namespace zb
