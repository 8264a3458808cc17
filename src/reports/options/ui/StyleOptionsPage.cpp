/*
 * Builds one of the five style pages and moves its values between the widgets, the working copy
 * and the pool's report settings. The constructor creates just the controls of its own tab, so
 * code shared by the tabs has to test for null or switch on the tab. Load goes from pool to
 * working copy to widgets, and Save goes the same way back. Picks in the colour and font dialogs
 * change the working copy at once and repaint the preview samples that use the same slot number.
 * Those slot numbers tie together the lists, the buttons, the working values and the samples.
 */
#include "reports/options/ui/StyleOptionsPage.h"

#include <algorithm>

#include <QButtonGroup>
#include <QFont>
#include <QPalette>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/ColorTable.h"
#include "model/Template.h"
#include "platform/PaperQt.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "reports/options/ui/StyleControls.h"
#include "setup/tournament/ui/DialogEntry.h"
#include "model/Text.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

// The tab is fixed for the life of the page. Controls that belong to another tab keep their null
// pointers, which Show and Read rely on when they walk ColorLists.
StyleOptionsPage::StyleOptionsPage(StyleTab tab, Pool& pool, Messages& messages, ReportOptionsMarks& marks,
                                   std::function<void()> reveal, FontColorChooser& chooser, QWidget* parent)
    : ReportOptionsTab(marks, std::move(reveal), parent), tab_(tab), pool_(pool), msg_(messages), chooser_(chooser) {
    switch (tab_) {
        case StyleTab::General: BuildGeneral(); break;
        case StyleTab::Header1: BuildHeader1(); break;
        case StyleTab::Header2: BuildHeader2(); break;
        case StyleTab::Body: BuildBody(); break;
        case StyleTab::Footer: BuildFooter(); break;
    }
}

// The number in color is the slot in both ColorLists and working_.Colors, and the samples refer to
// it as Fore or Back. A row built with the wrong slot would therefore edit and repaint another
// element.
QWidget* StyleOptionsPage::ColorRow(QWidget* parent, int color, const QString& name) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    QComboBox* list = MakeColorList(row, name);
    ColorLists[static_cast<std::size_t>(color)] = list;
    auto* custom = new QToolButton(row);
    custom->setObjectName(QStringLiteral("BUT_") + name + QStringLiteral("Custom"));
    custom->setText(QStringLiteral("..."));
    ConnectEntry(custom, &QToolButton::clicked, this, msg_, [this, list, color] {
        // The picker writes straight into the slot's Custom value. If the user cancels, it changes
        // nothing, and the page is neither marked as edited nor repainted.
        if (!PickCustomColor(chooser_, msg_, working_.Colors[static_cast<std::size_t>(color)].Custom)) return;
        Edited();
        list->setCurrentIndex(kColorCustom);
        // The list emits no index change if it already stands on Custom, so a new custom colour
        // would not reach the samples without this direct call.
        ElementChanged(color);
    });
    ConnectEntry(list, &QComboBox::currentIndexChanged, this, msg_, [this, color](int index) {
        working_.Colors[static_cast<std::size_t>(color)].Index = index;
        // The index is stored in any case, but repainting is skipped while loading, because Load
        // and SetDefaults repaint all samples once after Show.
        if (!Loading()) ElementChanged(color);
    });
    h->addWidget(list, 1);
    h->addWidget(custom);
    return row;
}

// The number in font is the slot in FontButtons and working_.Fonts. ElementFrame also cuts the
// element's name out of the button name, so names given through it must keep the form BUT_,
// element, Font.
QPushButton* StyleOptionsPage::FontButton(QWidget* parent, int font, const QString& name) {
    QPushButton* button = DialogButton(parent, name.toStdString().c_str(), QStringLiteral("Choose Font..."));
    button->setAutoDefault(false);
    FontButtons[static_cast<std::size_t>(font)] = button;
    ConnectEntry(button, &QPushButton::clicked, this, msg_, [this, font] {
        if (!PickWorkingFont(chooser_, msg_, working_.Fonts[static_cast<std::size_t>(font)])) return;
        Edited();
        // The loop goes through all samples instead of stopping at the first match, since a font
        // can serve several: on the Body page the odd and even row samples share kDataFont.
        for (const Sample& sample : samples_) {
            if (sample.Font == font) RefreshSample(sample);
        }
    });
    return button;
}

