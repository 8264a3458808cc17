// The message boxes, status panels and mouse pointer, as the logic layer
// reaches them. Text is stored text (Windows-1252 bytes) with the paths it
// names kept apart; the Qt side shows it as plain text, never as markup.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/MessageText.h"

namespace zb {

enum : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

enum : int {
    kPointerDefault = 0,
    kPointerArrow = 1,
    kPointerCross = 2,
    kPointerIBeam = 3,
    kPointerSize = 5,
    kPointerUpArrow = 10,
    kPointerHourglass = 11,
    kPointerArrowHourglass = 13,
    kPointerCustom = 99,
};

enum class MessageIcon { Information, Critical, Question, Exclamation, None };

// Implemented by the Qt message boxes and by the tests' recording fake.
class MessagePort {
public:
    virtual ~MessagePort() = default;
    // A modal box with an OK button alone.
    virtual void ShowBox(MessageIcon icon, std::string_view title, const MessageText& text) = 0;
    // A modal question; returns kAnswerYes, kAnswerNo or (with cancel) kAnswerCancel.
    virtual int Ask(MessageIcon icon, std::string_view title, const MessageText& text, bool withCancel) = 0;
    // The same with kAnswerNo as the default button where a careless Enter
    // must not say Yes.
    virtual int AskDefaultNo(MessageIcon icon, std::string_view title, const MessageText& text,
                             bool withCancel) = 0;
    // A question whose two buttons say what they do: kAnswerYes for the
    // first, kAnswerNo for the second, which is also the default and Escape.
    virtual int AskChoice(MessageIcon icon, std::string_view title, const MessageText& text, std::string_view first,
                          std::string_view second) = 0;
    // A box with an OK button whose `lines` scroll below `text`, however
    // many there are.
    virtual void ShowListBox(MessageIcon icon, std::string_view title, const MessageText& text,
                             const std::vector<MessageText>& lines) = 0;
    virtual void Beep() = 0;
    virtual void SetPointer(int pointer) = 0;
    virtual int Pointer() const = 0;
    virtual void SetStatusPanel(int panel, std::string_view text) = 0;
};

// The common routines. MsgBoxAnswer keeps the button of the last box.
class Messages {
public:
    explicit Messages(MessagePort& port) : port_(port) {}

    void ShowInfoMessage(const MessageText& text);
    void ShowErrorMessage(const MessageText& text);
    // One information box for many items: `lines` in a list that scrolls.
    void ShowInfoList(const MessageText& text, const std::vector<MessageText>& lines);
    void ShowStartupError(const MessageText& text);
    // Yes/No and Yes/No/Cancel questions; the answer is also left in MsgBoxAnswer.
    int AskYesNo(const MessageText& text, MessageIcon icon = MessageIcon::Question,
                 std::string_view title = "Zembrook Message");
    // The same with No as the default button.
    int AskYesNoDefaultNo(const MessageText& text, MessageIcon icon, std::string_view title);
    // Two named buttons, the second the default; the answer is also left in MsgBoxAnswer.
    int AskChoice(const MessageText& text, std::string_view first, std::string_view second,
                  std::string_view title = "Zembrook Message");
    int AskYesNoCancel(const MessageText& text, MessageIcon icon = MessageIcon::Question,
                       std::string_view title = "Zembrook Message", int defaultAnswer = kAnswerYes);

    void SetMousePointer(int pointer) { port_.SetPointer(pointer); }
    int MousePointer() const { return port_.Pointer(); }
    void SetStatusPanel(int panel, std::string_view text);
    void SetStatusReady() { SetStatusPanel(1, "Ready"); }

    MessagePort& Port() { return port_; }
    int MsgBoxAnswer = 0;

private:
    void Box(MessageIcon icon, std::string_view title, const MessageText& text,
             const std::vector<MessageText>* lines = nullptr);
    MessagePort& port_;
};

bool YNToBoolean(std::string_view text);
std::string BooleanToYN(bool value);
std::string EscapeAmpersands(std::string_view text);
std::string NormaliseVersion(std::string_view text);

}  // namespace zb
