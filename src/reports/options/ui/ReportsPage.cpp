/*
 * Builds one frame of controls for each report and carries the settings between these controls and
 * a ReportsScreen. Load fills the controls through Show; Save, SetDefaults and Check begin with
 * Read. The control arrays are indexed by report number from 0, and a null entry means that the
 * report lacks that control, so it must be tested before use. Custom colours, the instructions
 * font, the sort codes and the filter captions have no control that holds them and live in
 * members. gridGuard_ and fillingPackageList_ stop the page's own changes from being handled as
 * clicks.
 */
#include "reports/options/ui/ReportsPage.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/ColorTable.h"
#include "model/Errors.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "reports/options/ui/StyleControls.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

// Grid columns.
enum : int { kFieldColumn = 0, kIncludeColumn = 1, kAlignColumn = 2, kPosColumn = 3, kWidthColumn = 4 };

// Twips to pixels at the usual 15 twips per pixel.
int Pixels(int twips) { return twips / 15; }

// The frame and control names count reports from 1; the package is 99.
QString ReportKey(int report) { return QString::number(report == kReportPackage ? 99 : report + 1); }

// The spin control beside a count box: only its arrows show.
class UpDown : public QSpinBox {
public:
    // Hiding the inner line edit leaves just the arrows. The range has to match the limits tested
    // in countRow, which copies typed numbers into this control.
    explicit UpDown(QWidget* parent) : QSpinBox(parent) {
        setRange(1, 9999);
        setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        lineEdit()->setVisible(false);
        setFixedWidth(18);
    }
};

// The Align cells offer their three choices as a drop-down list.
class AlignDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* list = new QComboBox(parent);
        list->addItems({QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
        return list;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* list = static_cast<QComboBox*>(editor);
        // findText gives -1 for a text that is not one of the three, which leaves the list without
        // a selection. setModelData then sees an empty text and keeps the cell as it was.
        list->setCurrentIndex(list->findText(index.data().toString()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const QString text = static_cast<QComboBox*>(editor)->currentText();
        if (!text.isEmpty()) model->setData(index, text);
    }
};

// The flags of a cell that can be selected but not typed into. Cells that may be edited add
// ItemIsEditable to them.
constexpr Qt::ItemFlags kFixedCell = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
// The data role that keeps the last accepted tick on the Include cell. The change signal does not
// carry the old state, so GridItemChanged compares with this.
constexpr int kWasChecked = Qt::UserRole + 1;

// Grid 1 is the current standings and grid 2 the projected ones; any other number counts as
// configurable. It is asked only after the click rule has demanded scenarios.
StandingsKind KindOfGrid(int grid) {
    return grid == 1 ? StandingsKind::Current : grid == 2 ? StandingsKind::Projected : StandingsKind::Configurable;
}

}  // namespace

ReportsPage::ReportsPage(Pool& pool, Messages& messages, ReportOptionsMarks& marks, std::function<void()> reveal,
                         std::function<bool(StandingsKind)> scenarios, FontColorChooser& chooser,
                         std::optional<int> handedReport,
                         std::string handedTitle, QWidget* parent)
    : ReportOptionsTab(marks, std::move(reveal), parent),
      pool_(pool),
      msg_(messages),
      scenarios_(std::move(scenarios)),
      chooser_(chooser),
      handedReport_(handedReport),
      handedTitle_(std::move(handedTitle)) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Report Info:"), this));
    ReportList = new QComboBox(this);
    ReportList->setObjectName(QStringLiteral("ReportList"));
    // The list entries and the stacked frames are added in the same order, so one report number
    // serves as index for both.
    for (int report = 0; report < kReportOptionReports; ++report) ReportList->addItem(FromStored(ReportListText(report)));
    top->addWidget(ReportList, 1);
    layout->addLayout(top);
    auto* stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("ReportFrames"));
    layout->addWidget(stack, 1);
    for (int n = 0; n < kReportOptionReports; ++n) {
        BuildFrame(n);
        stack->addWidget(ReportFrame[static_cast<std::size_t>(n)]);
    }
    // The activated signal comes only from a choice by the user. ShowReportFrame can therefore set
    // the list without ending up in ReportChosen and showing its notice.
    ConnectEntry(ReportList, &QComboBox::activated, this, msg_, [this](int n) { ReportChosen(n); });
}

// Makes a text box that marks an edit on each text change, whether typed or set by code. The
// length limit also decides the width: the titles and instruction lines, at 25 and 50 characters,
// get at least 200 pixels.
QLineEdit* ReportsPage::Box(QWidget* frame, const QString& name, int maxLength, bool selectOnFocus) {
    auto* box = new QLineEdit(frame);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    if (maxLength >= 25) box->setMinimumWidth(200);
    if (selectOnFocus) box->installEventFilter(new SelectOnFocusFilter(box));
    ConnectEntry(box, &QLineEdit::textChanged, this, msg_, [this] { Edited(); });
    return box;
}

QComboBox* ReportsPage::ColorList(QWidget* frame, const QString& name) { return MakeColorList(frame, name); }