// Puts together the usual block for an element with one text colour, one font and no back colour:
// the colour row, the font button and a preview pair. Elements with a back colour or an alignment
// are put together by hand in BuildBody.
QWidget* StyleOptionsPage::ElementFrame(const QString& caption, int color, const QString& listName, int font,
                                        const QString& fontName) {
    auto* box = new QGroupBox(caption, this);
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("Text Color:"), ColorRow(box, color, listName));
    form->addRow(FontButton(box, font, fontName));
    // The 8 characters taken off are the 4 of "BUT_" and the 4 of "Font". For "BUT_TitleFont", 13
    // characters long, this takes 5 characters from position 4 and gives "Title", from which
    // PreviewFrames makes the label names LAB_TitleFontWeb and LAB_TitleFontPaper.
    const QString element = fontName.mid(4, fontName.size() - 8);  // BUT_<element>Font
    form->addRow(PreviewFrames(box, {{element, Sample{nullptr, nullptr, font, color, -1, false}}}));
    return box;
}

// Callers describe each sample by its slots and leave both label pointers null. This method
// creates the labels, fills in the pointers and adds the finished sample to samples_, the list
// that each later repaint walks. Several samples passed together are stacked inside the same web
// and paper frames.
QWidget* StyleOptionsPage::PreviewFrames(QWidget* parent, std::initializer_list<std::pair<QString, Sample>> samples) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* web = new QGroupBox(QStringLiteral("Web Preview"), row);
    auto* paper = new QGroupBox(QStringLiteral("Paper Preview"), row);
    auto* webLayout = new QVBoxLayout(web);
    auto* paperLayout = new QVBoxLayout(paper);
    // The elements of an initializer list are const, so the loop works on a copy that can take the
    // label pointers before it is stored.
    for (auto [element, sample] : samples) {
        auto label = [&](QGroupBox* frame, QVBoxLayout* layout, const QString& where) {
            auto* l = new QLabel(QStringLiteral("AaBbYyZz"), frame);
            l->setObjectName(QStringLiteral("LAB_") + element + QStringLiteral("Font") + where);
            // A label does not paint its own Window colour by default. Without this the background
            // colours set in RefreshSample would not be seen.
            l->setAutoFillBackground(true);
            l->setMinimumHeight(28);
            layout->addWidget(l);
            return l;
        };
        sample.Web = label(web, webLayout, QStringLiteral("Web"));
        sample.Paper = label(paper, paperLayout, QStringLiteral("Paper"));
        samples_.push_back(sample);
    }
    h->addWidget(web, 1);
    h->addWidget(paper, 1);
    return row;
}

// Repaints the samples that use the slot as text colour or as back colour. A Back of -1 matches no
// slot, and a colour without a sample, such as that of the horizontal line, repaints nothing.
void StyleOptionsPage::ElementChanged(int color) {
    for (const Sample& sample : samples_) {
        if (sample.Fore == color || sample.Back == color) RefreshSample(sample);
    }
}

void StyleOptionsPage::RefreshPreviews() {
    for (const Sample& sample : samples_) RefreshSample(sample);
}

