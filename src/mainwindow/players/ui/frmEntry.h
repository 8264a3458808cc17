// frmEntry: the Entry Style dialog, choosing between filling out the whole
// bracket and a round-by-round repick pool (rounds at a time, reseeding),
// and what an incoming player that matches or does not match one of the
// pool's players does.
#pragma once

#include <QDialog>
#include <functional>

#include "model/EntryStyle.h"
#include "model/Pool.h"
#include "model/Messages.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace zb {

class frmEntry : public QDialog {
    Q_OBJECT

public:
    frmEntry(Pool& pool, Messages& messages, std::function<void()> showHelp, QWidget* parent = nullptr);

private:
    void Load();
    void OptionChosen();
    void Ok();
    EntryStyleForm Form() const;

    Pool& pool_;
    Messages& msg_;
    std::function<void()> showHelp_;
    bool loading_ = false;
    bool changed_ = false;

    QGroupBox* Frame_Entry = nullptr;
    QRadioButton* rbStandardBracket = nullptr;
    QRadioButton* rbRoundByRound = nullptr;
    QCheckBox* cbReSeed = nullptr;
    QComboBox* lstRoundsAtATime = nullptr;
    QGroupBox* Frame_Duplicates = nullptr;
    QComboBox* lstDuplicatePlayer = nullptr;
    QComboBox* lstNoDuplicatePlayer = nullptr;
    QPushButton* BUT_Ok = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BUT_Help = nullptr;
};

}  // namespace zb
