/*
 * Shows a web pick import and passes the user's clicks on to it. The window owns the WebPickImport
 * and is at the same time its view and its source of clipboard text: buttons call Analyze or
 * Import, and the import answers through the Show, Add, Set and Enable methods. The constructor
 * builds the widgets, then fills them from the import's opening state while loading_ suppresses
 * the check box's reaction. Which buttons can be clicked results from two separately stored
 * things, the wishes of the import and the busy state.
 */
#include "remote/ui/WebIn.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/Cp1252.h"
#include "platform/StoredText.h"
#include "model/EventEntry.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

// The bar runs on a fixed scale of 0 to 1000, so a 64-bit total never has to fit into the int
// range of QProgressBar.
constexpr int kProgressSteps = 1000;

// Plain text format keeps QLabel from interpreting tags in a displayed value as rich text. The
// object name lets the label be found by name.
QLabel* NamedLabel(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The empty style sheet matters: it takes away the red that an earlier analysis may have left on
// the same label.
void ShowLabel(QLabel* label, const HeaderLabel& value) {
    label->setText(FromStored(value.text));
    label->setStyleSheet(value.red ? QStringLiteral("color: red;") : QString());
}

// A count without a value gives an empty label, while a count of zero is shown as "0".
QString Count(const std::optional<std::int64_t>& n) { return n ? QString::number(*n) : QString(); }

}  // namespace

