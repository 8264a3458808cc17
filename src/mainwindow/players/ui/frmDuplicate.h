// frmDuplicate: the duplicate player dialog, asking what to do with an
// incoming player whose ID is (or is not) already in the pool.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string_view>

#include "model/IncomingPlayers.h"
#include "model/Messages.h"
#include "model/Pool.h"
#include "model/Text.h"
#include "shell/ShellServices.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zb {

class frmDuplicate : public QDialog {
    Q_OBJECT
public:
    using HelpHook = std::function<void(HelpCommand command)>;

    // duplicateNewId is the hand-over field: the incoming ID or blanks on
    // entry, "ADD/UPDATE", blanks or the Try Again ID when the dialog closes.
    // `messages` shows why a Try Again ID is refused.
    frmDuplicate(Pool& pool, Text<50>& duplicateNewId, Messages& messages, HelpHook showHelp = {},
                 QWidget* parent = nullptr);

    // "DUPLICATE" or "NOTFOUND".
    // True when the ID is already taken; false when it was not found.
    bool ForDuplicate() const { return forDuplicate_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();
    void StoreDuplicateAction();
    void Finish(std::string_view handOver);

    Pool& pool_;
    Text<50>& duplicateNewId_;
    Messages& msg_;
    HelpHook showHelp_;
    bool forDuplicate_ = false;

    QLabel* LAB_Message = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txt_NewPlayerID = nullptr;
    QLabel* LAB_Action = nullptr;
    QComboBox* lstAction = nullptr;
    QPushButton* BUT_TryAgain = nullptr;
    QPushButton* BUT_AddUpdate = nullptr;
    QPushButton* BUT_Skip = nullptr;
    QPushButton* BUT_Help = nullptr;
};

// ResolveIncomingPlayer's way to the dialog: one modal frmDuplicate per question.
class QtDuplicateDialog : public DuplicateDialogPort {
public:
    explicit QtDuplicateDialog(Messages& messages, QWidget* parent = nullptr, frmDuplicate::HelpHook showHelp = {})
        : messages_(messages), parent_(parent), showHelp_(std::move(showHelp)) {}
    void ShowDuplicateDialog(Pool& pool, Text<50>& duplicateNewId) override;

private:
    Messages& messages_;
    QWidget* parent_;
    frmDuplicate::HelpHook showHelp_;
};

}  // namespace zb