// Draws one sample from working_ and pageBackground_ alone, never from the widgets. A handler must
// therefore store its new value before it asks for a repaint.
void StyleOptionsPage::RefreshSample(const Sample& sample) {
    const WorkingFont& f = working_.Fonts[static_cast<std::size_t>(sample.Font)];
    QFont font;
    // Qt goes through the families in order, so the fallback is used when the first one is not
    // available on this machine.
    font.setFamilies({FromStored(PreviewFontFamily(f.Name)), QString::fromLatin1(kPreviewFallbackFamily)});
    // Qt accepts only point sizes above zero, so a stored size of 0 is drawn at 1 point. The
    // limits apply to the sample only; working_ keeps its own number.
    font.setPointSize(std::clamp<int>(f.Size, 1, 127));
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    const std::int32_t fore = PreviewTextColor(working_.Colors[static_cast<std::size_t>(sample.Fore)]);
    const std::int32_t page = PreviewPageBackground(pageBackground_);
    Qt::Alignment align = Qt::AlignLeft;
    // Only a sample marked Aligned follows the heading alignment: 1 is right, 2 is centred and any
    // other value is left. These numbers are also the positions in the HeadingAlign list.
    if (sample.Aligned) align = working_.HeadingAlign == 1 ? Qt::AlignRight : working_.HeadingAlign == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    // The web and paper labels share font, alignment and text colour; the two passes can differ
    // only in the background.
    for (const bool web : {true, false}) {
        QLabel* label = web ? sample.Web : sample.Paper;
        label->setFont(font);
        label->setAlignment(align | Qt::AlignVCenter);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, PaperQColor(fore));
        // There are three cases. An element with a back colour gets it on both labels, worked out
        // with the medium and the page colour in hand. Without one, the web label takes the page
        // background, and the paper label keeps the Window colour its palette already has.
        if (sample.Back >= 0) {
            p.setColor(QPalette::Window,
                       PaperQColor(PreviewBackColor(working_.Colors[static_cast<std::size_t>(sample.Back)], web, page)));
        } else if (web) {
            p.setColor(QPalette::Window, PaperQColor(page));
        }
        label->setPalette(p);
    }
}

