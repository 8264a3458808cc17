/*
 * Runs a seven-page dialog that either sets up the open pool or builds a mini pool from it, with
 * miniPool_ choosing the branch. The constructor builds the widgets and Initialize fills them from
 * the pool; this class then writes nothing to a pool until SaveAllInfo. Next and Back check the
 * page being left and let MoveTo switch, while CheckNext also hands names entered on the matchups
 * page to later pages. Finish either runs SaveAllInfo on the open pool or passes it as a callback
 * to the mini pool creator. The step marker, help topic and button states all follow currentPage_.
 */
#include "setup/wizard/ui/Wizard.h"

#include <algorithm>
#include <cctype>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "model/Template.h"
#include "model/Text.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "scoring/GameFacts.h"
#include "setup/options/TieBreakerOptions.h"
#include "setup/options/ui/GeneralTabs.h"
#include "setup/options/ui/MatchupsTab.h"
#include "setup/options/ui/PlayersTab.h"
#include "setup/options/ui/SelectOnFocus.h"
#include "setup/options/ui/TieBreakerPanel.h"
#include "setup/tournament/ui/DialogEntry.h"
#include "setup/wizard/ui/WizardScoringPage.h"
#include "model/EventEntry.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

// Indexed by page number, like kStepTops and Step. Entry 1 is only a starting text: the
// constructor replaces it with the region word of the pool's template.
constexpr const char* kStepCaptions[7] = {"General Information", "Regional Matchups", "Locations && Dates",
                                          "Player Information", "Scoring Options",  "Tie Breakers",
                                          "Finish!"};
// Tops of the step labels in twips; the column is drawn at a tenth of that in pixels.
constexpr int kStepTops[7] = {150, 495, 850, 1200, 1550, 1900, 2250};
constexpr int kTwipsPerPixel = 10;

constexpr std::string_view kSameNameWarning = "You should use a different name than your current pool to avoid confusion.";

// The object name is what findChild and style rules go by; the parent owns the label. Several
// labels start empty and get their text in the constructor or in Initialize, once the mode and
// template are known.
QLabel* Label(const char* name, QWidget* parent, bool wrap = true) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(wrap);
    return l;
}

// A page: its frame with a text above the reused controls.
QWidget* Page(int index, QWidget* parent) {
    auto* frame = new QWidget(parent);
    frame->setObjectName(QStringLiteral("Frame%1").arg(index));
    // Constructing the layout with the frame as parent installs it, so the pointer need not be
    // kept; Add gets it back through layout().
    new QVBoxLayout(frame);
    return frame;
}

// The cast is unchecked, so `page` must come from Page(), which gives each frame a QVBoxLayout.
// The scoring page builds its own layout and does not pass through here.
void Add(QWidget* page, QWidget* w, int stretch = 0) {
    static_cast<QVBoxLayout*>(page->layout())->addWidget(w, stretch);
}

}  // namespace

