// The text style pages of the report options (General, Header 1, Header 2,
// Body, Footer): record to screen and back, what marks the pool changed, the
// line size check, Defaults, the pages in the window, and a body style set
// there showing in the next HTML page's style sheet.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTabWidget>
#include <QToolButton>

#include "ReportsFixture.h"
#include "ScriptedChooser.h"
#include "model/ColorTable.h"
#include "model/RecordCodec.h"
#include "reports/options/StyleTabs.h"
#include "reports/options/ui/StyleOptionsPage.h"
#include "reports/options/ui/frmReportOptions.h"
#include "model/WholeFile.h"
#include "support/StoredPathBytes.h"

using namespace zb;
namespace fs = std::filesystem;

namespace {

// The load, save, check and default functions each handle one tab per call, so whole-screen tests
// walk through this list.
constexpr StyleTab kRoStyleTabs[] = {StyleTab::General, StyleTab::Header1, StyleTab::Header2, StyleTab::Body,
                                     StyleTab::Footer};

// All five tabs fill different parts of the same screen object.
StyleScreen RoStyleLoadAll(const ReportRecord& r) {
    StyleScreen s;
    for (const StyleTab t : kRoStyleTabs) LoadStyleTab(t, r, s);
    return s;
}

// The save stands to the left of || so that it runs for each tab. The other way round, the first
// tab that reports a change would keep the later ones from being saved.
bool RoStyleSaveAll(const StyleScreen& s, ReportRecord& r) {
    bool changed = false;
    for (const StyleTab t : kRoStyleTabs) changed = SaveStyleTab(t, s, r) || changed;
    return changed;
}

}  // namespace

// Loading turns odd stored values into ones the page can show, and saving writes those back: " "
// becomes "D", "X" becomes "C" and the footer loses its outer spaces. None of this counts as a
// change by the user.
TEST(ReportOptionsStyle, SavingWhatWasLoadedKeepsTheRecordAndMarksNothing) {
    Pool pool = zbtest::ReportPool();
    ReportRecord& r = pool.Report;
    r.PaperBracketStyle = " ";  // blank shows dual sided
    r.WebBracketStyle = "S";
    r.FooterStyle = "X";        // anything else than D or N is custom
    r.CustomFooter = "  Good luck  ";
    r.DataOddBackCustomColor = 0x123456;
    r.DataOddBackColor = kColorCustom;
    r.HeadingAlign = 1;
    r.LineSize = 7;
    StyleScreen s = RoStyleLoadAll(r);
    // The bracket lists put single sided at 0 and dual sided at 1.
    EXPECT_EQ(s.PaperBracket, 1);
    EXPECT_EQ(s.WebBracket, 0);
    EXPECT_EQ(s.FooterStyle, 'C');
    EXPECT_EQ(s.CustomFooter, "Good luck");
    EXPECT_EQ(s.LineSize, "7");
    EXPECT_EQ(s.HeadingAlign, 1);
    // A colour is kept as two values, the index chosen in the list and a custom colour number
    // beside it. Both must survive the round trip.
    EXPECT_EQ(s.Colors[kDataOddBackColor].Index, kColorCustom);
    EXPECT_EQ(s.Colors[kDataOddBackColor].Custom, 0x123456);
    EXPECT_EQ(s.Fonts[kDataFont].Name, r.DataFontName.RTrimmed());

    EXPECT_FALSE(RoStyleSaveAll(s, r));
    EXPECT_EQ(r.PaperBracketStyle.Str(), "D");
    EXPECT_EQ(r.WebBracketStyle.Str(), "S");
    EXPECT_EQ(r.FooterStyle.Str(), "C");
    EXPECT_EQ(r.CustomFooter.Trimmed(), "Good luck");
    // Taken after the first save, since that save has already rewritten the odd values. From here
    // on a further load and save must leave the bytes as they are.
    const auto once = EncodeRecord(r);
    EXPECT_FALSE(RoStyleSaveAll(RoStyleLoadAll(r), r));
    EXPECT_TRUE(EncodeRecord(r) == once);
}

