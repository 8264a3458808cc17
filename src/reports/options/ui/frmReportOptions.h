// frmReportOptions: the report options window, eight pages of report
// settings edited on a screen copy of the report record; Ok writes every
// page back, Cancel nothing.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/Pool.h"
#include "reports/options/FontColorChoice.h"
#include "reports/options/ui/ReportOptionsTab.h"
#include "model/Messages.h"
#include "shell/PathFence.h"
#include "shell/RunFlags.h"

class QPushButton;
class QTabWidget;

namespace zb {

class ReportsPage;
class WebOptionsPage;

// What the window needs of the program besides the pool.
struct ReportOptionsServices {
    std::function<void(int topic)> ShowHelp;
    // May a scenario-based standings column be ticked (false: the reason was shown)?
    std::function<bool(StandingsKind)> CheckScenarios;
    // The page orientation window; it writes straight into the record.
    std::function<void()> ShowPageSetup;
    // The font and colour dialogs; the window's own Qt dialogs when not given.
    FontColorChooser* Chooser = nullptr;
    // The Web page: where its folder and files may lead, and its browsers
    // (the title in, the choice or "" out; Qt's dialogs when not given).
    PathFence Fence;
    std::function<StoredPath(const std::string& title)> BrowseFolder;
    std::function<StoredPath(const std::string& title)> BrowseHtmlFile;
};

// Where the window was opened from: the menu (all reports, General first)
// or the report selection dialog (one report, on the Reports page).
struct ReportOptionsOpening {
    bool FromSelection = false;
    int Report = 0;           // with FromSelection: 0-16
    std::string HandedTitle;  // the selection dialog's title box (stored text)
};

constexpr int kReportOptionsTabs = 8;

class frmReportOptions : public QDialog {
    Q_OBJECT
public:
    frmReportOptions(Pool& pool, Messages& messages, ReportOptionsServices services,
                     const ReportOptionsOpening& opening, QWidget* parent = nullptr);
    ~frmReportOptions() override;

    // ReportOptionsPage after the window closed: 99 unless it closed through Ok.
    int ReportOptionsPage() const;
    bool OkPressed() const { return okPressed_; }
    char CurrentTab() const;
    int HelpContextId() const { return helpContextId_; }

    // Pages in tab order: General, Reports, Header 1, Header 2, Body, Footer, Web, Paper/PDF.
    ReportOptionsTab* Tab(int index) { return tabs_[static_cast<std::size_t>(index)]; }
    ReportsPage* Reports() { return reports_; }
    WebOptionsPage* Web() { return web_; }
    // Ok was pressed after the Web page had been shown: its folder,
    // extension and custom files are then this user's choice for the pool.
    bool WebPathsChosen() const;

    QTabWidget* ReportStrip = nullptr;
    QPushButton* BUT_Ok = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BUT_Reset = nullptr;
    QPushButton* BU_Help = nullptr;
    QPushButton* BUT_Orientation = nullptr;

protected:
    void done(int result) override;

private:
    void TabChanged(int index);
    void ShowTab(int index);
    void Ok();
    void Defaults();
    // Every page from the record, and back; the second is true when a page's
    // values differed from the record.
    void MoveRecordToScreen();
    bool MoveScreenToRecord();

    Pool& pool_;
    Messages& msg_;
    ReportOptionsServices services_;
    std::unique_ptr<FontColorChooser> ownChooser_;
    int openedPage_ = 0;
    ReportOptionsMarks marks_;
    std::array<ReportOptionsTab*, kReportOptionsTabs> tabs_{};
    ReportsPage* reports_ = nullptr;
    WebOptionsPage* web_ = nullptr;
    int visiblePage_ = 0;
    int helpContextId_ = 7;
    bool okPressed_ = false;
    bool switching_ = false;  // a switch the window makes itself, checked already
};

}  // namespace zb