// w_ has to be declared before import_, because import_ is built from its members. The import also
// receives this window through its private bases while the widget pointers are not yet set, so the
// view must not be used before the constructor body has created the widgets.
WebIn::WebIn(WebInWindowContext context, WebImportMode mode, StoredPath importPath, QWidget* parent)
    : QDialog(parent),
      w_(std::move(context)),
      import_({w_.pool, w_.messages, w_.warnings, w_.settings, w_.incoming, w_.duplicates, w_.tree, *this,
               w_.programFolder},
              *this, mode, std::move(importPath)) {
    setObjectName(QStringLiteral("WebIn"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    LAB_Filename = NamedLabel(this, QStringLiteral("LAB_Filename"));
    auto* source = new QHBoxLayout;
    source->addWidget(new QLabel(QStringLiteral("Source File:"), this));
    source->addWidget(LAB_Filename, 1);

    Frame_Header = new QGroupBox(QStringLiteral("Header Information"), this);
    Frame_Header->setObjectName(QStringLiteral("Frame_Header"));
    auto* poolGrid = new QGridLayout;
    poolGrid->addWidget(new QLabel(QStringLiteral("<b>Pool Setup</b>"), Frame_Header), 0, 0, 1, 3);
    LAB_DataSource = NamedLabel(Frame_Header, QStringLiteral("LAB_DataSource"));
    LAB_Version = NamedLabel(Frame_Header, QStringLiteral("LAB_Version"));
    LAB_PoolSize = NamedLabel(Frame_Header, QStringLiteral("LAB_PoolSize"));
    // Row 0 holds the heading. The row counter runs on from this loop into the region loop, so a
    // line added here moves the regions down by itself.
    int row = 1;
    for (auto [caption, label] : {std::pair{"Source:", LAB_DataSource}, std::pair{"Version:", LAB_Version},
                                  std::pair{"Pool Size:", LAB_PoolSize}}) {
        poolGrid->addWidget(new QLabel(QString::fromLatin1(caption), Frame_Header), row, 0);
        poolGrid->addWidget(label, row++, 1, 1, 2);
    }
    // The arrays count from 0 and the object names from 1, so q = 0 creates LAB_Region1 and q = 3
    // creates LAB_Region4.
    for (std::size_t q = 0; q < 4; ++q) {
        const QString n = QString::number(q + 1);
        LAB_RegionCaption[q] = NamedLabel(Frame_Header, QStringLiteral("LAB_RegionCaption") + n);
        LAB_Region[q] = NamedLabel(Frame_Header, QStringLiteral("LAB_Region") + n);
        LAB_YourRegion[q] = NamedLabel(Frame_Header, QStringLiteral("LAB_YourRegion") + n);
        poolGrid->addWidget(LAB_RegionCaption[q], row, 0);
        poolGrid->addWidget(LAB_Region[q], row, 1);
        poolGrid->addWidget(LAB_YourRegion[q], row++, 2);
    }
    // Here row is 8: the heading took 0, the three pool facts 1 to 3 and the regions 4 to 7.
    // Stretching this empty row gathers spare height below the labels.
    poolGrid->setRowStretch(row, 1);

    auto* playerGrid = new QGridLayout;
    playerGrid->addWidget(new QLabel(QStringLiteral("<b>Player Setup</b>"), Frame_Header), 0, 0);
    playerGrid->addWidget(new QLabel(QStringLiteral("Included"), Frame_Header), 0, 1);
    playerGrid->addWidget(new QLabel(QStringLiteral("Required"), Frame_Header), 0, 2);
    for (std::size_t i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        LAB_PlayerInfo[i] = NamedLabel(Frame_Header, QStringLiteral("LAB_PlayerInfo") + n);
        LAB_Inc[i] = NamedLabel(Frame_Header, QStringLiteral("LAB_Inc") + n);
        LAB_Req[i] = NamedLabel(Frame_Header, QStringLiteral("LAB_Req") + n);
        const int r = static_cast<int>(i) + 1;
        playerGrid->addWidget(LAB_PlayerInfo[i], r, 0);
        playerGrid->addWidget(LAB_Inc[i], r, 1);
        playerGrid->addWidget(LAB_Req[i], r, 2);
    }
    LAB_IncTies = NamedLabel(Frame_Header, QStringLiteral("LAB_IncTies"));
    LAB_ReqTies = NamedLabel(Frame_Header, QStringLiteral("LAB_ReqTies"));
    // The five player lines fill rows 1 to 5, so the tie points use the fixed row 6 and the
    // stretch row 7. Unlike in the pool grid, these numbers must be changed by hand if a line is
    // added.
    playerGrid->addWidget(new QLabel(QStringLiteral("Include Tie Points:"), Frame_Header), 6, 0);
    playerGrid->addWidget(LAB_IncTies, 6, 1);
    playerGrid->addWidget(LAB_ReqTies, 6, 2);
    playerGrid->setRowStretch(7, 1);

    auto* header = new QHBoxLayout(Frame_Header);
    header->addLayout(poolGrid, 3);
    header->addSpacing(16);
    header->addLayout(playerGrid, 2);

    CB_Comments = new QCheckBox(QStringLiteral("Comments"), this);
    CB_Comments->setObjectName(QStringLiteral("CB_Comments"));

    auto* players = new QGroupBox(QStringLiteral("Player Information"), this);
    TotalCount = NamedLabel(players, QStringLiteral("TotalCount"));
    ProcessedCount = NamedLabel(players, QStringLiteral("ProcessedCount"));
    GoodCount = NamedLabel(players, QStringLiteral("GoodCount"));
    BadCount = NamedLabel(players, QStringLiteral("BadCount"));
    auto* counts = new QGridLayout(players);
    row = 0;
    for (auto [caption, label] : {std::pair{"Total Players:", TotalCount}, std::pair{"Players Processed:", ProcessedCount},
                                  std::pair{"Good Players:", GoodCount}, std::pair{"Errors Found:", BadCount}}) {
        counts->addWidget(new QLabel(QString::fromLatin1(caption), players), row, 0);
        counts->addWidget(label, row++, 1);
    }
    counts->setRowStretch(row, 1);

    auto* errors = new QGroupBox(QStringLiteral("Error Picks Skipped"), this);
    BadPlayers = new QListWidget(errors);
    BadPlayers->setObjectName(QStringLiteral("BadPlayers"));
    BadPlayers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    BadPlayers->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    BadPlayers->setMinimumWidth(420);
    auto* errorsLayout = new QVBoxLayout(errors);
    errorsLayout->addWidget(BadPlayers);

    auto* lower = new QHBoxLayout;
    lower->addWidget(players);
    lower->addWidget(errors, 1);

    PB_WebInProgress = new QProgressBar(this);
    PB_WebInProgress->setObjectName(QStringLiteral("PB_WebInProgress"));
    PB_WebInProgress->setTextVisible(false);
    PB_WebInProgress->setRange(0, kProgressSteps);
    PB_WebInProgress->setValue(0);

    auto* left = new QVBoxLayout;
    left->addLayout(source);
    left->addWidget(Frame_Header);
    left->addWidget(CB_Comments);
    left->addLayout(lower, 1);
    left->addWidget(PB_WebInProgress);

    BUT_Analyze = Button(this, "BUT_Analyze", QStringLiteral("&Analyze Header"));
    BUT_Import = Button(this, "BUT_Import", QStringLiteral("&Start Import"));
    But_Cancel = Button(this, "But_Cancel", QStringLiteral("&Close"));
    BUT_Help = Button(this, "BUT_Help", QStringLiteral("&Help"));
    // Enter triggers the analysis, which fits the opening state, where the import button is still
    // off.
    BUT_Analyze->setDefault(true);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BUT_Analyze, BUT_Import, But_Cancel, BUT_Help}) buttons->addWidget(b);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    ConnectEntry(BUT_Analyze, &QPushButton::clicked, this, w_.messages, [this] { import_.Analyze(); });
    ConnectEntry(BUT_Import, &QPushButton::clicked, this, w_.messages, [this] { import_.Import(); });
    connect(But_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, w_.messages, [this] {
        // The topic is asked for at the click, so it can follow the state of the import. Without a
        // showHelp callback the button does nothing.
        if (w_.showHelp) w_.showHelp(import_.HelpTopic());
    });
    ConnectEntry(CB_Comments, &QCheckBox::toggled, this, w_.messages, [this](bool on) {
        // setChecked emits toggled when the value changes, so without this test the filling of the
        // window would be reported to the import as a choice of the user.
        if (!loading_) import_.SetComments(on);
    });

    // Opening: the captions of the source, the display blank.
    for (std::size_t q = 0; q < 4; ++q) {
        // RegionCaption counts the regions from 1, hence the added 1 to the array index.
        LAB_RegionCaption[q]->setText(FromStored(import_.RegionCaption(static_cast<int>(q) + 1)));
    }
    ShowHeader(import_.Header().Display);
    LAB_Filename->setText(FromMessage(import_.SourceLabel()));
    CB_Comments->setChecked(import_.CommentsTicked());
    setWindowTitle(FromStored(import_.TitleText()));
    // Only the analysis is offered at first; the start button waits until the import enables it
    // through EnableButtons.
    EnableButtons(true, false);
    w_.messages.SetMousePointer(kPointerDefault);
    // Cleared last, after setChecked above has run, so that from here on a toggle comes through to
    // the import.
    loading_ = false;
}