// Lays out four frames in two rows of two. The line and bracket controls made here exist on this
// tab only, and each needs its matching line in the General case of both Show and Read.
void StyleOptionsPage::BuildGeneral() {
    auto* layout = new QGridLayout(this);
    layout->addWidget(ElementFrame(QStringLiteral("Title Format"), kTitleColor, QStringLiteral("TitleForeColor"),
                                   kTitleFont, QStringLiteral("BUT_TitleFont")), 0, 0);
    layout->addWidget(ElementFrame(QStringLiteral("Sub-Title Format"), kSubTitleColor,
                                   QStringLiteral("SubTitleForeColor"), kSubTitleFont, QStringLiteral("BUT_SubTitleFont")),
                      0, 1);

    auto* line = new QGroupBox(QStringLiteral("Horizontal Line"), this);
    auto* lineForm = new QFormLayout(line);
    CB_LineOnOff = new QCheckBox(QStringLiteral("Include on reports?"), line);
    CB_LineOnOff->setObjectName(QStringLiteral("CB_LineOnOff"));
    lineForm->addRow(CB_LineOnOff);
    TXT_LineSize = new QLineEdit(line);
    TXT_LineSize->setObjectName(QStringLiteral("TXT_LineSize"));
    // Three characters are enough for 100, the upper end of the arrows' range.
    TXT_LineSize->setMaxLength(3);
    SetNoStoredRoom(TXT_LineSize);  // a number
    TXT_LineSize->installEventFilter(new SelectOnFocusFilter(TXT_LineSize));
    LineSizeUpDown = new QSpinBox(line);
    LineSizeUpDown->setObjectName(QStringLiteral("LineSizeUpDown"));
    LineSizeUpDown->setRange(0, 100);
    // The number is typed and shown in TXT_LineSize, and Read takes it from there. The spin box is
    // kept narrow because it only serves as the arrows beside that box.
    LineSizeUpDown->setFixedWidth(18);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(TXT_LineSize);
    sizeRow->addWidget(LineSizeUpDown);
    sizeRow->addStretch();
    lineForm->addRow(QStringLiteral("Size:"), sizeRow);
    lineForm->addRow(QStringLiteral("Color:"), ColorRow(line, kLineColor, QStringLiteral("LineColor")));
    // An arrow click goes through the text box, so it reaches the same textChanged handler as
    // typing and marks the page as edited there.
    connect(LineSizeUpDown, &QSpinBox::valueChanged, TXT_LineSize,
            [this](int v) { TXT_LineSize->setText(QString::number(v)); });
    ConnectEntry(TXT_LineSize, &QLineEdit::textChanged, this, msg_, [this](const QString& t) {
        Edited();
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        // Text that is no number from 0 to 100 leaves the arrows at their last good value. Typing
        // "250" moves them to 2 and then to 25, and the final 0 changes nothing.
        if (ok && v >= 0 && v <= 100) {
            // Without the block the spin box would write its value back into the box during
            // typing: "07" would set the arrows to 7 and the text would turn into "7".
            const QSignalBlocker block(LineSizeUpDown);
            LineSizeUpDown->setValue(v);
        }
    });
    // The clicked signal comes from the user and not from setChecked, so filling the page in Show
    // does not run this handler.
    ConnectEntry(CB_LineOnOff, &QCheckBox::clicked, this, msg_, [this] { Edited(); });
    layout->addWidget(line, 1, 0);

    auto* bracket = new QGroupBox(QStringLiteral("Bracket Style"), this);
    auto* bracketForm = new QFormLayout(bracket);
    lstPaperBracket = new QComboBox(bracket);
    lstPaperBracket->setObjectName(QStringLiteral("lstPaperBracket"));
    lstWebBracket = new QComboBox(bracket);
    lstWebBracket->setObjectName(QStringLiteral("lstWebBracket"));
    // Both lists hold the same entries in the same order. The position is what Show and Read
    // exchange with working_, so reordering the table would change what stored numbers mean.
    for (QComboBox* list : {lstPaperBracket, lstWebBracket}) {
        for (const char* entry : kBracketStyleEntries) list->addItem(QLatin1String(entry));
    }
    bracketForm->addRow(QStringLiteral("Paper:"), lstPaperBracket);
    bracketForm->addRow(QStringLiteral("Web:"), lstWebBracket);
    // The region term is read from the template once, while the page is built, and a plain "s"
    // makes the plural. A term of "Region" would give "Include regions".
    const std::string term = AsciiLower(GetRegionTerm(pool_.Template));
    CB_IncludeRegions = new QCheckBox(QStringLiteral("Include ") + FromStored(term) + QStringLiteral("s"), bracket);
    CB_IncludeRegions->setObjectName(QStringLiteral("CB_IncludeRegions"));
    ConnectEntry(CB_IncludeRegions, &QCheckBox::clicked, this, msg_, [this] { Edited(); });
    bracketForm->addRow(CB_IncludeRegions);
    layout->addWidget(bracket, 1, 1);
    // The empty third row takes the spare height, so the frames stay together at the top.
    layout->setRowStretch(2, 1);
}

// Every control on this page comes from ElementFrame, which enters it in ColorLists, FontButtons
// and samples_. Show and Read thus need no case of their own for this tab.
void StyleOptionsPage::BuildHeader1() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ElementFrame(QStringLiteral("As Of / Scenario Format"), kAsOfTitleColor,
                                   QStringLiteral("AsOfTitleForeColor"), kAsOfTitleFont,
                                   QStringLiteral("BUT_AsOfTitleFont")));
    layout->addWidget(ElementFrame(QStringLiteral("Player Info Heading"), kPlayerHeadingColor,
                                   QStringLiteral("PlayerHeadingForeColor"), kPlayerHeadingFont,
                                   QStringLiteral("BUT_PlayerHeadingFont")));
    layout->addWidget(ElementFrame(QStringLiteral("Player Info Data"), kPlayerDataColor,
                                   QStringLiteral("PlayerDataForeColor"), kPlayerDataFont,
                                   QStringLiteral("BUT_PlayerDataFont")));
    layout->addStretch(1);
}