// Builds all pages, wires the buttons, then loads the pool. services.Scoring must be set because
// it is dereferenced while building page 4; the help, mini pool and caption services are tested
// before use and may be absent. `services` is moved from in the initializer list, so the body has
// to read services_.
Wizard::Wizard(Pool& pool, Settings& settings, Messages& messages, WizardServices services, WizardRequest request,
               QWidget* parent)
    : QDialog(parent),
      pool_(pool),
      settings_(settings),
      msg_(messages),
      services_(std::move(services)),
      request_(request),
      miniPool_(request.Mode == WizardMode::MiniPool) {
    // The clamped value is written back to request_, so loading, storing and Choice all work with
    // the same number of skipped rounds.
    request_.Skipped = ClampSkipped(request_.Skipped);
    setObjectName(QStringLiteral("Wizard"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("StepColumn"));
    // Must come before the region caption is set on Step[1] and before Initialize moves Stepper,
    // since both use the labels created here.
    BuildSteps(column);

    pages_ = new QStackedWidget(this);
    // Page 0: general information.
    QWidget* p0 = Page(0, pages_);
    LAB_Intro = Label("LAB_Intro", p0);
    Add(p0, LAB_Intro);
    Add(p0, new QLabel(QStringLiteral("Let's begin by setting up the basic information about your pool:"), p0));
    general_ = new GeneralTab(messages, p0);
    Add(p0, general_, 1);
    RepickFrame = new QGroupBox(QStringLiteral("Mini Pool Settings"), p0);
    RepickFrame->setObjectName(QStringLiteral("RepickFrame"));
    auto* repick = new QVBoxLayout(RepickFrame);
    LAB_MiniPoolType = Label("LAB_MiniPoolType", RepickFrame);
    LAB_MiniPoolTeams = Label("LAB_MiniPoolTeams", RepickFrame);
    CB_CarryOverPlayers = new QCheckBox(QStringLiteral("Carry Over Player Information"), RepickFrame);
    CB_CarryOverPlayers->setObjectName(QStringLiteral("CB_CarryOverPlayers"));
    // The list type is spelled out because labels and a checkbox have different pointer types,
    // from which no common element type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{LAB_MiniPoolType, LAB_MiniPoolTeams, CB_CarryOverPlayers}) {
        repick->addWidget(w);
    }
    Add(p0, RepickFrame);
    // Page 1: matchups, round names and multipliers.
    QWidget* p1 = Page(1, pages_);
    LAB_Notes = Label("LAB_Notes", p1);
    LAB_MatchupWarning = Label("LAB_MatchupWarning", p1);
    LAB_MatchupWarning->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold"));
    matchups_ = new MatchupsTab(messages, p1);
    // The wizard's own name for the round frame (its pages are Frame0-Frame6).
    if (auto* rounds = matchups_->findChild<QGroupBox*>(QStringLiteral("Frame1"))) {
        rounds->setObjectName(QStringLiteral("Frame7"));
    }
    Add(p1, LAB_Notes);
    Add(p1, LAB_MatchupWarning);
    Add(p1, matchups_, 1);
    // Page 2: locations and dates.
    QWidget* p2 = Page(2, pages_);
    LAB_LocNotes = Label("LAB_LocNotes", p2);
    locations_ = new LocationsTab(messages, p2);
    Add(p2, LAB_LocNotes);
    Add(p2, locations_, 1);
    // Page 3: player information.
    QWidget* p3 = Page(3, pages_);
    auto* playersIntro = new QLabel(
        QStringLiteral("This is where you can customize the information that you keep track of for your players.  "
                       "You can define 4 different text fields and 2 different Yes/No checkbox fields for your use."),
        p3);
    playersIntro->setWordWrap(true);
    players_ = new PlayersTab(messages, p3);
    Add(p3, playersIntro);
    Add(p3, players_, 1);
    // Page 4: scoring (its own frame), page 5: tie breakers.
    scoring_ = new WizardScoringPage(messages, *services_.Scoring, pages_);
    QWidget* p5 = Page(5, pages_);
    LAB_TieBreakerNotes = Label("LAB_TieBreakerNotes", p5);
    LAB_TieBreakerNotes->setText(
        QStringLiteral("This is where you can customize the different tie breakers to use if players have the same "
                       "score and you want to break the tie.  Choose from the different tie breaker options listed "
                       "below.  The ties will be broken in the order that you set them up."));
    tieBreakers_ = new TieBreakerPanel(messages, p5);
    Add(p5, LAB_TieBreakerNotes);
    Add(p5, tieBreakers_, 1);
    // Page 6: finish.
    QWidget* p6 = Page(6, pages_);
    LAB_FinishMessage = Label("LAB_FinishMessage", p6);
    DisplayNext = new QCheckBox(p6);
    DisplayNext->setObjectName(QStringLiteral("DisplayNext"));
    SaveMiniPoolFrame = new QGroupBox(QStringLiteral("Save Mini Pool As:"), p6);
    SaveMiniPoolFrame->setObjectName(QStringLiteral("SaveMiniPoolFrame"));
    auto* fileRow = new QHBoxLayout(SaveMiniPoolFrame);
    TXT_MiniPoolFile = new QLineEdit(SaveMiniPoolFrame);
    TXT_MiniPoolFile->setObjectName(QStringLiteral("TXT_MiniPoolFile"));
    TXT_MiniPoolFile->setMaxLength(255);
    SetNoStoredRoom(TXT_MiniPoolFile);  // the file written, no field
    TXT_MiniPoolFile->installEventFilter(this);
    CB_MiniPoolIO = new QPushButton(QStringLiteral("..."), SaveMiniPoolFrame);
    CB_MiniPoolIO->setObjectName(QStringLiteral("CB_MiniPoolIO"));
    // Buttons in a QDialog are auto-default, so Enter would press this one when it has the focus;
    // switching that off leaves Enter to the default button, Next.
    CB_MiniPoolIO->setAutoDefault(false);
    fileRow->addWidget(TXT_MiniPoolFile, 1);
    fileRow->addWidget(CB_MiniPoolIO);
    Add(p6, LAB_FinishMessage);
    Add(p6, DisplayNext);
    Add(p6, SaveMiniPoolFrame);
    static_cast<QVBoxLayout*>(p6->layout())->addStretch(1);
    // The order of insertion gives each page its index in the stack, and MoveTo passes
    // currentPage_ values straight to setCurrentIndex. A page added out of order would show under
    // another step's label, checks and help topic.
    for (QWidget* page : {p0, p1, p2, p3, static_cast<QWidget*>(scoring_), p5, p6}) pages_->addWidget(page);

    BUT_Help = DialogButton(this, "BUT_Help", QStringLiteral("&Help"));
    BUT_Cancel = DialogButton(this, "BUT_Cancel", QStringLiteral("&Cancel"));
    BUT_Back = DialogButton(this, "BUT_Back", QStringLiteral("< Back"));
    BUT_Next = DialogButton(this, "BUT_Next", QStringLiteral("Next >"));
    BUT_Next->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BUT_Help);
    buttons->addStretch(1);
    for (QPushButton* b : {BUT_Cancel, BUT_Back, BUT_Next}) buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addWidget(pages_, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(column);
    layout->addLayout(right, 1);

    // The wizard's failures carry no sentence of their own.
    ConnectEntry(BUT_Next, &QPushButton::clicked, this, msg_, "", [this] { Next(); });
    ConnectEntry(BUT_Back, &QPushButton::clicked, this, msg_, "", [this] { Back(); });
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The topic is computed at the click, not when connecting, so it follows the page: 84 on page
    // 0, 88 on the scoring page, 90 on the last.
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_, [this] {
        if (services_.ShowHelpTopic) services_.ShowHelpTopic(HelpContext());
    });
    ConnectEntry(CB_MiniPoolIO, &QPushButton::clicked, this, msg_, "", [this] {
        if (!services_.MiniPools) return;
        // kind_ is read at the click, after Initialize has filled it. An empty result leaves the
        // typed path as it was.
        if (auto chosen = services_.MiniPools->ChooseMiniPoolFile(kind_)) {
            TXT_MiniPoolFile->setText(FromNativePath(*chosen));
        }
    });

    // Opening the wizard: the captions that carry the region word, then the pages.
    openingPoolSize_ = pool_.Setup.PoolSize;
    const std::string term = GetRegionTerm(pool_.Template);
    const std::string lc = AsciiLower(term);
    LAB_LocNotes->setText(FromStored("This is where you can enter the locations and dates for the " + lc +
                                     " finals.  This is for your information only."));
    Step[1]->setText(FromStored(term + " Matchups"));
    LAB_Notes->setText(FromStored("The " + lc + " matchups determine which " + lc + "s will meet up in the finals."));
    // Needs every widget above to exist, as it loads all pages and sets their mode-dependent
    // texts.
    Initialize();
    pages_->setCurrentIndex(0);
    BUT_Back->setEnabled(false);
    BUT_Next->setEnabled(true);
    setProperty("HelpContextId", HelpContext());
    msg_.SetMousePointer(kPointerDefault);
}