// The button keeps a reference to the colour, so it must be a member of the page and not a local
// value. It is read and written only at the time of the click.
QToolButton* ReportsPage::CustomColorButton(QWidget* frame, const QString& name, QComboBox* list,
                                            std::int32_t& custom) {
    auto* button = new QToolButton(frame);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    ConnectEntry(button, &QToolButton::clicked, this, msg_,
                 [this, list, &custom] { CustomColorClicked(list, custom); });
    return button;
}

void ReportsPage::CustomColorClicked(QComboBox* list, std::int32_t& custom) {
    // When no colour was picked, the list and the edit mark both stay as they are.
    if (!PickCustomColor(chooser_, msg_, custom)) return;
    Edited();
    // A picked colour counts only under the "Custom" entry, so the list is moved there. This
    // raises no activated signal, which is why Edited is called by hand above.
    list->setCurrentIndex(kColorCustom);
}

void ReportsPage::FontClicked() {
    // The picked font goes straight into the working member; no control on the page shows it, and
    // Read takes it from there.
    if (PickWorkingFont(chooser_, msg_, instructionsFont_)) Edited();
}

// Called by the constructor for each report in turn. The three Has... tests decide on the shared
// controls, while fixed report numbers bring the special ones: 0 the instructions, 4 the player
// filter, 5 the pick colours and 10 the sort list. For report 5 the names begin with "Report6", as
// they count from 1.
void ReportsPage::BuildFrame(int n) {
    const auto i = static_cast<std::size_t>(n);
    const QString k = ReportKey(n);
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Report%1Frame").arg(k));
    ReportFrame[i] = frame;
    auto* outer = new QHBoxLayout(frame);
    auto* form = new QFormLayout;
    outer->addLayout(form, 1);

    TXT_Title[i] = Box(frame, QStringLiteral("TXT_Report%1Title").arg(k), 25);
    SetStoredRoom(TXT_Title[i], "Title");
    form->addRow(QStringLiteral("Report Title:"), TXT_Title[i]);

    if (HasPageUsage(n)) {
        TXT_PageUsage[i] = Box(frame, QStringLiteral("TXT_Report%1PageUsage").arg(k), 3);
        SetNoStoredRoom(TXT_PageUsage[i]);  // a number
        auto* row = new QHBoxLayout;
        row->addWidget(TXT_PageUsage[i]);
        row->addWidget(new QLabel(QStringLiteral("%"), frame));
        row->addStretch();
        form->addRow(QStringLiteral("Page Usage:"), row);
    }

    // The count box with its spin control and the label behind it.
    auto countRow = [&](QLineEdit* box, QSpinBox*& upDown, const QString& upDownName, const QString& label) {
        // Fills the array entry handed in by reference, so UpdatePaging can reach the control
        // later.
        upDown = new UpDown(frame);
        upDown->setObjectName(upDownName);
        // Box and arrows follow each other: the arrows write the box here, and the box sets the
        // arrows' value below.
        connect(upDown, &QSpinBox::valueChanged, box, [box](int v) { box->setText(QString::number(v)); });
        connect(box, &QLineEdit::textChanged, upDown, [upDown](const QString& t) {
            bool ok = false;
            const int v = t.trimmed().toInt(&ok);
            // A text such as "0" or "abc" leaves the arrows at their last value and stays in the
            // box for the later check.
            if (ok && v >= 1 && v <= 9999) {
                // Without the block, the new value would be written back into the box while the
                // user types, turning "007" into "7".
                const QSignalBlocker block(upDown);
                upDown->setValue(v);
            }
        });
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addWidget(upDown);
        row->addWidget(new QLabel(label, frame));
        row->addStretch();
        return row;
    };

    if (HasPlaceLimit(n)) {
        // Qt makes radio buttons exclude each other when they share a parent. The pair needs a
        // widget of its own so that it does not mix with other radio buttons of the frame.
        auto* group = new QWidget(frame);
        auto* v = new QVBoxLayout(group);
        v->setContentsMargins(0, 0, 0, 0);
        AllPlayers[i] = new QRadioButton(QStringLiteral("Show All Players"), group);
        AllPlayers[i]->setObjectName(QStringLiteral("Report%1AllPlayers").arg(k));
        AllPlaces[i] = new QRadioButton(QStringLiteral("Show Only The First"), group);
        AllPlaces[i]->setObjectName(QStringLiteral("Report%1AllPlaces").arg(k));
        TXT_PlaceCount[i] = Box(group, QStringLiteral("TXT_Report%1PlaceCount").arg(k), 4, false);
        SetNoStoredRoom(TXT_PlaceCount[i]);
        const QString label = n == 8 ? QStringLiteral("Places per Scenario")
                              : n == 12 ? QStringLiteral("Potential Places")
                                        : QStringLiteral("Places");
        v->addWidget(AllPlayers[i]);
        auto* first = new QHBoxLayout;
        first->addWidget(AllPlaces[i]);
        first->addLayout(countRow(TXT_PlaceCount[i], PlaceCountUpDown[i],
                                  QStringLiteral("Report%1PlaceCountUpDown").arg(k), label));
        v->addLayout(first);
        form->addRow(group);
        for (QRadioButton* b : {AllPlayers[i], AllPlaces[i]}) {
            // Switching raises toggled on both buttons, one going off and one coming on. Acting
            // only on the latter handles a switch once.
            ConnectEntry(b, &QRadioButton::toggled, this, msg_, [this, n](bool on) {
                if (!on) return;
                Edited();
                UpdatePaging(n);
            });
        }
    }

    if (HasPageBreak(n)) {
        Break[i] = new QCheckBox(QStringLiteral("Page Break Every"), frame);
        Break[i]->setObjectName(QStringLiteral("Report%1Break").arg(k));
        TXT_BreakCount[i] = Box(frame, QStringLiteral("TXT_Report%1BreakCount").arg(k), 4);
        SetNoStoredRoom(TXT_BreakCount[i]);
        auto* row = new QHBoxLayout;
        row->addWidget(Break[i]);
        row->addLayout(countRow(TXT_BreakCount[i], BreakCountUpDown[i],
                                QStringLiteral("Report%1BreakCountUpDown").arg(k), QStringLiteral("Players")));
        form->addRow(row);
        // The toggled signal also fires when Show changes the tick, so the count box follows there
        // as well.
        ConnectEntry(Break[i], &QCheckBox::toggled, this, msg_, [this, n] {
            Edited();
            UpdatePaging(n);
        });
    }

    if (n == 0) {
        auto* box = new QGroupBox(QStringLiteral("Instructions"), frame);
        auto* f = new QFormLayout(box);
        Instructions1 = Box(box, QStringLiteral("Instructions1"), 50);
        Instructions2 = Box(box, QStringLiteral("Instructions2"), 50);
        SetStoredRoom(Instructions1, "Instructions Line 1");
        SetStoredRoom(Instructions2, "Instructions Line 2");
        f->addRow(QStringLiteral("Line 1:"), Instructions1);
        f->addRow(QStringLiteral("Line 2:"), Instructions2);
        InstructionsForeColor = ColorList(box, QStringLiteral("InstructionsForeColor"));
        ConnectEntry(InstructionsForeColor, &QComboBox::activated, this, msg_, [this] { Edited(); });
        auto* colorRow = new QHBoxLayout;
        colorRow->addWidget(InstructionsForeColor);
        colorRow->addWidget(CustomColorButton(box, QStringLiteral("BUT_InstructionsForeColorCustom"),
                                              InstructionsForeColor, instructionsCustom_));
        f->addRow(QStringLiteral("Text Color:"), colorRow);
        auto* font = new QPushButton(QStringLiteral("Choose Font..."), box);
        font->setObjectName(QStringLiteral("BUT_InstructionsFont"));
        ConnectEntry(font, &QPushButton::clicked, this, msg_, [this] { FontClicked(); });
        f->addRow(font);
        form->addRow(box);
    }
    if (n == 4) {
        // A separate parent again, so that these three choices exclude only each other.
        auto* group = new QWidget(frame);
        auto* v = new QVBoxLayout(group);
        v->setContentsMargins(0, 0, 0, 0);
        PrintAll = new QRadioButton(QStringLiteral("Print All Players"), group);
        PrintAll->setObjectName(QStringLiteral("PrintAll"));
        // Both filter buttons are built without a caption; Show sets it from the loaded screen.
        PrintWhereInfo4 = new QRadioButton(group);
        PrintWhereInfo4->setObjectName(QStringLiteral("PrintWhereInfo4"));
        PrintWhereInfo5 = new QRadioButton(group);
        PrintWhereInfo5->setObjectName(QStringLiteral("PrintWhereInfo5"));
        YesNoInfo4 = new QComboBox(group);
        YesNoInfo4->setObjectName(QStringLiteral("YesNoInfo4"));
        YesNoInfo5 = new QComboBox(group);
        YesNoInfo5->setObjectName(QStringLiteral("YesNoInfo5"));
        v->addWidget(PrintAll);
        for (auto [button, list] : {std::pair{PrintWhereInfo4, YesNoInfo4}, std::pair{PrintWhereInfo5, YesNoInfo5}}) {
            auto* row = new QHBoxLayout;
            row->addWidget(button);
            row->addWidget(new QLabel(QStringLiteral("="), group));
            row->addWidget(list);
            row->addStretch();
            v->addLayout(row);
        }
        form->addRow(group);
        for (QRadioButton* b : {PrintAll, PrintWhereInfo4, PrintWhereInfo5}) {
            // Uses clicked and not toggled, so that selecting a button in Show brings up no
            // message about an undefined filter.
            ConnectEntry(b, &QRadioButton::clicked, this, msg_, [this, b] { FilterClicked(b); });
        }
    }
    if (n == 5) {
        const std::array<std::pair<const char*, const char*>, 3> lists = {
            std::pair{"CorrectPickForeColor", "Correct Pick:"}, std::pair{"WrongPickForeColor", "Wrong Pick:"},
            std::pair{"NotPlayedForeColor", "Not Played:"}};
        // The position in this table is also the index into pickCustom_ and into the screen's
        // PickColors, so the order must stay the same in all three.
        for (std::size_t c = 0; c < 3; ++c) {
            const QString name = QLatin1String(lists[c].first);
            PickColor[c] = ColorList(frame, name);
            auto* row = new QHBoxLayout;
            row->addWidget(PickColor[c]);
            row->addWidget(CustomColorButton(frame, QStringLiteral("BUT_") + name + QStringLiteral("Custom"),
                                             PickColor[c], pickCustom_[c]));
            row->addStretch();
            form->addRow(QLatin1String(lists[c].second), row);
        }
        CB_StrikeOut = new QCheckBox(QStringLiteral("Strikethrough"), frame);
        CB_StrikeOut->setObjectName(QStringLiteral("CB_StrikeOut"));
        ConnectEntry(CB_StrikeOut, &QCheckBox::clicked, this, msg_, [this] { Edited(); });
        form->addRow(CB_StrikeOut);
    }
    if (n == 10) {
        SummarySort = new QComboBox(frame);
        SummarySort->setObjectName(QStringLiteral("SummarySort"));
        form->addRow(QStringLiteral("Sort by:"), SummarySort);
    }
    if (n == kReportPackage) {
        PackageList = new QListWidget(frame);
        PackageList->setObjectName(QStringLiteral("PackageList"));
        form->addRow(QStringLiteral("Package Includes:"), PackageList);
        // The signal also arrives while the list is being filled; PackageItemChanged filters that
        // out.
        ConnectEntry(PackageList, &QListWidget::itemChanged, this, msg_,
                     [this](QListWidgetItem* item) { PackageItemChanged(item); });
    }
    // Only the first kFieldGrids reports have a field grid; the ReportFields entries may be used
    // for those numbers alone.
    if (n < kFieldGrids) {
        BuildGrid(n);
        outer->addWidget(ReportFields[i]);
    } else {
        outer->addStretch(1);
    }
}