// Works like BuildHeader1, with frames from ElementFrame only. A control of any other kind added
// here would also need a case in Show and Read.
void StyleOptionsPage::BuildHeader2() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ElementFrame(QStringLiteral("Tie Breakers Format"), kTieBreakColor,
                                   QStringLiteral("TieBreakForeColor"), kTieBreakFont, QStringLiteral("BUT_TieBreakFont")));
    layout->addWidget(ElementFrame(QStringLiteral("Scoring Format"), kScoringColor, QStringLiteral("ScoringForeColor"),
                                   kScoringFont, QStringLiteral("BUT_ScoringFont")));
    layout->addWidget(ElementFrame(QStringLiteral("Comments Format"), kCommentsColor,
                                   QStringLiteral("CommentsForeColor"), kCommentsFont, QStringLiteral("BUT_CommentsFont")));
    layout->addStretch(1);
}

// Builds its frames from ColorRow, FontButton and PreviewFrames directly, because ElementFrame has
// no room for back colours or for two samples on one font. The heading has one sample with its own
// pair of colours; the data rows have two samples with separate colours and a common font.
void StyleOptionsPage::BuildBody() {
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QGroupBox(QStringLiteral("Heading Format"), this);
    auto* headingForm = new QFormLayout(heading);
    HeadingAlign = new QComboBox(heading);
    HeadingAlign->setObjectName(QStringLiteral("HeadingAlign"));
    for (const char* entry : kHeadingAlignEntries) HeadingAlign->addItem(QLatin1String(entry));
    headingForm->addRow(QStringLiteral("Alignment:"), HeadingAlign);
    headingForm->addRow(QStringLiteral("Text Color:"), ColorRow(heading, kHeadingForeColor, QStringLiteral("HeadingForeColor")));
    headingForm->addRow(QStringLiteral("Back Color:"), ColorRow(heading, kHeadingBackColor, QStringLiteral("HeadingBackColor")));
    headingForm->addRow(FontButton(heading, kHeadingFont, QStringLiteral("BUT_HeadingFont")));
    // This is the one sample with Aligned set, so a change of alignment shows here and nowhere
    // else.
    headingForm->addRow(PreviewFrames(
        heading, {{QStringLiteral("Heading"), Sample{nullptr, nullptr, kHeadingFont, kHeadingForeColor, kHeadingBackColor, true}}}));
    ConnectEntry(HeadingAlign, &QComboBox::currentIndexChanged, this, msg_, [this](int index) {
        working_.HeadingAlign = index;
        // No colour has changed here. The heading's text colour slot is passed because it is the
        // way to find the heading sample, and RefreshSample then picks up the new alignment.
        if (!Loading()) ElementChanged(kHeadingForeColor);
    });
    layout->addWidget(heading);

    auto* data = new QGroupBox(QStringLiteral("Data Format"), this);
    auto* dataLayout = new QVBoxLayout(data);
    auto* rows = new QHBoxLayout;
    // The lambda captures locals by reference, which holds because it is called only within this
    // method and is not kept by a signal connection.
    auto rowFrame = [&](const QString& caption, int fore, const QString& foreName, int back, const QString& backName) {
        auto* box = new QGroupBox(caption, data);
        auto* form = new QFormLayout(box);
        form->addRow(QStringLiteral("Text Color:"), ColorRow(box, fore, foreName));
        form->addRow(QStringLiteral("Back Color:"), ColorRow(box, back, backName));
        rows->addWidget(box);
    };
    rowFrame(QStringLiteral("Odd Rows/Default"), kDataOddForeColor, QStringLiteral("DataOddForeColor"),
             kDataOddBackColor, QStringLiteral("DataOddBackColor"));
    rowFrame(QStringLiteral("Even Rows"), kDataEvenForeColor, QStringLiteral("DataEvenForeColor"), kDataEvenBackColor,
             QStringLiteral("DataEvenBackColor"));
    dataLayout->addLayout(rows);
    dataLayout->addWidget(FontButton(data, kDataFont, QStringLiteral("BUT_DataFont")), 0, Qt::AlignLeft);
    // Both samples name kDataFont, so one font choice repaints the two of them, while each colour
    // list repaints only its own row's sample.
    dataLayout->addWidget(PreviewFrames(
        data, {{QStringLiteral("DataOdd"), Sample{nullptr, nullptr, kDataFont, kDataOddForeColor, kDataOddBackColor, false}},
               {QStringLiteral("DataEven"), Sample{nullptr, nullptr, kDataFont, kDataEvenForeColor, kDataEvenBackColor, false}}}));
    layout->addWidget(data);
    layout->addStretch(1);
}