Wizard::~Wizard() = default;

// Creates the seven step labels and the marker in a white column. They are placed by fixed
// coordinates, not by a layout, so a longer caption does not push the others down.
void Wizard::BuildSteps(QWidget* column) {
    column->setAutoFillBackground(true);
    QPalette palette = column->palette();
    palette.setColor(QPalette::Window, Qt::white);
    column->setPalette(palette);
    column->setFixedWidth(170);
    column->setMinimumHeight(300);
    for (int i = 0; i < 7; ++i) {
        // "&&" is a literal ampersand here: the label shows text, not a mnemonic.
        QString caption = QLatin1String(kStepCaptions[i]);
        caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
        Step[static_cast<std::size_t>(i)] = new QLabel(caption, column);
        QLabel* s = Step[static_cast<std::size_t>(i)];
        s->setObjectName(QStringLiteral("Step%1").arg(i + 1));
        s->setStyleSheet(QStringLiteral("color: #000080"));
        // Twips divided by ten give the pixel top: 150 becomes 15 for the first step and 2250
        // becomes 225 for the last.
        s->setGeometry(24, kStepTops[i] / kTwipsPerPixel, 140, 20);
    }
    Stepper = new QLabel(QStringLiteral("\u25B6"), column);
    Stepper->setObjectName(QStringLiteral("Stepper"));
    Stepper->setStyleSheet(QStringLiteral("color: #000080"));
    // The added 8 pixels bring the marker level with its label: on page 0, 50 / 10 + 8 = 13 beside
    // a label at 15; on page 6, 2150 / 10 + 8 = 223 beside one at 225. Initialize and MoveTo
    // repeat this formula and have to change with it.
    Stepper->setGeometry(6, StepperTwips() / kTwipsPerPixel + 8, 16, 20);
}

