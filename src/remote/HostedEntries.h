// The maker's online entry service as the organiser's account sees it: the
// five form posts (status, download, mail, reset, password), the status
// records, the download of the entries into a web pick data file, and the
// checks of the pool's web deployment before the service window opens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "remote/InternetEngine.h"

namespace zb {

class Messages;
struct Pool;

enum class EntryServiceAction { CheckStatus, DownloadEntries, MailEntries, Reset, RequestPassword };

// What the service window reports to the command that opened it.
enum class EntryServiceAnswer { None, Load, Mailed, Reset };

// The account's status while the window is open; these defaults stand for a
// failed request or a reply without records.
struct ServiceStatus {
    std::int16_t Count = 0;
    std::string LastEntryDate;
    std::int16_t Used = 0;
    std::int16_t Remaining = 500;
};

inline constexpr std::string_view kNoEntriesText = "No entries were found.";
inline constexpr std::string_view kPasswordMissingText = "You must enter a password.";
inline constexpr std::string_view kEntriesExceededText =
    "You have exceed the maximum number of entries allowed to be processed on our web site.\r\n\r\n"
    "We will continue to accumulate your entries, however, you will not be able to access them until you "
    "increase your allowed entries.\r\n\r\n"
    "Please contact us for information on how to obtain additional entries beyond the maximum number of allowed.";
inline constexpr std::string_view kEntriesDownloadEmptyText =
    "An error has occurred trying to download the entry file.  Make sure your computer is connected to the "
    "internet and try again.";
inline constexpr std::string_view kEntriesDownloadedQuestion =
    "Your entries have been downloaded.  Would you like to load them now?";
// The password the account stores.
inline constexpr std::size_t kServicePasswordMost = 10;

// The status of a reply: each record overwrites the last, so the last one
// stands; a field that is missing or not a whole number in range reads as 0.
ServiceStatus ReadEntryStatus(std::string_view reply);

// The "Total Available:" label: the number at 50 or more; below that in red,
// with " (low)", or "0 (exceeded)" at 0 or less.
struct RemainingLabel {
    std::string text;
    bool red = false;
    bool exceeded = false;
};
RemainingLabel ShowRemaining(std::int16_t remaining);

// The form post of an action; `password` is not sent with RequestPassword.
InternetRequest EntryServiceRequest(EntryServiceAction action, const Pool& pool, std::string_view password);

// What a service request reaches beyond the pool and the messages.
class EntryServiceHost {
public:
    virtual ~EntryServiceHost() = default;
    virtual TransferReply ExecInternetRequest(const InternetRequest& request) = 0;
    // A page the server sent, kept in a file.
    virtual void OpenPageInBrowser(const std::filesystem::path& page) = 0;
    template <class T>
        requires(!std::same_as<T, std::filesystem::path>)
    void OpenPageInBrowser(const T&) = delete;
};

struct EntryServiceRun {
    const Pool& pool;
    Messages& messages;
    EntryServiceHost& host;
    std::filesystem::path programFolder;
};

// Sends the action's request; the reply when the server accepted it. A
// refusal, a transfer failure or a cancel has been reported already.
std::optional<std::string> SendEntryServiceRequest(EntryServiceAction action, std::string_view password,
                                                   EntryServiceRun& run);

enum class EntriesDownload { Failed, Empty, PageShown, Saved };

// Downloads the entries into `importPath`. The data (the reply before its
// tag) pass through a private temporary file; an empty download or a page
// shown in the browser leaves `importPath` as it was. Failures are told.
EntriesDownload DownloadEntries(std::string_view password, const std::filesystem::path& importPath,
                                EntryServiceRun& run);

// The checks before the service window: false after a refusal; the warnings
// that go on (receipt mode, pairings) are shown and give true.
bool CheckHostedEntrySettings(const Pool& pool, Messages& messages);

// What the command tells after the window closed with `answer`.
std::string HostedEntriesAnswerText(EntryServiceAnswer answer, const Pool& pool);

}  // namespace zb