// Footer style and text are separate values. The text box stays enabled whichever style is chosen,
// and Read stores its text for Default and None too.
void StyleOptionsPage::BuildFooter() {
    auto* layout = new QVBoxLayout(this);
    auto* style = new QGroupBox(QStringLiteral("Footer Style"), this);
    auto* v = new QVBoxLayout(style);
    FooterDefault = new QRadioButton(QStringLiteral("Default"), style);
    FooterDefault->setObjectName(QStringLiteral("FooterDefault"));
    FooterNone = new QRadioButton(QStringLiteral("None"), style);
    FooterNone->setObjectName(QStringLiteral("FooterNone"));
    FooterCustom = new QRadioButton(QStringLiteral("Custom"), style);
    FooterCustom->setObjectName(QStringLiteral("FooterCustom"));
    // The group keeps the three buttons exclusive. Read depends on that, since it tests only
    // Default and None and takes everything else as Custom.
    auto* group = new QButtonGroup(style);
    for (QRadioButton* b : {FooterDefault, FooterNone, FooterCustom}) {
        group->addButton(b);
        v->addWidget(b);
        ConnectEntry(b, &QRadioButton::clicked, this, msg_, [this] { Edited(); });
    }
    TXT_CustomFooter = new QLineEdit(style);
    TXT_CustomFooter->setObjectName(QStringLiteral("TXT_CustomFooter"));
    SetStoredRoom(TXT_CustomFooter, "Custom Footer", 200);
    TXT_CustomFooter->setMinimumWidth(300);
    TXT_CustomFooter->installEventFilter(new SelectOnFocusFilter(TXT_CustomFooter));
    ConnectEntry(TXT_CustomFooter, &QLineEdit::textChanged, this, msg_, [this] { Edited(); });
    v->addWidget(TXT_CustomFooter);
    layout->addWidget(style);
    layout->addWidget(ElementFrame(QStringLiteral("Footer Format"), kFooterColor, QStringLiteral("FooterForeColor"),
                                   kFooterFont, QStringLiteral("BUT_FooterFont")));
    layout->addStretch(1);
}

// Copies working_ into the widgets. Setting a list runs its index handler, which writes the same
// position back into working_. The samples are not fully repainted here, so callers follow up with
// RefreshPreviews.
void StyleOptionsPage::Show() {
    for (std::size_t i = 0; i < ColorLists.size(); ++i) {
        // ColorLists has a slot for each colour of all the pages, and those not on this page are
        // null.
        if (ColorLists[i]) ColorLists[i]->setCurrentIndex(working_.Colors[i].Index);
    }
    switch (tab_) {
        case StyleTab::General:
            lstPaperBracket->setCurrentIndex(working_.PaperBracket);
            lstWebBracket->setCurrentIndex(working_.WebBracket);
            TXT_LineSize->setText(FromStored(working_.LineSize));
            CB_IncludeRegions->setChecked(working_.IncludeRegions);
            CB_LineOnOff->setChecked(working_.LineOn);
            break;
        case StyleTab::Body:
            HeadingAlign->setCurrentIndex(working_.HeadingAlign);
            break;
        // Any style letter other than D and N selects Custom, and the next Read turns it into C.
        case StyleTab::Footer:
            (working_.FooterStyle == 'D'   ? FooterDefault
             : working_.FooterStyle == 'N' ? FooterNone
                                           : FooterCustom)
                ->setChecked(true);
            TXT_CustomFooter->setText(FromStored(working_.CustomFooter));
            break;
        default:
            break;
    }
}

