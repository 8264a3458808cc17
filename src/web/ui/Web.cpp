/*
 * A modal wizard that asks how players will send their picks over the web, then has the components
 * generated and the answers saved in the pool. The constructor builds the panels and fills them
 * from the pool; after that the controls themselves hold the state, and Choices() reads them
 * afresh for each check, summary and save. step_ counts along the chosen method's own list of
 * steps, and DeployStepPanel turns it into a panel number, so one step number can mean different
 * panels. Next checks the current step before moving on, while Back moves without checking.
 * failed_ records a refusal during one press of Next.
 */
#include "web/ui/Web.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "model/Errors.h"
#include "model/Pool.h"
#include "model/Cp1252.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "remote/ui/NamedControls.h"
#include "setup/options/ui/SelectOnFocus.h"
#include "model/Messages.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

// Both the stored-room check and the cut while typing use this limit, so they agree. The notes on
// the comments panel spell the number out in their text and must be changed with it.
constexpr std::size_t kCommentMost = 200;

// The length is passed along with the pointer because a string_view need not end in a zero byte.
// Labels whose text or visibility changes later are given a name; fixed wording goes without.
QLabel* Note(QWidget* parent, std::string_view text, const char* name = nullptr) {
    auto* l = new QLabel(QString::fromUtf8(text.data(), static_cast<int>(text.size())), parent);
    l->setWordWrap(true);
    if (name != nullptr) l->setObjectName(QLatin1String(name));
    return l;
}

// Qt makes radio buttons with the same parent exclude each other, so the parent passed here also
// decides the group. The method, script and entry style choices rely on that.
QRadioButton* Option(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QRadioButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// In a dialog, Qt makes push buttons auto-default, so Enter could press whichever has the focus.
// Turning that off leaves Enter to Next, the one button made the default.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// Stored comments break lines with CR LF, the box with LF alone: "A\r\nB" becomes "A\nB". A CR
// standing alone disappears without leaving a break. StoredBoxText does the way back.
QString CommentBoxText(std::string_view stored) {
    std::string lf;
    for (char ch : stored)
        if (ch != '\r') lf += ch;
    return FromStored(lf);
}

}  // namespace

// The order matters. The panels must exist before the event filters are installed and before
// LoadData fills them, and Basic must be enabled or disabled before LoadData asks whether it is.
// Only then can the first step be shown, because its heading and panel depend on the method that
// was loaded.
Web::Web(Pool& pool, Messages& messages, WebWizardHost host, QWidget* parent)
    : QDialog(parent), pool_(pool), msg_(messages), host_(std::move(host)) {
    setObjectName(QStringLiteral("Web"));
    setWindowTitle(QStringLiteral("Deploy via Web"));
    // With CustomizeWindowHint the window gets only the title bar parts named here, a title and a
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    resize(760, 520);

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("StepStrip"));
    strip->setMinimumWidth(180);
    // Column 0 of this grid is kept for the arrow and column 1 for the step names. Row k belongs
    // to step k, which is what lets MarkStep place the arrow by step number.
    rungs_ = new QGridLayout(strip);
    Stepper = new QLabel(QStringLiteral("\u25B6"), strip);
    Stepper->setObjectName(QStringLiteral("Stepper"));
    for (int k = 0; k < kDeployStepCount; ++k) {
        Rung[static_cast<std::size_t>(k)] = new QLabel(strip);
        Rung[static_cast<std::size_t>(k)]->setObjectName(QStringLiteral("Rung_%1").arg(k));
        rungs_->addWidget(Rung[static_cast<std::size_t>(k)], k, 1);
    }
    // The empty row below the last rung takes the spare height, so the rungs stay together at the
    // top.
    rungs_->setRowStretch(kDeployStepCount, 1);
    rungs_->setColumnMinimumWidth(0, 16);

    Heading = new QLabel(this);
    Heading->setObjectName(QStringLiteral("Heading"));
    QFont big = Heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    Heading->setFont(big);
    F_Pub = new QStackedWidget(this);
    F_Pub->setObjectName(QStringLiteral("F_Pub"));
    BuildPanels();

    BUT_Back = Button(this, "BUT_Back", "< Back");
    BUT_Next = Button(this, "BUT_Next", "Next >");
    BUT_Next->setDefault(true);
    BUT_Cancel = Button(this, "BUT_Cancel", "&Cancel");
    BUT_Help = Button(this, "BUT_Help", "&Help");
    ConnectEntry(BUT_Back, &QPushButton::clicked, this, msg_, [this] { Back(); });
    ConnectEntry(BUT_Next, &QPushButton::clicked, this, msg_, [this] { Next(); });
    // Cancelling needs no undo: what was typed lives in the controls, and the pool is written only
    // by SaveSettings, just before the dialog is accepted.
    connect(BUT_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    // help_ follows the panel on show, so this one button opens a different topic at each step.
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_, [this] {
        if (host_.showHelp) host_.showHelp(help_);
    });

    auto* right = new QVBoxLayout;
    right->addWidget(Heading);
    right->addWidget(F_Pub, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(strip);
    body->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {BUT_Back, BUT_Next, BUT_Cancel, BUT_Help}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // findChildren searches the whole tree but sees only what already exists; a line edit created
    // after this point would miss the select-on-focus behaviour.
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->installEventFilter(this);
    for (QPlainTextEdit* box : {TXT_CommentsBefore, TXT_CommentsAfter}) box->installEventFilter(this);

    // Basic posts to the maker's web server: without one it is shown, not offered.
    if (const std::string why = BasicDeployUnavailableText(host_.makerWebHost); !why.empty()) {
        // This has to come before LoadData, which passes the button's enabled state on as whether
        // Basic may be chosen.
        RB_WebBasic->setEnabled(false);
        LBL_BasicUnavailable->setText(FromStored(why));
        LBL_BasicUnavailable->show();
    }

    // Opening.
    ClearStepList();
    // LoadData ends in MethodClicked, which writes the step names, so the strip is cleared before
    // it and not after. It also checks a method button, which Method() needs for the heading
    // below.
    LoadData();
    BUT_Back->setEnabled(false);
    BUT_Next->setEnabled(true);
    // ShowStepPanel works from step_, so the number is set first.
    step_ = 0;
    ShowStepPanel();
    Heading->setText(FromStored(DeployStepNames(Method())[0]));
    // The requirement note turns into the reason why Simple cannot be picked, and the
    // recommendation is hidden because it no longer applies.
    if (!SimpleDeployAvailable(pool_)) {
        LBL_SimpleNote1->setText(QStringLiteral("* Not available for this type of tournament."));
        LBL_SimpleNote2->hide();
        RB_WebSimple->setEnabled(false);
    }
    // The caller holds a pointer guard around the whole wizard; the default pointer is set here so
    // that the user does not work in the dialog under another one.
    msg_.SetMousePointer(kPointerDefault);
}

