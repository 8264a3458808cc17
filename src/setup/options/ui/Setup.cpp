/*
 * Hosts the six option tabs, loads them from the pool and writes them back on Ok. currentFrame_ is
 * the tab on show, and TabChanged moves it on only after CheckTab has accepted the tab being left.
 * Ok therefore checks just the current tab before it stores all six in a fixed order. Edits reach
 * changed_ through the tabs' edited() signals, and Ok adds what the Store calls report before it
 * marks the pool.
 */
#include "setup/options/ui/Setup.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/FieldSize.h"
#include "setup/options/ui/GeneralTabs.h"
#include "setup/options/ui/MatchupsTab.h"
#include "setup/options/ui/PlayersTab.h"
#include "setup/options/ui/ScoringPanel.h"
#include "setup/options/ui/TieBreakerPanel.h"
#include "model/EventEntry.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

// Frames in tab order: caption and help topic.
struct TabInfo {
    const char* caption;
    int help;
};
// Looked up by Frame value, so this table, the enum and the frames array in the constructor must
// keep one order. kMatchups is 4, for example, which gives help topic 46.
constexpr TabInfo kTabs[6] = {{" General ", 13}, {" Scoring ", 14},  {" Tie Breaker ", 40},
                              {" Locations ", 45}, {" Matchups ", 46}, {" Players ", 48}};
enum Frame { kGeneral, kScoring, kTieBreaker, kLocations, kMatchups, kPlayers };

}  // namespace

Setup::Setup(Pool& pool, Messages& messages, OptionsServices services, char startPage, QWidget* parent)
    : QDialog(parent), pool_(pool), msg_(messages), services_(std::move(services)) {
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The tabs are created without a parent; addTab below passes their ownership to SetupStrip.
    general_ = new GeneralTab(messages);
    // Scoring must be set by the caller, as it is dereferenced here, whereas ShowHelpTopic and
    // AfterStore may stay empty. It is read from services_ because the parameter has been moved
    // from.
    scoring_ = new ScoringPanel(messages, *services_.Scoring);
    tieBreakers_ = new TieBreakerPanel(messages);
    locations_ = new LocationsTab(messages);
    matchups_ = new MatchupsTab(messages);
    players_ = new PlayersTab(messages);
    SetupStrip = new QTabWidget(this);
    SetupStrip->setObjectName(QStringLiteral("SetupStrip"));
    SetupStrip->tabBar()->setUsesScrollButtons(false);
    QWidget* frames[6] = {general_, scoring_, tieBreakers_, locations_, matchups_, players_};
    for (int i = 0; i < 6; ++i) {
        frames[i]->setProperty("SetupFrame", i);
        SetupStrip->addTab(frames[i], QLatin1String(kTabs[i].caption));
    }

    BUT_Ok = new QPushButton(QStringLiteral("&Ok"), this);
    BUT_Ok->setObjectName(QStringLiteral("BUT_Ok"));
    BUT_Ok->setDefault(true);
    BUT_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BUT_Cancel->setObjectName(QStringLiteral("BUT_Cancel"));
    BUT_Reset = new QPushButton(QStringLiteral("&Defaults"), this);
    BUT_Reset->setObjectName(QStringLiteral("BUT_Reset"));
    BU_Help = new QPushButton(QStringLiteral("&Help"), this);
    BU_Help->setObjectName(QStringLiteral("BU_Help"));
    // Buttons in a dialog are auto-default unless told otherwise and would take over Enter while
    // focused. With this off, Enter stays with Ok.
    for (QPushButton* b : {BUT_Cancel, BUT_Reset, BU_Help}) b->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BUT_Ok, BUT_Cancel, BUT_Reset, BU_Help}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(SetupStrip, 1);
    layout->addLayout(buttons);

    ConnectEntry(general_, &GeneralTab::edited, this, msg_, [this] { Edited(); });
    ConnectEntry(locations_, &LocationsTab::edited, this, msg_, [this] { Edited(); });
    ConnectEntry(matchups_, &MatchupsTab::edited, this, msg_, [this] { Edited(); });
    ConnectEntry(players_, &PlayersTab::edited, this, msg_, [this] { Edited(); });
    ConnectEntry(scoring_, &ScoringPanel::edited, this, msg_, [this] { Edited(); });
    ConnectEntry(tieBreakers_, &TieBreakerPanel::edited, this, msg_, [this] { Edited(); });
    ConnectEntry(SetupStrip, &QTabWidget::currentChanged, this, msg_, [this](int index) { TabChanged(index); });
    ConnectEntry(BUT_Ok, &QPushButton::clicked, this, msg_, [this] { Ok(); });
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectEntry(BUT_Reset, &QPushButton::clicked, this, msg_, [this] { Defaults(); });
    ConnectEntry(BU_Help, &QPushButton::clicked, this, msg_, [this] {
        if (services_.ShowHelpTopic) services_.ShowHelpTopic(HelpContext());
    });

    // Load: every tab from the pool, for the rounds the field plays.
    skipped_ = ClampSkipped(SkippedRounds(pool_.Setup.PoolSize));
    general_->Load(pool_, services_.CurrentYear);
    scoring_->Load(pool_.Setup, skipped_);
    tieBreakers_->Load(pool_.Setup, skipped_, pool_.Template.TieBreak1);
    matchups_->Load(pool_.Setup, pool_.Template, skipped_);
    locations_->Load(pool_.Setup);
    players_->Load(pool_.Setup);
    // Goes through ShowTab and not the strip's signal, so no tab is checked on opening.
    ShowTab(startPage == 'P' ? kPlayers : kGeneral);
    loading_ = false;
    msg_.SetMousePointer(kPointerDefault);
}

