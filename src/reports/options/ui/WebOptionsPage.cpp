/*
 * Builds the page with the web report settings and moves them between the widgets, a working copy
 * and the pool. Load and SetDefaults fill the working copy and show it; Save and Validate read the
 * widgets back first. Custom colours and the hyperlink font have no widget that holds them, so
 * their dialogs write to the working copy directly. Each change of the body background is also
 * announced through a callback, even before anything is saved.
 */
#include "reports/options/ui/WebOptionsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/ColorTable.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "reports/options/ui/StyleControls.h"
#include "setup/tournament/ui/DialogEntry.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

// Creates all controls once and leaves them empty; the values arrive with Load. The colour rows
// keep references into working_, so that member has to stay in place for as long as the page
// lives.
WebOptionsPage::WebOptionsPage(Pool& pool, Messages& messages, ReportOptionsMarks& marks, std::function<void()> reveal,
                               FontColorChooser& chooser, Services services, QWidget* parent)
    : ReportOptionsTab(marks, std::move(reveal), parent),
      pool_(pool),
      msg_(messages),
      chooser_(chooser),
      services_(std::move(services)) {
    // A browse function supplied by the caller is kept, and the Qt dialogs are only the stand-by
    // for an empty one. Qt returns an empty string when the user cancels, which the click handlers
    // take as no choice.
    if (!services_.BrowseFolder) {
        services_.BrowseFolder = [this](const std::string& title) {
            return ToStoredPath(QDir::toNativeSeparators(QFileDialog::getExistingDirectory(this, FromStored(title))));
        };
    }
    if (!services_.BrowseHtmlFile) {
        services_.BrowseHtmlFile = [this](const std::string& title) {
            return ToStoredPath(QDir::toNativeSeparators(QFileDialog::getOpenFileName(
                this, FromStored(title), QString(), QStringLiteral("HTML Files (*.html *.htm);;All Files (*)"))));
        };
    }

    auto* formatting = new QGroupBox(QStringLiteral("Page Formatting"), this);
    auto* form = new QFormLayout(formatting);
    // NumberBox returns the text box and hands its surrounding row back through this one variable.
    // Each row must be added to the form before the next call overwrites the pointer.
    QWidget* row = nullptr;
    TXT_HeaderTableBorderSize = NumberBox(formatting, "TXT_HeaderTableBorderSize", &row);
    form->addRow(QStringLiteral("Border Size:"), row);
    TXT_CellPadding = NumberBox(formatting, "TXT_CellPadding", &row);
    form->addRow(QStringLiteral("Cell Padding:"), row);
    TXT_CellSpacing = NumberBox(formatting, "TXT_CellSpacing", &row);
    form->addRow(QStringLiteral("Cell Spacing:"), row);
    TXT_HTMLExtension = TextBox(formatting, "TXT_HTMLExtension", 5);
    SetNoStoredRoom(TXT_HTMLExtension);  // one of a few, or refused
    form->addRow(QStringLiteral("Default Extension:"), TXT_HTMLExtension);
    // The last argument marks this as the colour whose changes are announced to the outside; the
    // hyperlink colour below passes false.
    form->addRow(QStringLiteral("Body Background:"),
                 ColorRow(formatting, BodyBackgroundColor, "BodyBackgroundColor", working_.BodyBackground, true));
    PickSheet1Row = new QCheckBox(QStringLiteral("Condense Teams Into 1 Row (Bracket Style Reports Only)"), formatting);
    PickSheet1Row->setObjectName(QStringLiteral("PickSheet1Row"));
    ConnectEntry(PickSheet1Row, &QCheckBox::clicked, this, msg_, [this] { Edited(); });
    form->addRow(PickSheet1Row);

    // A box with a browse button in its own frame.
    auto browseFrame = [this](const QString& caption, QLineEdit* box, QPushButton*& button, const char* buttonName) {
        auto* frame = new QGroupBox(caption, this);
        auto* h = new QHBoxLayout(frame);
        // The box was created under another parent and moves into the frame here. The member
        // pointer to it stays valid, and the frame now owns it.
        box->setParent(frame);
        h->addWidget(box, 1);
        button = DialogButton(frame, buttonName, QStringLiteral("..."));
        button->setAutoDefault(false);
        h->addWidget(button);
        return frame;
    };
    TXT_ReportDir = TextBox(this, "TXT_ReportDir", 255);
    SetStoredRoom(TXT_ReportDir, "Destination Folder");
    MarkPathBox(TXT_ReportDir);
    QWidget* folderFrame = browseFrame(QStringLiteral("Destination Folder"), TXT_ReportDir, CB_ReportDir, "CB_ReportDir");
    auto* imageFrame = new QGroupBox(QStringLiteral("Background Image URL"), this);
    TXT_BackImage = TextBox(imageFrame, "TXT_BackImage", 100);
    SetStoredRoom(TXT_BackImage, "Background Image URL");
    MarkPathBox(TXT_BackImage);
    (new QHBoxLayout(imageFrame))->addWidget(TXT_BackImage);
    TXT_HeaderHTMLFile = TextBox(this, "TXT_HeaderHTMLFile", 255);
    SetStoredRoom(TXT_HeaderHTMLFile, "Custom HTML Header");
    MarkPathBox(TXT_HeaderHTMLFile);
    QWidget* headerFrame =
        browseFrame(QStringLiteral("Custom HTML Header"), TXT_HeaderHTMLFile, BUT_HeaderHTMLFile, "BUT_HeaderHTMLFile");
    TXT_FooterHTMLFile = TextBox(this, "TXT_FooterHTMLFile", 255);
    SetStoredRoom(TXT_FooterHTMLFile, "Custom HTML Footer");
    MarkPathBox(TXT_FooterHTMLFile);
    QWidget* footerFrame =
        browseFrame(QStringLiteral("Custom HTML Footer"), TXT_FooterHTMLFile, BUT_FooterHTMLFile, "BUT_FooterHTMLFile");

    ConnectEntry(CB_ReportDir, &QPushButton::clicked, this, msg_, [this] {
        const StoredPath chosen = services_.BrowseFolder("Select the folder where you would like the reports to be saved:");
        // Leaving early on an empty result keeps the folder already in the box.
        if (chosen.empty()) return;
        // The chosen folder passes through BrowsedReportFolder before it is shown, while the HTML
        // files below are shown as chosen. No call to Edited is needed, because setText triggers
        // the textChanged handler from TextBox.
        TXT_ReportDir->setText(FromStoredPath(BrowsedReportFolder(chosen)));
    });
    // Each handler keeps its own copy of the box pointer, so the two buttons fill different boxes
    // and do not depend on the loop variables.
    for (auto [button, box] : {std::pair{BUT_HeaderHTMLFile, TXT_HeaderHTMLFile}, std::pair{BUT_FooterHTMLFile, TXT_FooterHTMLFile}}) {
        ConnectEntry(button, &QPushButton::clicked, this, msg_, [this, box] {
            const StoredPath chosen = services_.BrowseHtmlFile("Browse for HTML file...");
            if (chosen.empty()) return;
            box->setText(FromStoredPath(chosen));
        });
    }

    auto* links = new QGroupBox(QStringLiteral("Hyperlink Options"), this);
    auto* linkForm = new QFormLayout(links);
    HyperlinkLocation = new QComboBox(links);
    HyperlinkLocation->setObjectName(QStringLiteral("HyperlinkLocation"));
    // The position in this list is the value kept in working_, here and for the style list below,
    // so the order of the entries matters.
    for (const char* entry : kHyperlinkLocations) HyperlinkLocation->addItem(QLatin1String(entry));
    HyperlinkStyle = new QComboBox(links);
    HyperlinkStyle->setObjectName(QStringLiteral("HyperlinkStyle"));
    for (const char* entry : kHyperlinkStyles) HyperlinkStyle->addItem(QLatin1String(entry));
    linkForm->addRow(QStringLiteral("Hyperlink Location:"), HyperlinkLocation);
    linkForm->addRow(QStringLiteral("Style:"), HyperlinkStyle);
    linkForm->addRow(QStringLiteral("Text Color:"),
                     ColorRow(links, HyperlinkForeColor, "HyperlinkForeColor", working_.HyperlinkColor, false));
    BUT_HyperlinkFont = DialogButton(links, "BUT_HyperlinkFont", QStringLiteral("Choose Font..."));
    BUT_HyperlinkFont->setAutoDefault(false);
    ConnectEntry(BUT_HyperlinkFont, &QPushButton::clicked, this, msg_, [this] {
        // The picker has already stored the font when it returns true. This page has no font
        // sample, so marking the edit is all that is left to do.
        if (PickWorkingFont(chooser_, msg_, working_.HyperlinkFont)) Edited();
    });
    linkForm->addRow(BUT_HyperlinkFont);

    auto* layout = new QGridLayout(this);
    // The formatting frame spans two rows beside the folder and image frames, and the links frame
    // below spans both columns. The empty row 4 takes the spare height.
    layout->addWidget(formatting, 0, 0, 2, 1);
    layout->addWidget(folderFrame, 0, 1);
    layout->addWidget(imageFrame, 1, 1);
    layout->addWidget(headerFrame, 2, 0);
    layout->addWidget(footerFrame, 2, 1);
    layout->addWidget(links, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);
}

