/*
 * Runs the preferences dialog: four pages are built, filled from the settings, checked, and
 * written back on Ok. The constructor builds every page before LoadPrefs fills the controls. From
 * then on the edits live in the controls, and in gridColor_ and chosenPointerFile_ for the colour
 * and the pointer file, so Cancel leaves the settings as they were. A page is checked when the
 * user leaves it and the front page again on Ok; only after that do SavePrefs and Ok write. File
 * and colour dialogs, help and the effects on the main program go through the host object.
 */
#include "shell/ui/Prefs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/QtMessagePort.h"
#include "platform/Shell.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "model/EventEntry.h"
#include "shell/ui/DialogParts.h"
#include "model/ProgramFolder.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {
namespace {

// The tab's index ties these tables to the page and caption arrays in the constructor, so all four
// must keep the same order. Index 2, for example, is the Tools page, code 'T' and help topic 138.
// ValidateTab chooses its checks by the code, so a moved tab keeps its checks only if its code
// moves with it.
constexpr std::array<char, 4> kTabCodes = {'D', 'C', 'T', 'X'};
constexpr std::array<int, 4> kTabTopics = {131, 135, 138, 267};
constexpr const char* kProgramFilter = "Programs (*)|*|All Files (*.*)|*.*";

// Most lists built here are saved as the position of the chosen row, so the order of the entries
// is part of the stored settings. Putting a new entry in the middle would change what existing
// settings mean; add it at the end. The length is passed along because a string_view need not end
// in a null character.
QComboBox* List(QWidget* parent, const char* name, std::initializer_list<std::string_view> entries) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (std::string_view e : entries) box->addItem(QString::fromUtf8(e.data(), static_cast<int>(e.size())));
    return box;
}

// With a buddy, the letter after "&" in the caption moves the focus to that control: Alt+V in
// "Fa&vorite Team:" goes to the team box. The buddy has to exist already, which is why the pages
// create their controls before the captions.
QLabel* Caption(const char* text, QWidget* parent, QWidget* buddy = nullptr) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    if (buddy) label->setBuddy(buddy);
    return label;
}

// The custom pointer has no shape here and would come out as an arrow. SetTestPointer handles it
// before calling this.
Qt::CursorShape ShapeOf(int pointer) {
    switch (pointer) {
        case kPointerCross: return Qt::CrossCursor;
        case kPointerIBeam: return Qt::IBeamCursor;
        case kPointerSize: return Qt::SizeAllCursor;
        case kPointerUpArrow: return Qt::UpArrowCursor;
        default: return Qt::ArrowCursor;
    }
}

}  // namespace

// Gives nothing for an empty path, a path that is not an existing file, or a picture Qt cannot
// load, so callers need only one test. The cursor is made from the picture alone, without a hot
// spot, and Qt then uses the middle: a 32 by 32 picture points with the pixel at 16, 16.
std::optional<QCursor> LoadPointerFile(const StoredPath& file) {
    const QString path = FromStoredPath(file);
    if (path.isEmpty() || !QFileInfo(path).isFile()) return std::nullopt;
    QPixmap picture;
    if (!picture.load(path)) return std::nullopt;
    return QCursor(picture);
}

StoredPath QtPrefsHost::BrowseFile(QWidget* owner, const PrefsBrowse& request) {
    return ShowOpenFileDialog(owner, request.filter, request.title, request.initialFolder);
}

