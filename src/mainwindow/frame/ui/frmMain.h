// frmMain: the main window. Menus, tool bar and status bar around the player
// tree and the scrollable bracket picture; the file commands under the one
// save rule; start-up and shut-down of the window.
#pragma once

#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "mainwindow/bracket/BracketScreen.h"
#include "mainwindow/bracket/PickEntry.h"
#include "mainwindow/frame/CommandSeams.h"
#include "mainwindow/frame/Commands.h"
#include "mainwindow/frame/FrameWindow.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainWindowState.h"
#include "mainwindow/frame/PoolFilePort.h"
#include "reports/framework/PaperOutput.h"
#include "model/Messages.h"
#include "shell/Session.h"

class QAction;
class QMenu;
class QScrollArea;
class QSplitter;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace zb {

class BracketCanvas;
class MainCommands;
class MainMenus;
class PickEntryInput;
class PlayerTree;
class PreviewPane;
class PrintingControl;

class frmMain : public QMainWindow,
                public FrameWindow,
                public PoolSaveDialog,
                public PickEntryHost,
                public PreviewHost {
    Q_OBJECT

public:
    frmMain(Session& session, MainWindowState& state, Messages& messages, PoolFilePort& files,
            CommandSeams seams, QWidget* parent = nullptr);
    ~frmMain() override;

    // The Load event: brings the window up, closes the splash window and
    // opens the start-up pool.
    void Load(const std::filesystem::path& commandLine);
    void SetSplash(QWidget* splash) { splash_ = splash; }

    // The refresh after a pool was created or loaded, and its pieces.
    void RefreshPoolDisplay() override;
    void ShowPlayerCount() override;
    void LoadPlayerTree() override;
    void ClearBracketDisplay() override;
    void ShowHistoryMenus(bool visible) override;
    void ClearBracketLabels(BracketLabels scope) override;
    void ForgetCopiedBracket() override;
    OpenDialogChoice ShowOpenDialog() override;
    SaveDialogResult ShowSaveDialog(const SaveDialogRequest& request) override;
    void ShowRecentFiles(const std::array<StoredPath, 5>& paths) override;
    void StartNewUserTimer() override;

    void SetMainCaption();
    void SetHistoryMenus();
    void SetLockMenus();
    void SetPrinterOptions();
    void SetChampionCaption();
    void BuildPlayerTreeRoots();

    // The player tree, the commands and what they hand over to.
    void tvPlayerView_NodeClick(QTreeWidgetItem* node);
    zb::PlayerTree& Tree() { return *playerTree_; }
    MainCommands& Commands();
    CommandSeams& Seams() { return seams_; }
    // The player dialog PlayerA.
    void ShowPlayerDialog(PlayerDialogMode mode);

    // The bracket picture.
    void InitBracketPanels();
    void SetupGrid(int size);
    void SetGridBackground();
    void MovePairingsToScreen();
    void RedrawBracketView();

    // Service routines of the window.
    void SetClipboardMenus(MenuSwitch action);
    void ShowGameInfo(int round, int slot) override;
    void RefreshOpenReports();
    void SetPrinterAlignment(std::string_view word);
    void PlaySound(std::string_view name) override;

    // What pick entry reads of the window.
    BracketView CurrentView() const override { return state_.CurrentView; }
    int CurrentPlayer() const override { return state_.CurrentPlayer; }
    const Settings& ProgramSettings() const override { return settings_; }
    void RefreshTournamentStatus() override { seams_.standings.RefreshTournamentStatus(); }
    void ShowHistoryForChampion(std::string_view winner, std::string_view runnerUp) override {
        seams_.setup.ShowHistoryForChampion(winner, runnerUp);
    }

    // Layout: x is the wanted splitter position in twips, corrected in place.
    void SizeControls(double& x);
    double SplitterLeft() const { return splitterLeft_; }
    void SetBars();

    // Status bar panels 1-4 (status, player count, date, time).
    void SetStatusPanelText(int panel, const QString& text);
    QString StatusPanelText(int panel) const;

    // The report preview: the printing control's pages over the whole window
    // (frmMainPreview.cpp).
    void SetPrintingControl(PrintingControl* control);
    void SetPreviewMode(int flag) override;
    void EnterPreviewMode() { SetPreviewMode(-1); }
    bool PreviewShown() const;
    void ShowMainMenus(bool visible);
    bool MainMenusVisible() const override;
    void ConfigureButtons(int flag);
    PreviewPane* Preview() const { return preview_; }
    PrintingControl* Printing() const { return printing_; }

    MainFrame& Frame() { return frame_; }
    BracketScreen& Screen() { return screen_; }
    PickEntry& Entry() { return entry_; }
    BracketCanvas* Canvas() const { return canvas_; }
    QTreeWidget* PlayerTree() const { return tree_; }
    QScrollArea* BracketPane() const { return pane_; }
    QSplitter* Splitter() const { return splitter_; }
    QToolBar* ToolBar() const { return toolBar_; }
    // A menu item or tool-bar key by its name ("MNU_Game_New", "Open").
    QAction* Action(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void CloseWindow(QCloseEvent* event);
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateMenus(Session& session);
    void CreateToolBar();
    void CreateStatusBar();
    void CreatePanes();
    void CreatePreview();
    void ApplyWindowPlacement();
    void KeepFrameOnScreen();
    void StoreWindowPlacement();
    void UpdateClock();
    void NewUserTimerFired();

    int PxX(double twips) const;
    int PxY(double twips) const;
    double TwipsX(int px) const;
    double TwipsY(int px) const;

    Session& session_;
    Pool& pool_;
    Settings& settings_;
    RunFlags& flags_;
    MainWindowState& state_;
    Messages& msg_;
    CommandSeams seams_;
    MainFrame frame_;
    BracketScreen screen_;
    ScreenPickBoard board_{screen_};
    PickEntry entry_;

    QTreeWidget* tree_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QScrollArea* pane_ = nullptr;
    BracketCanvas* canvas_ = nullptr;
    // Owned here, not by a parent: it watches the canvas's labels and reads
    // the members above, so it goes before they do and before the panes,
    // whose labels still send events (a leave) as they are destroyed.
    std::unique_ptr<PickEntryInput> input_;
    QToolBar* toolBar_ = nullptr;
    QMenu* treeMenu_ = nullptr;
    std::array<QLabel*, 4> panels_{};
    std::array<QAction*, 4> recent_{};
    QAction* recentDash_ = nullptr;
    QTimer* newUser_ = nullptr;
    QTimer* clock_ = nullptr;
    double splitterLeft_ = 500;
    QPointer<QWidget> splash_;
    std::unique_ptr<MainMenus> menus_;
    std::unique_ptr<zb::PlayerTree> playerTree_;
    PreviewPane* preview_ = nullptr;
    PrintingControl* printing_ = nullptr;
    // Actions found by name so far: a search walks every widget of the window.
    mutable QHash<QString, QPointer<QAction>> actions_;
};

}  // namespace zb
