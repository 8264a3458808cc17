// frmText: the rules, prizes or news of the pool, typed into the pool (1000
// characters at most) or taken from a text file the organiser names.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "model/Pool.h"
#include "setup/tournament/TournamentText.h"
#include "model/Messages.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zb {

class frmText : public QDialog {
    Q_OBJECT

public:
    // `edit` opens a file for editing, `browse` asks for an existing file
    // (filter and title given; an empty path when cancelled), `help` shows a help topic.
    struct Actions {
        std::function<void(const StoredPath& path)> edit;
        std::function<StoredPath(const std::string& filter, const std::string& title)> browse;
        std::function<void(int topic)> help;
        // Ok stored the text and file (the file's confirmation).
        std::function<void(TournamentTextKind kind)> stored;
    };
    frmText(Pool& pool, TournamentTextKind kind, Messages& messages, Actions actions, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTextSource();
    void Ok();

    Pool& pool_;
    TournamentTextKind kind_;
    Messages& msg_;
    Actions actions_;
    std::string name_;
    bool fromFile_ = false;  // the text comes from a file, not the typed box

    QRadioButton* RB_Use_Text = nullptr;
    QRadioButton* RB_Use_File = nullptr;
    QPlainTextEdit* txtText = nullptr;
    QLineEdit* txtTextFile = nullptr;
    QPushButton* BUT_FindFile = nullptr;
    QPushButton* BUT_EditFile = nullptr;
    QPushButton* BUT_Ok = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BUT_Help = nullptr;
};

}  // namespace zb
