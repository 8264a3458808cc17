/*
 * Builds the main window and keeps its panes, menus, status panels and bracket picture in step
 * with the open pool. The constructor creates the widgets, Load applies the saved settings, shows
 * the window and opens the start-up pool, and closeEvent stores the placement on the way out.
 * Bracket changes go through screen_, which is filled from the pool and state_ and then rendered
 * on canvas_. Splitter positions and stored placements are kept in twips and turned into pixels
 * only when a widget is sized or moved.
 */
#include "mainwindow/frame/ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

#include "mainwindow/bracket/ui/BracketCanvas.h"
#include "mainwindow/bracket/ui/PickEntryInput.h"
#include "shell/ui/Twips.h"
#include "mainwindow/frame/FrameRoutines.h"
#include "mainwindow/frame/ui/MainMenus.h"
#include "mainwindow/frame/ui/PreviewPane.h"
#include "mainwindow/players/ui/PlayerA.h"
#include "mainwindow/players/ui/PlayerTree.h"
#include "platform/Shell.h"
#include "platform/StoredText.h"
#include "model/EventEntry.h"
#include "model/ProgramFolder.h"
#include "model/GameLabels.h"
#include "model/ReportCodes.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {
// Red sits in the lowest byte, then green, then blue: 255 gives pure red and 16711680 (0xFF0000)
// pure blue. Bits above the third byte are dropped, so -1 gives white.
QColor FromColorNumber(long number) {
    return QColor(static_cast<int>(number & 0xFF), static_cast<int>((number >> 8) & 0xFF),
                  static_cast<int>((number >> 16) & 0xFF));
}

// A colour setting must be a whole number, as the colour chooser stores it.
bool ReadColorNumber(const std::string& text, long& number) {
    const std::string_view t = Trim(text);
    if (t.empty()) return false;
    // One leading sign is skipped and a sign alone is refused. After it only digits pass, so "-5"
    // is accepted while "12.5" fails at the point.
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size()) return false;
    for (std::size_t k = i; k < t.size(); ++k) {
        if (t[k] < '0' || t[k] > '9') return false;
    }
    number = ValOf(t);
    return true;
}
}  // namespace

frmMain::frmMain(Session& session, MainWindowState& state, Messages& messages, PoolFilePort& files,
                 CommandSeams seams, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      pool_(session.pool),
      settings_(session.settings),
      flags_(session.flags),
      state_(state),
      msg_(messages),
      seams_(seams),
      frame_(session, state, messages, files, *this, seams),
      entry_(session.pool, board_, messages, *this) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Zembrook"));
    // The order of these steps matters: the pick input needs canvas_, the menus need tree_ for the
    // player tree, and the tool bar comes from menus_. The status labels must exist before
    // UpdateClock writes to them at the end of the constructor.
    CreatePanes();
    input_ = std::make_unique<PickEntryInput>(*canvas_, screen_, board_, entry_, settings_, msg_);
    CreateMenus(session);
    CreateToolBar();
    CreateStatusBar();
    CreatePreview();
    setMinimumWidth(PxX(kWindowMinimum));

    newUser_ = new QTimer(this);
    newUser_->setObjectName(QStringLiteral("NewUser"));
    // Fires once per start, a millisecond after StartNewUserTimer, so the wizard opens from the
    // event loop and not inside the caller.
    newUser_->setSingleShot(true);
    newUser_->setInterval(1);
    ConnectEntry(newUser_, &QTimer::timeout, this, msg_, [this] { NewUserTimerFired(); });

    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    ConnectEntry(clock_, &QTimer::timeout, this, msg_, [this] { UpdateClock(); });
    clock_->start();
    UpdateClock();
}

frmMain::~frmMain() = default;

// ---- construction ----