// Each panel is a local widget with its controls and layout, and the loop at the end puts them
// into the stack. Signals are connected here, before LoadData fills the boxes, so the text
// handlers already run during loading; the labels they write to must therefore be created before
// the connection is made.
void Web::BuildPanels() {
    // Panel 0: the method.
    auto* p0 = new QWidget(F_Pub);
    RB_WebSimple = Option(p0, "RB_WebSimple", "Simple");
    RB_WebBasic = Option(p0, "RB_WebBasic", "Basic");
    RB_WebAdvanced = Option(p0, "RB_WebAdvanced", "Advanced");
    LBL_SimpleNote1 = Note(p0, "* Requires only an e-mail address.", "LBL_SimpleNote1");
    LBL_SimpleNote2 = Note(p0, "(Recommended for anyone with no web page experience)", "LBL_SimpleNote2");
    LBL_BasicUnavailable = Note(p0, "", "LBL_BasicUnavailable");
    LBL_BasicUnavailable->hide();
    auto* l0 = new QVBoxLayout(p0);
    l0->addWidget(Note(p0, "The web deployment wizard will guide you step by step through publishing your pool on the "
                           "Internet.  This tool will allow your players to enter their picks simply by using their "
                           "web browser.  You will then be able to import those picks into your pool automatically."));
    l0->addWidget(Note(p0, "Which method of Web deployment would you like to use?"));
    l0->addWidget(RB_WebSimple);
    l0->addWidget(LBL_SimpleNote2);
    l0->addWidget(LBL_SimpleNote1);
    l0->addWidget(RB_WebBasic);
    l0->addWidget(LBL_BasicUnavailable);
    l0->addWidget(Note(p0, "(Recommended for casual internet users with home pages)"));
    l0->addWidget(Note(p0, "* Requires a basic understanding of web pages (HTML) and how they work as well as an "
                           "e-mail address."));
    l0->addWidget(Note(p0, "* Access to a web site/home page where you can place web pages for people to access "
                           "through their browser."));
    l0->addWidget(RB_WebAdvanced);
    l0->addWidget(Note(p0, "(Recommended for web site administrators)"));
    l0->addWidget(Note(p0, "* Requires a good understanding of how web components work and are configured (HTML, ASP "
                           "or Perl 5)"));
    l0->addWidget(Note(p0, "* Access to a web server or hosting service where you have rights to post HTML pages and "
                           "executable script files (Perl or ASP) that can write data to a file on the web server."));
    l0->addStretch(1);
    // clicked comes only from the user, not from setChecked, so LoadData must call MethodClicked
    // itself. With toggled the handler would run for the button going off as well as for the one
    // going on.
    ConnectEntry(RB_WebSimple, &QRadioButton::clicked, this, msg_, [this] { MethodClicked(DeployMethod::Simple); });
    ConnectEntry(RB_WebBasic, &QRadioButton::clicked, this, msg_, [this] { MethodClicked(DeployMethod::Basic); });
    ConnectEntry(RB_WebAdvanced, &QRadioButton::clicked, this, msg_, [this] { MethodClicked(DeployMethod::Advanced); });

    // Panel 1: the overview.
    auto* p1 = new QWidget(F_Pub);
    LBL_Overview1 = Note(p1, "", "LBL_Overview1");
    LBL_Overview2 = Note(p1, "", "LBL_Overview2");
    LBL_Overview3 = Note(p1, "", "LBL_Overview3");
    // These controls share one container so that SetOverviewPanel can hide them together for
    // Advanced, which takes no address here.
    overviewControls_ = new QWidget(p1);
    overviewControls_->setObjectName(QStringLiteral("OverviewControls"));
    TXT_SendTo = NamedBox(overviewControls_, "TXT_SendTo", 50);
    SetStoredRoom(TXT_SendTo, "Send To");
    TXT_PoolID = NamedBox(overviewControls_, "TXT_PoolID", 4);
    TXT_PoolID->setMaximumWidth(60);
    SetNoStoredRoom(TXT_PoolID);  // a number
    RB_ReceiptModeFile = Option(overviewControls_, "RB_ReceiptModeFile", "All Entries In One File");
    RB_ReceiptModeMail = Option(overviewControls_, "RB_ReceiptModeMail", "Each Entry By E-Mail");
    auto* receipt = new QButtonGroup(this);
    receipt->addButton(RB_ReceiptModeFile);
    receipt->addButton(RB_ReceiptModeMail);
    CB_PlayerCopy = NamedCheck(overviewControls_, "CB_PlayerCopy", "E-Mail Copy Of Picks To Player");
    BUT_MoreDetails = Button(overviewControls_, "BUT_MoreDetails", "More Details...");
    ConnectEntry(BUT_MoreDetails, &QPushButton::clicked, this, msg_, [this] { MoreDetails(); });
    auto* g1 = new QGridLayout(overviewControls_);
    g1->addWidget(new QLabel(QStringLiteral("Send Picks To:"), overviewControls_), 0, 0);
    g1->addWidget(TXT_SendTo, 0, 1, 1, 2);
    g1->addWidget(new QLabel(QStringLiteral("Pool ID:"), overviewControls_), 1, 0);
    g1->addWidget(TXT_PoolID, 1, 1);
    g1->addWidget(new QLabel(QStringLiteral("(optional)"), overviewControls_), 1, 2);
    g1->addWidget(new QLabel(QStringLiteral("Receipt Mode:"), overviewControls_), 2, 0);
    g1->addWidget(RB_ReceiptModeFile, 2, 1, 1, 2);
    g1->addWidget(RB_ReceiptModeMail, 3, 1, 1, 2);
    g1->addWidget(CB_PlayerCopy, 4, 0, 1, 3);
    g1->addWidget(BUT_MoreDetails, 5, 2, Qt::AlignRight);
    auto* l1 = new QVBoxLayout(p1);
    for (QWidget* w : {static_cast<QWidget*>(LBL_Overview1), static_cast<QWidget*>(LBL_Overview2),
                       static_cast<QWidget*>(LBL_Overview3), overviewControls_})
        l1->addWidget(w);
    l1->addStretch(1);

    // Panel 2: player information.
    auto* p2 = new QWidget(F_Pub);
    auto* g2 = new QGridLayout;
    g2->addWidget(new QLabel(QStringLiteral("Include?"), p2), 0, 1);
    g2->addWidget(new QLabel(QStringLiteral("Required?"), p2), 0, 2);
    LBL_PlayerId = Note(p2, "", "LBL_PlayerId");
    g2->addWidget(LBL_PlayerId, 1, 0);
    // The identifying row is always included and always required. Its two boxes are ticked and
    // disabled only to show this; Choices() does not read them.
    for (int col : {1, 2}) {
        auto* always = NamedCheck(p2, col == 1 ? "IncludeId" : "RequiredId", "");
        always->setChecked(true);
        always->setEnabled(false);
        g2->addWidget(always, 1, col);
    }
    // The arrays count from 0 while the object names and PlayerFieldRowText count from 1. Grid
    // rows 0 and 1 hold the captions and the identifying row, so k = 0 gives LBL_Info1 in row 2
    // and k = 4 gives LBL_Info5 in row 6.
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        LBL_Info[i] = Note(p2, "", QStringLiteral("LBL_Info%1").arg(k + 1).toLatin1().constData());
        Include[i] = NamedCheck(p2, QStringLiteral("Include%1").arg(k + 1).toLatin1().constData(), "");
        Required[i] = NamedCheck(p2, QStringLiteral("Required%1").arg(k + 1).toLatin1().constData(), "");
        // A field can be required only when it is included, so the box stays hidden until
        // IncludeClicked shows it.
        Required[i]->hide();
        g2->addWidget(LBL_Info[i], k + 2, 0);
        g2->addWidget(Include[i], k + 2, 1);
        g2->addWidget(Required[i], k + 2, 2);
        ConnectEntry(Include[i], &QCheckBox::clicked, this, msg_, [this, k] { IncludeClicked(k); });
    }
    auto* commentsFrame = new QGroupBox(QStringLiteral("Player Comments"), p2);
    AllowComments = NamedCheck(commentsFrame, "AllowComments", "Allow Players To Attach Comments To Their Entry");
    (new QVBoxLayout(commentsFrame))->addWidget(AllowComments);
    auto* l2 = new QVBoxLayout(p2);
    l2->addWidget(Note(p2, "Select the player information that you would like to obtain from the people who submit "
                           "their picks over the Web."));
    l2->addLayout(g2);
    l2->addWidget(commentsFrame);
    l2->addStretch(1);

    // Panel 3: comments.
    auto* p3 = new QWidget(F_Pub);
    TXT_CommentsBefore = new QPlainTextEdit(p3);
    TXT_CommentsBefore->setObjectName(QStringLiteral("TXT_CommentsBefore"));
    TXT_CommentsAfter = new QPlainTextEdit(p3);
    TXT_CommentsAfter->setObjectName(QStringLiteral("TXT_CommentsAfter"));
    auto* sampleBefore = Button(p3, "BUT_SampleBefore", "Sample");
    auto* sampleAfter = Button(p3, "BUT_SampleAfter", "Sample");
    // A sample replaces whatever was typed. Setting it fires textChanged just as typing does, so
    // the length limit below applies to samples too.
    ConnectEntry(sampleBefore, &QPushButton::clicked, this, msg_,
                 [this] { TXT_CommentsBefore->setPlainText(CommentBoxText(kSampleCommentsBefore)); });
    ConnectEntry(sampleAfter, &QPushButton::clicked, this, msg_,
                 [this] { TXT_CommentsAfter->setPlainText(CommentBoxText(kSampleCommentsAfter)); });
    SetStoredRoom(TXT_CommentsBefore, "Comments Before", kCommentMost, StoredLineBreaks::CrLf);
    SetStoredRoom(TXT_CommentsAfter, "Comments After", kCommentMost, StoredLineBreaks::CrLf);
    for (QPlainTextEdit* box : {TXT_CommentsBefore, TXT_CommentsAfter}) {
        // At most 200 characters, a line break two; a letter that takes more
        // places than one is refused on Next, not cut.
        ConnectEntry(box, &QPlainTextEdit::textChanged, this, msg_, [box] {
            // The length is measured on the stored form, where a break counts two. Text within the
            // limit returns at once, so ordinary typing never has its cursor moved.
            const std::string text = StoredBoxText(box);
            if (StoredLetterCount(text) <= kCommentMost) return;
            // The cut can fall inside a line break. With 199 letters followed by CR LF the count
            // is 201, the first 200 end in CR, and that half break is dropped to leave 199.
            std::string cut(StoredLettersHead(text, kCommentMost));
            if (!cut.empty() && cut.back() == '\r') cut.pop_back();
            // Without the block, setPlainText would fire textChanged and enter this handler again
            // from within itself.
            const QSignalBlocker block(box);
            box->setPlainText(CommentBoxText(cut));
            // setPlainText puts the cursor at the start, where the next letter typed would land in
            // front of the text.
            box->moveCursor(QTextCursor::End);
        });
    }
    auto* l3 = new QGridLayout(p3);
    l3->addWidget(Note(p3, "What additional comments would you like to give your players BEFORE they begin entering "
                           "their picks?"), 0, 0, 1, 2);
    l3->addWidget(TXT_CommentsBefore, 1, 0);
    l3->addWidget(sampleBefore, 1, 1, Qt::AlignTop);
    l3->addWidget(Note(p3, "(Up to 200 characters)"), 2, 0);
    l3->addWidget(Note(p3, "What additional comments would you like to give your players AFTER they have entered "
                           "their picks?"), 3, 0, 1, 2);
    l3->addWidget(TXT_CommentsAfter, 4, 0);
    l3->addWidget(sampleAfter, 4, 1, Qt::AlignTop);
    l3->addWidget(Note(p3, "(Up to 200 characters)"), 5, 0);

    // Panel 4: the web script.
    auto* p4 = new QWidget(F_Pub);
    RB_ScriptASP = Option(p4, "RB_ScriptASP", "Active Server Page (ASP/VB Script)");
    RB_ScriptPerl = Option(p4, "RB_ScriptPerl", "Perl 5");
    TXT_PerlBase = NamedBox(p4, "TXT_PerlBase", 50);
    TXT_ScriptFile = NamedBox(p4, "TXT_ScriptFile", 25);
    SetStoredRoom(TXT_PerlBase, "Perl Path");
    MarkPathBox(TXT_PerlBase);
    SetStoredRoom(TXT_ScriptFile, "Script File");
    MarkPathBox(TXT_ScriptFile);
    // Watching one button is enough: the two exclude each other, so a switch in either direction
    // toggles ASP once. The handler then looks at the Perl button for the answer.
    ConnectEntry(RB_ScriptASP, &QRadioButton::toggled, this, msg_, [this] { ScriptTypeClicked(); });
    auto* l4 = new QGridLayout(p4);
    l4->addWidget(Note(p4, "What type of web script do you want to use?"), 0, 0, 1, 3);
    l4->addWidget(RB_ScriptASP, 1, 0, 1, 3);
    l4->addWidget(RB_ScriptPerl, 2, 0);
    l4->addWidget(new QLabel(QStringLiteral("Bin path:"), p4), 2, 1);
    l4->addWidget(TXT_PerlBase, 2, 2);
    l4->addWidget(Note(p4, "(eg. #!/usr/local/bin/perl)"), 3, 2);
    l4->addWidget(Note(p4, "What file name should be used for this script?"), 4, 0, 1, 3);
    l4->addWidget(TXT_ScriptFile, 5, 0, 1, 2);
    l4->addWidget(Note(p4, "(eg. pickentry.pl or pickentry.asp)"), 5, 2);
    l4->addWidget(Note(p4, "NOTE:  For Active Server Pages the file above should normally have an extension of .asp "
                           "and for Perl scripts they normally have .cgi or .pl extensions."), 6, 0, 1, 3);
    l4->setRowStretch(7, 1);

    // Panel 5: the data file.
    auto* p5 = new QWidget(F_Pub);
    TXT_DataFile = NamedBox(p5, "TXT_DataFile", 25);
    SetStoredRoom(TXT_DataFile, "Data File");
    MarkPathBox(TXT_DataFile);
    auto* l5 = new QVBoxLayout(p5);
    l5->addWidget(Note(p5, "What will be the filename of the output file that stores the player pick information on "
                           "the web server?"));
    l5->addWidget(TXT_DataFile);
    l5->addWidget(Note(p5, "(eg. playerpicks.zbw)"));
    l5->addWidget(Note(p5, "NOTE:  Enter a filename here with no path information.  Also, the file should have a .zbw "
                           "extension which identifies it to the program as containing player picks from the web."));
    l5->addStretch(1);

    // Panel 6: the paths.
    auto* p6 = new QWidget(F_Pub);
    TXT_ScriptPath = NamedBox(p6, "TXT_ScriptPath", 100);
    TXT_DataPath = NamedBox(p6, "TXT_DataPath", 100);
    SetStoredRoom(TXT_ScriptPath, "Script Path");
    SetStoredRoom(TXT_DataPath, "Data Path");
    MarkPathBox(TXT_ScriptPath);
    MarkPathBox(TXT_DataPath);
    LBL_ScriptActual = Note(p6, "", "LBL_ScriptActual");
    LBL_DataActual = Note(p6, "", "LBL_DataActual");
    // Only the two path boxes refresh the lines as the user types. The file names in those lines
    // come from boxes on earlier panels, so NextSteps refreshes them again on arriving at this
    // step.
    ConnectEntry(TXT_ScriptPath, &QLineEdit::textChanged, this, msg_, [this] { RefreshActualLines(); });
    ConnectEntry(TXT_DataPath, &QLineEdit::textChanged, this, msg_, [this] { RefreshActualLines(); });
    auto* l6 = new QVBoxLayout(p6);
    l6->addWidget(Note(p6, "What will the path location be of the web script file you selected in the previous step?  "
                           "In other words, when the POST method is invoked from the HTML page, what URL should it be "
                           "pointing to?  (eg. /cgi-bin)"));
    l6->addWidget(TXT_ScriptPath);
    l6->addWidget(LBL_ScriptActual);
    l6->addWidget(Note(p6, "NOTE: This location will need to be capable of executing programs."));
    l6->addWidget(Note(p6, "What will be the path location of the data file where the pick information should be "
                           "written to?  (eg. /data, c:\\inetpub\\wwwroot\\data)"));
    l6->addWidget(TXT_DataPath);
    l6->addWidget(LBL_DataActual);
    l6->addWidget(Note(p6, "NOTE: This location will need to be capable of having information written to it by the "
                           "web script."));
    l6->addStretch(1);

    // Panel 7: the entry style.
    auto* p7 = new QWidget(F_Pub);
    RB_DropDown = Option(p7, "RB_DropDown", "Drop-Down Team Selections");
    RB_PointClick = Option(p7, "RB_PointClick", "Point-Click Team Selections");
    auto* l7 = new QVBoxLayout(p7);
    l7->addWidget(Note(p7, "You have the option of selecting between two different Pick Sheet entry styles.  You should "
                           "evaluate both styles before deciding which method works the best for you."));
    l7->addWidget(Note(p7, "Which Pick Sheet entry style would you like to use?"));
    l7->addWidget(RB_DropDown);
    l7->addWidget(Note(p7, "+ Easier for players to understand"));
    l7->addWidget(Note(p7, "- Takes longer to make picks"));
    l7->addWidget(Note(p7, "- Requires more system resources than Point-Click method so some players may report "
                           "problems loading the page if their system resources are low"));
    l7->addWidget(RB_PointClick);
    l7->addWidget(Note(p7, "+ Similar to how the main entry interface works"));
    l7->addWidget(Note(p7, "+ Requires less system resources than Drop-Down method"));
    l7->addWidget(Note(p7, "- Player's may  need more instructions on how to enter picks"));
    l7->addStretch(1);

    // Panel 8: the summary.
    auto* p8 = new QWidget(F_Pub);
    LST_Summary = new QListWidget(p8);
    LST_Summary->setObjectName(QStringLiteral("LST_Summary"));
    auto* l8 = new QVBoxLayout(p8);
    l8->addWidget(Note(p8, "The following is a summary of what will be built based on the information you provided:"));
    l8->addWidget(LST_Summary, 1);

    // Panel 9: the final step.
    auto* p9 = new QWidget(F_Pub);
    // The last panel serves every method. The folder row and the page address row sit in
    // containers of their own, and SetGenerate shows one of them and hides the other.
    folderControls_ = new QWidget(p9);
    TXT_WebFolderDir = NamedBox(folderControls_, "TXT_WebFolderDir", 255);
    SetStoredRoom(TXT_WebFolderDir, "Web Folder");
    MarkPathBox(TXT_WebFolderDir);
    CB_WebFolderDir = Button(folderControls_, "CB_WebFolderDir", "...");
    CB_WebFolderDir->setToolTip(QStringLiteral("Browse For Folder"));
    ConnectEntry(CB_WebFolderDir, &QPushButton::clicked, this, msg_, [this] {
        // Without a chooser, or when it returns an empty path, the box keeps what it had.
        if (!host_.browseForFolder) return;
        const StoredPath chosen =
            host_.browseForFolder(this, "Choose the folder where your web components will be created:");
        if (chosen.empty()) return;
        QString folder = FromStoredPath(chosen);
        // One trailing separator is removed, so "c:\web\" is shown as "c:\web". A path that is
        // nothing but a separator stays, since removing it would leave the box empty.
        if (folder.size() > 1 && (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))) folder.chop(1);
        TXT_WebFolderDir->setText(folder);
    });
    auto* lf = new QGridLayout(folderControls_);
    lf->addWidget(new QLabel(QStringLiteral("Destination Folder"), folderControls_), 0, 0, 1, 2);
    lf->addWidget(TXT_WebFolderDir, 1, 0);
    lf->addWidget(CB_WebFolderDir, 1, 1);
    simpleControls_ = new QWidget(p9);
    TXT_URL = NamedBox(simpleControls_, "TXT_URL", 32767);
    TXT_URL->setReadOnly(true);  // ignores every key
    BUT_Copy = Button(simpleControls_, "BUT_Copy", "Copy");
    BUT_ViewPage = Button(simpleControls_, "BUT_ViewPage", "View Page...");
    ConnectEntry(BUT_Copy, &QPushButton::clicked, this, msg_, [this] { CopyAddress(); });
    ConnectEntry(BUT_ViewPage, &QPushButton::clicked, this, msg_, [this] {
        if (host_.openInBrowser) host_.openInBrowser(ToStored(TXT_URL->text()));
    });
    auto* ls = new QGridLayout(simpleControls_);
    ls->addWidget(TXT_URL, 0, 0, 1, 3);
    ls->addWidget(BUT_ViewPage, 1, 1);
    ls->addWidget(BUT_Copy, 1, 2);
    LBL_Reminder = Note(p9, "", "LBL_Reminder");
    // Lets the user mark the text with the mouse and copy it, which a plain label does not allow.
    LBL_Reminder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LBL_Reminder2 = Note(p9, "", "LBL_Reminder2");
    CB_SaveSettings = NamedCheck(p9, "CB_SaveSettings", "Save settings?");
    CB_IncludeOnPackage = NamedCheck(p9, "CB_IncludeOnPackage", "Include Entry Page in Web Report Package");
    auto* l9 = new QVBoxLayout(p9);
    l9->addWidget(folderControls_);
    l9->addWidget(LBL_Reminder);
    l9->addWidget(simpleControls_);
    l9->addWidget(LBL_Reminder2);
    l9->addStretch(1);
    l9->addWidget(CB_SaveSettings);
    l9->addWidget(CB_IncludeOnPackage);

    // The place in this list becomes the index in the stack, and ShowStepPanel selects panels by
    // that index, so the order must match the numbers DeployStepPanel returns. The name is taken
    // before the panel is added, while count() is still its index to be: p0 becomes F_Pub_0.
    for (QWidget* p : {p0, p1, p2, p3, p4, p5, p6, p7, p8, p9}) {
        p->setObjectName(QStringLiteral("F_Pub_%1").arg(F_Pub->count()));
        F_Pub->addWidget(p);
    }
}

