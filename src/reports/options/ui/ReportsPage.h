// ReportsPage: the Reports page of the report options window: the report
// list with one frame of settings per report and the thirteen field grids.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "model/Pool.h"
#include "reports/options/FontColorChoice.h"
#include "reports/options/ReportsTab.h"
#include "reports/options/ui/ReportOptionsTab.h"
#include "model/Messages.h"
#include "shell/RunFlags.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class QPushButton;

namespace zb {

// Per-report widgets sit in parallel arrays, while the settings shared by the whole page are
// single members. A ReportsScreen value carries the page's state between the widgets and the
// options code: Show takes one in and Read hands one back. A new setting therefore needs its place
// in both directions, or it is displayed but not returned.
class ReportsPage : public ReportOptionsTab {
public:
    // `scenarios` answers whether a scenario-based standings column may be
    // ticked (it has shown why not); `handed` is the report and title of the
    // report selection dialog when it opened the window.
    ReportsPage(Pool& pool, Messages& messages, ReportOptionsMarks& marks, std::function<void()> reveal,
                std::function<bool(StandingsKind)> scenarios, FontColorChooser& chooser, std::optional<int> handedReport,
                std::string handedTitle, QWidget* parent = nullptr);

    void Load() override;
    bool Save() override;
    bool Validate() override;
    void SetDefaults() override;

    // The report whose frame is shown.
    int ShownReport() const;

    QComboBox* ReportList = nullptr;
    // The arrays sized by kReportOptionReports share one index, so entry 2 of each belongs to the
    // same report. Entries start null and stay so until assigned; index them only with a report
    // number below that size.
    std::array<QWidget*, kReportOptionReports> ReportFrame{};
    std::array<QLineEdit*, kReportOptionReports> TXT_Title{};
    std::array<QLineEdit*, kReportOptionReports> TXT_PageUsage{};
    std::array<QCheckBox*, kReportOptionReports> Break{};
    std::array<QLineEdit*, kReportOptionReports> TXT_BreakCount{};
    std::array<QSpinBox*, kReportOptionReports> BreakCountUpDown{};
    std::array<QRadioButton*, kReportOptionReports> AllPlayers{};
    std::array<QRadioButton*, kReportOptionReports> AllPlaces{};
    std::array<QLineEdit*, kReportOptionReports> TXT_PlaceCount{};
    std::array<QSpinBox*, kReportOptionReports> PlaceCountUpDown{};
    QLineEdit* Instructions1 = nullptr;
    QLineEdit* Instructions2 = nullptr;
    QComboBox* InstructionsForeColor = nullptr;
    std::array<QComboBox*, 3> PickColor{};  // correct, wrong, not played
    QCheckBox* CB_StrikeOut = nullptr;
    QRadioButton* PrintAll = nullptr;
    QRadioButton* PrintWhereInfo4 = nullptr;
    QRadioButton* PrintWhereInfo5 = nullptr;
    QComboBox* YesNoInfo4 = nullptr;
    QComboBox* YesNoInfo5 = nullptr;
    QComboBox* SummarySort = nullptr;
    QListWidget* PackageList = nullptr;
    // Indexed by grid, not by report: the size is kFieldGrids, so a report number must not be used
    // here unconverted.
    std::array<QTableWidget*, kFieldGrids> ReportFields{};

private:
    // Built afresh from the pool on each call, so no context is stored in the page.
    ReportsContext Context() const { return {pool_.Setup, pool_.Template}; }
    void BuildFrame(int report);
    void BuildGrid(int grid);
    QLineEdit* Box(QWidget* frame, const QString& name, int maxLength, bool selectOnFocus = true);
    QComboBox* ColorList(QWidget* frame, const QString& name);
    // The custom colour is taken by non-const reference so that a choice can be written back to
    // the caller's variable; that variable has to live as long as anything that keeps the
    // reference.
    QToolButton* CustomColorButton(QWidget* frame, const QString& name, QComboBox* list, std::int32_t& custom);
    void CustomColorClicked(QComboBox* list, std::int32_t& custom);
    void FontClicked();

    void Show(const ReportsScreen& screen);
    void ShowGrid(int grid, const FieldGrid& rows);
    void ShowPaging(const ReportsScreen& screen);
    // Const, like ReadGrid: collecting the screen leaves the page's own members unchanged.
    ReportsScreen Read() const;
    FieldGrid ReadGrid(int grid) const;
    void FillPackageList(const std::array<bool, kPackageReports>& members);

    void ShowReportFrame(int report);
    void ReportChosen(int report);
    void UpdatePaging(int report);
    void UpdateFilterLists();
    void FilterClicked(QRadioButton* button);
    void GridItemChanged(int grid, QTableWidgetItem* item);
    void PackageItemChanged(QListWidgetItem* item);
    bool Check();
    void Focus(const ReportsFailure& failure);

    // Held by reference, as are the messages and the chooser, so all three must outlive the page.
    Pool& pool_;
    Messages& msg_;
    std::function<bool(StandingsKind)> scenarios_;
    FontColorChooser& chooser_;
    // Empty when no report was handed over, which keeps that case distinct from report 0.
    std::optional<int> handedReport_;
    std::string handedTitle_;
    // The working style of the page's elements beside their lists.
    std::array<std::int32_t, 3> pickCustom_{};
    std::int32_t instructionsCustom_ = 0;
    WorkingFont instructionsFont_;
    std::array<std::string, 2> filterCaptions_;
    std::vector<int> sortCodes_;
    // Qt emits itemChanged for changes made by code as well as by the user, so filling a list can
    // re-enter its change handler.
    bool fillingPackageList_ = false;
    bool gridGuard_ = false;
};

}  // namespace zb