void ReportsPage::BuildGrid(int g) {
    auto* grid = new QTableWidget(ReportFrame[static_cast<std::size_t>(g)]);
    ReportFields[static_cast<std::size_t>(g)] = grid;
    grid->setObjectName(QStringLiteral("ReportFields(%1)").arg(g));
    // Grids 0, 5, 6 and 11 offer only the Include tick, the others alignment, position and width
    // as well. ReadGrid and GridItemChanged tell the two kinds apart by the column count, while
    // ShowGrid goes by the Kind it is given. Both must agree, or ReadGrid would look for cells
    // that were never created.
    const bool layout = g != 0 && g != 5 && g != 6 && g != 11;
    grid->setColumnCount(layout ? 5 : 2);
    QStringList headings = {QStringLiteral("Field"), QStringLiteral("Include")};
    if (layout) headings << QStringLiteral("     Align") << QStringLiteral("Pos") << QStringLiteral("Width");
    grid->setHorizontalHeaderLabels(headings);
    grid->verticalHeader()->setVisible(false);
    const int widths[5] = {2000, 600, 900, 500, 1000};
    // The headings stay readable whatever the font.
    for (int c = 0; c < grid->columnCount(); ++c) {
        // The widths are in twips: 2000 becomes 133 pixels, unless the heading needs more.
        grid->setColumnWidth(c, std::max(Pixels(widths[c]), grid->horizontalHeader()->sectionSizeHint(c)));
    }
    grid->setMinimumWidth(Pixels(layout ? 5000 : 3000) + 20);
    if (layout) grid->setItemDelegateForColumn(kAlignColumn, new AlignDelegate(grid));
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    ConnectEntry(grid, &QTableWidget::itemChanged, this, msg_,
                 [this, g](QTableWidgetItem* item) { GridItemChanged(g, item); });
}