// Advanced is the answer whenever neither of the other two buttons is checked, so it also covers
// the time before LoadData has checked one.
DeployMethod Web::Method() const {
    return RB_WebSimple->isChecked() ? DeployMethod::Simple
           : RB_WebBasic->isChecked() ? DeployMethod::Basic
                                      : DeployMethod::Advanced;
}

// Empties the names, takes off the strike-through and puts the arrow at the first row. The names
// come back only with the next MethodClicked.
void Web::ClearStepList() {
    for (QLabel* r : Rung) {
        r->clear();
        QFont f = r->font();
        f.setStrikeOut(false);
        r->setFont(f);
    }
    rungs_->addWidget(Stepper, 0, 0);
}

// Fills every control from the pool's stored choices. setChecked does not emit clicked, so the
// handlers that the user's clicks would run are called by hand, each at the point where the later
// lines need its effect.
void Web::LoadData() {
    const DeployWebChoices c = LoadDeployChoices(pool_, RB_WebBasic->isEnabled());
    LBL_PlayerId->setText(FromStored(PlayerIdRowText(pool_)));
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        LBL_Info[i]->setText(FromStored(PlayerFieldRowText(pool_, k + 1)));
        Include[i]->setChecked(c.Include[i]);
        // IncludeClicked unticks Required, so it has to run before the stored value is set. In the
        // other order every stored requirement would be lost on opening.
        IncludeClicked(k);
        Required[i]->setChecked(c.Required[i]);
    }
    AllowComments->setChecked(c.AllowComments);
    TXT_CommentsBefore->setPlainText(CommentBoxText(c.CommentsBefore));
    TXT_CommentsAfter->setPlainText(CommentBoxText(c.CommentsAfter));
    TXT_SendTo->setText(FromStored(c.SendTo));
    TXT_PoolID->setText(FromStored(c.PoolId));
    (c.ReceiptInOneFile ? RB_ReceiptModeFile : RB_ReceiptModeMail)->setChecked(true);
    CB_PlayerCopy->setChecked(c.PlayerCopy);
    (c.ScriptPerl ? RB_ScriptPerl : RB_ScriptASP)->setChecked(true);
    // A toggle is signalled only when the ASP button changes. It starts unchecked, so loading Perl
    // leaves it as it is and the Perl box would keep its initial look without this call.
    ScriptTypeClicked();
    QRadioButton* method = c.Method == DeployMethod::Simple  ? RB_WebSimple
                           : c.Method == DeployMethod::Basic ? RB_WebBasic
                                                             : RB_WebAdvanced;
    method->setChecked(true);
    // Writes the step names for the loaded method and hides the rungs it does not use.
    MethodClicked(c.Method);
    TXT_ScriptFile->setText(FromStoredPath(c.ScriptFile));
    TXT_DataFile->setText(FromStoredPath(c.DataFile));
    TXT_PerlBase->setText(FromStoredPath(c.PerlBinPath));
    TXT_ScriptPath->setText(FromStoredPath(c.ScriptPath));
    TXT_DataPath->setText(FromStoredPath(c.DataPath));
    TXT_WebFolderDir->setText(FromStoredPath(c.WebFolder));
    (c.PointClick ? RB_PointClick : RB_DropDown)->setChecked(true);
    CB_IncludeOnPackage->setChecked(c.IncludeInPackage);
    CB_SaveSettings->setChecked(c.SaveSettings);
    // textChanged stays silent when a box is given the text it already has, such as an empty path
    // in an empty box, so the lines are filled once here with all four boxes set.
    RefreshActualLines();
}