void frmMain::CreatePanes() {
    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("tvPlayerView"));
    tree_->setHeaderHidden(true);
    tree_->setMinimumWidth(PxX(kDragMargin));

    canvas_ = new BracketCanvas;
    // Commands() reads menus_, which is still empty here. The lambda looks it up at the click, by
    // which time CreateMenus has run.
    ConnectEntry(canvas_->UpdateButton(), &QPushButton::clicked, this, msg_, [this] { Commands().UpdateBracket(); });
    pane_ = new QScrollArea;
    pane_->setObjectName(QStringLiteral("frmMainPicBottom"));
    pane_->setWidget(canvas_);
    pane_->setWidgetResizable(false);
    pane_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pane_->setMinimumWidth(PxX(kDragMargin));
    pane_->setFrameShape(QFrame::StyledPanel);
    canvas_->FollowViewport(pane_->viewport());

    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->setObjectName(QStringLiteral("imgSplitter"));
    splitter_->addWidget(tree_);
    splitter_->addWidget(pane_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setChildrenCollapsible(false);
    // Only a thin bar moves while dragging; the panes follow on release.
    splitter_->setOpaqueResize(false);
    // At 96 dpi, 40 twips come to under 3 pixels, so the floor of 4 keeps the bar wide enough to
    // grab.
    splitter_->setHandleWidth(std::max(4, PxX(40)));
    // The position arrives in pixels and goes to SizeControls in twips, which may pull the bar
    // back into the allowed range.
    ConnectEntry(splitter_, &QSplitter::splitterMoved, this, msg_, [this](int pos, int) {
        double x = TwipsX(pos);
        SizeControls(x);
    });
    setCentralWidget(splitter_);
}

void frmMain::CreateMenus(Session& session) {
    // Menus, tree menu and tool bar come from the command tables; the tree
    // runs its commands through them.
    menus_ = std::make_unique<MainMenus>(*this, session, state_, msg_, frame_, seams_);
    // Must come before the Action look-ups below, which find the menu items by object name among
    // the window's children.
    menus_->Build(menuBar());
    treeMenu_ = menus_->TreeMenu();
    recentDash_ = Action(QStringLiteral("mnuSelect_Dash"));
    for (int i = 0; i < 4; ++i) recent_[static_cast<std::size_t>(i)] = Action(QStringLiteral("mnuSelect(%1)").arg(i));
    playerTree_ = std::make_unique<zb::PlayerTree>(tree_, treeMenu_, *this, session, state_, msg_);
    // The tree and the menus need each other: the tree is built with the tree menu and handed the
    // commands, then the menus are handed the finished tree.
    playerTree_->SetCommands(&menus_->Commands());
    menus_->SetTree(playerTree_.get());
}

void frmMain::CreateToolBar() {
    toolBar_ = menus_->ToolBar();
    toolBar_->setIconSize(QSize(PxX(330), PxY(330)));
}

void frmMain::CreateStatusBar() {
    const char* initial[4] = {"Loading, please wait...", "Number of Players: 0", "", ""};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QLatin1String(initial[i]));
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // Plain text keeps a message or name that contains markup characters from being read as
        // rich text.
        label->setTextFormat(Qt::PlainText);
        label->setContentsMargins(4, 0, 4, 0);
        panels_[static_cast<std::size_t>(i)] = label;
        if (i == 0) {
            statusBar()->addWidget(label, 1);
        } else {
            statusBar()->addPermanentWidget(label);
        }
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(true);
}

QAction* frmMain::Action(const QString& name) const {
    // Remembers each action by name. The QPointer turns null if the action is deleted, and the
    // next call searches again. An unknown name gives null, and callers here use the result
    // unchecked, so a name passed in must match an existing object name.
    QPointer<QAction>& found = actions_[name];
    if (!found) found = findChild<QAction*>(name);
    return found;
}

// ---- twips ----

int frmMain::PxX(double twips) const { return TwipsToPx(twips, logicalDpiX()); }
int frmMain::PxY(double twips) const { return TwipsToPx(twips, logicalDpiY()); }
double frmMain::TwipsX(int px) const { return PxToTwips(px, logicalDpiX()); }
double frmMain::TwipsY(int px) const { return PxToTwips(px, logicalDpiY()); }

// ---- start-up ----