int Setup::HelpContext() const { return kTabs[currentFrame_].help; }

// Keeps the strip, currentFrame_ and the help property in step. The strip is blocked because
// setCurrentIndex would otherwise emit currentChanged and start TabChanged again.
void Setup::ShowTab(int frame) {
    const QSignalBlocker block(SetupStrip);
    SetupStrip->setCurrentIndex(frame);
    currentFrame_ = frame;
    // HelpContext() reads currentFrame_, so this must follow the assignment above.
    setProperty("HelpContextId", HelpContext());
    // Defaults() has no case for Locations, so the button is hidden there.
    BUT_Reset->setVisible(frame != kLocations);
}

bool Setup::CheckTab(int frame) {
    switch (frame) {
        case kGeneral: return general_->Check();
        case kScoring: return scoring_->Check();
        case kTieBreaker: return tieBreakers_->Check();
        case kMatchups: {
            // A refusal returns before any names are passed on, so the other tabs keep the ones
            // they had.
            if (!matchups_->Check(pool_)) return false;
            // The other tabs show the names typed here before anything is stored.
            const RoundNames names = matchups_->Names();
            locations_->SetRegionNames(matchups_->Regions());
            scoring_->SetRoundNames(names);
            tieBreakers_->SetRoundNames(names);
            return true;
        }
        case kPlayers: return players_->Check();
        case kLocations: return locations_->Check();
        default: return true;
    }
}

// The strip has already switched when this runs. Going from Scoring to Matchups, index is 4 and
// currentFrame_ still 1: the strip is put back to 1, tab 1 is checked, and only then is 4 shown.
// If the check refuses, tab 1 simply remains.
void Setup::TabChanged(int index) {
    if (index == currentFrame_) return;
    // The tab being left stays on show while it is checked.
    ShowTab(currentFrame_);
    BusyPointer busy(msg_);
    if (CheckTab(currentFrame_)) ShowTab(index);
}

void Setup::Ok() {
    BusyPointer busy(msg_);
    // A refusal leaves the dialog open with nothing stored yet.
    if (!CheckTab(currentFrame_)) return;
    // The General store may reapply the template; the tabs after it write
    // the dialog's own values over the template's.
    SetupRecord& s = pool_.Setup;
    bool changed = general_->Store(pool_, services_.CurrentYear, services_.General);
    // Store stands left of || so that it runs even when an earlier tab has already reported a
    // change; swapped, the scoring would then not be written.
    changed = scoring_->Store(s, skipped_) || changed;
    matchups_->Store(s, skipped_);
    changed = tieBreakers_->Store(s, skipped_) || changed;
    locations_->Store(s);
    changed = players_->Store(s, pool_.Report) || changed;
    // Joins the changes found while storing with the edits signalled earlier; OptionsChanged()
    // gives the combined answer.
    changed_ = changed_ || changed;
    // accept() hides the dialog and sets its result but returns here, so the lines below still run
    // before exec() gives control back to the caller.
    accept();
    if (changed_) pool_.PoolChanged = true;
    // Runs after every tab is stored, and also when nothing was changed.
    if (services_.AfterStore) services_.AfterStore();
}

// Resets the tab on show only; entries on the other tabs stay as they are.
void Setup::Defaults() {
    switch (currentFrame_) {
        case kGeneral: general_->Defaults(services_.CurrentYear); break;
        case kScoring: scoring_->Defaults(); break;
        case kTieBreaker: tieBreakers_->Defaults(); break;
        case kMatchups: matchups_->Defaults(); break;
        case kPlayers: players_->Defaults(); break;
        default: break;
    }
}

}  // namespace zb