// Gives each text box of the page its common set-up. The textChanged signal follows typing as well
// as setText, so browse buttons and arrows mark an edit through this one connection.
QLineEdit* WebOptionsPage::TextBox(QWidget* parent, const char* name, int most) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(most);
    box->installEventFilter(new SelectOnFocusFilter(box));
    ConnectEntry(box, &QLineEdit::textChanged, this, msg_, [this] { Edited(); });
    return box;
}

// Builds a text box with narrow arrows beside it and keeps the two in step. The text box is the
// one that counts: Show and Read never touch the arrows.
QLineEdit* WebOptionsPage::NumberBox(QWidget* parent, const char* name, QWidget** row) {
    *row = new QWidget(parent);
    auto* h = new QHBoxLayout(*row);
    h->setContentsMargins(0, 0, 0, 0);
    QLineEdit* box = TextBox(*row, name, 4);
    SetNoStoredRoom(box);
    auto* arrows = new QSpinBox(*row);
    // Drops the four characters "TXT_" from the name, so "TXT_CellPadding" gives
    // "CellPaddingUpDown". Names passed in need a prefix of that length.
    arrows->setObjectName(QLatin1String(name).mid(4) + QStringLiteral("UpDown"));
    arrows->setRange(0, 100);
    arrows->setFixedWidth(18);
    h->addWidget(box);
    h->addWidget(arrows);
    h->addStretch();
    connect(arrows, &QSpinBox::valueChanged, box, [box](int v) { box->setText(QString::number(v)); });
    connect(box, &QLineEdit::textChanged, arrows, [arrows](const QString& t) {
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        // Text that is empty, not a number or outside 0 to 100 leaves the arrows where they were.
        // The text itself is not corrected, so "150" stays in the box for Validate to judge.
        if (!ok || v < 0 || v > 100) return;
        // With its signals blocked the spin box does not write back. Otherwise "05" would become
        // "5" under the user's cursor.
        const QSignalBlocker quiet(arrows);
        arrows->setValue(v);
    });
    return box;
}