void frmMain::Load(const std::filesystem::path& commandLine) {
    frame_.LoadRecentFileMenu();
    Action(QStringLiteral("MNU_Product_Info"))->setText(QStringLiteral("&About Zembrook..."));
    Action(QStringLiteral("MNU_Help_Web"))->setText(QStringLiteral("Zembrook on the &Web"));
    Action(QStringLiteral("MNU_Load_Web_Site"))->setText(QStringLiteral("From the Zembrook Web Site..."));
    SetBars();
    setWindowTitle(QStringLiteral("Zembrook"));
    state_.ProgramTitle = "Zembrook";
    // Done before the window is shown, so that it opens in place. When it opens maximised, this is
    // also the size it returns to on restore.
    ApplyWindowPlacement();
    // Set before showing, because the resize event that comes with showing already lays out the
    // panes from splitterLeft_.
    splitterLeft_ = static_cast<double>(ValOf(settings_.PrefSplitterLeft.View()));
    InitBracketPanels();
    SetupGrid(64);
    BuildPlayerTreeRoots();
    if (settings_.PrefMDIState.Is('2')) {
        showMaximized();
    } else {
        show();
        KeepFrameOnScreen();
    }
    // Applied again now that the window has its real width, since SizeControls limits the position
    // by that width.
    double x = splitterLeft_;
    SizeControls(x);
    seams_.shell.ApplyTeamCursor();
    if (splash_) splash_->close();
    // Comes last: the pool is opened into a window whose tree roots, bracket grid and panes are
    // already set up.
    frame_.OpenStartupPool(commandLine);
}

namespace {

// A placement stored on a larger screen, or at another scale, is made to fit
// the screen it lands on: no larger than its free area, and inside it.
QRect FitToScreen(const QRect& placed, const QRect& available) {
    // Cutting the size first keeps each upper limit at or above its lower one, as std::clamp
    // requires. On a free area of 1920 by 1040 at the origin, an 800 by 600 window stored at 1800,
    // 900 moves to 1120, 440.
    const QSize size = placed.size().boundedTo(available.size());
    const int left = std::clamp(placed.left(), available.left(), available.left() + available.width() - size.width());
    const int top = std::clamp(placed.top(), available.top(), available.top() + available.height() - size.height());
    return {QPoint(left, top), size};
}

}  // namespace

void frmMain::ApplyWindowPlacement() {
    const long height = ValOf(settings_.PrefMDIHeight.View());
    const long width = ValOf(settings_.PrefMDIWidth.View());
    // The stored size counts only if both height and width are above zero; otherwise the window
    // keeps its current size and only the position is taken from the settings.
    QRect placed(QPoint(PxX(static_cast<double>(ValOf(settings_.PrefMDILeft.View()))),
                        PxY(static_cast<double>(ValOf(settings_.PrefMDITop.View())))),
                 height > 0 && width > 0 ? QSize(PxX(static_cast<double>(width)), PxY(static_cast<double>(height)))
                                         : size());
    // The stored corner may lie on no present screen, for instance after a monitor was removed.
    // The primary screen is used then, and the placement is fitted into it.
    const QScreen* screen = QGuiApplication::screenAt(placed.topLeft());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) placed = FitToScreen(placed, screen->availableGeometry());
    resize(placed.size());
    move(placed.topLeft());
}

// The frame is known only once the window is shown: the whole window, frame
// included, stays inside the free area.
void frmMain::KeepFrameOnScreen() {
    const QScreen* shown = screen();
    if (shown == nullptr) return;
    const QRect frame = frameGeometry();
    const QRect fitted = FitToScreen(frame, shown->availableGeometry());
    if (fitted == frame) return;
    // resize takes the size without the frame, so the frame's share is subtracted: a frame of 816
    // by 639 around a client area of 800 by 600 takes off 16 and 39. move, by contrast, takes the
    // frame's corner.
    resize(fitted.size() - (frame.size() - size()));
    move(fitted.topLeft());
}

