/*
 * Builds the report options dialog and moves its settings between the pool's report record and the
 * pages. The constructor creates the pages, connects the buttons and then has the pages load the
 * record, so the controls are filled before the user can act. Leaving a tab validates that page;
 * Ok validates all of them, lets them save and closes the dialog. The pages share marks_, while
 * visiblePage_ names the page that tab checks, defaults and the tab letter refer to. After
 * closing, callers learn the outcome from queries based on okPressed_.
 */
#include "reports/options/ui/frmReportOptions.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "reports/framework/ReportOptionsWindow.h"
#include "reports/options/ui/PaperOptionsPage.h"
#include "reports/options/ui/QtFontColorChooser.h"
#include "reports/options/ui/ReportsPage.h"
#include "reports/options/ui/StyleOptionsPage.h"
#include "reports/options/ui/WebOptionsPage.h"
#include "setup/tournament/ui/DialogEntry.h"
#include "model/EventEntry.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

// One row per page: the text on the tab, the letter CurrentTab returns and the topic number handed
// to ShowHelp.
struct TabInfo {
    const char* caption;
    char code;
    int help;
};
// A row's position is its page index. Moving a row therefore also means changing kReportsTab,
// kWebTab, kPaperTab, StyleTabAt and kMoveOrder, which hold the same indexes.
constexpr std::array<TabInfo, kReportOptionsTabs> kTabs = {{{"General", 'G', 7},
                                                            {"Reports", 'R', 47},
                                                            {"Header 1", 'H', 49},
                                                            {"Header 2", 'D', 63},
                                                            {"Body", 'B', 83},
                                                            {"Footer", 'F', 106},
                                                            {"Web", 'W', 19},
                                                            {"Paper/PDF", 'P', 21}}};

// The order in which the pages move between the record and the screen.
constexpr std::array<int, kReportOptionsTabs> kMoveOrder = {0, 2, 4, 5, 6, 7, 1, 3};
constexpr int kReportsTab = 1;
constexpr int kWebTab = 6;
constexpr int kPaperTab = 7;

// The style of pages 0 and 2-5.
StyleTab StyleTabAt(int index) {
    // Index 5 takes the default. The constructor picks out 1, 6 and 7 before it calls this, so
    // those do not turn into further Footer pages.
    switch (index) {
        case 0: return StyleTab::General;
        case 2: return StyleTab::Header1;
        case 3: return StyleTab::Header2;
        case 4: return StyleTab::Body;
        default: return StyleTab::Footer;
    }
}

}  // namespace