// Qt reports a cancelled colour dialog as an invalid colour. It becomes an empty result here, so
// that it cannot be taken for black.
std::optional<QColor> QtPrefsHost::ChooseColor(QWidget* owner, const QColor& start) {
    const QColor chosen = QColorDialog::getColor(start, owner, QStringLiteral("Color"));
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

PrefsBrowse Prefs::ImageBrowse(const std::filesystem::path& programFolder) {
    return {"Browse for Image...", "All Files (*.*)|*.*", StoredFromPath(programFolder)};
}

// The patterns are given in lower and upper case so that files such as ARROW.CUR also show where
// file names are matched by case. The dialog starts in the cursors folder below the program
// folder.
PrefsBrowse Prefs::PointerBrowse(const std::filesystem::path& programFolder) {
    return {"Browse for Cursors...",
            "Pointer Files (*.ico;*.cur;*.png)|*.ico;*.cur;*.png;*.ICO;*.CUR;*.PNG|All Files (*.*)|*.*",
            StoredFromPath(programFolder / "cursors")};
}

// Any program will do: nothing ties a browser or an editor to a file extension.
PrefsBrowse Prefs::ProgramBrowse(std::string title) { return {std::move(title), kProgramFilter, {}}; }

// The stored number holds red in the lowest byte, then green, then blue, which is the reverse of
// the usual #RRGGBB reading. 33023 is 128 * 256 + 255, so it gives red 255, green 128, blue 0.
// Bits above the lowest 24 are ignored.
QColor Prefs::ColorOfNumber(long number) {
    return QColor(static_cast<int>(number & 0xFF), static_cast<int>((number >> 8) & 0xFF),
                  static_cast<int>((number >> 16) & 0xFF));
}

// The inverse of ColorOfNumber: red 255, green 128, blue 0 gives 255 + 256 * 128 = 33023. The
// largest result, for white, is 16777215. Transparency is not kept.
long Prefs::NumberOfColor(const QColor& color) {
    return static_cast<long>(color.red()) + 256L * color.green() + 65536L * color.blue();
}

// The order matters: the pages first, because they create the controls and fill checks_, then the
// signals, then LoadPrefs, which needs all of the controls. The dialog always opens on the Display
// page.
Prefs::Prefs(QWidget* owner, Settings& settings, const std::filesystem::path& programFolder, Messages& messages,
             PrefsHost& host)
    : QDialog(owner), settings_(settings), programFolder_(programFolder), msg_(messages), host_(host) {
    setObjectName("Prefs");
    setWindowTitle("Preferences");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    PrefStrip = new QTabBar(this);
    PrefStrip->setObjectName("PrefStrip");
    frames_ = new QStackedWidget(this);
    // The pages are created without a parent; frames_ takes ownership when they are added below.
    // The position in this array becomes the index used for PrefFrame, the tab strip, kTabCodes
    // and kTabTopics.
    const std::array<QWidget*, 4> built = {BuildDisplay(), BuildConfirmation(), BuildTools(), BuildConnection()};
    const std::array<const char*, 4> captions = {"Display", "Confirmation", "Tools", "Connection"};
    for (int i = 0; i < 4; ++i) {
        PrefFrame[static_cast<std::size_t>(i)] = built[static_cast<std::size_t>(i)];
        built[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("PrefFrame(%1)").arg(i));
        frames_->addWidget(built[static_cast<std::size_t>(i)]);
        PrefStrip->addTab(QString::fromUtf8(captions[static_cast<std::size_t>(i)]));
    }

    BUT_Ok = NamedButton(this, "BUT_Ok", "&Ok");
    BUT_Ok->setDefault(true);
    BUT_Cancel = NamedButton(this, "BUT_Cancel", "&Cancel");
    BUT_Help = NamedButton(this, "BUT_Help", "&Help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PrefStrip);
    layout->addWidget(frames_, 1);
    layout->addLayout(ButtonRow({BUT_Ok, BUT_Cancel, BUT_Help}));

    // Connected only after the tabs are added, because adding the first tab to an empty QTabBar
    // makes it current and emits currentChanged. TabChanging would then run before the settings
    // are loaded.
    ConnectEntry(PrefStrip, &QTabBar::currentChanged, this, msg_, [this](int index) {
        TabChanging(index);
    });
    ConnectEntry(BUT_Ok, &QPushButton::clicked, this, msg_, [this] { Ok(); });
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_, [this] { Help(); });

    // Load.
    loading_ = true;
    // While loading_ is set, TabChanging ignores the tab strip. The tab code, the page shown,
    // frame_ and the help topic are set by hand below to the values TabChanging would give them
    // for index 0.
    LoadPrefs();
    tabCode_ = 'D';
    PrefStrip->setCurrentIndex(0);
    frames_->setCurrentIndex(0);
    frame_ = 0;
    setProperty("HelpContextId", kTabTopics[0]);
    loading_ = false;
    msg_.SetMousePointer(kPointerDefault);
}

// Creates the box and records it with its setting, a pointer to a member of Settings. LoadPrefs
// and SavePrefs walk these records, so a check box made here needs no code of its own in either.
// onlyY chooses how the stored letter is read: through OnlyY when true, through OnUnlessN when
// false. Saving is the same for both.
QCheckBox* Prefs::Check(QWidget* parent, const char* name, const char* caption, Text<1> Settings::*setting,
                        bool onlyY) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(name);
    checks_.push_back({box, setting, onlyY});
    return box;
}