void frmMain::StoreWindowPlacement() {
    std::string windowState = isMinimized() ? "1" : (isMaximized() ? "2" : "0");
    settings_.PrefMDIState = windowState;
    // Size and position are stored only for a normal window. A maximised or minimised one leaves
    // the earlier normal values in the settings, so they are still there for the next start.
    if (windowState == "0") {
        settings_.PrefMDIHeight = std::to_string(static_cast<long>(TwipsY(height())));
        settings_.PrefMDIWidth = std::to_string(static_cast<long>(TwipsX(width())));
        settings_.PrefMDITop = std::to_string(static_cast<long>(TwipsY(pos().y())));
        settings_.PrefMDILeft = std::to_string(static_cast<long>(TwipsX(pos().x())));
    }
    settings_.PrefSplitterLeft = std::to_string(static_cast<long>(std::lround(splitterLeft_)));
    // A minimised window is recorded as normal, so the program does not record a minimised start.
    // The "1" was needed until here to skip storing the size.
    if (windowState == "1") settings_.PrefMDIState = "0";
}

void frmMain::BuildPlayerTreeRoots() { playerTree_->BuildPlayerTreeRoots(); }

void frmMain::LoadPlayerTree() { playerTree_->LoadPlayerTree(); }

void frmMain::tvPlayerView_NodeClick(QTreeWidgetItem* node) { playerTree_->NodeClick(node); }

MainCommands& frmMain::Commands() { return menus_->Commands(); }

void frmMain::ShowPlayerDialog(PlayerDialogMode mode) {
    // The dialog is given the state and not the mode, so the mode must be stored before the dialog
    // is built.
    state_.PlayerDialogMode = mode;
    PlayerA dialog(session_, state_, msg_, *playerTree_, seams_, this);
    dialog.exec();
}

void frmMain::NewUserTimerFired() {
    newUser_->stop();
    // The wizard launch reads both of these values from the state. Left over from an earlier mini
    // pool, they would start the wrong kind of wizard.
    state_.Files.MiniPoolRepick = false;
    state_.WizardMode = WizardMode::Setup;
    seams_.setup.LaunchPoolWizard();
}

void frmMain::StartNewUserTimer() { newUser_->start(); }

// ---- shut-down ----

void frmMain::closeEvent(QCloseEvent* event) {
    // A failure on the way out keeps the window open with its pool.
    if (!RunEntry(msg_, [&] { CloseWindow(event); })) event->ignore();
}

// Closing passes two gates. With a report preview up, the close only ends the preview; after that
// PassSaveRule can still refuse it. Placement is stored and the shell shut down only once both are
// passed, so a refused close leaves settings and services as they were.
void frmMain::CloseWindow(QCloseEvent* event) {
    if (seams_.reports.PreviewShown()) {
        seams_.reports.SetPreviewMode(0);
        event->ignore();
        return;
    }
    if (!frame_.PassSaveRule()) {
        event->ignore();
        return;
    }
    StoreWindowPlacement();
    seams_.shell.ShutDown();
    event->accept();
    // The other windows go with the main window, the last opened first.
    const auto windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (*it != this && (*it)->isVisible()) (*it)->close();
    }
}

// ---- refresh ----

void frmMain::RefreshPoolDisplay() {
    SetMainCaption();
    SetChampionCaption();
    state_.Files.PlayersSinceSave = 0;
    // Also withdraws any copied bracket, because SetupGrid clears BracketCopied.
    SetupGrid(pool_.Setup.PoolSize);
    SetLockMenus();
    SetPrinterOptions();
}

void frmMain::SetMainCaption() {
    setWindowTitle(FromStored(std::string(TrimRight(state_.ProgramTitle)) + " - " +
                              pool_.Setup.TourneyName.RTrimmed()));
}

void frmMain::ShowPlayerCount() {
    msg_.SetStatusPanel(2, "Number of Players: " + std::to_string(pool_.Players.PlayerCount));
}

void frmMain::SetLockMenus() {
    Action(QStringLiteral("MNU_Tournament_Lock_Default_Picks"))->setChecked(pool_.Setup.LockDefaultPicks.Is('Y'));
    Action(QStringLiteral("MNU_Tournament_Lock_Players"))->setChecked(pool_.Setup.LockPlayers.Is('Y'));
    Action(QStringLiteral("MNU_Tournament_Lock_Results"))->setChecked(pool_.Setup.LockResults.Is('Y'));
}

