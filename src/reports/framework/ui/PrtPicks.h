// PrtPicks: "Select Players To Print", the players whose picks the Player
// Picks report prints.
#pragma once

#include <QDialog>
#include <functional>

#include "model/Pool.h"
#include "model/Messages.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace zb {

class PrtPicks : public QDialog {
    Q_OBJECT

public:
    PrtPicks(Pool& pool, Messages& messages, std::function<void()> help, QWidget* parent = nullptr);

    // True once Ok confirmed at least one player (PicksSelected "Y").
    bool PicksSelected() const { return picksSelected_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();
    void SelectAll();
    void SelectNone();
    void Search();
    void Ok();

    Pool& pool_;
    Messages& msg_;
    std::function<void()> help_;
    bool picksSelected_ = false;
    bool selectingAll_ = false;

    QListWidget* PrintPicks = nullptr;
    QLineEdit* SearchFor = nullptr;
    QPushButton* BUT_Ok = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BUT_All = nullptr;
    QPushButton* BUT_None = nullptr;
    QPushButton* BUT_Help = nullptr;
};

}  // namespace zb
