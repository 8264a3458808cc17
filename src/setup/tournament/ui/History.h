// History: the "Tournament History" dialog, adding, updating and deleting
// the years of the template's history table (champion, runner-up, scores,
// coach and MVP) in memory; its caller reads and writes the history file.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <string_view>

#include "model/Pool.h"
#include "setup/tournament/History.h"
#include "model/Messages.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zb {

class History : public QDialog {
    Q_OBJECT

public:
    // `help` opens the dialog's help topic.
    History(TournamentHistory& history, const Pool& pool, Messages& messages, std::function<void()> help,
            QWidget* parent = nullptr);

    // Opened from the champion prompt: only Add, with the two finalists filled in.
    void PrepareForChampion(std::string_view winner, std::string_view runnerUp);
    bool PrintRequested() const { return print_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;

private:
    void ClearHistoryFields();
    void FillHistoryYearList();
    void SetMode(HistoryMode mode);
    void ShowHistoryEntry();
    void SetMvpFields(bool noMvp);
    void Ok();
    QLineEdit* BoxOf(HistoryField field) const;

    TournamentHistory& history_;
    const Pool& pool_;
    Messages& msg_;
    HistoryMode mode_ = HistoryMode::Add;
    bool loading_ = false;
    bool print_ = false;
    QString lastYear_;

    QRadioButton* IO_Add = nullptr;
    QRadioButton* IO_Update = nullptr;
    QRadioButton* IO_Delete = nullptr;
    QLineEdit* TXT_Year = nullptr;
    QComboBox* Year_List = nullptr;
    QLineEdit* TXT_Winner = nullptr;
    QLineEdit* TXT_Winner_Score = nullptr;
    QLineEdit* TXT_Coach = nullptr;
    QLineEdit* TXT_Loser = nullptr;
    QLineEdit* TXT_Loser_Score = nullptr;
    QLineEdit* TXT_MVP = nullptr;
    QLineEdit* TXT_MVP_Team = nullptr;
    QCheckBox* NOMVP = nullptr;
    QPushButton* BUT_Ok = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BUT_Help = nullptr;
    QPushButton* BUT_Print = nullptr;
};

}  // namespace zb