// The counterpart of LoadData: a new choice needs a line in both, or it would be saved with its
// default value. All panels are read whatever the method, so a Basic deployment also carries the
// script and data boxes, and earlier entries survive a change of method.
DeployWebChoices Web::Choices() const {
    DeployWebChoices c;
    c.Method = Method();
    c.SendTo = ToStored(TXT_SendTo->text());
    c.PoolId = ToStored(TXT_PoolID->text());
    c.ReceiptInOneFile = RB_ReceiptModeFile->isChecked();
    c.PlayerCopy = CB_PlayerCopy->isChecked();
    for (std::size_t k = 0; k < 5; ++k) {
        c.Include[k] = Include[k]->isChecked();
        // A hidden Required box cannot report true, because IncludeClicked unticks it whenever
        // Include changes.
        c.Required[k] = Required[k]->isChecked();
    }
    c.AllowComments = AllowComments->isChecked();
    c.CommentsBefore = StoredBoxText(TXT_CommentsBefore);
    c.CommentsAfter = StoredBoxText(TXT_CommentsAfter);
    c.ScriptPerl = RB_ScriptPerl->isChecked();
    c.PerlBinPath = ToStoredPath(TXT_PerlBase->text());
    c.ScriptFile = ToStoredPath(TXT_ScriptFile->text());
    c.DataFile = ToStoredPath(TXT_DataFile->text());
    c.ScriptPath = ToStoredPath(TXT_ScriptPath->text());
    c.DataPath = ToStoredPath(TXT_DataPath->text());
    c.WebFolder = ToStoredPath(TXT_WebFolderDir->text());
    c.PointClick = RB_PointClick->isChecked();
    c.IncludeInPackage = CB_IncludeOnPackage->isChecked();
    c.SaveSettings = CB_SaveSettings->isChecked();
    return c;
}