// Copies the widgets into working_, the reverse of Show. Custom colours and fonts are missing here
// on purpose: no widget holds them, and the pickers have already put them into working_.
void StyleOptionsPage::Read() {
    for (std::size_t i = 0; i < ColorLists.size(); ++i) {
        if (ColorLists[i]) working_.Colors[i].Index = ColorLists[i]->currentIndex();
    }
    switch (tab_) {
        case StyleTab::General:
            working_.PaperBracket = lstPaperBracket->currentIndex();
            working_.WebBracket = lstWebBracket->currentIndex();
            // The size is taken as typed, without turning it into a number, so that
            // ValidateStyleTab gets to see the user's own text.
            working_.LineSize = ToStored(TXT_LineSize->text());
            working_.IncludeRegions = CB_IncludeRegions->isChecked();
            working_.LineOn = CB_LineOnOff->isChecked();
            break;
        case StyleTab::Body:
            working_.HeadingAlign = HeadingAlign->currentIndex();
            break;
        case StyleTab::Footer:
            working_.FooterStyle = FooterDefault->isChecked() ? 'D' : FooterNone->isChecked() ? 'N' : 'C';
            working_.CustomFooter = ToStored(TXT_CustomFooter->text());
            break;
        default:
            break;
    }
}

// Takes over a background that may not be stored yet. It affects only the previews: Save does not
// write it, and the next Load replaces it with the stored one.
void StyleOptionsPage::SetPageBackground(const WorkingColor& background) {
    pageBackground_ = background;
    RefreshPreviews();
}

void StyleOptionsPage::Load() {
    // The web samples' page background as stored in the pool.
    pageBackground_ = {NormaliseColorIndex(pool_.Report.BodyBackgroundColor), pool_.Report.BodyBackgroundCustomColor};
    LoadStyleTab(tab_, pool_.Report, working_);
    // Show needs working_ to be filled first. The repaint after it is needed because lists that
    // already stand on the right entry send no signal, and fonts and page background have no list
    // at all.
    Show();
    RefreshPreviews();
}

// Reads the widgets first, since text, check boxes and radio buttons reach working_ only through
// Read. Nothing is checked here; that is the part of Validate.
bool StyleOptionsPage::Save() {
    Read();
    return SaveStyleTab(tab_, working_, pool_.Report);
}

// Checks in two stages: first whether a box holds more than it has room for, then the values
// themselves. The pool is not written in either stage, but working_ is brought up to date once the
// first is passed.
bool StyleOptionsPage::Validate() {
    try {
        if (QWidget* box = FirstOverfullBox(this)) {
            // The page is brought forward before the message, so the user sees the box that the
            // message is about.
            Reveal();
            return StoredBoxFits(box, msg_);
        }
        Read();
        const auto message = ValidateStyleTab(tab_, working_);
        if (!message) return true;
        Reveal();
        msg_.ShowInfoMessage(*message);
        SelectAllText(TXT_LineSize);
        return false;
    } catch (const std::exception& e) {
        // An exception ends here as a message and a false result, so the caller handles it like
        // any other failed check.
        msg_.ShowInfoMessage(ReportOptionsErrorText(
            "An error has been encountered trying to validate the general report information.", FailureOf(e)));
        return false;
    }
}

void StyleOptionsPage::SetDefaults() {
    // Reading first keeps what the user has entered in fields that the defaults do not replace.
    // Without it, Show would put the older working_ values over them.
    Read();
    // The defaults go into working_ only; the pool's report settings change at Save.
    SetStyleTabDefaults(tab_, working_, pool_.Template);
    Show();
    RefreshPreviews();
}

}  // namespace zb
