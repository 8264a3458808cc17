// frmPage: the "Page Orientation" window: per report portrait or landscape
// paper pages, or every report following the current page setup.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "model/Pool.h"
#include "reports/framework/PageOrientation.h"
#include "model/Messages.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace zb {

class frmPage : public QDialog {
    Q_OBJECT

public:
    frmPage(Pool& pool, Messages& messages, std::function<void()> help, QWidget* parent = nullptr);

    bool Changed() const { return changed_; }

private:
    void Load();
    void Show(const PageOrientationChoice& choice);
    void UseCurrentClicked(bool useCurrent);
    void MarkChanged();
    void Ok();

    Pool& pool_;
    Messages& msg_;
    std::function<void()> help_;
    bool loading_ = false;
    bool changed_ = false;

    QRadioButton* RB_UseCurrent = nullptr;
    QRadioButton* RB_UseReport = nullptr;
    std::array<QLabel*, kOrientationRows> ReportName{};
    std::array<QRadioButton*, kOrientationRows> Portrait{};
    std::array<QRadioButton*, kOrientationRows> Landscape{};
    QPushButton* BUT_Ok = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BUT_Reset = nullptr;
    QPushButton* BUT_Help = nullptr;
};

// ShowPageSetup: the window, modal, with the hourglass around it.
void ShowPageSetup(Pool& pool, Messages& messages, std::function<void()> help, QWidget* parent);

}  // namespace zb