// The result of a save tells whether the pool counts as changed. It compares only some of the
// fields, and the cases below set out which.
TEST(ReportOptionsStyle, ColourIndexBracketAndAlignmentMarkAtSaveButFontsDoNot) {
    struct Case {
        const char* what;
        std::function<void(StyleScreen&)> edit;
        bool marks;
    };
    // Every edit gives a value unlike the stored one: 1 - x flips a bracket between 0 and 1, and
    // (x + 1) % 3 moves to another of the three alignments.
    const std::vector<Case> cases = {
        {"title colour", [](StyleScreen& s) { s.Colors[kTitleColor].Index = 3; }, true},
        {"footer colour", [](StyleScreen& s) { s.Colors[kFooterColor].Index = 4; }, true},
        {"even back colour", [](StyleScreen& s) { s.Colors[kDataEvenBackColor].Index = 2; }, true},
        {"paper bracket", [](StyleScreen& s) { s.PaperBracket = 1 - s.PaperBracket; }, true},
        {"web bracket", [](StyleScreen& s) { s.WebBracket = 1 - s.WebBracket; }, true},
        {"alignment", [](StyleScreen& s) { s.HeadingAlign = (s.HeadingAlign + 1) % 3; }, true},
        // These mark the window as they are made, not at Ok.
        {"custom colour", [](StyleScreen& s) { s.Colors[kLineColor].Custom = 99; }, false},
        {"font", [](StyleScreen& s) { s.Fonts[kScoringFont].Size = 30; }, false},
        {"line size", [](StyleScreen& s) { s.LineSize = "9"; }, false},
        {"footer text", [](StyleScreen& s) { s.CustomFooter = "x"; }, false},
    };
    for (const Case& c : cases) {
        Pool pool = zbtest::ReportPool();
        // Fixed styles keep the result of the bracket cases independent of what a new pool holds.
        pool.Report.PaperBracketStyle = "S";
        pool.Report.WebBracketStyle = "D";
        StyleScreen s = RoStyleLoadAll(pool.Report);
        c.edit(s);
        // A false here only means that the save reports no change; the edited value is still
        // written to the record.
        EXPECT_EQ(RoStyleSaveAll(s, pool.Report), c.marks) << c.what;
    }
    // A blank stored style saved as single sided is a change.
    Pool blank = zbtest::ReportPool();
    // An empty style shows as dual sided. Saved that way it would not count as a change, but
    // choosing single sided does.
    blank.Report.PaperBracketStyle = "";
    StyleScreen s = RoStyleLoadAll(blank.Report);
    s.PaperBracket = 0;
    EXPECT_TRUE(SaveStyleTab(StyleTab::General, s, blank.Report));
    EXPECT_EQ(blank.Report.PaperBracketStyle.Str(), "S");
}

// The check works on the typed text and the save on its rounded number, so one table covers both.
TEST(ReportOptionsStyle, LineSizeCheckAndStoredValue) {
    struct Case {
        const char* text;
        const char* message;  // nullptr: taken
        int stored;
    };
    // Halves go to the even neighbour: 2.5 is stored as 2 and 3.5 as 4. Spaces around the number
    // are allowed, an empty box is not numeric, and both ends of the range, 0 and 100, are taken.
    const Case cases[] = {
        {"0", nullptr, 0},
        {"100", nullptr, 100},
        {" 42 ", nullptr, 42},
        {"2.5", nullptr, 2},
        {"3.5", nullptr, 4},
        {"-1", "Line size must be between 0 and 100.", 0},
        {"101", "Line size must be between 0 and 100.", 0},
        {"abc", "Line size must be numeric.", 0},
        {"", "Line size must be numeric.", 0},
    };
    for (const Case& c : cases) {
        StyleScreen s;
        s.LineOn = false;  // checked whether the line is on or not
        s.LineSize = c.text;
        const auto message = ValidateStyleTab(StyleTab::General, s);
        if (!c.message) {
            EXPECT_FALSE(message) << c.text;
            ReportRecord r;
            SaveStyleTab(StyleTab::General, s, r);
            EXPECT_EQ(r.LineSize, c.stored) << c.text;
        } else {
            // Stops the test before an empty result would be read on the next line.
            ASSERT_TRUE(message) << c.text;
            EXPECT_EQ(*message, c.message) << c.text;
        }
        // The line size belongs to General alone. The other tabs accept the same screen, so a
        // refusal leads the user to the page that has the box.
        for (const StyleTab t : {StyleTab::Header1, StyleTab::Header2, StyleTab::Body, StyleTab::Footer}) {
            EXPECT_FALSE(ValidateStyleTab(t, s));
        }
    }
}