// The "Save settings?" box is not tested here; its state travels inside the choices.
void Web::SaveSettings() { SaveDeploySettings(pool_, Choices()); }

// Shows the chosen method's steps in the strip. Rungs past its last step are hidden rather than
// removed: with a last step of 6, rungs 0 to 6 are visible and the higher ones are not, and
// choosing a longer method brings them back.
void Web::MethodClicked(DeployMethod m) {
    const auto& names = DeployStepNames(m);
    const int last = DeployLastStep(m);
    for (int k = 0; k < kDeployStepCount; ++k) {
        QLabel* r = Rung[static_cast<std::size_t>(k)];
        r->setText(FromStored(names[static_cast<std::size_t>(k)]));
        r->setVisible(k <= last);
    }
}

// Keeps the panel number, the visible page and the help topic in step with each other. It must be
// called after each change of step_, or Help would open the topic of the panel just left.
void Web::ShowStepPanel() {
    panel_ = DeployStepPanel(Method(), step_);
    F_Pub->setCurrentIndex(panel_);
    help_ = DeployPanelHelp(panel_);
}

// Called on each forward arrival at step 1, because the user may have gone back and picked another
// method since. Advanced shows a third paragraph in place of the address controls; the other two
// methods share the first paragraph and differ in the second.
void Web::SetOverviewPanel() {
    const DeployMethod m = Method();
    const bool advanced = m == DeployMethod::Advanced;
    overviewControls_->setVisible(!advanced);
    LBL_Overview3->setVisible(advanced);
    if (advanced) {
        LBL_Overview1->setText(QStringLiteral(
            "The Deploy via Web tool provides you with the necessary web components to implement your own web-based "
            "entry system.  There are 2 components:"));
        LBL_Overview2->setText(QStringLiteral(
            "Web Page Entry Sheet - This HTML page is generated by the program automatically using all of the pool "
            "options you have chosen.  You will post this page to your web site and direct your players to the "
            "appropriate URL where you place the page.  However, this page alone is not enough.  It must also interact "
            "with a web script to process the player picks and write them to a file."));
        LBL_Overview3->setText(QStringLiteral(
            "Web Script - This file is also generated by the program automatically and is called by the HTML page "
            "referenced above.  This script will process the player picks and write them to a file that you will "
            "later download and import directly into your pool file.  The web script can either be created as an "
            "Active Server Page (ASP) or a Perl 5 script depending on what works best for your web server "
            "environment.  This script must be placed in a location on your web server that allows files to be "
            "executed and it also must be able to write data to a file on the web server."));
        return;
    }
    LBL_Overview1->setText(QStringLiteral("The Deploy via Web tool provides you with the necessary web components to "
                                          "implement your own web-based entry system."));
    if (m == DeployMethod::Basic)
        LBL_Overview2->setText(QStringLiteral(
            "A web page entry sheet will be generated by the program automatically using all of the pool options you "
            "have chosen.  You will post this page to your web site and direct your players to the appropriate URL "
            "where you place the page.  Your players will make their picks and the entries can then be collected by "
            "using the Remote... Load Web Picks menu."));
    else
        LBL_Overview2->setText(QStringLiteral(
            "With the Simple method, your players will use a common entry page on the Zembrook web site to make their "
            "selections.  This page will collect the player's name, e-mail address, PoolID (optional) and picks.  The "
            "entries can then be collected by using the Remote... Load Web Picks menu."));
}

