// The message boxes, beep, screen pointer and status panels on Qt. Every text
// is stored text shown as plain text: a team name or a server's reply is
// never taken as markup.
#pragma once

#include <QCursor>
#include <QString>
#include <functional>

#include "model/Messages.h"

class QWidget;

namespace zb {

class QtMessagePort : public MessagePort {
public:
    // Receives panel 1 or 2 and its text; the main window installs it.
    using StatusHook = std::function<void(int panel, const QString& text)>;

    void ShowBox(MessageIcon icon, std::string_view title, const MessageText& text) override;
    int Ask(MessageIcon icon, std::string_view title, const MessageText& text, bool withCancel) override;
    int AskDefaultNo(MessageIcon icon, std::string_view title, const MessageText& text, bool withCancel) override;
    int AskChoice(MessageIcon icon, std::string_view title, const MessageText& text, std::string_view first,
                  std::string_view second) override;
    void ShowListBox(MessageIcon icon, std::string_view title, const MessageText& text,
                     const std::vector<MessageText>& lines) override;
    void Beep() override;
    void SetPointer(int pointer) override;
    int Pointer() const override { return pointer_; }
    void SetStatusPanel(int panel, std::string_view text) override;

    void SetStatusHook(StatusHook hook) { status_ = std::move(hook); }
    // The picture of pointer 99 (the preferences' pointer file).
    void SetCustomPointer(const QCursor& cursor) { custom_ = cursor; }

private:
    int pointer_ = kPointerDefault;
    bool defaultNo_ = false;
    bool overridden_ = false;
    StatusHook status_;
    QCursor custom_{Qt::ArrowCursor};
};

// Selects the box's text up to its trailing blanks and gives it the focus; a
// box that cannot take the focus is left as it is. For QLineEdit, QTextEdit
// and QPlainTextEdit.
void SelectAllText(QWidget* box);

}  // namespace zb
