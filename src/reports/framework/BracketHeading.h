// The heading of the bracket reports (pick sheet, results, player picks and
// the web entry page): instructions, title, player fields, tie-break,
// scoring and comment lines, the rule, and the bracket table's opening with
// its row of round names.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "reports/framework/HtmlFrame.h"
#include "model/ReportCodes.h"

namespace zb {

// What the bracket report's preparer leaves for the heading. Texts are plain
// (escaped here); the link around the player ID and the entry page's inputs
// are markup.
struct BracketHeadingValues {
    std::string EntryInstructions1, EntryInstructions2;  // blank when the field is off
    std::string ReportLabelPlayerId;                       // blank when the field is off
    std::array<std::string, 5> ReportLabelInfo;            // Info1..Info5
    std::string HeaderPlayerId;
    Html HeaderPlayerIdLinkOpen, HeaderPlayerIdLinkClose;
    std::array<std::string, 5> HeaderInfo;  // an empty value of a shown field reads "&nbsp;"
    // The mail link around an Info1-Info3 value that holds the address.
    std::array<Html, 5> HeaderInfoLinkOpen, HeaderInfoLinkClose;
    bool CommentsShown = false;
    std::array<std::string, 3> TieBreakLine, ScoringLine;

    // The entry page (TE).
    Html EntryPlayerIdInput;
    std::array<Html, 5> EntryInfoInput;
    std::array<int, 5> EntryIncludeInfo{};
    std::string EntryCommentsBefore, EntryCommentsAfter;
    // The send-picks-to value and the hosted service's code word: equal
    // (and not blank) gives the hosted variant.
    std::string EntryAdminEmail, HostedCodeWord;
    // Writes the entry form tag and its hidden fields (the web layer).
    std::function<void(HtmlFrame&)> WritePickEntryForm;
};

// Cuts a comment at its first two CR LF breaks: line 1, line 2, the rest.
std::array<std::string, 3> CutCommentLines(std::string_view text);

// Writes the heading after the page head; a write failure shows "An error
// occurred writing the HTML file header." and sets CancelFlag Stopped.
void WriteBracketHeading(HtmlFrame& frame, ReportCode code, const Html& bodyTag,
                         const BracketHeadingValues& values);

}  // namespace zb