void frmMain::SetPrinterOptions() {
    if (auto failure = seams_.reports.SetPrinterOptions()) {
        msg_.ShowErrorMessage(FailureText("An error occurred trying to set the printer options.", *failure));
    }
}

// The qualifier is needed: without it the name would find this member function and not the free
// routine.
void frmMain::SetHistoryMenus() { zb::SetHistoryMenus(pool_, this); }

void frmMain::ShowHistoryMenus(bool visible) {
    Action(QStringLiteral("MNU_Print_Tournament_History"))->setVisible(visible);
    Action(QStringLiteral("MNU_Tools_Dash2"))->setVisible(visible);
    Action(QStringLiteral("MNU_Tools_History"))->setVisible(visible);
}

void frmMain::ForgetCopiedBracket() { state_.BracketCopied = false; }

void frmMain::ShowRecentFiles(const std::array<StoredPath, 5>& paths) {
    bool any = false;
    // Entry 0 is not shown; entries 1 to 4 go to recent_[0] to recent_[3]. A blank entry hides its
    // own item without renumbering the rest, so with entry 2 blank the keys are 1, 3 and 4. The
    // separator shows only if at least one item does.
    for (std::size_t i = 1; i < paths.size(); ++i) {
        QAction* item = recent_[i - 1];
        if (paths[i].IsBlank()) {
            item->setVisible(false);
            continue;
        }
        // "&1 " marks the item's key; an "&" in the path itself is shown as written.
        QString path = FromStoredPath(paths[i]);
        path.replace(QLatin1Char('&'), QLatin1String("&&"));
        item->setText(QStringLiteral("&%1 ").arg(i) + path);
        item->setVisible(true);
        any = true;
    }
    recentDash_->setVisible(any);
}

OpenDialogChoice frmMain::ShowOpenDialog() {
    OpenDialogChoice choice;
    const StoredPath chosen =
        ShowOpenFileDialog(this, "Pool Files (*.zb)|*.zb|All Files (*.*)|*.*", "File Open", {}, FileFolderKind::Pool);
    // On cancel the choice goes back as constructed, with no path set.
    if (chosen.empty()) return choice;
    choice.kind = OpenDialogChoice::Chosen;
    choice.path = PathFromStored(chosen);
    return choice;
}

SaveDialogResult frmMain::ShowSaveDialog(const SaveDialogRequest& request) {
    SaveDialogResult result;
    // A pool with a folder starts there; a new one in the folder last used
    // for pools, proposing the name it was given (never a bare pattern).
    const std::filesystem::path initial = PathFromStored(request.FileName);
    const std::string name = initial.filename().string();
    const bool pattern = name.find('*') != std::string::npos;
    std::filesystem::path start =
        initial.has_parent_path() ? initial.parent_path() : PathFromStored(ToStoredPath(StartFolder(FileFolderKind::Pool)));
    // "C:\Pools\Office.zb" proposes that same file, while "*.zb" has no folder and is a pattern,
    // so only the folder last used for pools is offered.
    if (!name.empty() && !pattern) start /= name;
    const StoredPath chosen = ShowSaveFileDialog(this, request.Filter, request.Title, StoredFromPath(start),
                                                 request.OverwritePrompt ? 1 : 0, FileFolderKind::Pool);
    if (chosen.empty()) return result;
    std::filesystem::path path = PathFromStored(chosen);
    // The default extension is given without its dot and added only when the chosen name has none:
    // with "zb", "Office" becomes "Office.zb", but "Office.old" stays as it is.
    if (!path.has_extension() && !request.DefaultExtension.empty()) path += "." + request.DefaultExtension;
    result.kind = SaveDialogResult::Kind::Chosen;
    result.path = path;
    return result;
}

// ---- the bracket picture ----

void frmMain::InitBracketPanels() {
    SetGridBackground();
    canvas_->InitBracketPanels();
}