// The list is emptied first, since going back and forth comes through here again and would
// otherwise add the same rows a second time.
void Web::SetSummary() {
    LST_Summary->clear();
    for (const MessageText& row : DeploySummaryRows(pool_, Choices())) LST_Summary->addItem(FromMessage(row));
}

// Fits the shared last panel to the method. Simple gets the address of its entry page and a second
// reminder, the others a destination folder. The texts are made from the current choices, so they
// follow changes made after going back.
void Web::SetGenerate() {
    const DeployWebChoices c = Choices();
    const bool simple = c.Method == DeployMethod::Simple;
    folderControls_->setVisible(!simple);
    simpleControls_->setVisible(simple);
    LBL_Reminder2->setVisible(simple);
    if (simple) {
        TXT_URL->setText(FromStored(SimpleEntryAddress(pool_, c)));
        LBL_Reminder2->setText(FromStored(SimpleSecondReminderText(pool_)));
    }
    LBL_Reminder->setText(FromMessage(DeployReminderText(pool_, c)));
}

// Tells Fail where to put the focus for a refused field. A refusal of the method itself leads to
// the Basic button, whichever method was chosen. A value outside the list gives null, and Fail
// then shows its message without moving the focus.
QWidget* Web::FieldBox(DeployField f) const {
    switch (f) {
        case DeployField::Method: return RB_WebBasic;
        case DeployField::SendTo: return TXT_SendTo;
        case DeployField::PoolId: return TXT_PoolID;
        case DeployField::PlayerCopy: return CB_PlayerCopy;
        case DeployField::PerlBinPath: return TXT_PerlBase;
        case DeployField::ScriptFile: return TXT_ScriptFile;
        case DeployField::DataFile: return TXT_DataFile;
        case DeployField::ScriptPath: return TXT_ScriptPath;
        case DeployField::DataPath: return TXT_DataPath;
        case DeployField::WebFolder: return TXT_WebFolderDir;
    }
    return nullptr;
}

