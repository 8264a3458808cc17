// frmMatchups: the Verify Matchups window, listing the bracket lines whose
// seed or team differs between the pool and the file whose results are about
// to be loaded; Continue loads anyway, Cancel goes back.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace zb {

class frmMatchups : public QDialog {
    Q_OBJECT

public:
    frmMatchups(const std::vector<std::string>& lines, std::function<void()> help, QWidget* parent = nullptr);

    // Continue was pressed; Cancel and closing the window leave it false.
    bool Continued() const { return continued_; }

private:
    bool continued_ = false;
    std::function<void()> help_;
    QListWidget* Matchups = nullptr;
    QPushButton* BUT_Ok = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BUT_Help = nullptr;
};

}  // namespace zb