// Loads every page from pool_ and sets the texts that differ between the two modes. The general
// tab is loaded before ShowAsMiniPool adapts it, and the matchups before LockRegions.
void Wizard::Initialize() {
    const SetupRecord& s = pool_.Setup;
    const int n = request_.Skipped;
    Stepper->move(Stepper->x(), StepperTwips() / kTwipsPerPixel + 8);
    general_->Load(pool_, services_.CurrentYear);
    if (miniPool_) {
        miniPoolPath_.clear();
        launchMiniPool_ = false;
        // Set before anything else in this branch, as the titles, notices and proposed file name
        // below are all built from it.
        kind_ = MiniPoolKindName(request_.Repick);
        RepickFrame->setTitle(FromStored(kind_ + " Pool Settings"));
        setWindowTitle(FromStored("Create " + kind_ + " Pool"));
        LAB_Intro->setText(FromStored("The " + kind_ + " Pool wizard will walk you through the steps necessary to "
                                      "create a " + kind_ + " Pool from your current pool."));
        general_->ShowAsMiniPool(pool_.Template.Name);
        LAB_MiniPoolTeams->setText(FromStored(MiniPoolTeamsCaption(n)));
        const MiniPoolType type = MiniPoolTypeOf(s.TemplateCode);
        LAB_MiniPoolType->setText(FromStored(type.Caption));
        if (type.CustomNotice) msg_.ShowInfoMessage(CustomMiniPoolNotice(kind_));
        RepickFrame->show();
        DisplayNext->setText(FromStored("Launch the " + kind_ + " Pool when done"));
        SaveMiniPoolFrame->show();
        TXT_MiniPoolFile->setText(
            FromNativePath(ProposeMiniPoolFile(pool_.PoolPath, services_.General.ProgramFolder, n, kind_)));
        // A repick pool always carries its players over.
        CB_CarryOverPlayers->setChecked(request_.Repick || settings_.PrefCarryOverPlayers.Is('Y'));
        CB_CarryOverPlayers->setEnabled(!request_.Repick);
        // Hiding the box does not change its state, so for a repick pool it stays checked and
        // CheckNext and Choice still read it as true.
        CB_CarryOverPlayers->setVisible(!request_.Repick);
        LAB_MatchupWarning->setText(FromStored("The matchups from your current pool will be copied into your " +
                                               kind_ + " Pool as they are shown below."));
        LAB_FinishMessage->setText(FromStored(
            "Your " + kind_ + " Pool is ready to go!\n\nEnter a file location below where you would like to save "
            "your new " + kind_ + " Pool and then select the Finish button to complete the process of creating "
            "your " + kind_ + " Pool."));
    } else {
        setWindowTitle(QStringLiteral("Setup Wizard"));
        LAB_Intro->setText(QStringLiteral("The Setup Wizard will walk you through the steps necessary to get your "
                                          "tournament pool up and running."));
        RepickFrame->hide();
        DisplayNext->setText(QStringLiteral("Display the pairings window when done"));
        SaveMiniPoolFrame->hide();
        LAB_MatchupWarning->setText(FromStored("This is a VERY IMPORTANT step as it is crucial you have the correct " +
                                               AsciiLower(GetRegionTerm(pool_.Template)) + "s meeting in the finals."));
        LAB_FinishMessage->setText(QStringLiteral(
            "Your pool is ready to go!\n\nSelect the Finish button below to complete the setup process.  The next "
            "step is to enter the tournament pairings when they become available."));
    }
    matchups_->Load(s, pool_.Template, n);
    if (miniPool_) matchups_->LockRegions();
    locations_->Load(s);
    players_->Load(s);
    scoring_->Fill(s, n, miniPool_);
    if (miniPool_) {
        // A mini pool starts from the template's first breaker, by its place in the list.
        SetupRecord breakers = s;
        // Only the copy is changed, so the open pool keeps its own breakers. The first slot gets
        // the code for the template's list position and the other two start at 0.
        breakers.TieBreaker = {BreakerCodeOfIndex(pool_.Template.TieBreak1, n), 0, 0};
        tieBreakers_->Load(breakers, n, pool_.Template.TieBreak1);
    } else {
        tieBreakers_->Load(s, n, pool_.Template.TieBreak1);
    }
}