// Only the first refusal of a press is shown: once failed_ is set, later calls return false
// without a word. The return value thus says that this call refused, while failed_ says that
// something did. A line edit gets its text selected for retyping, other controls just the focus.
bool Web::Fail(const std::optional<DeployCheck>& check) {
    if (failed_ || !check) return false;
    msg_.ShowInfoMessage(check->Message);
    if (QWidget* box = FieldBox(check->Field)) {
        if (qobject_cast<QLineEdit*>(box) != nullptr)
            SelectAllText(box);
        else
            box->setFocus();
    }
    failed_ = true;
    return true;
}

// An exception from a check, the generation or the save ends as a message here, and the wizard
// stays open with its entries kept.
void Web::Next() {
    try {
        NextSteps();
    } catch (const std::exception& e) {
        msg_.ShowErrorMessage(FailureText("Error trying to go to next screen.", FailureOf(e)));
    }
}

// Runs in three stages: check the step being left, finish if it was the last, otherwise move on
// and prepare the next panel. Step numbers belong to the method, which is why most branches test
// both: step 5 is the summary for Basic but the data file for Advanced. Steps without a branch,
// such as 3, have only the box check at the top.
void Web::NextSteps() {
    failed_ = false;
    // Only the step on show has boxes to refuse.
    if (!StoredBoxesFit(this, msg_)) return;
    // Both are taken before anything moves, so the checks and the choice of the next step rest on
    // the same answers.
    const DeployMethod m = Method();
    const DeployWebChoices c = Choices();
    if (step_ == 0) {
        Fail(CheckDeployMethod(c, host_.makerWebHost));
    } else if (step_ == 1 && m != DeployMethod::Advanced) {
        Fail(CheckDeployOverview(pool_, c));
        // The question is put only when the entries themselves passed. Any answer but yes keeps
        // the user on this step, with no further message because the user has just decided it.
        if (!failed_ && DeployAsksReceiptMode(c) &&
            msg_.AskYesNoDefaultNo(kReceiptModeQuestion, MessageIcon::Question, "Receipt Mode") != kAnswerYes)
            failed_ = true;
    } else if (step_ == 2) {
        Fail(CheckDeployPlayerInfo(pool_, c));
        // Simple ends here. There is nothing to generate and no folder to check, so it saves and
        // accepts without going through Finish. When the check refused, control falls through to
        // the failed_ test below and the step stays.
        if (!failed_ && m == DeployMethod::Simple) {
            SaveSettings();
            accept();
            return;
        }
    } else if (step_ == 4 && m == DeployMethod::Advanced) {
        Fail(ValidateWebComponents(c));
    } else if (step_ == 5 && m == DeployMethod::Advanced) {
        Fail(ValidateDataOutput(c));
    } else if (step_ == 6 && m == DeployMethod::Advanced) {
        Fail(CheckDeployPaths(c));
        // The location warning is asked for only if the paths passed, so one press never brings
        // both a refusal and a warning. An empty text means there is nothing to warn about.
        const MessageText warning = failed_ ? MessageText() : DeployDataPathWarning(c);
        if (!warning.Empty() &&
            msg_.AskYesNoDefaultNo(warning, MessageIcon::Exclamation, "Data File Location") != kAnswerYes) {
            // The warning is a question and not a DeployCheck, so what Fail does for a refusal is
            // done by hand: select the box, then set failed_.
            SelectAllText(TXT_DataPath);
            failed_ = true;
        }
    }
    // The last steps of Basic and Advanced. Step 6 needs the method beside it because Advanced
    // enters its paths there. Finish looks at failed_ itself, so it is not tested first.
    if ((step_ == 6 && m == DeployMethod::Basic) || step_ == 9) {
        Finish();
        return;
    }
    if (failed_) return;

    // Given when leaving the first step with Simple, and so again if the user comes back and
    // passes it once more.
    if (step_ == 0 && m == DeployMethod::Simple && host_.remindVerifyTemplate) host_.remindVerifyTemplate();
    // Strikes out the step being left, so it must run before step_ is raised.
    MarkStep(step_, true);
    ++step_;
    Heading->setText(FromStored(DeployStepNames(m)[static_cast<std::size_t>(step_)]));
    BUT_Back->setEnabled(true);
    // Prepares what the arriving panel shows, with step_ already at the new number. The summary is
    // step 5 for Basic and step 8 for Advanced, and no other method gets as far as 8.
    switch (step_) {
        case 1: SetOverviewPanel(); break;
        case 3: TXT_CommentsBefore->setFocus(); break;
        case 5:
            if (m == DeployMethod::Basic) SetSummary();
            break;
        case 6:
            if (m == DeployMethod::Advanced) RefreshActualLines();
            break;
        case 8: SetSummary(); break;
        default: break;
    }
    // Reached with Basic at 6 and Advanced at 9; the next press then goes to Finish. Back restores
    // the caption when it leaves this step.
    if (step_ == DeployLastStep(m)) {
        SetGenerate();
        BUT_Next->setText(QStringLiteral("Finish"));
    }
    ShowStepPanel();
    // Set again because the page has only now come to the front; changing the page of a stacked
    // widget can move the focus elsewhere.
    if (step_ == 3) TXT_CommentsBefore->setFocus();
}