// ---- record and screen ----

void ReportsPage::Load() {
    // The handed report and title take part in the loading itself; the pool's record is only read
    // here.
    const ReportsScreen s = LoadReportsTab(pool_.Report, Context(), handedReport_, handedTitle_);
    Show(s);
    // Without a handed report, or with a number out of range, the first frame is shown.
    ShowReportFrame(handedReport_ && *handedReport_ >= 0 && *handedReport_ < kReportOptionReports ? *handedReport_ : 0);
}

// Reads the controls afresh instead of keeping the screen that Check worked on. That is why Check
// has to write its repairs back into the controls.
bool ReportsPage::Save() { return SaveReportsTab(Read(), pool_.Report); }

void ReportsPage::SetDefaults() {
    try {
        // Starting from the present controls keeps whatever SetReportsTabDefaults does not touch.
        // The record itself stays unchanged until Save.
        ReportsScreen s = Read();
        SetReportsTabDefaults(s, Context());
        Show(s);
    } catch (const std::exception& e) {
        msg_.ShowInfoMessage(ReportOptionsErrorText("An error has been encountered trying to default the report information.",
                                             FailureOf(e)));
    }
}

void ReportsPage::Show(const ReportsScreen& s) {
    CB_StrikeOut->setChecked(s.StrikeOut);
    for (std::size_t c = 0; c < 3; ++c) {
        PickColor[c]->setCurrentIndex(s.PickColors[c].Index);
        pickCustom_[c] = s.PickColors[c].Custom;
    }
    Instructions1->setText(FromStored(s.Instructions1));
    Instructions2->setText(FromStored(s.Instructions2));
    InstructionsForeColor->setCurrentIndex(s.Instructions.Index);
    instructionsCustom_ = s.Instructions.Custom;
    instructionsFont_ = s.InstructionsFont;

    // The lists are still empty at the first Show and must be filled before an index can be
    // selected. Later calls, such as the one after Defaults, find them filled and add nothing.
    if (YesNoInfo4->count() == 0) {
        YesNoInfo4->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
        YesNoInfo5->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    }
    YesNoInfo4->setCurrentIndex(s.Info4Choice);
    YesNoInfo5->setCurrentIndex(s.Info5Choice);
    (s.ListingFilter == '5' ? PrintWhereInfo5 : s.ListingFilter == '4' ? PrintWhereInfo4 : PrintAll)->setChecked(true);
    // Kept as a member because Read returns the captions from here and not from the buttons.
    filterCaptions_ = s.FilterCaptions;
    PrintWhereInfo4->setText(FromStored(s.FilterCaptions[0]));
    PrintWhereInfo5->setText(FromStored(s.FilterCaptions[1]));
    // Selecting a filter button in code raises no clicked signal, so the lists have to be enabled
    // or disabled here.
    UpdateFilterLists();

    ShowPaging(s);
    for (int g = 0; g < kFieldGrids; ++g) ShowGrid(g, s.Grids[static_cast<std::size_t>(g)]);

    // Cleared first, as Show runs again for the defaults and would otherwise add the entries
    // twice. The codes kept below belong to the entries by position.
    SummarySort->clear();
    for (const std::string& entry : s.SortEntries) SummarySort->addItem(FromStored(entry));
    sortCodes_ = s.SortCodes;
    SummarySort->setCurrentIndex(s.SortIndex);

    // The titles must be in their boxes before FillPackageList runs, because it takes its captions
    // from them.
    for (std::size_t n = 0; n < kReportOptionReports; ++n) TXT_Title[n]->setText(FromStored(s.Titles[n]));
    FillPackageList(s.Package);
}