void frmMain::SetupGrid(int size) {
    // Cleared before the early return, so a copied bracket is withdrawn even when the screen does
    // not take the new grid and the canvas stays as it was.
    state_.BracketCopied = false;
    if (!screen_.SetupGrid(pool_, size)) return;
    canvas_->ApplyLayout(screen_.Layout());
    canvas_->Render(screen_);
}

void frmMain::SetGridBackground() {
    long number = 0;
    // A setting that is not a number is reported and leaves the present background untouched.
    if (!ReadColorNumber(settings_.PrefBackgroundColor.RTrimmed(), number)) {
        msg_.ShowErrorMessage(FailureText(
            "Error trying to set grid background.",
            {static_cast<int>(ErrorNumber::BadFormat), "The background colour is not a colour number."}));
        return;
    }
    const QColor color = FromColorNumber(number);
    // The canvas is not stretched to the pane, so the area around it shows the viewport and has to
    // be given the same colour.
    QPalette pal = pane_->viewport()->palette();
    pal.setColor(QPalette::Window, color);
    pane_->viewport()->setPalette(pal);
    pane_->viewport()->setAutoFillBackground(true);
    // The empty picture removes an earlier one. If the new picture is missing or unreadable below,
    // the plain colour therefore remains.
    canvas_->SetBackground(color, QPixmap());

    const Text<1>& style = settings_.PrefBackgroundStyle;
    if (style.Is('C')) return;
    if (style.Is('I')) {
        const QString file = FromStoredPath(settings_.PrefBackgroundImage);
        QPixmap picture;
        if (!QFileInfo::exists(file)) {
            msg_.ShowErrorMessage(FailureText("Error trying to set grid background.",
                                              {static_cast<int>(ErrorNumber::FileNotFound),
                                               DescribeError(ErrorNumber::FileNotFound)}));
            return;
        }
        if (!picture.load(file)) {
            msg_.ShowErrorMessage(FailureText(
                "Error trying to set grid background.",
                {static_cast<int>(ErrorNumber::BadFormat), "The picture file cannot be read."}));
            return;
        }
        canvas_->SetBackground(color, picture);
        return;
    }
    canvas_->SetDefaultGrid(color);
}

void frmMain::MovePairingsToScreen() {
    // The screen model is filled from the current view and player, then coloured, and drawn once
    // at the end. Rendering earlier would show slots with their old colours.
    screen_.MovePairingsToScreen(pool_, state_.CurrentView, state_.CurrentPlayer);
    // Each slot's change handling, in display order: a player's picks are
    // graded, other views show black.
    screen_.DisplayInProgress = true;
    entry_.ColourDisplayedBracket();
    screen_.DisplayInProgress = false;
    canvas_->Render(screen_);
}

void frmMain::ClearBracketLabels(BracketLabels scope) {
    screen_.ClearBracketLabels(pool_, scope);
    canvas_->Render(screen_);
}

void frmMain::ClearBracketDisplay() {
    // The view has to change first, because MovePairingsToScreen decides from it what to put on
    // the screen.
    state_.CurrentView = BracketView::Clear;
    state_.BracketViewMode = BracketViewState::Normal;
    MovePairingsToScreen();
    BuildGameLabels(pool_.Setup.PoolSize, state_.GameLabels);
}

void frmMain::SetChampionCaption() {
    screen_.SetChampionCaption(pool_);
    canvas_->Render(screen_);
}

void frmMain::RedrawBracketView() {
    // Puts the bracket back to its ordinary look: the flash count is reset, the pick labels are
    // emptied and the canvas is enabled before the current view is filled in and drawn again.
    state_.FlashCount = 0;
    ClearBracketLabels(BracketLabels::Picks);
    canvas_->setEnabled(true);
    MovePairingsToScreen();
}

// ---- service routines ----

void frmMain::SetClipboardMenus(MenuSwitch action) {
    const bool enabled = action == MenuSwitch::Enable;
    for (const char* name : {"TreeMenu_Clear", "TreeMenu_Paste", "TreeMenu_Copy"}) {
        Action(QLatin1String(name))->setEnabled(enabled);
    }
}

