// PrintIt: the "Report Selection" window: where the current report goes, its
// title and, for some reports, its comments or sort order.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "model/Pool.h"
#include "reports/framework/ReportOptionsWindow.h"
#include "reports/framework/ReportRun.h"
#include "reports/framework/SelectionRules.h"
#include "model/Messages.h"
#include "model/ReportCodes.h"
#include "shell/RunFlags.h"
#include "shell/Settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zb {

// The counts the dialog shows for the scenario reports.
struct SelectionCounts {
    long TournamentScenarioCount = 0;  // F4, counted before the dialog
    long ScenarioCount = 0;            // BF, left by CheckScenarioPrerequisites
};

class PrintIt : public QDialog {
    Q_OBJECT

public:
    PrintIt(Pool& pool, Settings& settings, ReportRun& run, RunFlags& flags, Messages& messages,
            ReportOptionsWindow& options, std::function<void()> help, SelectionCounts counts,
            QWidget* parent = nullptr);

    // The button a plain Enter presses.
    QPushButton* DefaultButton() const;

public slots:
    // Cancel, Escape and the close box: nothing is saved, CancelFlag Stopped.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();
    void FillSortFields();
    void ListPackageReports();
    void ShowScenarioCaption();
    void SortClicked(int list);
    void SetOrderEnabled(int list, bool on);
    void Destination(SelectionButton button);
    void ClosePrintit();
    void SaveReportSelection();
    void Options();

    Pool& pool_;
    Settings& settings_;
    ReportRun& run_;
    RunFlags& flags_;
    Messages& msg_;
    ReportOptionsWindow& options_;
    std::function<void()> help_;
    SelectionCounts counts_;
    ReportCode code_;
    StandingsKind mode_;
    SelectionReport report_;
    bool loading_ = false;
    bool changed_ = false;
    QString commentsHeld_;  // the comments as last taken
    SelectionButton chosen_ = SelectionButton::Web;
    std::array<int, 2> accepted_{};  // last accepted positions of Sort1 and Sort2

public:
    QCheckBox* C_DontShow = nullptr;
    QGroupBox* TitleFrame = nullptr;
    QLineEdit* TXT_ReportTitle = nullptr;
    QLabel* Print_Purpose = nullptr;
    QLabel* LAB_Scenarios = nullptr;
    QListWidget* PlayerList = nullptr;
    QGroupBox* Comments_Frame = nullptr;
    QPlainTextEdit* TXT_Comments = nullptr;
    QGroupBox* Sort_Frame = nullptr;
    std::array<QComboBox*, 3> Sort{};
    std::array<QRadioButton*, 3> SortAsc{};
    std::array<QRadioButton*, 3> SortDsc{};
    QPushButton* BUT_Print = nullptr;
    QPushButton* BUT_Preview = nullptr;
    QPushButton* BUT_Web = nullptr;
    QPushButton* BUT_Export = nullptr;
    QPushButton* BUT_Mail = nullptr;
    QPushButton* BUT_PDF = nullptr;
    QPushButton* ReportOptions = nullptr;
    QPushButton* Can_But = nullptr;
    QPushButton* Help_But = nullptr;
};

}  // namespace zb
