/*
 * Lets the user pick players from an import file that has already been read and runs their import
 * into the open pool. The constructor builds and wires the widgets and ends with Load, which fills
 * them from the context. After that, selection changes go through CountSelected to ShowSelected,
 * which keeps selected_, the count StartImport checks. StartImport reads the region pairing,
 * writes the chosen positions into the pool's player table and passes the dialog itself to
 * RunPlayerImport as its progress display.
 */
#include "mainwindow/players/ui/frmImport.h"

#include <cctype>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/PlayerTable.h"
#include "model/Template.h"
#include "platform/StoredText.h"
#include "model/EventEntry.h"
#include "model/Text.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

// Item data under this role holds the player's ImportListIndex value, so a row's place in the
// sorted display need not match its place in the table.
constexpr int kPositionRole = Qt::UserRole;

// Plain text is forced because some of these labels show names read from files. With QLabel's
// automatic detection, a name containing markup would be rendered as rich text.
QLabel* NamedLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

// c_ keeps the context's members, which apart from showHelp are references, so the pool, settings,
// files and the rest must outlive the dialog. Load has to come last because it writes to the
// widgets created here.
frmImport::frmImport(ImportDialogContext context, QWidget* parent) : QDialog(parent), c_(std::move(context)) {
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import File"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    LAB_Players = new QGroupBox(this);
    LAB_Players->setObjectName(QStringLiteral("LAB_Players"));
    ImportPlayers = new QListWidget(LAB_Players);
    ImportPlayers->setObjectName(QStringLiteral("ImportPlayers"));
    // In this mode a click toggles one row and leaves the others alone, so several players can be
    // picked without holding a key.
    ImportPlayers->setSelectionMode(QAbstractItemView::MultiSelection);
    ImportPlayers->setMinimumSize(240, 300);
    BUT_SelectAll = Button(LAB_Players, "BUT_SelectAll", QStringLiteral("Select &All"));
    BUT_None = Button(LAB_Players, "BUT_None", QStringLiteral("&None"));
    auto* selection = new QHBoxLayout;
    selection->addWidget(BUT_SelectAll);
    selection->addWidget(BUT_None);
    auto* players = new QVBoxLayout(LAB_Players);
    players->addWidget(ImportPlayers, 1);
    players->addLayout(selection);

    auto* source = new QGroupBox(QStringLiteral("Import File"), this);
    LAB_ImportName = NamedLabel(source, "LAB_ImportName");
    LAB_ContactName = NamedLabel(source, "LAB_ContactName");
    auto* sourceForm = new QFormLayout(source);
    sourceForm->addRow(QStringLiteral("Tournament:"), LAB_ImportName);
    sourceForm->addRow(QStringLiteral("Contact:"), LAB_ContactName);

    Frame_Regions = new QGroupBox(this);
    Frame_Regions->setObjectName(QStringLiteral("Frame_Regions"));
    LAB_Note = NamedLabel(Frame_Regions, "LAB_Note");
    LAB_Note->setWordWrap(true);
    auto* pairing = new QGridLayout;
    // Row r stands for region r + 1 of the open pool: the label names that region and the combo
    // box picks the import file's region that goes with it.
    for (std::size_t r = 0; r < 4; ++r) {
        const QString n = QString::number(r + 1);
        // The helper takes a C string, so the numbered name, ExportRegion1 to ExportRegion4, is
        // set separately.
        ExportRegion[r] = NamedLabel(Frame_Regions, "");
        ExportRegion[r]->setObjectName(QStringLiteral("ExportRegion") + n);
        ImportRegion[r] = new QComboBox(Frame_Regions);
        ImportRegion[r]->setObjectName(QStringLiteral("ImportRegion") + n);
        const int row = static_cast<int>(r);
        pairing->addWidget(ExportRegion[r], row, 0);
        pairing->addWidget(new QLabel(QStringLiteral("<===>"), Frame_Regions), row, 1);
        pairing->addWidget(ImportRegion[r], row, 2);
    }
    pairing->setColumnStretch(2, 1);
    auto* regions = new QVBoxLayout(Frame_Regions);
    regions->addWidget(LAB_Note);
    regions->addLayout(pairing);

    BUT_IDsOnly = new QCheckBox(QStringLiteral("Player Info Only"), this);
    BUT_IDsOnly->setObjectName(QStringLiteral("BUT_IDsOnly"));
    auto* infoOnly = new QHBoxLayout;
    infoOnly->addWidget(BUT_IDsOnly);
    infoOnly->addWidget(new QLabel(QStringLiteral("(No picks will be loaded)"), this));
    infoOnly->addStretch(1);

    auto* totals = new QGroupBox(QStringLiteral("Totals"), this);
    LAB_CurrentPlayers = NamedLabel(totals, "LAB_CurrentPlayers");
    LAB_PlayersToImport = NamedLabel(totals, "LAB_PlayersToImport");
    LAB_TotalPlayers = NamedLabel(totals, "LAB_TotalPlayers");
    auto* totalsForm = new QFormLayout(totals);
    totalsForm->addRow(QStringLiteral("Current Players:"), LAB_CurrentPlayers);
    totalsForm->addRow(QStringLiteral("Players To Import:"), LAB_PlayersToImport);
    totalsForm->addRow(QStringLiteral("Total Players:"), LAB_TotalPlayers);

    LAB_PlayersImportedTitle = NamedLabel(this, "LAB_PlayersImportedTitle");
    LAB_PlayersImportedTitle->setText(QStringLiteral("Progress:"));
    PB_PlayersImported = new QProgressBar(this);
    PB_PlayersImported->setObjectName(QStringLiteral("PB_PlayersImported"));
    PB_PlayersImported->setTextVisible(false);  // the count stands beside it
    LAB_PlayersImported = NamedLabel(this, "LAB_PlayersImported");
    auto* progress = new QHBoxLayout;
    progress->addWidget(LAB_PlayersImportedTitle);
    progress->addWidget(PB_PlayersImported, 1);
    progress->addWidget(LAB_PlayersImported);

    auto* right = new QVBoxLayout;
    right->addWidget(source);
    right->addWidget(Frame_Regions);
    right->addLayout(infoOnly);
    right->addWidget(totals);
    right->addStretch(1);
    right->addLayout(progress);

    BUT_Import = Button(this, "BUT_Import", QStringLiteral("Start &Import"));
    BUT_Import->setDefault(true);
    BUT_Cancel = Button(this, "BUT_Cancel", QStringLiteral("&Cancel"));
    BUT_Help = Button(this, "BUT_Help", QStringLiteral("&Help"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BUT_Import, BUT_Cancel, BUT_Help}) buttons->addWidget(b);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(LAB_Players, 1);
    layout->addLayout(right, 1);
    layout->addLayout(buttons);

    // While SelectAll runs, selectingAll_ mutes this handler. The totals are then recounted once
    // at the end, not at each change signal, which matters because selectedItems builds a new list
    // at every call.
    ConnectEntry(ImportPlayers, &QListWidget::itemSelectionChanged, this, c_.messages, [this] {
        if (!selectingAll_) CountSelected();
    });
    ConnectEntry(BUT_SelectAll, &QPushButton::clicked, this, c_.messages, [this] { SelectAll(); });
    ConnectEntry(BUT_None, &QPushButton::clicked, this, c_.messages, [this] {
        ImportPlayers->clearSelection();
        CountSelected();
    });
    connect(BUT_IDsOnly, &QCheckBox::toggled, this, [this](bool on) { Frame_Regions->setVisible(!on); });
    ConnectEntry(BUT_Import, &QPushButton::clicked, this, c_.messages, [this] { StartImport(); });
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, c_.messages, [this] {
        // Calling an empty std::function throws, so a context without a help callback makes the
        // button do nothing.
        if (c_.showHelp) c_.showHelp();
    });

    Load();
}