// Qt applies the maximum length to text set from code as well as to typed text, so the limit also
// holds for what LoadPrefs puts in the box.
QLineEdit* Prefs::Line(QWidget* parent, const char* name, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

// Builds the controls without values; LoadPrefs fills them later. The check boxes without a member
// of their own are reached only through checks_, while Tool_Bar and Status_Bar are also kept by
// name.
QWidget* Prefs::BuildDisplay() {
    auto* page = new QWidget;
    Tool_Bar = Check(page, "Tool_Bar", "Tool &Bar", &Settings::PrefToolBar, false);
    ToolBar_Style = List(page, "ToolBar_Style", {"Raised", "Flat"});
    Status_Bar = Check(page, "Status_Bar", "St&atus Bar", &Settings::PrefStatusBar, false);
    auto* standings =
        Check(page, "C_StandingsStatus", "Standings Calcu&lation Status", &Settings::PrefStandingsCalculationStatus, false);
    auto* carry = Check(page, "C_CarryForwardWrong", "Carry Forward &Wrong Picks", &Settings::PrefCarryForwardWrongPicks, false);
    auto* favourite =
        Check(page, "Display_Favorite", "Favorite Team &Messages", &Settings::PrefFavoriteTeamMessages, false);
    Favorite_Team = Line(page, "Favorite_Team", 20);
    SetStoredRoom(Favorite_Team, "Favorite Team");
    CB_Pick_Style = List(page, "CB_Pick_Style", {"Point/Click", "Drag/Drop"});

    auto* left = new QGridLayout;
    left->addWidget(Tool_Bar, 0, 0, 1, 2);
    left->addWidget(Caption("Tool Bar &Style:", page, ToolBar_Style), 1, 0);
    left->addWidget(ToolBar_Style, 1, 1);
    left->addWidget(Status_Bar, 2, 0, 1, 2);
    left->addWidget(standings, 3, 0, 1, 2);
    left->addWidget(carry, 4, 0, 1, 2);
    left->addWidget(favourite, 5, 0, 1, 2);
    left->addWidget(Caption("Fa&vorite Team:", page, Favorite_Team), 6, 0);
    left->addWidget(Favorite_Team, 6, 1);
    left->addWidget(Caption("Pick Style:", page, CB_Pick_Style), 7, 0);
    left->addWidget(CB_Pick_Style, 7, 1);
    // Row 8 is empty and takes up all spare height, which keeps the controls together at the top.
    left->setRowStretch(8, 1);

    auto* background = new QGroupBox("Bracket Background", page);
    // The three buttons sit in one group box, and Qt lets only one radio button with the same
    // parent be on. LoadPrefs can therefore switch one on without switching the others off, and
    // the radio buttons of the Tools page are not affected.
    RB_GridDefault = Named<QRadioButton>(background, "RB_GridDefault", "Default Graphic");
    RB_GridColor = Named<QRadioButton>(background, "RB_GridColor", "Custom Color");
    RB_GridImage = Named<QRadioButton>(background, "RB_GridImage", "Custom Image");
    BUT_GridColor = new QPushButton(background);
    BUT_GridColor->setObjectName("BUT_GridColor");
    BUT_GridColor->setFixedSize(40, 20);
    BUT_GridColor->setToolTip("Choose the background colour");
    TXT_BackgroundImage = Line(background, "TXT_BackgroundImage", 255);
    SetNoStoredRoom(TXT_BackgroundImage);  // a setting of any length
    BUT_BrowseForImage = Named<QPushButton>(background, "BUT_BrowseForImage", "...");
    BUT_BrowseForImage->setFixedWidth(30);
    auto* bg = new QGridLayout(background);
    bg->addWidget(RB_GridDefault, 0, 0, 1, 2);
    bg->addWidget(RB_GridColor, 1, 0);
    bg->addWidget(BUT_GridColor, 1, 1, Qt::AlignLeft);
    bg->addWidget(RB_GridImage, 2, 0, 1, 2);
    auto* image = new QHBoxLayout;
    image->addWidget(TXT_BackgroundImage, 1);
    image->addWidget(BUT_BrowseForImage);
    bg->addLayout(image, 3, 0, 1, 2);

    auto* pointer = new QGroupBox("Pointer", page);
    CB_Pointer = new QComboBox(pointer);
    CB_Pointer->setObjectName("CB_Pointer");
    // The rows of this list are not pointer numbers. PointerListIndex turns a stored number into a
    // row and PointerOfListIndex turns a row back, so use these rather than the row itself.
    for (std::string_view e : kPointerEntries) CB_Pointer->addItem(QString::fromUtf8(e.data(), static_cast<int>(e.size())));
    BUT_IconBrowse = Named<QPushButton>(pointer, "BUT_IconBrowse", "B&rowse...");
    MouseTest = new QLabel("Move mouse over here to test the pointer", pointer);
    MouseTest->setObjectName("MouseTest");
    MouseTest->setFrameShape(QFrame::Panel);
    MouseTest->setFrameShadow(QFrame::Sunken);
    MouseTest->setWordWrap(true);
    MouseTest->setMinimumHeight(40);
    MouseIconPix = new QLabel(pointer);
    MouseIconPix->setObjectName("MouseIconPix");
    MouseIconPix->setFixedSize(36, 36);
    auto* pt = new QGridLayout(pointer);
    pt->addWidget(Caption("&Pointer Style:", pointer, CB_Pointer), 0, 0);
    pt->addWidget(CB_Pointer, 0, 1);
    pt->addWidget(Caption("Custom Po&inter:", pointer, BUT_IconBrowse), 1, 0);
    auto* custom = new QHBoxLayout;
    custom->addWidget(BUT_IconBrowse);
    custom->addWidget(MouseIconPix);
    pt->addLayout(custom, 1, 1);
    pt->addWidget(MouseTest, 2, 0, 1, 2);

    auto* right = new QVBoxLayout;
    right->addWidget(background);
    right->addWidget(pointer);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addLayout(right);

    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex. LoadPrefs
    // therefore has to call PointerChosen itself after it selects the stored row.
    ConnectEntry(CB_Pointer, &QComboBox::activated, this, msg_, [this](int index) { PointerChosen(index); });
    ConnectEntry(BUT_GridColor, &QPushButton::clicked, this, msg_, [this] { GridColorClick(); });
    ConnectEntry(BUT_BrowseForImage, &QPushButton::clicked, this, msg_,
                 [this] { Browse(ImageBrowse(programFolder_), TXT_BackgroundImage); });
    // The chosen file waits in chosenPointerFile_ and reaches the settings only in Ok. A cancelled
    // file dialog returns an empty path and leaves both the file and the picture as they were.
    ConnectEntry(BUT_IconBrowse, &QPushButton::clicked, this, msg_, [this] {
        const StoredPath chosen = host_.BrowseFile(this, PointerBrowse(programFolder_));
        if (chosen.empty()) return;
        chosenPointerFile_ = chosen;
        LoadPointerPicture(chosen);
    });
    return page;
}

// The delete questions and the warnings differ in the last argument of Check: the first group is
// read with OnUnlessN, the second with OnlyY. Keep to the group's value when adding a box, since
// it decides how a setting that is neither Y nor N appears. The page has no text boxes, so
// ValidateTab has no checks of its own for it.
QWidget* Prefs::BuildConfirmation() {
    auto* page = new QWidget;
    auto* deletes = new QGroupBox("Delete Confirmation", page);
    auto* d = new QVBoxLayout(deletes);
    d->addWidget(Check(deletes, "C_DeletePlayerConfirmation", "Players", &Settings::PrefDeletePlayerConfirmation, false));
    d->addWidget(Check(deletes, "C_OrgFolder", "Organizer Folders", &Settings::PrefDeleteOrganizerFolderConfirmation, false));
    d->addWidget(Check(deletes, "C_DeleteSiteConfirmation", "Custom Web Sites", &Settings::PrefDeleteSiteConfirmation, false));
    d->addWidget(Check(deletes, "C_NetworkEntry", "Network Entries", &Settings::PrefDeleteNetworkEntryConfirmation, false));
    d->addWidget(Check(deletes, "C_OrgEntry", "Organizer Entries", &Settings::PrefDeleteOrganizerEntryConfirmation, false));
    d->addStretch(1);
    auto* warnings = new QGroupBox("Warning Confirmation", page);
    auto* w = new QVBoxLayout(warnings);
    w->addWidget(Check(warnings, "C_WarnTurnOnAutosave", "Warn For AutoSave After First Player", &Settings::PrefAutosaveWarn, true));
    w->addWidget(Check(warnings, "C_WarnNetworkerProcessTwice", "Warn If Network Pick Already Processed",
                       &Settings::PrefNetworkerPickAlreadyProcessedWarn, true));
    w->addWidget(Check(warnings, "C_WarnRemoteProcessTwice", "Warn If Remote Pick Already Processed",
                       &Settings::PrefRemotePickAlreadyProcessedWarn, true));
    w->addWidget(Check(warnings, "C_WarnWebProcessTwice", "Warn If Web Pick Already Processed",
                       &Settings::PrefWebPickAlreadyProcessedWarn, true));
    w->addWidget(Check(warnings, "C_NoBrowser", "Warn If No Browser Assigned", &Settings::PrefNoBrowserWarning, true));
    w->addWidget(Check(warnings, "C_NoTextEditor", "Warn If No Text Editor Assigned", &Settings::PrefNoTextEditorWarning, true));
    w->addWidget(Check(warnings, "C_MailWarning", "Warn If No Mail Type Has Been Selected", &Settings::PrefMailWarning, true));
    w->addWidget(Check(warnings, "C_WarnAttach", "Warn The MailTo: Files That Need Attaching", &Settings::PrefAttachWarning, true));
    w->addWidget(Check(warnings, "C_ImportStatsWarning", "Display Web Import Statistics", &Settings::PrefImportStatsWarning, true));
    w->addWidget(Check(warnings, "C_WarnNotFromPairingsTemplate", "Warn If Not Using Pairings From Template",
                       &Settings::PrefPairingsNotFromTemplate, true));
    w->addWidget(Check(warnings, "C_WarnBracketFit", "Warn If Bracket Won't Fit On One Page", &Settings::PrefBracketDoesNotFit, true));
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(deletes);
    layout->addWidget(warnings, 1);
    return page;
}

QWidget* Prefs::BuildTools() {
    auto* page = new QWidget;
    auto* reports = new QGroupBox("Reports", page);
    RB_DefaultBrowser = Named<QRadioButton>(reports, "RB_DefaultBrowser", "Use Def&ault HTML Browser");
    RB_CustomBrowser = Named<QRadioButton>(reports, "RB_CustomBrowser", "Use C&ustom HTML Browser");
    TXT_Browser = Line(reports, "TXT_Browser", 255);
    SetNoStoredRoom(TXT_Browser);
    auto* webBrowse = Named<QPushButton>(reports, "BUT_WebBrowse", "Browse...");
    auto* selection = Check(reports, "C_DisplayPrintit", "Display &Report Selection", &Settings::PrefDisplayReportSelection, true);
    // Saved by position: Web is 0, Export 1, Mail 2, Print 3, Preview 4 and PDF 5.
    CB_ReportDefault = List(reports, "CB_ReportDefault", {"Web", "Export", "Mail", "Print", "Preview", "PDF"});
    auto* printer = Check(reports, "C_DisplayPrinter", "Display Printer Setup", &Settings::PrefDisplayPrinterSetup, true);
    CB_WebDisplay = List(reports, "CB_WebDisplay", {"Browser", "Explorer"});
    auto* r = new QGridLayout(reports);
    r->addWidget(RB_DefaultBrowser, 0, 0, 1, 3);
    r->addWidget(RB_CustomBrowser, 1, 0, 1, 3);
    r->addWidget(Caption("Custom:", reports, TXT_Browser), 2, 0);
    r->addWidget(TXT_Browser, 2, 1);
    r->addWidget(webBrowse, 2, 2);
    r->addWidget(selection, 3, 0, 1, 3);
    r->addWidget(Caption("D&efault:", reports, CB_ReportDefault), 4, 0);
    r->addWidget(CB_ReportDefault, 4, 1);
    r->addWidget(printer, 5, 0, 1, 3);
    r->addWidget(Caption("Web Display:", reports, CB_WebDisplay), 6, 0);
    r->addWidget(CB_WebDisplay, 6, 1);

    auto* editor = new QGroupBox("Text Editor", page);
    RB_DefaultTextEditor = Named<QRadioButton>(editor, "RB_DefaultTextEditor", "Use Default Te&xt Editor");
    RB_CustomTextEditor = Named<QRadioButton>(editor, "RB_CustomTextEditor", "Use Custom Text Ed&itor");
    TXT_TextEditor = Line(editor, "TXT_TextEditor", 255);
    SetNoStoredRoom(TXT_TextEditor);
    auto* editorBrowse = Named<QPushButton>(editor, "BUT_TextEditorBrowse", "Browse...");
    auto* e = new QGridLayout(editor);
    e->addWidget(RB_DefaultTextEditor, 0, 0, 1, 3);
    e->addWidget(RB_CustomTextEditor, 1, 0, 1, 3);
    e->addWidget(Caption("Custom:", editor, TXT_TextEditor), 2, 0);
    e->addWidget(TXT_TextEditor, 2, 1);
    e->addWidget(editorBrowse, 2, 2);

    auto* autosave = new QGroupBox("Autosave", page);
    Autosave = Check(autosave, "Autosave", "Enable Auto&save", &Settings::PrefAutosave, false);
    AutoSavePlayers = Line(autosave, "AutoSavePlayers", 2);
    AutoSavePlayers->setMaximumWidth(40);
    SetNoStoredRoom(AutoSavePlayers);  // a number
    auto* a = new QHBoxLayout(autosave);
    a->addWidget(Autosave);
    a->addWidget(Caption("After ever&y", autosave, AutoSavePlayers));
    a->addWidget(AutoSavePlayers);
    a->addWidget(Caption("players", autosave));
    a->addStretch(1);

    auto* mail = new QGroupBox("Mail", page);
    // Left empty here; LoadPrefs adds the entries just before it selects the stored one.
    // CB_AccessType on the Connection page works the same way.
    MailType = new QComboBox(mail);
    MailType->setObjectName("MailType");
    CB_AttachType = List(mail, "CB_AttachType", {"HTML", "PDF"});
    auto* m = new QFormLayout(mail);
    m->addRow(Caption("Type:", mail, MailType), MailType);
    m->addRow(Caption("Attach Type:", mail, CB_AttachType), CB_AttachType);

    auto* leftCol = new QVBoxLayout;
    leftCol->addWidget(reports);
    auto* rightCol = new QVBoxLayout;
    rightCol->addWidget(editor);
    rightCol->addWidget(autosave);
    rightCol->addWidget(mail);
    rightCol->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(leftCol, 1);
    layout->addLayout(rightCol, 1);

    // The count is still checked by ValidateTools and saved by SavePrefs while its box is
    // disabled. Clearing the tick therefore passes the text through AutoSaveCountWhenCleared
    // first, as the user can no longer correct it once the box is disabled.
    ConnectEntry(Autosave, &QCheckBox::clicked, this, msg_, [this](bool set) {
        if (!set) AutoSavePlayers->setText(FromStored(AutoSaveCountWhenCleared(ToStored(AutoSavePlayers->text()))));
        AutoSavePlayers->setEnabled(set);
    });
    ConnectEntry(webBrowse, &QPushButton::clicked, this, msg_,
                 [this] { Browse(ProgramBrowse("Select Web Browser..."), TXT_Browser); });
    ConnectEntry(editorBrowse, &QPushButton::clicked, this, msg_,
                 [this] { Browse(ProgramBrowse("Select Text Editor..."), TXT_TextEditor); });
    return page;
}

// The page's checks run in ValidateConnection, the proxy and time-out first and the two web
// servers after them. The arrow buttons change the time-out only through its text box, so that
// text is the one place where the value is held.
QWidget* Prefs::BuildConnection() {
    auto* page = new QWidget;
    auto* internet = new QGroupBox("Internet Settings", page);
    CB_AccessType = new QComboBox(internet);
    CB_AccessType->setObjectName("CB_AccessType");
    TXT_Proxy = Line(internet, "TXT_Proxy", 255);
    SetNoStoredRoom(TXT_Proxy);
    TXT_ProxyUserName = Line(internet, "TXT_ProxyUserName", 50);
    TXT_ProxyPassword = Line(internet, "TXT_ProxyPassword", 50);
    SetStoredRoom(TXT_ProxyUserName, "User Name");
    SetStoredRoom(TXT_ProxyPassword, "Password");
    TXT_ProxyPassword->setEchoMode(QLineEdit::Password);
    TXT_Timeout = Line(internet, "TXT_Timeout", 3);
    TXT_Timeout->setMaximumWidth(50);
    SetNoStoredRoom(TXT_Timeout);  // a number
    auto* up = new QToolButton(internet);
    up->setObjectName("UD_TimeOut_Up");
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(internet);
    down->setObjectName("UD_TimeOut_Down");
    down->setArrowType(Qt::DownArrow);
    auto* timeout = new QHBoxLayout;
    timeout->addWidget(TXT_Timeout);
    timeout->addWidget(up);
    timeout->addWidget(down);
    timeout->addWidget(Caption("seconds", internet));
    timeout->addStretch(1);
    auto* f = new QFormLayout(internet);
    f->addRow(Caption("Access Type:", internet, CB_AccessType), CB_AccessType);
    f->addRow(Caption("Proxy:", internet, TXT_Proxy), TXT_Proxy);
    f->addRow(Caption("User Name:", internet, TXT_ProxyUserName), TXT_ProxyUserName);
    f->addRow(Caption("Password:", internet, TXT_ProxyPassword), TXT_ProxyPassword);
    f->addRow(Caption("Time Out:", internet, TXT_Timeout), timeout);
    // The servers the program reaches on its own, beside how it connects.
    auto* servers = new QGroupBox("Web Servers", page);
    TXT_MakerWebHost = Line(servers, "TXT_MakerWebHost", 255);
    TXT_ProductWebSite = Line(servers, "TXT_ProductWebSite", 255);
    SetNoStoredRoom(TXT_MakerWebHost);
    SetNoStoredRoom(TXT_ProductWebSite);
    auto* sf = new QFormLayout(servers);
    sf->addRow(Caption("Maker Web Host:", servers, TXT_MakerWebHost), TXT_MakerWebHost);
    sf->addRow(Caption("Product Web Site:", servers, TXT_ProductWebSite), TXT_ProductWebSite);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(internet);
    layout->addWidget(servers);
    layout->addStretch(1);
    ConnectEntry(up, &QToolButton::clicked, this, msg_, [this] { StepTimeout(1); });
    ConnectEntry(down, &QToolButton::clicked, this, msg_, [this] { StepTimeout(-1); });
    return page;
}

// Text that is not a number counts as 60, so the up arrow gives 61 and the down arrow 59. A
// fraction is cut off before the step: 2.5 goes up to 3. The result stays within 1 and 999, which
// also fits the box's three characters: 999 stays at 999 going up, and 1 stays at 1 going down.
void Prefs::StepTimeout(int by) {
    double value = 0;
    if (!IsSettingNumber(ToStored(TXT_Timeout->text()), &value)) value = 60;
    const int next = std::clamp(static_cast<int>(value) + by, 1, 999);
    TXT_Timeout->setText(QString::number(next));
}

void Prefs::LoadPrefs() {
    const Settings& s = settings_;
    for (const CheckRow& c : checks_) {
        const Text<1>& value = s.*(c.setting);
        c.box->setChecked(c.onlyY ? OnlyY(value) : OnUnlessN(value));
    }
    // Display
    ToolBar_Style->setCurrentIndex(ListPositionOf(s.PrefToolBarStyle, ToolBar_Style->count()));
    Favorite_Team->setText(FromStored(TrimRight(s.PrefFavoriteTeam.View())));
    CB_Pick_Style->setCurrentIndex(ListPositionOf(s.PrefPickStyle, CB_Pick_Style->count()));
    if (s.PrefBackgroundStyle.Is('C')) {
        RB_GridColor->setChecked(true);
    } else if (s.PrefBackgroundStyle.Is('I')) {
        RB_GridImage->setChecked(true);
    } else {
        RB_GridDefault->setChecked(true);
    }
    double number = 0;
    // A stored colour that is not a number becomes 0, which is black. Otherwise it is rounded to a
    // whole number before its bytes are split into the colour parts.
    SetGridButtonColor(ColorOfNumber(IsSettingNumber(s.PrefBackgroundColor.View(), &number)
                                         ? static_cast<long>(std::llround(number))
                                         : 0));
    TXT_BackgroundImage->setText(FromStoredPath(s.PrefBackgroundImage));
    const int pointer = PointerListIndex(s.PrefPointer.View());
    CB_Pointer->setCurrentIndex(pointer);
    // Sets the Browse button and the test area for the stored style. No picture is loaded yet, so
    // a custom style shows an arrow at first; LoadPointerPicture below replaces it if the stored
    // file can be read.
    PointerChosen(pointer);
    chosenPointerFile_ = s.PrefMouseIcon;
    if (!s.PrefMouseIcon.IsBlank()) LoadPointerPicture(s.PrefMouseIcon);
    // Tools
    (s.PrefBrowserType.Is('D') ? RB_DefaultBrowser : RB_CustomBrowser)->setChecked(true);
    TXT_Browser->setText(FromStoredPath(s.PrefCustomBrowser));
    CB_ReportDefault->setCurrentIndex(ListPositionOf(s.PrefReportDefault, CB_ReportDefault->count()));
    CB_WebDisplay->setCurrentIndex(ListPositionOf(s.PrefWebDisplay, CB_WebDisplay->count()));
    (s.PrefTextEditorType.Is('D') ? RB_DefaultTextEditor : RB_CustomTextEditor)->setChecked(true);
    TXT_TextEditor->setText(FromStoredPath(s.PrefCustomTextEditor));
    AutoSavePlayers->setText(FromStored(Trim(s.PrefAutosavePlayers.View())));
    // The clicked handler of Autosave does not run when code sets the tick, so the count box has
    // to be enabled or disabled here. This relies on the loop over checks_ having set Autosave
    // already.
    AutoSavePlayers->setEnabled(Autosave->isChecked());
    for (std::string_view e : kMailTypeEntries) MailType->addItem(QString::fromUtf8(e.data(), static_cast<int>(e.size())));
    MailType->setCurrentIndex(ListPositionOf(s.PrefMailType, MailType->count()));
    CB_AttachType->setCurrentIndex(ListPositionOf(s.PrefAttachType, CB_AttachType->count()));
    // Connection
    for (std::string_view e : kAccessTypeEntries) {
        CB_AccessType->addItem(QString::fromUtf8(e.data(), static_cast<int>(e.size())));
    }
    CB_AccessType->setCurrentIndex(ListPositionOf(s.PrefAccessType, CB_AccessType->count()));
    TXT_Proxy->setText(FromStored(Trim(s.PrefProxy)));
    TXT_ProxyUserName->setText(FromStored(Trim(s.PrefProxyUserName.View())));
    TXT_ProxyPassword->setText(FromStored(Trim(s.PrefProxyPassword.View())));
    TXT_Timeout->setText(FromStored(s.PrefTimeout.RTrimmed()));
    TXT_MakerWebHost->setText(FromStored(Trim(s.PrefMakerWebHost)));
    TXT_ProductWebSite->setText(FromStored(Trim(s.PrefProductWebSite)));
}

// Writes without checking, so ValidateTab must have passed first. The pointer file is left out on
// purpose: Ok still has to compare the old setting with the new file before it is replaced.
void Prefs::SavePrefs() {
    Settings& s = settings_;
    for (const CheckRow& c : checks_) s.*(c.setting) = YN(c.box->isChecked());
    // A list with nothing selected has index -1 and is stored as "0", its first entry. The third
    // entry is stored as "2".
    auto digit = [](const QComboBox* box) { return std::to_string(std::max(0, box->currentIndex())); };
    // Display
    s.PrefToolBarStyle = digit(ToolBar_Style);
    s.PrefFavoriteTeam = ToStored(Favorite_Team->text());
    s.PrefPickStyle = digit(CB_Pick_Style);
    s.PrefBackgroundStyle = RB_GridImage->isChecked() ? "I" : RB_GridColor->isChecked() ? "C" : "D";
    // The colour comes from gridColor_, which SetGridButtonColor keeps equal to the colour on the
    // button. It is saved even when another background style is chosen, so the custom colour is
    // still there if the user returns to it.
    s.PrefBackgroundColor = std::to_string(NumberOfColor(gridColor_));
    s.PrefBackgroundImage = ToStoredPath(TXT_BackgroundImage->text());
    s.PrefPointer = std::to_string(PointerOfListIndex(CB_Pointer->currentIndex()));
    // Tools
    s.PrefBrowserType = RB_DefaultBrowser->isChecked() ? "D" : "C";
    s.PrefCustomBrowser = ToStoredPath(TXT_Browser->text());
    s.PrefReportDefault = digit(CB_ReportDefault);
    s.PrefWebDisplay = digit(CB_WebDisplay);
    s.PrefTextEditorType = RB_DefaultTextEditor->isChecked() ? "D" : "C";
    s.PrefCustomTextEditor = ToStoredPath(TXT_TextEditor->text());
    s.PrefAutosavePlayers = std::string(Trim(ToStored(AutoSavePlayers->text())));
    s.PrefMailType = digit(MailType);
    s.PrefAttachType = digit(CB_AttachType);
    // Connection
    s.PrefAccessType = digit(CB_AccessType);
    s.PrefProxy = ToStored(TXT_Proxy->text());
    s.PrefProxyUserName = ToStored(TXT_ProxyUserName->text());
    s.PrefProxyPassword = ToStored(TXT_ProxyPassword->text());
    s.PrefTimeout = ToStored(TXT_Timeout->text());
    s.PrefMakerWebHost = Trim(ToStored(TXT_MakerWebHost->text()));
    s.PrefProductWebSite = Trim(ToStored(TXT_ProductWebSite->text()));

    // Called last, when the settings above already hold their new values.
    host_.ApplyBars();
}

// Turns the result of a check into the yes or no the Validate methods return. On a failure it
// shows the message and passes the box at fault to SelectAllText. A new PrefsBox value needs a
// case in the switch, or box stays null.
bool Prefs::Report(const std::optional<PrefsCheckFailure>& failure) {
    if (!failure) return true;
    msg_.ShowInfoMessage(failure->message);
    QLineEdit* box = nullptr;
    switch (failure->box) {
        case PrefsBox::BackgroundImage: box = TXT_BackgroundImage; break;
        case PrefsBox::AutoSavePlayers: box = AutoSavePlayers; break;
        case PrefsBox::Proxy: box = TXT_Proxy; break;
        case PrefsBox::Timeout: box = TXT_Timeout; break;
        case PrefsBox::MakerWebHost: box = TXT_MakerWebHost; break;
        case PrefsBox::ProductWebSite: box = TXT_ProductWebSite; break;
    }
    SelectAllText(box);
    return false;
}

bool Prefs::ValidatePrefs() { return Report(ValidateBackgroundImage(ToStoredPath(TXT_BackgroundImage->text()))); }

bool Prefs::ValidateTools() { return Report(ValidateAutoSave(ToStored(AutoSavePlayers->text()))); }

// The second check runs only if the first passes, so the user gets at most one message at a time.
// The zb:: is needed because this method hides the free function of the same name; without it the
// call would not compile.
bool Prefs::ValidateConnection() {
    return Report(zb::ValidateConnection(CB_AccessType->currentIndex(), ToStored(TXT_Proxy->text()),
                                         ToStored(TXT_Timeout->text()))) &&
           Report(ValidateWebServers(ToStored(TXT_MakerWebHost->text()), ToStored(TXT_ProductWebSite->text())));
}

// Checks the page in front only, so code must belong to the page frames_ is showing. The room for
// the stored text is checked first, on every page, and then the rules of the one page. 'C' falls
// to the default and has no further rules.
bool Prefs::ValidateTab(char code) {
    if (!StoredBoxesFit(frames_->currentWidget(), msg_)) return false;
    switch (code) {
        case 'D': return ValidatePrefs();
        case 'T': return ValidateTools();
        case 'X': return ValidateConnection();
        default: return true;
    }
}

// The strip has already moved when this is called, so the move is taken back, the old page is
// checked, and only then is the move made again. Going from Display to Tools, the strip returns to
// 0 and ValidateTab runs with 'D'. If that fails, Display stays in front; if it passes, index 2,
// code 'T' and topic 138 take over.
void Prefs::TabChanging(int index) {
    // Nothing to do while loading or when the page is already in front. Qt gives -1 when no tab is
    // current, and that must not reach the tables below.
    if (loading_ || index == frame_ || index < 0) return;
    BusyPointer busy(msg_);
    // The tab stays in front until its settings pass.
    {
        // Without the blocker, setting the index would emit currentChanged and enter this method
        // again. The inner braces end the blocking right after the one call.
        const QSignalBlocker block(PrefStrip);
        PrefStrip->setCurrentIndex(frame_);
    }
    if (!ValidateTab(tabCode_)) return;
    {
        const QSignalBlocker block(PrefStrip);
        PrefStrip->setCurrentIndex(index);
    }
    // The page, frame_, tabCode_ and the help topic change together. ValidateTab and Help rely on
    // them all naming the same tab.
    frames_->setCurrentIndex(index);
    frame_ = index;
    tabCode_ = kTabCodes[static_cast<std::size_t>(index)];
    setProperty("HelpContextId", kTabTopics[static_cast<std::size_t>(index)]);
}

// Only the front page is checked here, because a page the user has left had to pass in
// TabChanging. If the check fails, the dialog stays open and no setting is written.
void Prefs::Ok() {
    BusyPointer busy(msg_);
    if (!ValidateTab(tabCode_)) return;
    SavePrefs();
    // Has to come before the next line, which overwrites the old file name. After that the two
    // would always be equal and ApplyTeamCursor would never be called.
    const bool pointerChanged = PointerFileChanged(chosenPointerFile_, settings_.PrefMouseIcon);
    settings_.PrefMouseIcon = chosenPointerFile_;
    // The dialog is accepted before the host updates the cursor and the bracket background. The
    // cursor is updated only for a changed file, the background after every Ok.
    accept();
    if (pointerChanged) host_.ApplyTeamCursor();
    host_.SetGridBackground();
}

void Prefs::Help() { host_.ShowHelp(kTabTopics[static_cast<std::size_t>(frame_)]); }

// An index below zero means no row is selected and counts as the arrow. Browse is available only
// for the custom pointer, the one style that uses a file.
void Prefs::PointerChosen(int index) {
    const int pointer = index < 0 ? kPointerArrow : PointerOfListIndex(index);
    BUT_IconBrowse->setEnabled(pointer == kPointerCustom);
    SetTestPointer(pointer);
}

// The custom style falls back to an arrow until a picture has been loaded into customPointer_.
void Prefs::SetTestPointer(int pointer) {
    if (pointer == kPointerCustom) {
        MouseTest->setCursor(customPointer_ ? *customPointer_ : QCursor(Qt::ArrowCursor));
    } else {
        MouseTest->setCursor(ShapeOf(pointer));
    }
}

// Loads the file for both the small preview and the test area. On failure the earlier picture and
// cursor remain.
void Prefs::LoadPointerPicture(const StoredPath& file) {
    // A picture that cannot be read is passed over.
    const std::optional<QCursor> cursor = LoadPointerFile(file);
    if (!cursor) return;
    customPointer_ = cursor;
    // Only the preview is scaled, keeping its proportions: a 64 by 32 picture is shown as 36 by
    // 18. The cursor keeps the size of the file.
    MouseIconPix->setPixmap(
        cursor->pixmap().scaled(MouseIconPix->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Another selected style keeps its own shape in the test area. The new picture then waits in
    // customPointer_ until PointerChosen selects the custom style.
    if (CB_Pointer->currentIndex() >= 0 && PointerOfListIndex(CB_Pointer->currentIndex()) == kPointerCustom) {
        MouseTest->setCursor(*customPointer_);
    }
}

// Use this for every change of colour, so that the button and the value SavePrefs writes stay the
// same. The name is in #RRGGBB form, so red 255 and green 128 give #ff8000.
void Prefs::SetGridButtonColor(const QColor& color) {
    gridColor_ = color;
    BUT_GridColor->setStyleSheet(QStringLiteral("background-color: %1;").arg(color.name()));
}

void Prefs::GridColorClick() {
    double number = 0;
    const long stored = IsSettingNumber(settings_.PrefBackgroundColor.View(), &number) ? std::lround(number) : 0;
    // The small function limits how long NormalPointer lives: it ends as soon as the colour dialog
    // closes, before the button is changed. A cancelled dialog gives nothing, and the colour stays
    // as it is.
    const std::optional<QColor> chosen = [&] {
        NormalPointer normal(msg_);
        return host_.ChooseColor(this, ColorOfNumber(stored));
    }();
    if (chosen && chosen->isValid()) SetGridButtonColor(*chosen);
}

// Shared by the image, browser and text editor buttons. An empty result means nothing was chosen
// and leaves the text alone. A chosen path goes only into the box, where it can still be edited,
// and is saved with the rest on Ok.
void Prefs::Browse(const PrefsBrowse& request, QLineEdit* target) {
    const StoredPath chosen = host_.BrowseFile(this, request);
    if (!chosen.empty()) target->setText(FromStoredPath(chosen));
}

}  // namespace zb