void ReportsPage::ShowPaging(const ReportsScreen& s) {
    for (int n = 0; n < kReportOptionReports; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const ReportPaging& p = s.Paging[i];
        // The null tests stand for HasPageBreak, HasPlaceLimit and HasPageUsage, which decided in
        // BuildFrame what was created.
        if (Break[i]) {
            Break[i]->setChecked(p.Break);
            TXT_BreakCount[i]->setText(FromStored(p.BreakCount));
        }
        if (AllPlayers[i]) {
            (p.ShowAll ? AllPlayers[i] : AllPlaces[i])->setChecked(true);
            TXT_PlaceCount[i]->setText(FromStored(p.PlaceCount));
        }
        if (TXT_PageUsage[i]) TXT_PageUsage[i]->setText(FromStored(s.PageUsage[i]));
        // Needed although the toggled handlers do the same: they stay silent when a button already
        // had the wanted state, and the enabling would then be left as built.
        UpdatePaging(n);
    }
}

void ReportsPage::ShowGrid(int g, const FieldGrid& rows) {
    QTableWidget* grid = ReportFields[static_cast<std::size_t>(g)];
    const bool layout = rows.Kind == GridKind::Layout;
    // Filling cells raises itemChanged, and GridItemChanged would then work on a row whose Pos and
    // Width cells may not exist yet.
    gridGuard_ = true;
    grid->setRowCount(static_cast<int>(rows.Rows.size()));
    for (int r = 0; r < grid->rowCount(); ++r) {
        const FieldGridRow& row = rows.Rows[static_cast<std::size_t>(r)];
        auto* field = new QTableWidgetItem(FromStored(row.Caption));
        field->setFlags(kFixedCell);
        grid->setItem(r, kFieldColumn, field);
        auto* include = new QTableWidgetItem;
        include->setFlags(kFixedCell | Qt::ItemIsUserCheckable);
        include->setCheckState(row.Included ? Qt::Checked : Qt::Unchecked);
        // Records the loaded tick as the accepted one, the starting point for the next click.
        include->setData(kWasChecked, row.Included);
        grid->setItem(r, kIncludeColumn, include);
        if (layout) {
            auto* align = new QTableWidgetItem(FromStored(row.Align));
            align->setFlags(kFixedCell | Qt::ItemIsEditable);
            grid->setItem(r, kAlignColumn, align);
            for (const auto& [column, text] : {std::pair{kPosColumn, &row.Pos}, std::pair{kWidthColumn, &row.Width}}) {
                auto* cell = new QTableWidgetItem(FromStored(*text));
                cell->setTextAlignment(Qt::AlignCenter);
                // Position and width can be typed only for an included field, whereas the
                // alignment above stays editable either way. GridItemChanged switches these flags
                // when the tick changes.
                cell->setFlags(row.Included ? kFixedCell | Qt::ItemIsEditable : kFixedCell);
                grid->setItem(r, column, cell);
            }
        }
        // Hidden rows keep their place and their values, so row numbers mean the same in the grid
        // and in the screen.
        grid->setRowHidden(r, row.Hidden);
    }
    gridGuard_ = false;
    // The guard has swallowed the changes of single cells, so one mark is set for the whole grid.
    // It has no effect while the record is being loaded.
    Edited();
}