// The template's region term supplies the frame title and, in lower case with an "s" added, the
// note: a term "Region" gives "Region Matchups" and "regions:".
void frmImport::Load() {
    const std::string term = GetRegionTerm(c_.pool.Template);
    Frame_Regions->setTitle(QString::fromStdString(term + " Matchups"));
    const std::string lower = AsciiLower(term);
    LAB_Note->setText(QString::fromStdString(
        "Due to potential differences in matchup settings, be sure to pair up the correct " + lower + "s:"));
    FillRegionPairing();
    ShowImportSummary();
    FillImportPlayerList();
    BUT_IDsOnly->setChecked(c_.settings.PrefImportIDsOnly.Is('Y'));
    // setChecked raises toggled only when the state changes, so the frame is set here directly as
    // well and agrees with the check box either way.
    Frame_Regions->setVisible(!BUT_IDsOnly->isChecked());
    // Progress shows once the import starts.
    LAB_PlayersImportedTitle->hide();
    PB_PlayersImported->hide();
    LAB_PlayersImported->hide();
    c_.messages.SetMousePointer(kPointerDefault);
}

// Gives each combo box all the import file's region names and preselects the one with the same
// number. The names must go in first, as an index without an item cannot be selected. They must
// also stay in file order, because StartImport turns the index back into a region number.
void frmImport::FillRegionPairing() {
    for (std::size_t r = 0; r < 4; ++r) {
        ExportRegion[r]->setText(FromStored(c_.pool.Setup.RegionName[r].RTrimmed()));
        for (const auto& name : c_.files.ImportRegionNames) ImportRegion[r]->addItem(FromStored(name.RTrimmed()));
        ImportRegion[r]->setCurrentIndex(static_cast<int>(r));
    }
}

