// The replies of the maker's server script and of the transfer engine: the
// reply tag "<ZBRC=" code ">", its codes, the records and fields of a data
// reply, and the checks and messages the callers run on a reply.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/MessageText.h"

namespace zb {

class Messages;

enum : int {
    kReplyOk = 0,
    kReplyTrapped = 9996,    // a failure inside an engine procedure; the message follows the tag
    kReplyCancelled = 9997,  // the user cancelled
    kReplyFailed = 9998,     // connection or transfer failure, already reported
    kReplyNoTag = 9999,      // no tag where one is required
};

inline constexpr std::string_view kReplyTagStart = "<ZBRC=";
inline constexpr std::string_view kRecordMark = "^^^^";
inline constexpr std::string_view kFieldMark = "^{^{";
inline constexpr std::string_view kProblemMark = "<!--Problem-->";
inline constexpr std::string_view kProblemFileName = "zb_error.txt";

// "<ZBRC=" + code + ">".
std::string ReplyTag(int code);

// The code of a reply's tag (found without regard to case); 9999, or 0 with
// noTagIsZero, when the reply has no tag, is 7 characters or fewer, or the
// tag's characters up to ">" (or the end) are not a whole number.
int GetReplyCode(std::string_view reply, bool noTagIsZero);

// The records of a reply, each the text before a "^^^^"; the text after the
// last mark is dropped. A reply without a mark gives the one element "EOF",
// which callers take as no records.
std::vector<std::string> SplitReplyRecords(std::string_view reply);
// True when the list is the "EOF" of a reply without records.
bool NoRecords(const std::vector<std::string>& records);

// Field n (from 1) of a record: the text up to the n-th field mark ("^{^{",
// or "^^^^" where none follows); empty when fewer than n marks follow.
std::string GetReplyField(std::string_view record, int n);

// A transfer's reply: the tagged text as a peer sends it and callers read it,
// and, for a failure trapped inside the engine, the message after the tag
// with the paths it names kept apart, for the error box.
struct TransferReply {
    TransferReply() = default;
    TransferReply(std::string text) : text(std::move(text)) {}
    TransferReply(const char* text) : text(text) {}
    std::string text;
    MessageText trapped;
};

// "<ZBRC=9996>" + message.
TransferReply MakeTrappedErrorReply(const MessageText& message);
// The message of a trapped failure in an engine procedure.
MessageText TrappedFailureText(std::string_view procedure, int number, const MessageText& description);

// "Error Code: " + the signed code + the reply's text after its first ">"
// (the trapped message, when the engine kept one).
MessageText ServerErrorText(const TransferReply& reply, int code);
// The text after "<!--Problem-->" up to the next "<"; "Unknown Error" without the marker.
std::string ServerProblemText(std::string_view reply);
MessageText ServerProblemMessage(std::string_view problem, const std::filesystem::path& file);

// Writes the whole reply, byte for byte, to zb_error.txt in the program
// folder and shows where; the file is the user's own, written by a
// replacing save.
void ReportServerProblem(std::string_view reply, const std::filesystem::path& programFolder, Messages& messages);

// 9999: the problem report; 0, 9997, 9998: silent; any other code: the
// server's error box. Returns the code.
int CheckServerReply(const TransferReply& reply, bool noTagIsZero, const std::filesystem::path& programFolder,
                     Messages& messages);

}  // namespace zb
