// Tips: the "Tip of the Day" dialog, one tip of TIPS.DAT at a time, with the
// choice of showing a tip at start-up.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>

#include "model/Messages.h"
#include "shell/Settings.h"
#include "shell/Tips.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace zb {

class Tips : public QDialog {
    Q_OBJECT
public:
    // `help` shows the dialog's own help topic; `random` gives 0 <= x < 1.
    Tips(QWidget* owner, Settings& settings, const std::filesystem::path& programFolder, Messages& messages,
         std::function<void()> help, std::function<double()> random = ClockRandom);

    // Closing in any way keeps the start-up choice.
    void done(int result) override;

private:
    void ShowTip();

    Settings& settings_;
    Messages& msg_;
    TipOfTheDay tips_;
    QLabel* LAB_Tips;
    QPushButton* BUT_Ok;
    QPushButton* BUT_Next;
    QPushButton* BUT_Prev;
    QPushButton* BUT_Help;
    QCheckBox* TipsShow;
};

}  // namespace zb