// Ends with ShowSelected(0), so selected_ and both totals start out consistent before a row can be
// selected.
void frmImport::ShowImportSummary() {
    LAB_Players->setTitle(QStringLiteral("Players - %1").arg(c_.pool.Players.ImportListCount));
    LAB_ImportName->setText(FromStored(c_.files.ImportTourneyName.RTrimmed()));
    LAB_ContactName->setText(FromStored(c_.files.ImportContactName.RTrimmed()));
    LAB_CurrentPlayers->setText(QString::number(c_.pool.Players.PlayerCount));
    LAB_PlayersImported->setText(QStringLiteral("0"));
    ShowSelected(0);
}

// With nothing to import, the list gets a "None" row and is disabled along with the buttons that
// act on it. CountSelected tests that disabled state, so the placeholder is not counted as a
// player.
void frmImport::FillImportPlayerList() {
    const PlayerTable& t = c_.pool.Players;
    if (t.ImportListCount <= 0) {
        ImportPlayers->addItem(QStringLiteral("None"));
        // The casts give the braced list a single element type, without which the loop would not
        // compile.
        for (QWidget* w : {static_cast<QWidget*>(ImportPlayers), static_cast<QWidget*>(BUT_SelectAll),
                           static_cast<QWidget*>(BUT_None), static_cast<QWidget*>(BUT_Import)}) {
            w->setEnabled(false);
        }
        return;
    }
    // Each k is an entry number shared by ImportListIds and ImportListIndex. If k = 7 comes first,
    // row 0 shows entry 7 of the former and carries entry 7 of the latter.
    for (int k : SortedImportList(t)) {
        auto* item = new QListWidgetItem(FromStored(t.ImportListIds[static_cast<std::size_t>(k)].RTrimmed()));
        item->setData(kPositionRole, t.ImportListIndex[static_cast<std::size_t>(k)]);
        ImportPlayers->addItem(item);
    }
}

