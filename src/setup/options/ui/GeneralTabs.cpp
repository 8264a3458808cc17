/*
 * Builds two tabs of text boxes and moves their contents between the stored records and the
 * widgets. In both, Load shows a form struct made from the record, and Store reads the widgets
 * into such a struct and hands it to the function that writes it. A text change emits edited
 * except while loading_ is set, so filling a tab is not an edit. Store does not call Check, so the
 * caller has to run it first. GeneralTab also needs Load before Store, since both work with
 * openingStatus_.
 */
#include "setup/options/ui/GeneralTabs.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "platform/QtMessagePort.h"
#include "platform/StoredBoxes.h"
#include "setup/options/ui/SelectOnFocus.h"
#include "platform/StoredText.h"

namespace zb {

namespace {

// The parent owns the box. The callers pass the tab as filter, whose eventFilter then sees the
// box's focus events; without it the text would not be selected on focus.
QLineEdit* Box(const QString& name, int limit, QWidget* parent, QObject* filter) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(limit);
    box->installEventFilter(filter);
    return box;
}

QLabel* Label(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

GeneralTab::GeneralTab(Messages& messages, QWidget* parent) : QWidget(parent), msg_(messages) {
    setObjectName(QStringLiteral("GeneralTab"));
    TourneyName = Box(QStringLiteral("TourneyName"), 30, this, this);
    Game_Year = Box(QStringLiteral("Game_Year"), 4, this, this);
    SetNoStoredRoom(Game_Year);  // a number
    LAB_NFLNote = Label(QStringLiteral("LAB_NFLNote"), QStringLiteral("(eg. Use 2002 for 2002-03 playoffs)"), this);
    Contact_Name = Box(QStringLiteral("Contact_Name"), 30, this, this);
    Contact_Email = Box(QStringLiteral("Contact_Email"), 50, this, this);
    CB_TourneyType = new QComboBox(this);
    CB_TourneyType->setObjectName(QStringLiteral("CB_TourneyType"));
    for (std::string_view t : kTourneyTypes) CB_TourneyType->addItem(QString::fromLatin1(t.data(), static_cast<int>(t.size())));
    LAB_TourneyType = Label(QStringLiteral("LAB_TourneyType"), QString(), this);
    LAB_TourneySize = Label(QStringLiteral("LAB_TourneySize"), QString(), this);
    LAB_EntryStyle = Label(QStringLiteral("LAB_EntryStyle"), QString(), this);
    SetStoredRoom(TourneyName, "Tourney Name");
    SetStoredRoom(Contact_Name, "Contact Name");
    SetStoredRoom(Contact_Email, "Contact Email");

    auto* grid = new QGridLayout(this);
    int row = 0;
    // Puts a caption and its widget in the next row and returns the caption. A second widget
    // shares the cell with the first, which works because Load shows one of the two and hides the
    // other.
    const auto add = [&](const char* caption, QWidget* a, QWidget* b = nullptr) {
        auto* label = new QLabel(QLatin1String(caption), this);
        grid->addWidget(label, row, 0);
        grid->addWidget(a, row, 1);
        if (b) grid->addWidget(b, row, 1);
        ++row;
        return label;
    };
    add("Tourney Name:", TourneyName);
    add("Current Year:", Game_Year);
    // add has already moved row on: the year went to row 1 and row is now 2, so row - 1 puts the
    // note beside the year.
    grid->addWidget(LAB_NFLNote, row - 1, 2);
    add("Contact Name:", Contact_Name);
    add("Contact Email:", Contact_Email);
    add("Tourney Type:", CB_TourneyType, LAB_TourneyType);
    add("Tourney Size:", LAB_TourneySize);
    LAB_Entry = add("Entry Format:", LAB_EntryStyle);
    LAB_Entry->setObjectName(QStringLiteral("LAB_Entry"));
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);

    // The type list is not connected, so picking another type emits no edited signal.
    for (QLineEdit* box : {TourneyName, Game_Year, Contact_Name, Contact_Email}) {
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!loading_) emit edited();
        });
    }
}

// Fills the four text boxes and nothing else, so Defaults, which also ends here, leaves the type
// list and the labels as they are.
void GeneralTab::Show(const GeneralForm& f) {
    TourneyName->setText(FromStored(f.TourneyName));
    Game_Year->setText(FromStored(f.Year));
    Contact_Name->setText(FromStored(f.ContactName));
    Contact_Email->setText(FromStored(f.ContactEmail));
}

void GeneralTab::Load(const Pool& pool, int currentYear) {
    loading_ = true;
    const GeneralForm f = LoadGeneral(pool, currentYear, openingStatus_);
    Show(f);
    CB_TourneyType->setVisible(f.TypeListShown);
    // The index is set even when the list is hidden, since Form reads it either way.
    CB_TourneyType->setCurrentIndex(f.TypeIndex);
    CB_TourneyType->setEnabled(f.TypeListEnabled);
    LAB_TourneyType->setVisible(!f.TypeListShown);
    LAB_TourneyType->setText(FromStored(f.TypeLabel));
    LAB_TourneySize->setText(FromStored(f.SizeLabel));
    LAB_NFLNote->setVisible(f.YearNoteShown);
    LAB_EntryStyle->setText(FromStored(f.EntryStyle));
    loading_ = false;
}