// Collects the whole page, including the frames that are not in front. Where a report lacks a
// control, the fresh screen's default value stays in place.
ReportsScreen ReportsPage::Read() const {
    ReportsScreen s;
    s.StrikeOut = CB_StrikeOut->isChecked();
    for (std::size_t c = 0; c < 3; ++c) s.PickColors[c] = {PickColor[c]->currentIndex(), pickCustom_[c]};
    s.Instructions1 = ToStored(Instructions1->text());
    s.Instructions2 = ToStored(Instructions2->text());
    s.Instructions = {InstructionsForeColor->currentIndex(), instructionsCustom_};
    s.InstructionsFont = instructionsFont_;
    // With neither of the two filters selected the result is 'A', matching the fallback to
    // PrintAll in Show.
    s.ListingFilter = PrintWhereInfo5->isChecked() ? '5' : PrintWhereInfo4->isChecked() ? '4' : 'A';
    // Only position 1, "No", gives 1. A list without a selection reports -1 and is read as 0,
    // "Yes".
    s.Info4Choice = YesNoInfo4->currentIndex() == 1 ? 1 : 0;
    s.Info5Choice = YesNoInfo5->currentIndex() == 1 ? 1 : 0;
    s.FilterCaptions = filterCaptions_;
    for (std::size_t n = 0; n < kReportOptionReports; ++n) {
        ReportPaging& p = s.Paging[n];
        if (Break[n]) {
            p.Break = Break[n]->isChecked();
            p.BreakCount = ToStored(TXT_BreakCount[n]->text());
        }
        if (AllPlayers[n]) {
            p.ShowAll = AllPlayers[n]->isChecked();
            p.PlaceCount = ToStored(TXT_PlaceCount[n]->text());
        }
        if (TXT_PageUsage[n]) s.PageUsage[n] = ToStored(TXT_PageUsage[n]->text());
        s.Titles[n] = ToStored(TXT_Title[n]->text());
    }
    for (int g = 0; g < kFieldGrids; ++g) s.Grids[static_cast<std::size_t>(g)] = ReadGrid(g);
    for (int i = 0; i < SummarySort->count(); ++i) s.SortEntries.push_back(ToStored(SummarySort->itemText(i)));
    s.SortCodes = sortCodes_;
    s.SortIndex = SummarySort->currentIndex();
    // Bounded by the list's own count as well, since the list is empty until Show has filled it.
    for (int p = 0; p < kPackageReports && p < PackageList->count(); ++p) {
        s.Package[static_cast<std::size_t>(p)] = PackageList->item(p)->checkState() == Qt::Checked;
    }
    return s;
}

// Each cell is used without a null test, so ShowGrid must have filled the rows before. It returns
// one entry per grid row, hidden ones included, which lets Check put repairs back by row index.
FieldGrid ReportsPage::ReadGrid(int g) const {
    const QTableWidget* grid = ReportFields[static_cast<std::size_t>(g)];
    FieldGrid rows;
    rows.Kind = grid->columnCount() == 5 ? GridKind::Layout : GridKind::IncludeOnly;
    for (int r = 0; r < grid->rowCount(); ++r) {
        FieldGridRow row;
        row.Caption = ToStored(grid->item(r, kFieldColumn)->text());
        row.Included = grid->item(r, kIncludeColumn)->checkState() == Qt::Checked;
        row.Hidden = grid->isRowHidden(r);
        if (rows.Kind == GridKind::Layout) {
            row.Align = ToStored(grid->item(r, kAlignColumn)->text());
            row.Pos = ToStored(grid->item(r, kPosColumn)->text());
            row.Width = ToStored(grid->item(r, kWidthColumn)->text());
        }
        rows.Rows.push_back(std::move(row));
    }
    return rows;
}

