/*
 * Puts message boxes, questions and status texts through the message port and turns message text
 * into plain stored bytes. Each box or question holds a NormalPointer during the port call and
 * leaves its answer in MsgBoxAnswer, so that field tells only of the latest one. The one-button
 * messages share Box; the questions call the port themselves. The small functions at the end
 * convert flags, captions and version texts and touch no state.
 */
#include "model/Messages.h"

#include "model/StoredPath.h"
#include "model/Text.h"
#include "model/EventEntry.h"

namespace zb {

std::string MessageText::StoredForm() const {
    std::string text;
    for (const Piece& piece : pieces_) {
        if (!piece.isPath) {
            text += piece.stored;
            continue;
        }
        const StoredPath path = StoredFromPath(piece.path);
        text += PathBytesInText::Of(path).Bytes();
    }
    return text;
}

MessageText MessageText::TrimmedRight() const {
    MessageText text = *this;
    // Blank text pieces are dropped from the end until one keeps some letters or a path comes up,
    // so a path followed by two blanks ends in the path itself.
    while (!text.pieces_.empty() && !text.pieces_.back().isPath) {
        std::string& last = text.pieces_.back().stored;
        last = std::string(TrimRight(last));
        if (!last.empty()) break;
        text.pieces_.pop_back();
    }
    return text;
}

void Messages::Box(MessageIcon icon, std::string_view title, const MessageText& text,
                   const std::vector<MessageText>* lines) {
    // The box shows the default pointer; the hourglass comes back after OK.
    NormalPointer normal(*this);
    port_.Beep();
    if (lines != nullptr) {
        port_.ShowListBox(icon, title, text, *lines);
    } else {
        port_.ShowBox(icon, title, text);
    }
    // Overwrites the answer of an earlier question, so a caller must read that one before showing
    // a box.
    MsgBoxAnswer = kAnswerOk;
}

void Messages::ShowInfoMessage(const MessageText& text) {
    Box(MessageIcon::Information, "Zembrook Message", text);
}

void Messages::ShowInfoList(const MessageText& text, const std::vector<MessageText>& lines) {
    Box(MessageIcon::Information, "Zembrook Message", text, &lines);
}

void Messages::ShowErrorMessage(const MessageText& text) {
    Box(MessageIcon::Critical, "Zembrook Error", text);
}

void Messages::ShowStartupError(const MessageText& text) {
    Box(MessageIcon::Critical, "Zembrook Message", text);
}

int Messages::AskYesNo(const MessageText& text, MessageIcon icon, std::string_view title) {
    NormalPointer normal(*this);
    MsgBoxAnswer = port_.Ask(icon, title, text, false);
    return MsgBoxAnswer;
}

int Messages::AskYesNoDefaultNo(const MessageText& text, MessageIcon icon, std::string_view title) {
    NormalPointer normal(*this);
    MsgBoxAnswer = port_.AskDefaultNo(icon, title, text, false);
    return MsgBoxAnswer;
}

int Messages::AskChoice(const MessageText& text, std::string_view first, std::string_view second,
                        std::string_view title) {
    NormalPointer normal(*this);
    MsgBoxAnswer = port_.AskChoice(MessageIcon::Question, title, text, first, second);
    return MsgBoxAnswer;
}

int Messages::AskYesNoCancel(const MessageText& text, MessageIcon icon, std::string_view title, int defaultAnswer) {
    NormalPointer normal(*this);
    // Only kAnswerNo moves the default button; other values, kAnswerCancel included, take the
    // plain Ask.
    MsgBoxAnswer = defaultAnswer == kAnswerNo ? port_.AskDefaultNo(icon, title, text, true)
                                              : port_.Ask(icon, title, text, true);
    return MsgBoxAnswer;
}

void Messages::SetStatusPanel(int panel, std::string_view text) {
    port_.SetStatusPanel(panel, " " + std::string(Trim(text)));
}

// Only a capital N, blanks around it aside, gives false; an empty text gives true.
bool YNToBoolean(std::string_view text) { return Trim(text) != "N"; }

std::string BooleanToYN(bool value) { return value ? "Y" : "N"; }

// Doubles each ampersand and trims both ends: "A&B " becomes "A&&B".
std::string EscapeAmpersands(std::string_view text) {
    std::string out;
    for (char c : TrimRight(text)) {
        out += c;
        if (c == '&') out += '&';
    }
    return std::string(Trim(out));
}

// A text without a dot gets ".0" first, so "7" becomes "7.0" and then "2002", while "8" comes back
// as "8.0".
std::string NormaliseVersion(std::string_view text) {
    std::string v;
    if (text.find('.') != std::string_view::npos) {
        v = std::string(text);
    } else {
        v = std::string(Trim(text)) + ".0";
    }
    if (v == "7.0" || v == "2002.0") return "2002";
    return v;
}

}  // namespace zb