GeneralForm GeneralTab::Form() const {
    GeneralForm f;
    f.TourneyName = ToStored(TourneyName->text());
    f.Year = ToStored(Game_Year->text());
    f.ContactName = ToStored(Contact_Name->text());
    f.ContactEmail = ToStored(Contact_Email->text());
    f.TypeIndex = CB_TourneyType->currentIndex();
    return f;
}

// Has to follow Load, which sets the visibility of the type list and its label from the pool.
void GeneralTab::ShowAsMiniPool(const std::string& templateName) {
    CB_TourneyType->hide();
    LAB_TourneyType->show();
    LAB_TourneyType->setText(FromStored(templateName));
    LAB_Entry->hide();
    LAB_EntryStyle->hide();
}

// StoredBoxesFit goes first and its failure ends the check, so the year is judged only once all
// texts fit.
bool GeneralTab::Check() {
    if (!StoredBoxesFit(this, msg_)) return false;
    if (GeneralYearValid(ToStored(Game_Year->text()))) return true;
    msg_.SetMousePointer(kPointerDefault);
    msg_.ShowInfoMessage(kYearInvalid);
    SelectAllText(Game_Year);
    return false;
}

bool GeneralTab::Store(Pool& pool, int currentYear, const GeneralStoreContext& context) const {
    return StoreGeneral(Form(), pool, openingStatus_, currentYear, context);
}

// Starts from the present form, so whatever DefaultGeneral leaves alone stays as typed. loading_
// is not set here, so each box whose text really changes emits edited.
void GeneralTab::Defaults(int currentYear) {
    GeneralForm f = Form();
    DefaultGeneral(f, currentYear);
    Show(f);
}

bool GeneralTab::eventFilter(QObject* watched, QEvent* event) {
    SelectTextOnFocus(watched, event);
    return QWidget::eventFilter(watched, event);
}

LocationsTab::LocationsTab(Messages& messages, QWidget* parent) : QWidget(parent), msg_(messages) {
    setObjectName(QStringLiteral("LocationsTab"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("(Location)"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("(Date)"), this), 0, 2);
    int row = 1;
    // The rows follow the order 1, 3, 4, 2, while the arrays are indexed by region number less
    // one: region 4 stands in row 3 and uses slot 3, region 2 stands in row 4 and uses slot 1.
    for (int region : {1, 3, 4, 2}) {
        const auto r = static_cast<std::size_t>(region - 1);
        LAB_Region[r] = Label(QStringLiteral("LAB_Region%1").arg(region), QString(), this);
        RegionLocation[r] = Box(QStringLiteral("Region%1_Location").arg(region), 25, this, this);
        RegionDate[r] = Box(QStringLiteral("Region%1_Date").arg(region), 20, this, this);
        SetStoredRoom(RegionLocation[r], "Location");
        SetStoredRoom(RegionDate[r], "Date");
        grid->addWidget(LAB_Region[r], row, 0);
        grid->addWidget(RegionLocation[r], row, 1);
        grid->addWidget(RegionDate[r], row, 2);
        ++row;
    }
    F4_Location = Box(QStringLiteral("F4_Location"), 25, this, this);
    F4_Date = Box(QStringLiteral("F4_Date"), 20, this, this);
    SetStoredRoom(F4_Location, "Finals Location");
    SetStoredRoom(F4_Date, "Finals Date");
    grid->addWidget(new QLabel(QStringLiteral("Finals:"), this), row, 0);
    grid->addWidget(F4_Location, row, 1);
    grid->addWidget(F4_Date, row, 2);
    grid->setRowStretch(row + 1, 1);
    // Finds the boxes by type, so it has to come after the last one is made; it covers eight
    // region boxes and two for the finals.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!loading_) emit edited();
        });
    }
}

void LocationsTab::Load(const SetupRecord& setup) {
    loading_ = true;
    const LocationsForm f = LoadLocations(setup);
    for (std::size_t r = 0; r < 4; ++r) {
        LAB_Region[r]->setText(FromStored(f.RegionCaption[r]));
        RegionLocation[r]->setText(FromStored(f.RegionLocation[r]));
        RegionDate[r]->setText(FromStored(f.RegionDate[r]));
    }
    F4_Location->setText(FromStored(f.FinalsLocation));
    F4_Date->setText(FromStored(f.FinalsDate));
    loading_ = false;
}

bool LocationsTab::Check() { return StoredBoxesFit(this, msg_); }

void LocationsTab::Store(SetupRecord& setup) const {
    LocationsForm f;
    for (std::size_t r = 0; r < 4; ++r) {
        f.RegionLocation[r] = ToStored(RegionLocation[r]->text());
        f.RegionDate[r] = ToStored(RegionDate[r]->text());
    }
    f.FinalsLocation = ToStored(F4_Location->text());
    f.FinalsDate = ToStored(F4_Date->text());
    StoreLocations(f, setup);
}

void LocationsTab::SetRegionNames(const std::array<std::string, 4>& names) {
    // Trailing blanks go before the colon is added, so "East  " becomes "East:". The labels are
    // not connected to edited, so new captions do not count as an edit.
    for (std::size_t r = 0; r < 4; ++r) LAB_Region[r]->setText(FromStored(std::string(TrimRight(names[r])) + ":"));
}

bool LocationsTab::eventFilter(QObject* watched, QEvent* event) {
    SelectTextOnFocus(watched, event);
    return QWidget::eventFilter(watched, event);
}

}  // namespace zb