// The footer text is kept even while the style does not print it, so switching to "None" and back
// loses nothing.
TEST(ReportOptionsStyle, FooterTextIsStoredTrimmedWhateverTheStyle) {
    ReportRecord r;
    StyleScreen s;
    s.FooterStyle = 'N';
    // Typed, this is 2 + 196 + 3 + 2 = 203 characters, trimmed 199. Trimming has to come before
    // the fit to the field's 200: cutting first would leave "en" at the end instead of "end".
    s.CustomFooter = "  " + std::string(196, 'f') + "end  ";
    SaveStyleTab(StyleTab::Footer, s, r);
    EXPECT_EQ(r.FooterStyle.Str(), "N");
    EXPECT_EQ(r.CustomFooter.Trimmed(), std::string(196, 'f') + "end");

    // Exactly 200 characters fill the field to its last place and must come back whole.
    s.CustomFooter = std::string(200, 'z');
    SaveStyleTab(StyleTab::Footer, s, r);
    EXPECT_EQ(r.CustomFooter.Str(), std::string(200, 'z'));
    // Back to custom later shows the kept text.
    StyleScreen again;
    LoadStyleTab(StyleTab::Footer, r, again);
    EXPECT_EQ(again.FooterStyle, 'N');
    EXPECT_EQ(again.CustomFooter, std::string(200, 'z'));
}

// The screen is first filled with values unlike the defaults, such as a 40 point Courier and a
// line size of 50, so that a field which Defaults leaves alone is noticed.
TEST(ReportOptionsStyle, DefaultsPerPage) {
    // The bracket styles and the regions have no fixed default. They come from the pool's
    // template: "D" gives list index 1, "S" gives 0 and "Y" ticks the regions.
    TemplateRecord templ;
    templ.PaperBracketStyle = "D";
    templ.WebBracketStyle = "S";
    templ.IncludeRegions = "Y";
    StyleScreen s;
    s.Colors.fill({kColorCustom, 7});
    s.Fonts.fill({"Courier", true, true, 40});
    s.LineSize = "50";
    s.FooterStyle = 'C';
    s.CustomFooter = "mine";
    s.HeadingAlign = 0;
    for (const StyleTab t : kRoStyleTabs) SetStyleTabDefaults(t, s, templ);

    // Pairs of a screen element and the colour index that Defaults gives it.
    const std::pair<int, int> colours[] = {{kTitleColor, 9},        {kSubTitleColor, 1},     {kLineColor, 1},
                                           {kAsOfTitleColor, 1},    {kPlayerHeadingColor, 1}, {kPlayerDataColor, 1},
                                           {kTieBreakColor, 1},     {kScoringColor, 1},      {kCommentsColor, 1},
                                           {kHeadingForeColor, 15}, {kHeadingBackColor, 9},  {kDataOddForeColor, 1},
                                           {kDataOddBackColor, 13}, {kDataEvenForeColor, 1}, {kDataEvenBackColor, 15},
                                           {kFooterColor, 9}};
    for (const auto& [element, index] : colours) {
        const auto& c = s.Colors[static_cast<std::size_t>(element)];
        EXPECT_EQ(c.Index, index) << element;
        // Defaults also sets the custom colour to match the index. Choosing "Custom" in the list
        // afterwards then starts from the default colour and not from the old 7.
        EXPECT_EQ(c.Custom, PrintColor(index, 0)) << element;  // the screen value of that index
    }
    // Colour numbers hold blue in the high byte and red in the low one, so 0x800000 is blue 0x80
    // with no green or red.
    EXPECT_EQ(s.Colors[kHeadingBackColor].Custom, 0x800000);  // navy as a colour number

    struct FontCase {
        int element;
        bool bold, italic;
        int size;
    };
    // The family is the same for all eleven fonts; only bold, italic and size differ between them.
    const FontCase fonts[] = {{kTitleFont, true, true, 18},          {kSubTitleFont, true, false, 12},
                              {kAsOfTitleFont, false, true, 10},     {kPlayerHeadingFont, false, false, 10},
                              {kPlayerDataFont, false, false, 8},    {kTieBreakFont, false, false, 8},
                              {kScoringFont, false, false, 8},       {kCommentsFont, false, false, 8},
                              {kHeadingFont, false, false, 8},       {kDataFont, false, false, 8},
                              {kFooterFont, false, true, 10}};
    for (const FontCase& f : fonts) {
        const WorkingFont& w = s.Fonts[static_cast<std::size_t>(f.element)];
        EXPECT_EQ(w.Name, "Arial") << f.element;
        EXPECT_EQ(w.Bold, f.bold) << f.element;
        EXPECT_EQ(w.Italic, f.italic) << f.element;
        EXPECT_EQ(w.Size, f.size) << f.element;
    }
    EXPECT_TRUE(s.LineOn);
    EXPECT_EQ(s.LineSize, "2");
    EXPECT_EQ(s.PaperBracket, 1);  // from the template, not fixed
    EXPECT_EQ(s.WebBracket, 0);
    EXPECT_TRUE(s.IncludeRegions);
    // 2 is centred, the third entry of the alignment list; 1 is right.
    EXPECT_EQ(s.HeadingAlign, 2);
    EXPECT_EQ(s.FooterStyle, 'D');
    EXPECT_EQ(s.CustomFooter, "");

    // A new pool starts the player data at 10 points; Defaults give 8.
    EXPECT_EQ(zbtest::ReportPool().Report.PlayerDataSize, 10);
}