void frmMain::ShowGameInfo(int round, int slot) {
    if (state_.CurrentView != BracketView::Results) {
        msg_.ShowInfoMessage("You must be in the results screen for this option");
        return;
    }
    // Lasts until the function returns, so it also covers the call that shows the game.
    BusyPointer busy(msg_);
    state_.GameInfoRound = round;
    state_.GameInfoSlot = slot;
    seams_.pairings.ShowGameInfo(round, slot);
}

void frmMain::RefreshOpenReports() {
    // The report code alone is not enough: a report is repainted only if it is the current one and
    // its window is open.
    if (flags_.CurrentReportCode == ReportCode::ChampionsSummary && state_.SummaryOpen) seams_.standings.RepaintChampionsSummary();
    if (flags_.CurrentReportCode == ReportCode::TournamentHistory && state_.HistoryOpen) seams_.setup.RepaintHistory();
}

void frmMain::SetPrinterAlignment(std::string_view word) {
    // A word without an alignment code changes nothing.
    if (auto code = PrinterAlignmentCode(word)) seams_.reports.SetPrinterTextAlignment(*code);
}

void frmMain::PlaySound(std::string_view name) { zb::PlaySound(name, msg_, seams_.shell); }

// ---- layout ----

void frmMain::SizeControls(double& x) {
    // x is in twips and is written back, so the caller sees the limited position, which
    // splitterLeft_ also keeps for later resizes and for the settings. With a tree of 200 pixels,
    // a total of 1000 and a handle of 4, the bracket pane gets 796; its width never falls below 1.
    x = ClampSplitter(x, TwipsX(width()));
    splitterLeft_ = x;
    const int tree = std::max(0, PxX(x));
    const int total = std::max(splitter_->width(), width());
    splitter_->setSizes({tree, std::max(1, total - tree - splitter_->handleWidth())});
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A minimised window has no useful width, and laying out from it would overwrite the kept
    // splitter position.
    if (isMinimized()) return;
    if (PreviewShown()) preview_->setGeometry(rect());
    // The panes are left alone under a report preview; splitterLeft_ still holds the position for
    // the next layout.
    if (!seams_.reports.PreviewShown()) {
        double x = splitterLeft_;
        SizeControls(x);
    }
}

void frmMain::SetBars() {
    // Only "N" hides the bar, so a blank setting shows it. The tool bar setting below follows the
    // same rule.
    const bool statusShown = !settings_.PrefStatusBar.Is('N');
    Action(QStringLiteral("MNU_View_StatusBar"))->setChecked(statusShown);
    statusBar()->setVisible(statusShown);
    // Style 0 raised buttons, 1 flat.
    const bool flat = !settings_.PrefToolBarStyle.Is('0');
    for (QAction* a : toolBar_->actions()) {
        // Separators and other entries that are not tool buttons fail the cast and are passed
        // over.
        if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(a))) button->setAutoRaise(flat);
    }
    const bool toolShown = !settings_.PrefToolBar.Is('N');
    Action(QStringLiteral("MNU_View_Toolbar"))->setChecked(toolShown);
    toolBar_->setVisible(toolShown);
}

void frmMain::SetStatusPanelText(int panel, const QString& text) {
    // Panels are numbered from 1 here and from 0 in the array. A number outside 1 to 4 is ignored,
    // and StatusPanelText answers it with an empty string.
    if (panel >= 1 && panel <= 4) panels_[static_cast<std::size_t>(panel - 1)]->setText(text);
}

QString frmMain::StatusPanelText(int panel) const {
    return (panel >= 1 && panel <= 4) ? panels_[static_cast<std::size_t>(panel - 1)]->text() : QString();
}

void frmMain::UpdateClock() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    // Indexes 2 and 3 are the third and fourth panels, date and time. Both are rewritten every
    // second, so the date also turns over at midnight.
    panels_[2]->setText(locale.toString(now.date(), QLocale::ShortFormat));
    panels_[3]->setText(locale.toString(now.time(), QLocale::ShortFormat));
}

}  // namespace zb