void ReportsPage::FillPackageList(const std::array<bool, kPackageReports>& members) {
    // An item joins the list as soon as it is constructed, so setting its flags and tick raises
    // itemChanged. Without this mark a ticked member would go through the refusal check while the
    // list is being filled.
    fillingPackageList_ = true;
    PackageList->clear();
    for (std::size_t p = 0; p < kPackageReports; ++p) {
        // Row p of the list stands for report p, and its caption is the title as it is in the box
        // now, not as stored.
        auto* item = new QListWidgetItem(TXT_Title[p]->text(), PackageList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(members[p] ? Qt::Checked : Qt::Unchecked);
    }
    PackageList->setCurrentRow(0);
    fillingPackageList_ = false;
}

// ---- handlers ----

int ReportsPage::ShownReport() const {
    // Looks the stack up by the object name given in the constructor; its index is the report
    // number.
    const auto* stack = findChild<QStackedWidget*>(QStringLiteral("ReportFrames"));
    return stack->currentIndex();
}

void ReportsPage::ShowReportFrame(int report) {
    // A number out of range leaves the present frame in place.
    if (report < 0 || report >= kReportOptionReports) return;
    ReportList->setCurrentIndex(report);
    findChild<QStackedWidget*>(QStringLiteral("ReportFrames"))->setCurrentIndex(report);
}

void ReportsPage::ReportChosen(int report) {
    ShowReportFrame(report);
    // The notice belongs to a choice by the user. Load, Check and Focus call ShowReportFrame
    // directly and so do not trigger it.
    if (auto notice = ReportChoiceNotice(report, Context())) msg_.ShowInfoMessage(*notice);
}

// Settles which paging controls of a report can be used. With "Show Only The First" selected its
// count opens up and the page break is closed; with all players shown it is the other way round. A
// report without a place limit always has its page break available. Disabled controls keep their
// values, and Read still returns them.
void ReportsPage::UpdatePaging(int n) {
    const auto i = static_cast<std::size_t>(n);
    const bool places = AllPlayers[i] != nullptr;
    if (places) {
        const bool first = AllPlaces[i]->isChecked();
        TXT_PlaceCount[i]->setEnabled(first);
        PlaceCountUpDown[i]->setEnabled(first);
    }
    if (Break[i]) {
        const bool breakOn = !places || AllPlayers[i]->isChecked();
        Break[i]->setEnabled(breakOn);
        // The break count needs both: the page break must be available and its box ticked.
        TXT_BreakCount[i]->setEnabled(breakOn && Break[i]->isChecked());
        BreakCountUpDown[i]->setEnabled(breakOn && Break[i]->isChecked());
    }
}

void ReportsPage::UpdateFilterLists() {
    YesNoInfo4->setEnabled(PrintWhereInfo4->isChecked());
    YesNoInfo5->setEnabled(PrintWhereInfo5->isChecked());
}

void ReportsPage::FilterClicked(QRadioButton* button) {
    Edited();
    UpdateFilterLists();
    // The shown caption is what tells an undefined filter here, so this text has to match the
    // caption that is loaded for one. The button stays selected after the message.
    if (button != PrintAll && button->text() == QStringLiteral("Print where: (Not used)")) {
        msg_.ShowInfoMessage(kUndefinedFilterText);
    }
}

// Handles a change made by the user in a field grid. Alignment, position and width only mark the
// edit. An Include tick is first put to the click rule and is either taken back or accepted, and
// accepting it opens or closes the row's Pos and Width cells.
void ReportsPage::GridItemChanged(int g, QTableWidgetItem* item) {
    if (gridGuard_) return;
    QTableWidget* grid = ReportFields[static_cast<std::size_t>(g)];
    if (item->column() != kIncludeColumn) {
        Edited();
        return;
    }
    const bool was = item->data(kWasChecked).toBool();
    const bool now = item->checkState() == Qt::Checked;
    // itemChanged is raised for changes other than the tick too, and those end here.
    if (was == now) return;
    const int r = item->row();
    // Puts the old tick back under the guard, or the correction would be handled as another click.
    auto restore = [&] {
        gridGuard_ = true;
        item->setCheckState(was ? Qt::Checked : Qt::Unchecked);
        gridGuard_ = false;
    };
    // The rules apply to the box as it was before the click.
    ReportsScreen before;
    // The grid already shows the new tick, so the old one is set in the copy afterwards. Only grid
    // g is filled in; a rule that looked at another grid would find it empty.
    before.Grids[static_cast<std::size_t>(g)] = ReadGrid(g);
    before.Grids[static_cast<std::size_t>(g)].Rows[static_cast<std::size_t>(r)].Included = was;
    // The rule counts rows from 1, so the first grid row is passed as 1.
    switch (IncludeClickRule(before, g, r + 1)) {
        case IncludeClick::NotDefined:
            restore();
            msg_.ShowInfoMessage(kNotDefinedFieldText);
            return;
        case IncludeClick::NeedsScenarios:
            // With no callback set, the tick is refused. No message follows here, since the
            // callback gives the reason itself.
            if (!scenarios_ || !scenarios_(KindOfGrid(g))) {
                restore();
                return;
            }
            break;
        case IncludeClick::Allowed: break;
    }
    // The tick is accepted only now. Storing it and changing the neighbouring cells raise
    // itemChanged again, hence the guard.
    gridGuard_ = true;
    item->setData(kWasChecked, now);
    if (grid->columnCount() == 5) {
        for (const int column : {kPosColumn, kWidthColumn}) {
            QTableWidgetItem* cell = grid->item(r, column);
            // Unticking a field wipes its position and width. Ticking it again makes the cells
            // editable but does not bring the old numbers back.
            if (!now) cell->setText(QString());
            cell->setFlags(now ? kFixedCell | Qt::ItemIsEditable : kFixedCell);
        }
    }
    gridGuard_ = false;
    Edited();
}

void ReportsPage::PackageItemChanged(QListWidgetItem* item) {
    // Lets only changes by the user through, neither those during loading nor those made while the
    // list is filled or corrected.
    if (Loading() || fillingPackageList_) return;
    const int i = PackageList->row(item);
    if (item->checkState() == Qt::Checked) {
        // Only ticking can be refused; taking a report out of the package is accepted as it is.
        if (auto refusal = PackageCheckRefusal(i, Context())) {
            msg_.ShowInfoMessage(*refusal);
            fillingPackageList_ = true;
            item->setCheckState(Qt::Unchecked);
            fillingPackageList_ = false;
            // A refused tick leaves the list as it was, so no edit is marked.
            return;
        }
    }
    Edited();
}

// ---- checks ----

bool ReportsPage::Validate() {
    try {
        return Check();
    } catch (const std::exception& e) {
        msg_.ShowInfoMessage(ReportOptionsErrorText("An error has been encountered trying to validate the report information.",
                                             FailureOf(e)));
        // An exception counts as a failed check, so the page is not reported as valid.
        return false;
    }
}

bool ReportsPage::Check() {
    // A report's frame is on show only while that report is chosen.
    const auto* frames = findChild<QStackedWidget*>(QStringLiteral("ReportFrames"));
    // Goes through all the frames, since a text that is too long may sit in a report nobody has
    // opened. The frame found is brought to the front before the message, so the box can be seen.
    for (int n = 0; n < frames->count(); ++n) {
        if (QWidget* box = FirstOverfullBox(frames->widget(n))) {
            Reveal();
            ShowReportFrame(n);
            return StoredBoxFits(box, msg_);
        }
    }
    ReportsScreen s = Read();
    ReportsPrompts prompts;
    // Lets the check bring up the report it is asking about before the question appears.
    prompts.ShowReport = [this](int report) {
        Reveal();
        ShowReportFrame(report);
    };
    prompts.Ask = [this](std::string_view title, std::string_view text) {
        // AskYesNo takes the text first and the title last, the reverse of the order this prompt
        // receives.
        return msg_.AskYesNo(text, MessageIcon::Question, title) == kAnswerYes;
    };
    // The check works on the copy and may change it; the loops below bring the differences into
    // the controls, whether or not it failed.
    const auto failure = ValidateReportsTab(s, prompts);
    // Repairs and counts put back to their defaults show like typed values.
    for (int g = 0; g < kFieldGrids; ++g) {
        const FieldGrid& rows = s.Grids[static_cast<std::size_t>(g)];
        QTableWidget* grid = ReportFields[static_cast<std::size_t>(g)];
        // Grids with only the Include tick have no position or width cells to update.
        if (rows.Kind != GridKind::Layout) continue;
        for (int r = 0; r < grid->rowCount(); ++r) {
            const FieldGridRow& row = rows.Rows[static_cast<std::size_t>(r)];
            // Compared before writing, because setting a cell raises itemChanged and would mark an
            // edit where nothing was repaired.
            if (grid->item(r, kPosColumn)->text() != FromStored(row.Pos)) grid->item(r, kPosColumn)->setText(FromStored(row.Pos));
            if (grid->item(r, kWidthColumn)->text() != FromStored(row.Width)) {
                grid->item(r, kWidthColumn)->setText(FromStored(row.Width));
            }
        }
    }
    for (std::size_t n = 0; n < kReportOptionReports; ++n) {
        if (Break[n] && TXT_BreakCount[n]->text() != FromStored(s.Paging[n].BreakCount)) {
            TXT_BreakCount[n]->setText(FromStored(s.Paging[n].BreakCount));
        }
        if (AllPlayers[n] && TXT_PlaceCount[n]->text() != FromStored(s.Paging[n].PlaceCount)) {
            TXT_PlaceCount[n]->setText(FromStored(s.Paging[n].PlaceCount));
        }
    }
    // Comes after the write-back on purpose: Save reads the controls again, so a repair missing
    // there would be lost.
    if (!failure) return true;
    Focus(*failure);
    return false;
}

// Takes the user to the value that failed: page, report frame, message, then the box or cell. An
// empty message skips the message and only moves the focus.
void ReportsPage::Focus(const ReportsFailure& f) {
    Reveal();
    ShowReportFrame(f.Report);
    if (!f.Message.empty()) msg_.ShowInfoMessage(f.Message);
    const auto i = static_cast<std::size_t>(f.Report);
    QLineEdit* box = nullptr;
    switch (f.Focus) {
        case ReportsFocus::Title: box = TXT_Title[i]; break;
        case ReportsFocus::PageUsage: box = TXT_PageUsage[i]; break;
        case ReportsFocus::BreakCount: box = TXT_BreakCount[i]; break;
        case ReportsFocus::PlaceCount: box = TXT_PlaceCount[i]; break;
        case ReportsFocus::GridPos:
        case ReportsFocus::GridWidth: {
            // Valid only for a report that has a layout grid, which a failure pointing at a
            // position or width has to guarantee.
            QTableWidget* grid = ReportFields[i];
            const int column = f.Focus == ReportsFocus::GridPos ? kPosColumn : kWidthColumn;
            // The failure counts rows from 1 and the grid from 0, so row 3 selects grid row 2.
            grid->setCurrentCell(f.Row - 1, column);
            grid->setFocus();
            break;
        }
        case ReportsFocus::None: break;
    }
    // Stays null for a grid cell, for no focus at all, and for a box the report does not have.
    if (box) SelectAllText(box);
}

}  // namespace zb