// Searches the general tab's children by object name. The result is null when no line edit has
// that name, and CheckNext uses it directly, so the name passed must match the tab's.
QLineEdit* Wizard::GeneralBox(const char* name) const { return general_->findChild<QLineEdit*>(QLatin1String(name)); }

// Returns false to keep the wizard on `page`. Besides checking, it passes values on to later
// pages, so those show what was entered here rather than what the pool held at opening. Since the
// last page can be reached only through Next, each page has passed its check before Finish.
bool Wizard::CheckNext(int page) {
    switch (page) {
        case 0: {
            if (!general_->Check()) return false;
            // This is only a warning: the page is left even if the name stays the same. Trailing
            // blanks are trimmed on both sides, so a name differing only by them still counts as
            // the same. A repick pool skips the comparison.
            if (miniPool_ && !request_.Repick &&
                TrimRight(ToStored(GeneralBox("TourneyName")->text())) == pool_.Setup.TourneyName.RTrimmed()) {
                msg_.ShowInfoMessage(kSameNameWarning);
            }
            return true;
        }
        case 1:
            // The second check runs only if the first passes, so the organiser deals with one
            // problem at a time.
            if (!StoredBoxesFit(matchups_, msg_) || !matchups_->CheckMultipliers()) return false;
            locations_->SetRegionNames(matchups_->Regions());
            return true;
        case 2:
            if (!locations_->Check()) return false;
            // The carry-over box is on page 0, but its effect is applied here, just before the
            // player page opens. Going back to change the box leads through this step again, so
            // the page follows the latest choice.
            if (miniPool_) players_->setEnabled(!CB_CarryOverPlayers->isChecked());
            return true;
        case 3:
            // The names come from the matchups page, not from the pool, because they may have been
            // edited there and are not stored yet.
            if (miniPool_) scoring_->Panel().SetRoundNames(matchups_->Names());
            return players_->Check();
        case 4:
            if (!scoring_->Panel().Check()) return false;
            tieBreakers_->SetRoundNames(matchups_->Names());
            return true;
        case 5:
            return tieBreakers_->Check();
        default:
            return true;
    }
}

// Backward, only pages 1, 2 and 4 are checked. Pages 3 and 5 can be left as they are because going
// forward again runs their CheckNext. Nothing is handed to other pages here.
bool Wizard::CheckBack(int page) {
    if (page == 1) return StoredBoxesFit(matchups_, msg_) && matchups_->CheckMultipliers();
    if (page == 2) return locations_->Check();
    if (page == 4) return scoring_->Panel().Check();
    return true;
}

// Expects a neighbouring page, as only one step label is restyled per call; a jump over several
// pages would leave the labels between unchanged.
void Wizard::MoveTo(int page) {
    const int from = currentPage_;
    // The lower of the two pages is the step affected both ways: going 2 to 3 strikes label 2, and
    // going 3 to 2 clears label 2 again.
    QFont font = Step[static_cast<std::size_t>(std::min(from, page))]->font();
    // Forward strikes the step just done; back clears the strike of the step returned to.
    font.setStrikeOut(page > from);
    Step[static_cast<std::size_t>(std::min(from, page))]->setFont(font);
    // Set before the marker and help topic are updated, since StepperTwips and HelpContext are
    // computed from it. Page 2, for example, gives 750 twips and so a marker at 83 pixels.
    currentPage_ = page;
    pages_->setCurrentIndex(page);
    Stepper->move(Stepper->x(), StepperTwips() / kTwipsPerPixel + 8);
    setProperty("HelpContextId", HelpContext());
    BUT_Back->setEnabled(page > 0);
    BUT_Next->setText(page == 6 ? QStringLiteral("Finish") : QStringLiteral("Next >"));
}