// Checks the folder, generates, saves and closes, for Basic and Advanced.
void Web::Finish() {
    StoredPath folder = ToStoredPath(TXT_WebFolderDir->text());
    auto check = ValidateWebFolderDir(folder);
    // The checked folder goes back into the box, even when it was refused, because Choices() below
    // reads the box and not this local.
    TXT_WebFolderDir->setText(FromStoredPath(folder));
    if (Fail(check) || failed_) return;
    // A failed generation has said so; the settings are still saved.
    if (host_.generate) host_.generate(Choices());
    // The callback returns nothing, so an ordinary failure cannot stop the save. An exception can:
    // it goes up to Next, which reports it, and then nothing is saved and the wizard stays open.
    SaveSettings();
    accept();
}

// Goes back one step and keeps everything typed, valid or not; the checks run again on the way
// forward. The panels are not refilled here, since only the first step can change the method and
// going forward from it sets the overview anew.
void Web::Back() {
    try {
        if (step_ == 0) return;
        const DeployMethod m = Method();
        // Has to be worked out before step_ is lowered, as it asks about the step being left.
        const bool fromFinal = step_ == DeployLastStep(m);
        --step_;
        Heading->setText(FromStored(DeployStepNames(m)[static_cast<std::size_t>(step_)]));
        ShowStepPanel();
        if (fromFinal) BUT_Next->setText(QStringLiteral("Next >"));
        if (step_ == 3) TXT_CommentsBefore->setFocus();
        // step_ is already the step returned to. Going back from 5 to 4 takes the line off rung 4
        // and puts the arrow beside it.
        MarkStep(step_, false);
        BUT_Back->setEnabled(step_ != 0);
    } catch (const std::exception& e) {
        msg_.ShowErrorMessage(FailureText("Error trying to go to next screen.", FailureOf(e)));
    }
}

// A finished step is struck out and the arrow goes to the row after it; a reopened one loses the
// line and gets the arrow itself. Step 3 done puts the arrow in row 4, step 3 reopened in row 3.
// Adding the arrow to the grid again moves it, since a widget has one place in a layout.
void Web::MarkStep(int step, bool done) {
    QLabel* r = Rung[static_cast<std::size_t>(step)];
    QFont f = r->font();
    f.setStrikeOut(done);
    r->setFont(f);
    rungs_->addWidget(Stepper, done ? step + 1 : step, 0);
}

// The tick is cleared in both directions. Taking Include away cannot leave a hidden requirement
// behind, and including the field again starts with it optional.
void Web::IncludeClicked(int k) {
    const auto i = static_cast<std::size_t>(k);
    Required[i]->setVisible(Include[i]->isChecked());
    Required[i]->setChecked(false);
}

// The bin path matters only to Perl. The box is disabled for ASP and its background set to the
// button colour to look inactive, but its text stays and is there again when the user switches
// back.
void Web::ScriptTypeClicked() {
    const bool perl = RB_ScriptPerl->isChecked();
    TXT_PerlBase->setEnabled(perl);
    QPalette pal = TXT_PerlBase->palette();
    pal.setColor(QPalette::Base, perl ? QColor(Qt::white) : palette().color(QPalette::Button));
    TXT_PerlBase->setPalette(pal);
}

// Shows the script and data locations as they result from path and file name together. It draws on
// four boxes spread over three panels, so it can run while some of them are still empty.
void Web::RefreshActualLines() {
    LBL_ScriptActual->setText(
        FromMessage(ActualScriptLine(ToStoredPath(TXT_ScriptPath->text()), ToStoredPath(TXT_ScriptFile->text()))));
    LBL_DataActual->setText(
        FromMessage(ActualDataLine(ToStoredPath(TXT_DataPath->text()), ToStoredPath(TXT_DataFile->text()))));
}

// Opens a topic chosen by method instead of by panel. help_ is put back afterwards so that the
// Help button still leads to the panel's own topic.
void Web::MoreDetails() {
    const int previous = help_;
    if (host_.showHelp) host_.showHelp(DeployMoreDetailsHelp(Method()));
    help_ = previous;
}

// The copy is trimmed, so no blanks at the ends get into the address when it is pasted.
void Web::CopyAddress() {
    QApplication::clipboard()->setText(TXT_URL->text().trimmed());
    msg_.ShowInfoMessage(kUrlCopiedText);
}

// Sees the events of the line edits and the two comment boxes before they do. Return and Enter in
// a comment box are tested first: if the text can take no further line, the key is answered with a
// beep and swallowed by returning true. Other keys, and all keys in line edits, go on as usual.
bool Web::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* box = qobject_cast<QPlainTextEdit*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (box != nullptr && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
            !CommentTakesNewLine(ToStoredLines(box->toPlainText()))) {
            QApplication::beep();
            return true;
        }
    }
    SelectTextOnFocus(watched, event);
    // The selection waits for the event loop to come round, because a mouse click that brings the
    // focus places the cursor afterwards and would undo it. Naming the box as the timer's context
    // drops the call if the box is gone by then.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QPlainTextEdit*>(watched)) QTimer::singleShot(0, box, [box] { SelectAllText(box); });
    return QDialog::eventFilter(watched, event);
}

}  // namespace zb