// Does the work of the row on the style pages, but ties the widgets to one WorkingColor by
// reference instead of a slot number. The list pointer is returned through the reference
// parameter, which sets the member.
QWidget* WebOptionsPage::ColorRow(QWidget* parent, QComboBox*& list, const char* name, WorkingColor& working,
                                  bool background) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    list = MakeColorList(row, QLatin1String(name));
    auto* custom = new QToolButton(row);
    custom->setObjectName(QStringLiteral("BUT_") + QLatin1String(name) + QStringLiteral("Custom"));
    custom->setText(QStringLiteral("..."));
    QComboBox* l = list;
    ConnectEntry(custom, &QToolButton::clicked, this, msg_, [this, l, &working, background] {
        if (!PickCustomColor(chooser_, msg_, working.Custom)) return;
        Edited();
        l->setCurrentIndex(kColorCustom);
        // If the list already stood on Custom, it sends no signal, and this call alone passes on
        // the new custom colour. If it did move, the colour is announced twice with the same
        // value.
        if (background) RefreshWebBackground();
    });
    ConnectEntry(list, &QComboBox::currentIndexChanged, this, msg_, [this, &working, background](int index) {
        // The index is stored before the announcement, because the callback receives
        // working_.BodyBackground as it is at that moment.
        working.Index = index;
        // The page background follows its list also while the page loads.
        if (background) RefreshWebBackground();
    });
    h->addWidget(list, 1);
    h->addWidget(custom);
    return row;
}

void WebOptionsPage::RefreshWebBackground() {
    // The callback is optional; with none set, background changes simply stay within the page.
    if (BackgroundChanged) BackgroundChanged(working_.BodyBackground);
}

void WebOptionsPage::showEvent(QShowEvent* event) {
    // Records that the page has been on screen at least once; none of the methods here sets it
    // back.
    visited_ = true;
    ReportOptionsTab::showEvent(event);
}

