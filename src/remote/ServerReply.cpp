/*
 * Reads the server's and the transfer engine's replies: the code from the tag, then records and
 * their fields, or the message to show. CheckServerReply is the gate: it turns the reply into a
 * code, shows whatever that code calls for, and hands the code back for the caller to act on. For
 * data, SplitReplyRecords comes first and GetReplyField then works on one record at a time.
 */
#include "remote/ServerReply.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "model/Errors.h"
#include "model/Messages.h"
#include "model/WholeFile.h"
#include "model/Text.h"
#include "model/ProgramFolder.h"

namespace zb {

std::string ReplyTag(int code) { return std::string(kReplyTagStart) + std::to_string(code) + ">"; }

int GetReplyCode(std::string_view reply, bool noTagIsZero) {
    const int fallback = noTagIsZero ? kReplyOk : kReplyNoTag;
    // The shortest full tag, "<ZBRC=0>", has 8 characters.
    if (reply.size() <= 7) return fallback;
    const std::size_t at = FindNoCase(reply, kReplyTagStart);
    if (at == std::string_view::npos) return fallback;
    std::string_view digits = reply.substr(at + kReplyTagStart.size());
    // Without a ">" find gives npos and substr keeps the rest, so "<ZBRC=12" still reads as 12.
    digits = digits.substr(0, digits.find('>'));
    int code = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    // The number must fill the whole tag: "12x" stops early and an overflowing number sets ec, and
    // both give the fallback. A minus sign is accepted.
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) return fallback;
    return code;
}

std::vector<std::string> SplitReplyRecords(std::string_view reply) {
    std::vector<std::string> records;
    std::size_t from = 0;
    // Only text closed by a mark counts: "a^^^^b^^^^c" gives "a" and "b". Two marks in a row give
    // an empty record, which is kept.
    for (std::size_t at; (at = reply.find(kRecordMark, from)) != std::string_view::npos; from = at + kRecordMark.size()) {
        records.emplace_back(reply.substr(from, at - from));
    }
    if (records.empty()) records.emplace_back("EOF");
    return records;
}

bool NoRecords(const std::vector<std::string>& records) { return records.size() == 1 && records[0] == "EOF"; }

std::string GetReplyField(std::string_view record, int n) {
    std::size_t from = 0;
    for (int field = 1;; ++field) {
        std::size_t at = record.find(kFieldMark, from);
        // Records from SplitReplyRecords have lost their record mark, so their last field needs a
        // field mark of its own: field 2 of "a^{^{b^{^{" is "b", but of "a^{^{b" it is empty.
        if (at == std::string_view::npos) at = record.find(kRecordMark, from);
        if (at == std::string_view::npos) return {};
        if (field == n) return std::string(record.substr(from, at - from));
        // Right after either mark, as both are 4 characters long.
        from = at + kFieldMark.size();
    }
}

TransferReply MakeTrappedErrorReply(const MessageText& message) {
    // The text keeps the tagged form a caller reads; the box shows the message.
    TransferReply reply(ReplyTag(kReplyTrapped) + message.StoredForm());
    reply.trapped = message;
    return reply;
}

MessageText TrappedFailureText(std::string_view procedure, int number, const MessageText& description) {
    return "An error occurred in the " + std::string(procedure) + ".\r\n\r\nError: " + std::to_string(number) + "/" +
           description;
}

MessageText ServerErrorText(const TransferReply& reply, int code) {
    const std::size_t gt = reply.text.find('>');
    const std::string_view after =
        gt == std::string::npos ? std::string_view{} : std::string_view(reply.text).substr(gt + 1);
    // A code that is not negative gets a blank in the place of the sign, so 500 shows with two
    // blanks after the colon and -5 with one.
    const std::string number = code >= 0 ? " " + std::to_string(code) : std::to_string(code);
    const std::string head = "Error Code: " + number + "\r\n\r\n";
    // The kept message is preferred to the tagged text, which holds only its stored form.
    if (code == kReplyTrapped && !reply.trapped.Empty()) return head + reply.trapped;
    return head + std::string(after);
}

std::string ServerProblemText(std::string_view reply) {
    const std::size_t at = reply.find(kProblemMark);
    if (at == std::string_view::npos) return "Unknown Error";
    std::string_view rest = reply.substr(at + kProblemMark.size());
    // If no "<" follows, the text runs to the end of the reply.
    return std::string(rest.substr(0, rest.find('<')));
}

MessageText ServerProblemMessage(std::string_view problem, const std::filesystem::path& file) {
    return "A serious error has occured.\r\n\r\n" + std::string(problem) +
           "\r\n\r\nA detailed error message has been written to:\r\n\r\n" + PathText(file) +
           "\r\n\r\nPlease send this file to technical support for assistance.";
}

void ReportServerProblem(std::string_view reply, const std::filesystem::path& programFolder, Messages& messages) {
    const std::filesystem::path file = programFolder / kProblemFileName;
    if (std::optional<Failure> f = WriteFileReplacing(file, reply)) {
        messages.ShowErrorMessage(FailureText("Error trying to write " + PathText(file) + ".", *f));
    }
    messages.ShowErrorMessage(ServerProblemMessage(ServerProblemText(reply), file));
}

int CheckServerReply(const TransferReply& reply, bool noTagIsZero, const std::filesystem::path& programFolder,
                     Messages& messages) {
    const int code = GetReplyCode(reply.text, noTagIsZero);
    switch (code) {
        case kReplyNoTag: ReportServerProblem(reply.text, programFolder, messages); break;
        case kReplyOk:
        case kReplyCancelled:
        case kReplyFailed: break;
        // Trapped failures (9996) land here too, and ServerErrorText picks their message.
        default: messages.ShowErrorMessage(ServerErrorText(reply, code));
    }
    return code;
}

}  // namespace zb
