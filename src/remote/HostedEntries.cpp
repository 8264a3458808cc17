/*
 * Builds the form posts for the online entry service, sends them through the run's host, and reads
 * what comes back. EntryServiceRequest makes the request, SendEntryServiceRequest sends it and
 * passes on the text of an accepted reply, and DownloadEntries strips the closing tag and writes
 * the entries to the import path. ReadEntryStatus and ShowRemaining turn a status reply into
 * numbers and a label. CheckHostedEntrySettings is meant to be called first, before the service
 * window opens.
 */
#include "remote/HostedEntries.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "model/Errors.h"
#include "model/Pool.h"
#include "model/Text.h"
#include "remote/MakerDownload.h"
#include "remote/PostBody.h"
#include "remote/ServerReply.h"
#include "model/Messages.h"
#include "model/WholeFile.h"
#include "model/ProgramFolder.h"

namespace zb {

namespace {

// `value` goes to the server as the Action field; `caption` becomes the request's caption.
struct ActionInfo {
    std::string_view value;
    std::string_view caption;
};

ActionInfo InfoOf(EntryServiceAction action) {
    switch (action) {
        case EntryServiceAction::CheckStatus: return {"CheckStatus", "Checking Entry Status"};
        case EntryServiceAction::DownloadEntries: return {"DownloadEntries", "Downloading Entries"};
        case EntryServiceAction::MailEntries: return {"MailEntries", "Mailing Entries"};
        case EntryServiceAction::Reset: return {"Reset", "Resetting Entries"};
        case EntryServiceAction::RequestPassword: return {"RequestPassword", "Requesting Password"};
    }
    return {};
}

// A whole number that fits the 16-bit field; anything else reads as 0.
std::int16_t StatusNumber(std::string_view field) {
    const std::string_view t = Trim(field);
    int value = 0;
    const char* end = t.data() + t.size();
    // from_chars takes a minus sign but not a plus, so a leading plus is stepped over. Parsing
    // into an int leaves room to test the range: "+12" gives 12, while "40000" is past 32767 and
    // "12x" leaves a character unread, so both give 0.
    const auto [at, ec] = std::from_chars(t.data() + (!t.empty() && t[0] == '+'), end, value);
    if (t.empty() || ec != std::errc() || at != end || value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        return 0;
    }
    return static_cast<std::int16_t>(value);
}

// The end of the data: the last success tag, found without regard to case.
std::size_t DataEnd(std::string_view reply) {
    // The position is found in the lowered copy and used on the original, which works because only
    // letter case differs: "abc<ZBRC=0>" gives 3. A reply without the tag counts as data to its
    // end.
    const std::size_t at = AsciiLower(reply).rfind("<zbrc=0>");
    return at == std::string::npos ? reply.size() : at;
}

void RemoveQuietly(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::remove(p, ec);
}

}  // namespace

ServiceStatus ReadEntryStatus(std::string_view reply) {
    ServiceStatus status;
    const std::vector<std::string> records = SplitReplyRecords(reply);
    // Without records the defaults stand, among them Remaining 500, so a reply that says nothing
    // does not show as exceeded.
    if (NoRecords(records)) return status;
    for (const std::string& fields : records) {
        // The last field ends where its record does.
        const std::string record = fields + std::string(kRecordMark);
        status.Count = StatusNumber(GetReplyField(record, 1));
        // A date sent beside a count of 0, or beside a count that could not be read, is dropped.
        status.LastEntryDate = status.Count != 0 ? GetReplyField(record, 2) : std::string();
        status.Used = StatusNumber(GetReplyField(record, 3));
        status.Remaining = StatusNumber(GetReplyField(record, 4));
    }
    return status;
}

RemainingLabel ShowRemaining(std::int16_t remaining) {
    // The edges: 50 gives "50" in the plain colour, 49 gives "49 (low)", 1 is still low, and 0 or
    // a negative number gives "0 (exceeded)".
    if (remaining >= 50) return {std::to_string(remaining), false, false};
    if (remaining >= 1) return {std::to_string(remaining) + " (low)", true, false};
    return {"0 (exceeded)", true, true};
}

InternetRequest EntryServiceRequest(EntryServiceAction action, const Pool& pool, std::string_view password) {
    const ActionInfo info = InfoOf(action);
    PostBody body;
    body.Reset();
    body.Add("Action", info.value);
    body.Add("Email", pool.Setup.WebSendTo.RTrimmed());
    body.Add("TemplateID", static_cast<long long>(pool.Setup.TemplateCode));
    body.Add("PoolID", static_cast<long long>(pool.Setup.WebPoolId));
    if (action != EntryServiceAction::RequestPassword) body.Add("Password", Trim(password));
    InternetRequest request;
    // Mode 1 is a POST in InternetEngine::RunMode, and RunNow false sends it under the status
    // window instead of quietly.
    request.Mode = 1;
    request.RunNow = false;
    request.Caption = info.caption;
    request.RemotePath = kServerScriptPath;
    request.Body = body.Text();
    request.ChunkSize = 0;
    request.PoolId = 0;
    return request;
}

std::optional<std::string> SendEntryServiceRequest(EntryServiceAction action, std::string_view password,
                                                   EntryServiceRun& run) {
    TransferReply reply = run.host.ExecInternetRequest(EntryServiceRequest(action, run.pool, password));
    // CheckServerReply has the messages and does the telling, so callers that get nullopt just
    // stop.
    if (CheckServerReply(reply, false, run.programFolder, run.messages) != kReplyOk) return std::nullopt;
    return std::move(reply.text);
}

EntriesDownload DownloadEntries(std::string_view password, const std::filesystem::path& importPath,
                                EntryServiceRun& run) {
    // Declared outside the try so that the handler can remove the temporary file if a later step
    // throws.
    std::filesystem::path buffer;
    try {
        const std::optional<std::string> reply =
            SendEntryServiceRequest(EntryServiceAction::DownloadEntries, password, run);
        if (!reply) return EntriesDownload::Failed;
        // `data` is a view into `reply`, which must live until the last use of `data` below.
        const std::string_view data = std::string_view(*reply).substr(0, DataEnd(*reply));
        if (data.empty()) {
            run.messages.ShowInfoMessage(kEntriesDownloadEmptyText);
            return EntriesDownload::Empty;
        }
        if (IsErrorPage(data)) {
            // The page file is left in place, since the browser reads it after this call returns.
            run.host.OpenPageInBrowser(WritePrivateFile(data, ".html"));
            return EntriesDownload::PageShown;
        }
        buffer = WritePrivateFile(data, ".dat");
        FileRead read = ReadWholeFile(buffer, data.size());
        if (read.failure) throw ZbError(read.failure->number, read.failure->description);
        // The import file is touched only here, once the data have been written and read back
        // whole. A read or write failure is thrown so that one handler removes the temporary file
        // and tells the reason.
        if (auto f = WriteFileReplacing(importPath, read.bytes)) throw ZbError(f->number, f->description);
        RemoveQuietly(buffer);
        return EntriesDownload::Saved;
    } catch (const std::exception& e) {
        if (!buffer.empty()) RemoveQuietly(buffer);
        run.messages.ShowInfoMessage(FailureText("An error has occurred trying to download the entry file.", FailureOf(e)));
        return EntriesDownload::Failed;
    }
}

bool CheckHostedEntrySettings(const Pool& pool, Messages& messages) {
    const SetupRecord& s = pool.Setup;
    if (s.WebDeployType.Is('A')) {
        messages.ShowInfoMessage(
            "Your 'Deploy via Web' deployment method is configured for Advanced web deployment.\r\n\r\n"
            "This feature will only work if you have set your deployment method to Simple or Basic.");
        return false;
    }
    // A blank send-to address is taken as a sign that the web deployment was never set up.
    if (s.WebSendTo.RTrimmed().empty()) {
        messages.ShowInfoMessage(
            "It appears you have not yet used the 'Deploy via Web' option to initially setup this feature.\r\n\r\n"
            "You must go back and setup your web deployment options by selecting the Remote...Deploy via Web "
            "menu item.");
        return false;
    }
    // A warning only: unlike the two checks above, it falls through to true.
    if (!s.WebReceiptMode.Is('F')) {
        messages.ShowInfoMessage(
            "Your 'Deploy via Web' receipt mode is configured to individually e-mail each player's picks to you "
            "instead of having all the picks saved in one file.\r\n\r\n"
            "This feature will only work if you have set your receipt mode to 'All Entries In One File'.  It is "
            "suggested that you go back to the 'Deploy via Web' settings and change your receipt mode.");
    }
    return true;
}

std::string HostedEntriesAnswerText(EntryServiceAnswer answer, const Pool& pool) {
    const std::string to = pool.Setup.WebSendTo.Trimmed();
    switch (answer) {
        case EntryServiceAnswer::Mailed:
            return "Your entry file has been mailed to you at " + to + " and should arrive shortly.";
        case EntryServiceAnswer::Reset:
            return "Your entry file has been reset and a backup copy of the entries has been mailed to you at " + to +
                   ".";
        // None and Load give an empty text, so there is nothing to tell.
        default: return {};
    }
}

}  // namespace zb