// Copies working_ into the widgets. The text boxes and colour lists run their change handlers on
// the way, and the number boxes pull their arrows along through theirs.
void WebOptionsPage::Show() {
    TXT_HeaderTableBorderSize->setText(FromStored(working_.BorderSize));
    TXT_CellPadding->setText(FromStored(working_.CellPadding));
    TXT_CellSpacing->setText(FromStored(working_.CellSpacing));
    TXT_HTMLExtension->setText(FromStored(working_.Extension));
    PickSheet1Row->setChecked(working_.CondenseTeams);
    TXT_ReportDir->setText(FromStoredPath(working_.ReportDir));
    TXT_BackImage->setText(FromStoredPath(working_.BackImage));
    TXT_HeaderHTMLFile->setText(FromStoredPath(working_.HeaderFile));
    TXT_FooterHTMLFile->setText(FromStoredPath(working_.FooterFile));
    HyperlinkLocation->setCurrentIndex(working_.HyperlinkLocation);
    HyperlinkStyle->setCurrentIndex(working_.HyperlinkStyle);
    HyperlinkForeColor->setCurrentIndex(working_.HyperlinkColor.Index);
    const int background = working_.BodyBackground.Index;
    BodyBackgroundColor->setCurrentIndex(background);
    // Shown again even when the list stays where it was.
    RefreshWebBackground();
}

// Copies the widgets into working_. Only the index of each colour is taken, since its custom value
// and the hyperlink font were stored when they were picked.
void WebOptionsPage::Read() {
    working_.BorderSize = ToStored(TXT_HeaderTableBorderSize->text());
    working_.CellPadding = ToStored(TXT_CellPadding->text());
    working_.CellSpacing = ToStored(TXT_CellSpacing->text());
    working_.Extension = ToStored(TXT_HTMLExtension->text());
    working_.CondenseTeams = PickSheet1Row->isChecked();
    working_.ReportDir = ToStoredPath(TXT_ReportDir->text());
    working_.BackImage = ToStoredPath(TXT_BackImage->text());
    working_.HeaderFile = ToStoredPath(TXT_HeaderHTMLFile->text());
    working_.FooterFile = ToStoredPath(TXT_FooterHTMLFile->text());
    working_.HyperlinkLocation = HyperlinkLocation->currentIndex();
    working_.HyperlinkStyle = HyperlinkStyle->currentIndex();
    working_.HyperlinkColor.Index = HyperlinkForeColor->currentIndex();
    working_.BodyBackground.Index = BodyBackgroundColor->currentIndex();
}

// Translates the box named by ValidateWebTab into the widget to focus. A new WebBox value needs
// its own case here, or the folder box after the switch is returned for it.
QLineEdit* WebOptionsPage::BoxOf(WebBox box) const {
    switch (box) {
        case WebBox::BorderSize: return TXT_HeaderTableBorderSize;
        case WebBox::CellPadding: return TXT_CellPadding;
        case WebBox::CellSpacing: return TXT_CellSpacing;
        case WebBox::Extension: return TXT_HTMLExtension;
        case WebBox::ReportDir: return TXT_ReportDir;
        case WebBox::HeaderFile: return TXT_HeaderHTMLFile;
        case WebBox::FooterFile: return TXT_FooterHTMLFile;
    }
    return TXT_ReportDir;
}

void WebOptionsPage::Load() {
    LoadWebTab(pool_, working_);
    Show();
}

bool WebOptionsPage::Save() {
    // Text, check box and link choices would be saved in their old state without this, because
    // their handlers only mark an edit and do not update working_.
    Read();
    return SaveWebTab(working_, pool_);
}

// Looks for an overfull box first, and only then reads the page and checks its values. On a
// problem it brings the page forward, shows the message and selects the text at fault, ready to be
// typed over.
bool WebOptionsPage::Validate() {
    try {
        if (QWidget* box = FirstOverfullBox(this)) {
            Reveal();
            return StoredBoxFits(box, msg_);
        }
        Read();
        // ValidateWebTab works on working_ and may leave a different folder there. The copy shows
        // whether it did, so the box is rewritten only then and no needless change signal is sent.
        const StoredPath typedFolder = working_.ReportDir;
        const auto problem = ValidateWebTab(working_, services_.Fence);
        // This comes before the test for a problem, so the box and working_ agree on the folder
        // even when the check fails.
        if (working_.ReportDir != typedFolder) TXT_ReportDir->setText(FromStoredPath(working_.ReportDir));
        if (!problem) return true;
        Reveal();
        msg_.ShowInfoMessage(problem->message);
        QLineEdit* box = BoxOf(problem->box);
        box->setFocus();
        SelectAllText(box);
        return false;
    } catch (const std::exception& e) {
        // Exceptions from reading or checking become a message and a false result instead of
        // leaving the method.
        msg_.ShowInfoMessage(ReportOptionsErrorText(
            "An error has been encountered trying to validate the HTML report information.", FailureOf(e)));
        return false;
    }
}

void WebOptionsPage::SetDefaults() {
    // Entries that the defaults leave alone survive because they are read before Show writes all
    // the widgets again. The pool is not touched until Save.
    Read();
    SetWebTabDefaults(working_);
    Show();
}

}  // namespace zb