void WebIn::ShowHeader(const WebHeaderDisplay& d) {
    ShowLabel(LAB_DataSource, d.DataSource);
    ShowLabel(LAB_Version, d.Version);
    ShowLabel(LAB_PoolSize, d.PoolSize);
    for (std::size_t q = 0; q < 4; ++q) {
        ShowLabel(LAB_Region[q], d.Region[q]);
        ShowLabel(LAB_YourRegion[q], d.YourRegion[q]);
    }
    for (std::size_t i = 0; i < 5; ++i) {
        LAB_PlayerInfo[i]->setText(FromStored(d.PlayerInfoCaption[i]));
        ShowLabel(LAB_Inc[i], d.Included[i]);
        ShowLabel(LAB_Req[i], d.Required[i]);
    }
    ShowLabel(LAB_IncTies, d.IncludeTies);
    ShowLabel(LAB_ReqTies, d.RequireTies);
}

void WebIn::ShowCounters(const WebImportCounters& c) {
    TotalCount->setText(Count(c.Total));
    ProcessedCount->setText(Count(c.Processed));
    GoodCount->setText(Count(c.Good));
    BadCount->setText(Count(c.Bad));
}

void WebIn::ClearBadPlayers() { BadPlayers->clear(); }

void WebIn::AddBadPlayer(std::string_view message) { BadPlayers->addItem(FromStored(message)); }

// Stores the total without touching the bar; the next ShowProgress call is the first to use it, so
// the total has to be set before progress is reported.
void WebIn::SetProgressRange(std::int64_t total) { progressTotal_ = total; }

void WebIn::ShowProgress(std::int64_t done) {
    // Multiplying before dividing keeps the fraction: 50 of 250 gives 50 * 1000 / 250 = 200, where
    // dividing first would give 0. A total of zero or less shows an empty bar instead of dividing
    // by it.
    const std::int64_t value = progressTotal_ > 0 ? done * kProgressSteps / progressTotal_ : 0;
    // The clamp holds the bar in range when more is done than announced: 300 of 250 gives 1200 and
    // is shown as 1000.
    PB_WebInProgress->setValue(static_cast<int>(std::clamp<std::int64_t>(value, 0, kProgressSteps)));
    // Draws at once, because the import runs inside the click handler and a merely scheduled paint
    // would wait for the event loop.
    PB_WebInProgress->repaint();
}

void WebIn::SetBusy(bool busy) {
    // The buttons only: the questions of the reading are shown over this window.
    busy_ = busy;
    // Leaving the busy state brings back what the import last asked for, not simply two enabled
    // buttons.
    BUT_Analyze->setEnabled(!busy && analyzeEnabled_);
    BUT_Import->setEnabled(!busy && importEnabled_);
    // The casts give the braced list a single element type, which it could not deduce from a mix
    // of button and check box pointers.
    for (QWidget* w : {static_cast<QWidget*>(But_Cancel), static_cast<QWidget*>(BUT_Help),
                       static_cast<QWidget*>(CB_Comments)}) {
        w->setEnabled(!busy);
    }
}

// The wishes are stored even while busy. EnableButtons(true, true) during a run leaves both
// buttons off, and the later SetBusy(false) turns both on, so the two methods may be called in
// either order.
void WebIn::EnableButtons(bool analyze, bool import) {
    analyzeEnabled_ = analyze;
    importEnabled_ = import;
    BUT_Analyze->setEnabled(analyze && !busy_);
    BUT_Import->setEnabled(import && !busy_);
}

std::optional<std::string> WebIn::ClipboardText() {
    const QString text = QApplication::clipboard()->text();
    // Also the result when the clipboard holds something other than text, since text() is then
    // empty.
    if (text.isEmpty()) return std::nullopt;
    // Windows-1252 like the pool; a character it lacks becomes the numeric
    // reference a browser would have posted, so nothing is lost.
    const std::string stored = ToStoredLines(text);
    return stored;
}

}  // namespace zb