frmReportOptions::frmReportOptions(Pool& pool, Messages& messages, ReportOptionsServices services,
                                   const ReportOptionsOpening& opening, QWidget* parent)
    : QDialog(parent), pool_(pool), msg_(messages), services_(std::move(services)), openedPage_(opening.Report) {
    setWindowTitle(QStringLiteral("Report Options"));
    setObjectName(QStringLiteral("frmReportOptions"));
    marks_ = {};
    // The pages receive the chooser by reference, so a fallback has to exist before the loop
    // below. ownChooser_ owns it; services_.Chooser merely points to it.
    if (!services_.Chooser) {
        ownChooser_ = std::make_unique<QtFontColorChooser>(this, msg_);
        services_.Chooser = ownChooser_.get();
    }

    auto* layout = new QVBoxLayout(this);
    ReportStrip = new QTabWidget(this);
    ReportStrip->setObjectName(QStringLiteral("ReportStrip"));
    layout->addWidget(ReportStrip, 1);

    // Report 0 is a valid report, so "none handed over" is an empty optional and not a number.
    const std::optional<int> handed =
        opening.FromSelection ? std::optional<int>(opening.Report) : std::optional<int>();
    for (int i = 0; i < kReportOptionsTabs; ++i) {
        // i is captured by value, so each page's callback brings forward that page even after the
        // loop has ended.
        auto reveal = [this, i] { ShowTab(i); };
        ReportOptionsTab* tab = nullptr;
        if (i == kReportsTab) {
            reports_ = new ReportsPage(pool_, msg_, marks_, reveal, services_.CheckScenarios, *services_.Chooser,
                                       handed, opening.HandedTitle, ReportStrip);
            tab = reports_;
        } else if (i == kPaperTab) {
            auto* paper = new PaperOptionsPage(pool_, msg_, marks_, reveal, ReportStrip);
            BUT_Orientation = paper->BUT_Orientation;
            tab = paper;
        } else if (i == kWebTab) {
            web_ = new WebOptionsPage(pool_, msg_, marks_, reveal, *services_.Chooser,
                                      {services_.Fence, services_.BrowseFolder, services_.BrowseHtmlFile}, ReportStrip);
            // The web samples of every page show the page background chosen here.
            web_->BackgroundChanged = [this](const WorkingColor& background) {
                // tabs_ starts out filled with null pointers and dynamic_cast turns null into
                // null, so a call made while pages are still being created passes over the empty
                // slots.
                for (ReportOptionsTab* t : tabs_) {
                    if (auto* style = dynamic_cast<StyleOptionsPage*>(t)) style->SetPageBackground(background);
                }
            };
            tab = web_;
        } else {
            tab = new StyleOptionsPage(StyleTabAt(i), pool_, msg_, marks_, reveal, *services_.Chooser, ReportStrip);
        }
        tab->setObjectName(QStringLiteral("ReportFrame(%1)").arg(i));
        tabs_[static_cast<std::size_t>(i)] = tab;
        ReportStrip->addTab(tab, QLatin1String(kTabs[static_cast<std::size_t>(i)].caption));
    }
    // The page orientation window writes through, whatever this window does.
    ConnectEntry(BUT_Orientation, &QPushButton::clicked, this, msg_, [this] {
        if (services_.ShowPageSetup) services_.ShowPageSetup();
    });

    auto* buttons = new QHBoxLayout;
    BUT_Ok = DialogButton(this, "BUT_Ok", QStringLiteral("&Ok"));
    BUT_Cancel = DialogButton(this, "BUT_Cancel", QStringLiteral("&Cancel"));
    BUT_Reset = DialogButton(this, "BUT_Reset", QStringLiteral("&Defaults"));
    BU_Help = DialogButton(this, "BU_Help", QStringLiteral("&Help"));
    buttons->addStretch();
    for (QPushButton* b : {BUT_Ok, BUT_Cancel, BUT_Reset, BU_Help}) buttons->addWidget(b);
    layout->addLayout(buttons);
    BUT_Ok->setDefault(true);
    // With autoDefault off, these buttons do not take over the default role when focused, and
    // Enter stays with Ok.
    for (QPushButton* b : {BUT_Cancel, BUT_Reset, BU_Help}) b->setAutoDefault(false);
    ConnectEntry(BUT_Ok, &QPushButton::clicked, this, msg_, [this] { Ok(); });
    connect(BUT_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    ConnectEntry(BUT_Reset, &QPushButton::clicked, this, msg_, [this] { Defaults(); });
    ConnectEntry(BU_Help, &QPushButton::clicked, this, msg_, [this] {
        if (services_.ShowHelp) services_.ShowHelp(helpContextId_);
    });
    // Connected after the tabs were added, so the strip's own change to its first tab does not
    // reach TabChanged.
    ConnectEntry(ReportStrip, &QTabWidget::currentChanged, this, msg_, [this](int n) { TabChanged(n); });

    // Loading: every page shows the record, then the opening page.
    {
        BusyPointer busy(msg_);
        MoveRecordToScreen();
    }
    helpContextId_ = kTabs[0].help;
    const int first = opening.FromSelection ? kReportsTab : 0;
    // For page 0 the strip is already there and emits no signal, so the page number and help topic
    // are set directly below instead of being left to TabChanged.
    ReportStrip->setCurrentIndex(first);
    visiblePage_ = first;
    helpContextId_ = kTabs[static_cast<std::size_t>(first)].help;
    setProperty("HelpContextId", helpContextId_);
    marks_.LoadingScreen = false;
    // Cleared after the pages have loaded, so a mark left by filling the controls does not count
    // as a user's change.
    marks_.OptionsChanged = false;
    msg_.SetMousePointer(kPointerDefault);
}

frmReportOptions::~frmReportOptions() = default;

int frmReportOptions::ReportOptionsPage() const { return okPressed_ ? openedPage_ : kReportOptionsCancelled; }

bool frmReportOptions::WebPathsChosen() const { return okPressed_ && web_ && web_->Visited(); }

char frmReportOptions::CurrentTab() const { return kTabs[static_cast<std::size_t>(visiblePage_)].code; }

// The flag is up just around setCurrentIndex, during which the strip emits currentChanged, so
// TabChanged accepts the switch without validating the page being left.
void frmReportOptions::ShowTab(int index) {
    if (ReportStrip->currentIndex() == index) return;
    switching_ = true;
    ReportStrip->setCurrentIndex(index);
    switching_ = false;
}

// The strip has already switched when this runs. Going from page 2 to page 5 arrives with n = 5
// and visiblePage_ = 2; if page 2 refuses, ShowTab(2) turns the strip back, and the nested call
// with n = 2 ends at the first test. A negative n means that the strip has no current tab.
void frmReportOptions::TabChanged(int n) {
    if (n == visiblePage_ || n < 0) return;
    if (!marks_.LoadingScreen && !switching_) {
        BusyPointer busy(msg_);
        if (!tabs_[static_cast<std::size_t>(visiblePage_)]->Validate()) {
            ShowTab(visiblePage_);
            return;
        }
    }
    visiblePage_ = n;
    if (marks_.LoadingScreen) return;
    helpContextId_ = kTabs[static_cast<std::size_t>(n)].help;
    setProperty("HelpContextId", helpContextId_);
}

void frmReportOptions::Ok() {
    BusyPointer busy(msg_);
    // The page shown first, then every other page: a value a page would
    // refuse is never written back just because its page was not visited.
    if (!tabs_[static_cast<std::size_t>(visiblePage_)]->Validate()) return;
    // All checks come before the first Save, so a refusal on any page leaves the window open with
    // no page saved by this Ok.
    for (int i = 0; i < kReportOptionsTabs; ++i) {
        if (i == visiblePage_) continue;
        if (!tabs_[static_cast<std::size_t>(i)]->Validate()) return;
    }
    // OptionsChanged is raised here but not lowered, because a page may have marked a change of
    // its own through the shared marks_.
    if (MoveScreenToRecord()) marks_.OptionsChanged = true;
    // Has to be set before accept, which closes the dialog through done; done leaves the flag
    // alone for an accepted result.
    okPressed_ = true;
    if (marks_.OptionsChanged) pool_.PoolChanged = true;
    accept();
}

void frmReportOptions::MoveRecordToScreen() {
    for (const int i : kMoveOrder) tabs_[static_cast<std::size_t>(i)]->Load();
}

bool frmReportOptions::MoveScreenToRecord() {
    // Save stands to the left of the || on purpose of evaluation: with changed first, the first
    // page to report a difference would keep the later pages from saving.
    bool changed = false;
    // Every page saves, whatever the ones before it found.
    for (const int i : kMoveOrder) changed = tabs_[static_cast<std::size_t>(i)]->Save() || changed;
    return changed;
}

void frmReportOptions::Defaults() { tabs_[static_cast<std::size_t>(visiblePage_)]->SetDefaults(); }

// Accept, Cancel, Escape and the window's close button all end here. Clearing the flag for a
// result other than Accepted makes ReportOptionsPage return the cancelled value.
void frmReportOptions::done(int result) {
    if (result != QDialog::Accepted) okPressed_ = false;
    QDialog::done(result);
}

}  // namespace zb