// On the last page the same button means Finish; on the others a failed check leaves everything as
// it is.
void Wizard::Next() {
    setProperty("HelpContextId", HelpContext());
    if (currentPage_ == 6) {
        Finish();
        return;
    }
    if (!CheckNext(currentPage_)) return;
    MoveTo(currentPage_ + 1);
    // Each arrival on the last page sets the box from the preference of the current mode, also
    // after going back and forward again.
    if (currentPage_ == 6) {
        const Text<1>& remembered = miniPool_ ? settings_.PrefLaunchMiniPool : settings_.PrefDisplayPairings;
        DisplayNext->setChecked(remembered.Is('Y'));
    }
}

void Wizard::Back() {
    if (currentPage_ == 0 || !CheckBack(currentPage_)) return;
    MoveTo(currentPage_ - 1);
}

void Wizard::Finish() {
    // A local object, so it ends on every return path below.
    BusyPointer busy(msg_);
    if (!miniPool_) {
        // The pages are stored before accept(), so the pool is already up to date when the caller
        // sees the dialog close and asks PairingsNext().
        SaveAllInfo(pool_);
        pairingsNext_ = DisplayNext->isChecked();
        settings_.PrefDisplayPairings = pairingsNext_ ? "Y" : "N";
        accept();
        return;
    }
    MiniPoolRequest mini;
    // The box holds the path as the system names it, as the pool's own path is kept.
    mini.File = ToNativePath(TXT_MiniPoolFile->text());
    mini.Choice = Choice();
    // The creator calls this with the pool to be filled, so the pages go into that copy and the
    // open pool keeps its values. The lambda uses the wizard's controls, so it may run only while
    // the wizard exists.
    mini.SaveAllInfo = [this](Pool& copy) { SaveAllInfo(copy); };
    // Without a creator the result is empty and is handled like a creation that wrote no file.
    const std::optional<std::filesystem::path> written =
        services_.MiniPools ? services_.MiniPools->CreateMiniPool(mini) : std::nullopt;
    // The dialog stays open with the path selected for retyping. Preferences and the launch flag
    // are left alone, and the empty path tells the caller that nothing was created.
    if (!written) {
        miniPoolPath_.clear();
        SelectAllText(TXT_MiniPoolFile);
        return;
    }
    settings_.PrefCarryOverPlayers = CB_CarryOverPlayers->isChecked() ? "Y" : "N";
    settings_.PrefLaunchMiniPool = DisplayNext->isChecked() ? "Y" : "N";
    miniPoolPath_ = *written;
    launchMiniPool_ = DisplayNext->isChecked();
    accept();
}

// The values are given by position, so their order must match the members of MiniPoolChoice.
// Decided games are counted in the open pool, even while SaveAllInfo is filling a copy. Finish and
// SaveAllInfo both call this, so the creator and ApplyMiniPool get the same choice.
MiniPoolChoice Wizard::Choice() const {
    return {request_.Skipped, request_.Repick, CB_CarryOverPlayers->isChecked(), CountGamesDecided(pool_),
            openingPoolSize_};
}

// Installed on the mini pool file box. The event is then passed to QDialog and its answer
// returned, so the box still handles its own focus events.
bool Wizard::eventFilter(QObject* watched, QEvent* event) {
    SelectTextOnFocus(watched, event);
    return QDialog::eventFilter(watched, event);
}

void Wizard::SaveAllInfo(Pool& pool) {
    const int n = request_.Skipped;
    SetupRecord& s = pool.Setup;
    // The general store may switch the template; the stores after it write
    // the wizard's own values over the template's.
    GeneralStoreContext general = services_.General;
    // Clears the window and caption only in the local copy of the context, so filling a mini pool
    // does not retitle the main window for the open pool; services_.General stays intact. The
    // comma puts both assignments under the one if.
    if (miniPool_) general.Window = nullptr, general.SetMainCaption = nullptr;
    general_->Store(pool, services_.CurrentYear, general);
    scoring_->Store(s, n);
    matchups_->Store(s, n);
    // The window callbacks take no pool and serve the open one, so a mini pool skips them. Each
    // runs right after the store whose values it shows.
    if (!miniPool_ && services_.SetChampionCaption) services_.SetChampionCaption();
    tieBreakers_->Store(s, n);
    if (!miniPool_ && services_.SetTieBreakerEntry) services_.SetTieBreakerEntry();
    locations_->Store(s);
    players_->Store(s, pool.Report, !miniPool_);
    if (miniPool_) {
        // Comes after all the stores, so it works on the values just written to the copy.
        ApplyMiniPool(pool, Choice(), services_.General.ProgramFolder, msg_);
    } else {
        pool.PoolChanged = true;
    }
}

}  // namespace zb
