/*
 * Builds the export options dialog and carries its choices into the settings and the selection.
 * The constructor creates the widgets, connects them, and only then loads the offered fields and
 * stored settings. Fields move between SelectFrom and Include, and the order of Include becomes
 * the order of the exported fields. Ok gathers the input, has CheckExportOk judge it, and fills
 * the selection and sets confirmed_ only when it passes. ShowExportOptions runs the dialog modally
 * and reports that flag to the export destination.
 */
#include "reports/export/ui/Export.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/StoredText.h"
#include "setup/tournament/ui/DialogEntry.h"
#include "model/EventEntry.h"
#include "shell/ui/GuardedConnect.h"
#include "platform/StoredBoxes.h"

namespace zb {

namespace {

// The four buttons share one parent, which is what makes Qt uncheck the others when one is
// checked.
QRadioButton* Option(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QRadioButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Editable, so the text may be something outside `items`; readers must use the text and not the
// index.
QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // A name such as "{tab}" or one character; Ok's check reads it.
    SetNoStoredRoom(box->lineEdit());
    box->addItems(items);
    return box;
}

QListWidget* List(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

// Moves the selected entries (or all), in list order, to the end of `to`.
void Move(QListWidget* from, QListWidget* to, bool all) {
    // The index advances only past an item that stays, since taking one shifts the rest down. With
    // A, B, C and A and C selected, A goes at 0, B slides to 0 and stays, and C goes at 1.
    // takeItem gives up ownership and addItem takes it, so no item is deleted or leaked.
    for (int i = 0; i < from->count();) {
        QListWidgetItem* item = from->item(i);
        if (all || item->isSelected()) {
            from->takeItem(i);
            item->setSelected(false);
            to->addItem(item);
        } else {
            ++i;
        }
    }
}

// Leaves an entry selected after a move, so that repeated clicks on the same button work down the
// list.
void SelectFirst(QListWidget* list) {
    list->clearSelection();
    if (list->count() > 0) {
        list->item(0)->setSelected(true);
        list->setCurrentRow(0);
    }
}

}  // namespace

Export::Export(const ExportFieldOffer& offer, Settings& settings, ExportSelection& selection, Messages& messages,
               std::function<void()> help, QWidget* parent)
    : QDialog(parent), settings_(settings), selection_(selection), msg_(messages) {
    setObjectName(QStringLiteral("Export"));
    setWindowTitle(QStringLiteral("Export Properties"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* label2 = new QLabel(QStringLiteral("Export Object:"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    LAB_ExportObject = new QLabel(this);
    LAB_ExportObject->setObjectName(QStringLiteral("LAB_ExportObject"));

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    options->setObjectName(QStringLiteral("F_CharSep"));
    CB_Delimited = Option(options, "CB_Delimited", "Text (Field &Delimited)");
    CB_Fixed = Option(options, "CB_Fixed", "Text (Fixed &Width)");
    CB_XML = Option(options, "CB_XML", "&XML");
    CB_Excel = Option(options, "CB_Excel", "&Excel");
    // Not yet connected, so this check does not run ApplyFormat.
    CB_Delimited->setChecked(true);
    TXT_DelimChar = Combo(options, "TXT_DelimChar", {",", ";", "{tab}", "{space}"});
    TXT_TextSep = Combo(options, "TXT_TextSep", {"\"", "'", "{none}"});
    auto* label1 = new QLabel(QStringLiteral("&Field Delimiter:"), options);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setBuddy(TXT_DelimChar);
    auto* label3 = new QLabel(QStringLiteral("&Text Qualifier:"), options);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setBuddy(TXT_TextSep);
    auto* og = new QGridLayout(options);
    og->addWidget(CB_Delimited, 0, 0);
    og->addWidget(CB_Fixed, 1, 0);
    og->addWidget(CB_XML, 2, 0);
    og->addWidget(CB_Excel, 3, 0);
    og->addWidget(label1, 0, 1);
    og->addWidget(TXT_DelimChar, 0, 2);
    og->addWidget(label3, 1, 1);
    og->addWidget(TXT_TextSep, 1, 2);

    auto* fields = new QGroupBox(QStringLiteral("Field Selection"), this);
    fields->setObjectName(QStringLiteral("F_Custom"));
    SelectFrom = List(fields, "SelectFrom");
    Include = List(fields, "Include");
    auto* fromLabel = new QLabel(QStringLiteral("&Select from the following:"), fields);
    fromLabel->setObjectName(QStringLiteral("SelectFromLAB"));
    fromLabel->setBuddy(SelectFrom);
    auto* includeLabel = new QLabel(QStringLiteral("Fields to be &included:"), fields);
    includeLabel->setObjectName(QStringLiteral("IncludeLAB"));
    includeLabel->setBuddy(Include);
    BUT_Add = DialogButton(fields, "BUT_Add", QStringLiteral("&Add >>"));
    BUT_Remove = DialogButton(fields, "BUT_Remove", QStringLiteral("<< &Remove"));
    BUT_All = DialogButton(fields, "BUT_All", QStringLiteral("A&ll"));
    BUT_None = DialogButton(fields, "BUT_None", QStringLiteral("&None"));
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {BUT_Add, BUT_Remove, BUT_All, BUT_None}) moves->addWidget(b);
    moves->addStretch();
    auto* fg = new QGridLayout(fields);
    fg->addWidget(fromLabel, 0, 0);
    fg->addWidget(includeLabel, 0, 2);
    fg->addWidget(SelectFrom, 1, 0);
    fg->addLayout(moves, 1, 1);
    fg->addWidget(Include, 1, 2);

    auto* ok = DialogButton(this, "BUT_Ok", QStringLiteral("&Ok"));
    ok->setDefault(true);
    auto* cancel = DialogButton(this, "BUT_Cancel", QStringLiteral("&Cancel"));
    auto* helpButton = DialogButton(this, "BUT_Help", QStringLiteral("&Help"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(helpButton);

    auto* top = new QHBoxLayout;
    top->addWidget(label2);
    top->addWidget(LAB_ExportObject, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(options);
    layout->addWidget(fields, 1);
    layout->addLayout(buttons);

    // A change of format toggles two buttons, the old one off and the new one on; only the one
    // going on applies the format.
    for (QRadioButton* b : {CB_Delimited, CB_Fixed, CB_XML, CB_Excel})
        ConnectEntry(b, &QRadioButton::toggled, this, msg_, [this](bool on) {
            if (on) ApplyFormat();
        });
    ConnectEntry(BUT_Add, &QPushButton::clicked, this, msg_, [this] { Add(); });
    ConnectEntry(BUT_Remove, &QPushButton::clicked, this, msg_, [this] { Remove(); });
    ConnectEntry(BUT_All, &QPushButton::clicked, this, msg_, [this] { All(); });
    ConnectEntry(BUT_None, &QPushButton::clicked, this, msg_, [this] { None(); });
    // Add and Remove follow the selection of their own list, so neither can be clicked with
    // nothing to move.
    connect(SelectFrom, &QListWidget::itemSelectionChanged, this,
            [this] { BUT_Add->setEnabled(!SelectFrom->selectedItems().isEmpty()); });
    connect(Include, &QListWidget::itemSelectionChanged, this,
            [this] { BUT_Remove->setEnabled(!Include->selectedItems().isEmpty()); });
    ConnectEntry(ok, &QPushButton::clicked, this, msg_, "Error trying to export.", [this] { Ok(); });
    // Leaves confirmed_ false, which the caller reads as no export.
    connect(cancel, &QPushButton::clicked, this, [this] {
        msg_.SetMousePointer(kPointerHourglass);
        reject();
    });
    ConnectEntry(helpButton, &QPushButton::clicked, this, msg_, [help = std::move(help)] {
        if (help) help();
    });

    // Loading the dialog.
    LoadFields(offer);
    // The boxes are filled before the type is chosen, because the spreadsheet type replaces their
    // texts with {tab} and {none}; filled afterwards, they would show the stored texts instead.
    TXT_DelimChar->setEditText(FromStored(DelimiterBoxText(settings_.ExportFieldDelimiterText())));
    TXT_TextSep->setEditText(FromStored(QualifierBoxText(settings_.ExportTextSeparatorText())));
    switch (ExportTypeOf(settings_.PrefExportType.First())) {
        case ExportType::Delimited: CB_Delimited->setChecked(true); break;
        case ExportType::Fixed: CB_Fixed->setChecked(true); break;
        case ExportType::Xml: CB_XML->setChecked(true); break;
        case ExportType::Excel: CB_Excel->setChecked(true); break;
    }
    // Needed when the stored type is delimited: that button is already checked, so setChecked
    // sends no signal and ApplyFormat would not have run.
    ApplyFormat();
    // At the start every field is in SelectFrom and none is selected.
    BUT_Add->setEnabled(false);
    BUT_Remove->setEnabled(false);
    BUT_All->setEnabled(true);
    BUT_None->setEnabled(false);
}

void Export::LoadFields(const ExportFieldOffer& offer) {
    LAB_ExportObject->setText(FromStored(offer.ObjectName));
    for (const std::string& f : offer.Fields) SelectFrom->addItem(FromStored(f));
}

ExportType Export::SelectedType() const {
    if (CB_Fixed->isChecked()) return ExportType::Fixed;
    if (CB_XML->isChecked()) return ExportType::Xml;
    if (CB_Excel->isChecked()) return ExportType::Excel;
    return ExportType::Delimited;
}

// Only delimited text leaves the boxes open to editing. Fixed width and XML keep the texts as they
// are, just disabled. The spreadsheet type overwrites them, and a change back to delimited enables
// the boxes with {tab} and {none} still in them.
void Export::ApplyFormat() {
    const ExportType type = SelectedType();
    const bool delimited = type == ExportType::Delimited;
    TXT_DelimChar->setEnabled(delimited);
    TXT_TextSep->setEnabled(delimited);
    if (type == ExportType::Excel) {
        TXT_DelimChar->setEditText(QStringLiteral("{tab}"));
        TXT_TextSep->setEditText(QStringLiteral("{none}"));
    }
}

// Appends the selected fields to Include, so fields added in several steps are exported in the
// order of those steps. The buttons are set after the move, when the remaining count is known.
void Export::Add() {
    Move(SelectFrom, Include, false);
    if (SelectFrom->count() == 0) {
        BUT_Add->setEnabled(false);
        BUT_All->setEnabled(false);
    } else {
        SelectFirst(SelectFrom);
    }
    BUT_None->setEnabled(true);
}

// Returned fields go to the end of SelectFrom and not to their place in the offer.
void Export::Remove() {
    Move(Include, SelectFrom, false);
    if (Include->count() == 0) {
        BUT_Remove->setEnabled(false);
        BUT_None->setEnabled(false);
    } else {
        SelectFirst(Include);
    }
    BUT_All->setEnabled(true);
}

void Export::All() {
    // An offer without fields would otherwise enable None over an empty Include.
    if (SelectFrom->count() == 0) return;
    Move(SelectFrom, Include, true);
    BUT_Add->setEnabled(false);
    BUT_All->setEnabled(false);
    BUT_None->setEnabled(true);
}

void Export::None() {
    if (Include->count() == 0) return;
    Move(Include, SelectFrom, true);
    BUT_Remove->setEnabled(false);
    BUT_None->setEnabled(false);
    BUT_All->setEnabled(true);
}

// A refused check shows its message, puts the focus on the box it names and keeps the dialog open;
// a passed one stores everything and closes.
void Export::Ok() {
    ExportOkInput in;
    for (int i = 0; i < Include->count(); ++i) in.Included.push_back(ToStored(Include->item(i)->text()));
    in.DelimiterBox = ToStored(TXT_DelimChar->currentText());
    in.QualifierBox = ToStored(TXT_TextSep->currentText());
    // ApplyFormat enables and disables both boxes together, so one answers for both.
    in.BoxesEnabled = TXT_DelimChar->isEnabled();
    in.Type = SelectedType();
    const ExportOkResult r = CheckExportOk(in);
    // Stored before the result is judged: a delimiter the check returns is kept in the settings
    // even when it refuses the rest, for instance the qualifier.
    if (r.Delimiter) settings_.PrefExportFieldDelimiter = *r.Delimiter;
    if (!r.Confirmed()) {
        msg_.ShowInfoMessage(r.Message);
        if (r.focus == ExportOkResult::Focus::Delimiter) TXT_DelimChar->setFocus();
        if (r.focus == ExportOkResult::Focus::Qualifier) TXT_TextSep->setFocus();
        return;
    }
    settings_.PrefExportTextSeparator = r.Qualifier;
    settings_.PrefExportType = std::string(1, StoredExportType(in.Type));
    // These are the captions ExportedFields later matches against the page's columns, so they go
    // over in stored text and in list order.
    selection_.ExportFields = in.Included;
    selection_.ExportReportName = ToStored(LAB_ExportObject->text());
    // Must be set before the dialog closes, as ShowExportOptions reads it once exec returns.
    confirmed_ = true;
    accept();
}

bool ExportDialogPort::ShowExportOptions(const ExportFieldOffer& offer, Settings& settings,
                                         ExportSelection& selection) {
    // The owner is asked for at each showing, so the dialog gets the window current at that time;
    // without an owner function it has no parent. `settings` and `selection` are held by reference
    // and are written while exec runs.
    Export dialog(offer, settings, selection, messages_, help_, owner_ ? owner_() : nullptr);
    // The normal pointer while the dialog is up; the run's own after it.
    NormalPointer normal(messages_);
    dialog.exec();
    return dialog.Confirmed();
}

}  // namespace zb