// Keeps selected_ and the two labels in step, so changes to the count should go through here. With
// 12 players in the pool and 5 selected, the total reads 17.
void frmImport::ShowSelected(int selected) {
    selected_ = selected;
    LAB_PlayersToImport->setText(QString::number(selected));
    LAB_TotalPlayers->setText(QString::number(c_.pool.Players.PlayerCount + selected));
}

void frmImport::CountSelected() {
    if (!ImportPlayers->isEnabled()) return;
    ShowSelected(static_cast<int>(ImportPlayers->selectedItems().size()));
}

void frmImport::SelectAll() {
    selectingAll_ = true;
    ImportPlayers->selectAll();
    selectingAll_ = false;
    CountSelected();
}

// Rebuilds the pool's ImportListPositions from the selected rows and returns their number. Walking
// the rows gives display order, whatever order the user clicked in.
int frmImport::CollectSelectedPositions() {
    std::vector<std::int32_t>& positions = c_.pool.Players.ImportListPositions;
    // Entry 0 is a filler, so that positions count from 1. It also discards an earlier selection.
    // Three selected players make a vector of size 4, and the return value is 3.
    positions.assign(1, 0);
    for (int row = 0; row < ImportPlayers->count(); ++row) {
        const QListWidgetItem* item = ImportPlayers->item(row);
        if (item->isSelected()) positions.push_back(item->data(kPositionRole).toInt());
    }
    return static_cast<int>(positions.size()) - 1;
}

// Both refusals come before anything is written or shown as progress, and they leave the dialog
// open so that the user can correct the choice.
void frmImport::StartImport() {
    const std::string term = GetRegionTerm(c_.pool.Template);
    PlayerImportChoice choice;
    std::array<std::string, 4> shown;
    for (std::size_t r = 0; r < 4; ++r) {
        // Combo rows count from 0 and regions from 1. A box with nothing selected has index -1 and
        // so yields 0, which is no region.
        choice.Pairing[r] = ImportRegion[r]->currentIndex() + 1;
        shown[r] = ToStored(ImportRegion[r]->currentText());
    }
    if (const std::string refusal = PairingRefusal(choice.Pairing, shown, term); !refusal.empty()) {
        c_.messages.ShowInfoMessage(refusal);
        return;
    }
    if (selected_ <= 0) {
        c_.messages.ShowInfoMessage("No players have been selected to be imported");
        return;
    }
    choice.InfoOnly = BUT_IDsOnly->isChecked();

    BusyPointer busy(c_.messages);
    LAB_PlayersImportedTitle->show();
    LAB_PlayersImported->show();
    // For a single player the range would be 1 to 1, with no progress to show, so the bar stays
    // hidden. With five players it runs from 1 to 5 and stands half full at 3.
    if (selected_ > 1) {
        PB_PlayersImported->setRange(1, selected_);
        PB_PlayersImported->setValue(1);
        PB_PlayersImported->show();
    }
    // Must run before RunPlayerImport, which is handed just the count; the positions themselves
    // are left in the pool's player table.
    const int count = CollectSelectedPositions();
    PlayerImportRun run{c_.pool, c_.files, c_.messages, c_.incoming, c_.duplicateDialog, c_.tree, *this};
    const PlayerImportCounts counts = RunPlayerImport(run, choice, count);
    // A failed run leaves the stored preference as it was. The dialog closes as accepted in both
    // cases.
    if (!counts.Failed) c_.settings.PrefImportIDsOnly = choice.InfoOnly ? "Y" : "N";
    accept();
}

// The import runs inside the button's click handler, and setText merely schedules a paint. repaint
// draws the new count at once, without waiting for control to return to the event loop.
void frmImport::ShowImported(int imported) {
    LAB_PlayersImported->setText(QString::number(imported));
    LAB_PlayersImported->repaint();
}

// The visibility test skips the single-player import, for which StartImport never gave the bar a
// range.
void frmImport::ShowProgress(int number) {
    if (PB_PlayersImported->isVisible()) PB_PlayersImported->setValue(number);
}

}  // namespace zb