namespace {

// The chooser is handed to the window by pointer and declared before it, so it lives longer than
// the window. The test sets the chooser's answers and reads the pool after the window has closed.
struct RoStyleDialog {
    zbtest::FakeMessagePort port;
    zbtest::ScriptedChooser chooser;
    Messages msg{port};
    Pool pool = zbtest::ReportPool();
    std::unique_ptr<frmReportOptions> dialog;
    // The changed mark is cleared so that a later true can only come from the window. Font and
    // colour choosers answer as confirmed unless a test says otherwise.
    RoStyleDialog() {
        pool.PoolChanged = false;
        chooser.outcome = ChooserOutcome::Confirmed;
    }
    // Called after the test has prepared the pool, because the window loads its pages from the
    // record when it is built. It opens on General, page 0.
    void Open() {
        ReportOptionsServices s;
        s.Chooser = &chooser;
        dialog = std::make_unique<frmReportOptions>(pool, msg, std::move(s), ReportOptionsOpening{});
        dialog->show();
    }
    template <class W>
    W* Get(const char* name) {
        // A wrong name or widget class is reported by name here, before the caller uses the
        // result.
        auto* w = dialog->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
};

}  // namespace

// Covers the way from the record to the widgets, and that edits on several pages are dropped
// together at Cancel.
TEST(ReportOptionsStyle, WindowPagesShowTheRecordAndCancelKeepsIt) {
    RoStyleDialog d;
    d.pool.Report.PaperBracketStyle = "S";
    d.pool.Report.HeadingAlign = 2;
    d.pool.Report.FooterStyle = "N";
    d.pool.Template.TemplateId = 100;  // a template that calls its sections quadrants
    // Taken before the window is built, so a write during opening or while changing pages would
    // show as well.
    const auto before = EncodeRecord(d.pool.Report);
    d.Open();
    EXPECT_TRUE(d.port.boxes.empty()) << d.port.LastText();
    EXPECT_EQ(d.Get<QCheckBox>("CB_IncludeRegions")->text(), "Include quadrants");
    EXPECT_EQ(d.Get<QComboBox>("lstPaperBracket")->currentText(), "Single Sided");
    EXPECT_EQ(d.Get<QComboBox>("HeadingAlign")->currentText(), "Center");
    EXPECT_TRUE(d.Get<QRadioButton>("FooterNone")->isChecked());
    // The list position is the stored colour index itself, with no offset between them.
    EXPECT_EQ(d.Get<QComboBox>("TitleForeColor")->currentIndex(), d.pool.Report.TitleColor);
    for (const char* name : {"BUT_TitleFont", "BUT_SubTitleFont", "BUT_AsOfTitleFont", "BUT_PlayerHeadingFont",
                             "BUT_PlayerDataFont", "BUT_TieBreakFont", "BUT_ScoringFont", "BUT_CommentsFont",
                             "BUT_HeadingFont", "BUT_DataFont", "BUT_FooterFont"}) {
        EXPECT_EQ(d.Get<QPushButton>(name)->text(), "Choose Font...") << name;
    }
    // Each styled page can be chosen; none says it is not available.
    for (const int page : {2, 3, 4, 5, 0}) d.dialog->ReportStrip->setCurrentIndex(page);
    EXPECT_TRUE(d.port.boxes.empty()) << d.port.LastText();

    // A confirmed custom colour selects "Custom"; a cancelled one changes nothing.
    d.chooser.color = 0x00FF00;
    // The button alone moves the list to "Custom"; the user does not have to select it first.
    d.Get<QToolButton>("BUT_LineColorCustom")->click();
    EXPECT_EQ(d.Get<QComboBox>("LineColor")->currentIndex(), kColorCustom);
    // The answer stays set for every later chooser, so from here on no font or colour is
    // confirmed.
    d.chooser.outcome = ChooserOutcome::Cancelled;
    d.Get<QToolButton>("BUT_FooterForeColorCustom")->click();
    EXPECT_EQ(d.Get<QComboBox>("FooterForeColor")->currentIndex(), d.pool.Report.FooterColor);
    d.Get<QLineEdit>("TXT_LineSize")->setText("55");
    d.Get<QLineEdit>("TXT_CustomFooter")->setText("changed");
    d.dialog->BUT_Cancel->click();
    EXPECT_FALSE(d.dialog->OkPressed());
    // The custom line colour, the line size and the footer text were all changed in the widgets,
    // yet the record is the same byte for byte and the pool is not marked.
    EXPECT_TRUE(EncodeRecord(d.pool.Report) == before);
    EXPECT_FALSE(d.pool.PoolChanged);
}

// Bad values are caught in two places, on leaving the page and at Ok. Only an accepted Ok writes
// the pages to the record.
TEST(ReportOptionsStyle, WindowRefusesABadLineSizeAndStoresEveryPageAtOk) {
    RoStyleDialog d;
    d.Open();
    QLineEdit* size = d.Get<QLineEdit>("TXT_LineSize");
    // Leaving General with a refused size stays there.
    for (const auto& [text, message] : std::vector<std::pair<const char*, const char*>>{
             {"abc", "Line size must be numeric."},
             {"-1", "Line size must be between 0 and 100."},
             {"101", "Line size must be between 0 and 100."}}) {
        // Emptied for each value, so that the message read below belongs to this attempt.
        d.port.boxes.clear();
        size->setText(QLatin1String(text));
        d.dialog->ReportStrip->setCurrentIndex(4);
        EXPECT_EQ(d.dialog->ReportStrip->currentIndex(), 0) << text;
        EXPECT_EQ(d.port.LastText(), message);
    }
    // Ok from another page comes back to General.
    size->setText("100");
    // 100 is still allowed, so the page change succeeds. The box is then emptied while the Footer
    // page shows, which leaves the bad value for Ok to find.
    d.dialog->ReportStrip->setCurrentIndex(5);
    size->setText("");
    d.port.boxes.clear();
    d.dialog->BUT_Ok->click();
    EXPECT_FALSE(d.dialog->OkPressed());
    EXPECT_EQ(d.dialog->ReportStrip->currentIndex(), 0);
    EXPECT_EQ(d.port.LastText(), "Line size must be numeric.");

    size->setText("0");
    // Widgets of pages that are not shown take edits too, and Ok stores them together with the
    // current page.
    d.Get<QRadioButton>("FooterCustom")->click();
    d.Get<QLineEdit>("TXT_CustomFooter")->setText("  Pool closes Friday  ");
    d.Get<QComboBox>("lstWebBracket")->setCurrentIndex(0);
    d.chooser.font = {"Liberation Serif", 11.5, true, false};
    d.Get<QPushButton>("BUT_TieBreakFont")->click();
    // The chooser opens on the font in use. The record can serve as the expected value because it
    // keeps the old font until Ok.
    EXPECT_EQ(d.chooser.fontStarts.back().Name, d.pool.Report.TieBreakFontName.RTrimmed());
    d.dialog->BUT_Ok->click();
    ASSERT_TRUE(d.dialog->OkPressed()) << d.port.LastText();
    EXPECT_TRUE(d.pool.PoolChanged);
    const ReportRecord& r = d.pool.Report;
    EXPECT_EQ(r.LineSize, 0);
    EXPECT_EQ(r.FooterStyle.Str(), "C");
    EXPECT_EQ(r.CustomFooter.Trimmed(), "Pool closes Friday");
    EXPECT_EQ(r.WebBracketStyle.Str(), "S");
    EXPECT_EQ(r.TieBreakFontName.RTrimmed(), "Liberation Serif");
    EXPECT_EQ(r.TieBreakSize, 12);  // 11.5 to the even neighbour
    EXPECT_EQ(r.TieBreakBold.Str(), "Y");
}

// The name holds a letter written as a character reference, seven places long. Where the whole
// name does not fit, the reference is dropped as a unit, since half of one, such as "&#10", would
// no longer be a letter. The short name fits and stays whole.
TEST(ReportOptionsStyle, AChosenFontNameIsCutBetweenLetters) {
    const std::string head(46, 'f');
    EXPECT_EQ(WorkingFontOf({head + "&#1046;", 10, false, false}).Name, head);  // 53 places
    EXPECT_EQ(WorkingFontOf({"ab&#1046;", 10, false, false}).Name, "ab&#1046;");
}

// Alignment and odd-row colour are on the Body page, the footer style on another, so one click
// shows both what is reset and what is left alone.
TEST(ReportOptionsStyle, DefaultsButtonResetsOnlyTheShownPage) {
    RoStyleDialog d;
    d.pool.Report.HeadingAlign = 0;
    d.pool.Report.DataOddBackColor = 3;
    d.pool.Report.FooterStyle = "N";
    d.Open();
    d.dialog->ReportStrip->setCurrentIndex(4);
    d.dialog->BUT_Reset->click();
    EXPECT_EQ(d.Get<QComboBox>("HeadingAlign")->currentIndex(), 2);
    EXPECT_EQ(d.Get<QComboBox>("DataOddBackColor")->currentIndex(), 13);
    EXPECT_TRUE(d.Get<QRadioButton>("FooterNone")->isChecked());
    // Defaults changes only the widgets. The list already shows 2 while the record still holds 0.
    EXPECT_EQ(d.pool.Report.HeadingAlign, 0);  // the record waits for Ok
    d.dialog->BUT_Ok->click();
    ASSERT_TRUE(d.dialog->OkPressed());
    EXPECT_EQ(d.pool.Report.HeadingAlign, 2);
    EXPECT_EQ(d.pool.Report.DataOddBackColor, 13);
    // Ok stores all pages, and the Footer page still had its own value to store.
    EXPECT_EQ(d.pool.Report.FooterStyle.Str(), "N");
}

// Follows a style from the widgets through the record into the printed page, where points become
// pixels and colour numbers become web colours.
TEST(ReportOptionsStyle, BodyFontAndOddRowColourShowInTheNextPagesStyleSheet) {
    RoStyleDialog d;
    d.Open();
    d.dialog->ReportStrip->setCurrentIndex(4);
    d.chooser.font = {"Liberation Mono", 14, true, true};
    d.Get<QPushButton>("BUT_DataFont")->click();
    // The web form turns the bytes round, red first: 0x336699 is written as #996633 in the rule
    // below.
    d.chooser.color = 0x336699;  // red 0x99, green 0x66, blue 0x33
    d.Get<QToolButton>("BUT_DataOddBackColorCustom")->click();
    d.Get<QComboBox>("DataOddForeColor")->setCurrentIndex(12);
    d.dialog->BUT_Ok->click();
    ASSERT_TRUE(d.dialog->OkPressed()) << d.port.LastText();

    zbtest::DriverHarness h;
    // Copying the pool would also copy its output folder. The harness's own folder is kept aside
    // and put back, so the page is written and read there.
    const zb::StoredPath out = h.pool.Setup.OutputFolder.Path();
    h.pool = d.pool;
    h.pool.Setup.OutputFolder = out;
    h.flags.StandingsMode = StandingsKind::Current;
    h.Print(zb::ReportCode::Standings);
    ASSERT_EQ(h.flags.CancelFlag, CancelState::Finished) << h.port.LastText();
    const std::string html =
        ReadWholeFile(zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) / "currentstandings.html").bytes;
    // The expected name is taken from the same table by the index chosen above, so the test does
    // not depend on how colour 12 is spelled.
    const std::string oddFore = StandardColorTables().HtmlColorTable[12].Trimmed();
    // 14 points at 96 pixels to 72 points are 18.67, written as 19px.
    const std::string rule = ".oddrow {FONT-SIZE: 19px;COLOR: " + oddFore +
                             ";FONT-FAMILY: 'Liberation Mono';FONT-WEIGHT: bold;FONT-STYLE: italic;"
                             "BACKGROUND-COLOR: #996633;}";
    EXPECT_NE(html.find(rule), std::string::npos) << html.substr(0, 3000);
    // Odd and even rows share the data font, so the even rule has the new size too.
    EXPECT_NE(html.find(".evenrow {FONT-SIZE: 19px;"), std::string::npos);
}

namespace {

// The samples' colours are read from the label's palette: WindowText is the text and Window,
// below, the area behind it.
QColor RoStyleFore(QLabel* l) { return l->palette().color(QPalette::WindowText); }
QColor RoStyleBack(QLabel* l) { return l->palette().color(QPalette::Window); }

}  // namespace

// Each element has one sample for the web and one for paper. They differ only where an element has
// no back colour of its own: the web sample then takes the page's colour, the paper one stays
// white.
TEST(ReportOptionsStyle, PreviewsFollowTheWorkingStyleAndThePageBackground) {
    RoStyleDialog d;
    d.pool.Report.BodyBackgroundColor = 16;  // yellow page
    d.pool.Report.HeadingBackColor = kColorDefault;
    d.pool.Report.DataOddBackColor = 13;
    d.pool.Report.DataEvenBackColor = kColorDefault;
    d.pool.Report.SubTitleColor = kColorDefault;
    d.pool.Report.TitleColor = 9;  // a new pool's title: navy, its custom colour navy too
    d.pool.Report.TitleFontName = "Times New Roman";
    d.pool.Report.TitleSize = 18;
    d.pool.Report.FooterFontName = "No Such Family";
    d.Open();
    const QColor yellow(0xFF, 0xFF, 0x00), white(Qt::white), navy(0, 0, 0x80), black(Qt::black);
    auto label = [&](const char* name) { return d.Get<QLabel>(name); };
    EXPECT_EQ(label("LAB_TitleFontWeb")->text(), "AaBbYyZz");
    EXPECT_EQ(RoStyleFore(label("LAB_TitleFontWeb")), navy);
    EXPECT_EQ(RoStyleFore(label("LAB_TitleFontPaper")), navy);
    // The title has no back colour setting, so its web sample shows the yellow page behind it.
    EXPECT_EQ(RoStyleBack(label("LAB_TitleFontWeb")), yellow);
    EXPECT_EQ(RoStyleFore(label("LAB_SubTitleFontWeb")), black);  // Default text shows black
    EXPECT_EQ(RoStyleBack(label("LAB_HeadingFontWeb")), yellow);    // Default back follows the page
    EXPECT_EQ(RoStyleBack(label("LAB_HeadingFontPaper")), white);   // and stays white on paper
    EXPECT_EQ(RoStyleBack(label("LAB_DataOddFontWeb")), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(RoStyleBack(label("LAB_DataEvenFontWeb")), yellow);
    EXPECT_EQ(RoStyleBack(label("LAB_DataEvenFontPaper")), white);
    // Families by their installed Liberation equal; an unknown one by the fallback.
    EXPECT_EQ(QFontInfo(label("LAB_TitleFontPaper")->font()).family(), "Liberation Serif");
    // QFontInfo gives the family Qt really found, not the one asked for, so this shows what the
    // unknown name fell back to.
    EXPECT_EQ(QFontInfo(label("LAB_FooterFontPaper")->font()).family(), "Liberation Sans");
    EXPECT_EQ(label("LAB_TitleFontWeb")->font().pointSize(), 18);

    // Choosing in a list, a custom colour and a font refresh the samples.
    d.dialog->ReportStrip->setCurrentIndex(4);
    d.Get<QComboBox>("HeadingBackColor")->setCurrentIndex(12);
    // Once the heading has a colour of its own, neither the yellow page nor the white paper shows
    // through, and both samples turn red.
    EXPECT_EQ(RoStyleBack(label("LAB_HeadingFontWeb")), QColor(0xFF, 0, 0));
    EXPECT_EQ(RoStyleBack(label("LAB_HeadingFontPaper")), QColor(0xFF, 0, 0));
    d.Get<QComboBox>("HeadingAlign")->setCurrentIndex(1);
    // Tested as a bit, because the alignment may carry a vertical part as well.
    EXPECT_TRUE(label("LAB_HeadingFontWeb")->alignment() & Qt::AlignRight);
    d.chooser.color = 0x00FF00;
    d.Get<QToolButton>("BUT_DataEvenForeColorCustom")->click();
    EXPECT_EQ(RoStyleFore(label("LAB_DataEvenFontPaper")), QColor(0, 0xFF, 0));
    d.chooser.font = {"Liberation Mono", 20, false, true};
    d.Get<QPushButton>("BUT_DataFont")->click();
    // One font button serves odd and even rows, so all four samples must follow it.
    for (const char* name : {"LAB_DataOddFontWeb", "LAB_DataOddFontPaper", "LAB_DataEvenFontWeb", "LAB_DataEvenFontPaper"}) {
        EXPECT_EQ(label(name)->font().pointSize(), 20) << name;
        EXPECT_TRUE(label(name)->font().italic()) << name;
    }
    // "Custom" chosen in a list of a new pool's element shows its default named colour.
    d.dialog->ReportStrip->setCurrentIndex(0);
    // The custom colour is kept apart from the list choice. Passing through red (12) and back must
    // bring navy again, which shows that a named colour does not overwrite it.
    d.Get<QComboBox>("TitleForeColor")->setCurrentIndex(kColorCustom);
    d.Get<QComboBox>("TitleForeColor")->setCurrentIndex(12);
    EXPECT_EQ(RoStyleFore(label("LAB_TitleFontWeb")), QColor(0xFF, 0, 0));
    d.Get<QComboBox>("TitleForeColor")->setCurrentIndex(kColorCustom);
    EXPECT_EQ(RoStyleFore(label("LAB_TitleFontWeb")), navy);
}

// Common family names are mapped to Liberation fonts of the same kind, whatever their case or
// outer spaces. A name without a counterpart, like DejaVu Sans, is passed on as it is.
TEST(ReportOptionsStyle, PreviewFamilies) {
    const std::pair<const char*, const char*> cases[] = {{"Arial", "Liberation Sans"},
                                                         {" times new roman ", "Liberation Serif"},
                                                         {"Courier New", "Liberation Mono"},
                                                         {"DejaVu Sans", "DejaVu Sans"}};
    for (const auto& [name, family] : cases) EXPECT_EQ(PreviewFontFamily(name), family) << name;
}
