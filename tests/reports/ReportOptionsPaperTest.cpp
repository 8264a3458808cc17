// The Paper/PDF page of the report options: rows by the rounds the pool
// plays, its checks (hidden and greyed boxes included), Defaults, and the
// window: a refused value stops Ok on that page, and a custom bracket width
// set there shows in the next paper bracket.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>

#include "PaperRunFixture.h"
#include "ReportsFixture.h"
#include "model/RecordCodec.h"
#include "reports/options/PaperTab.h"
#include "reports/options/ui/PaperOptionsPage.h"
#include "reports/options/ui/frmReportOptions.h"

using namespace zb;

namespace {

// Sets the played size and the report's own size together, since the tests here want both to
// agree. The size decides how many rows the page shows: 16 lines are four rounds, 64 are six.
Pool RoPaperPool(int size) {
    Pool pool = zbtest::ReportPool();
    pool.Setup.PoolSize = static_cast<std::int16_t>(size);
    pool.Setup.ReportPoolSize = static_cast<std::int16_t>(size);
    return pool;
}

}  // namespace

// Sixteen lines play only the last four of the six rounds, so the page's rows shift. Row 0 edits
// round 3, row 3 edits round 6 and row 4 the champion; rows 5 and 6 are left over.
TEST(ReportOptionsPaper, RowsFollowTheRoundsThePoolPlays) {
    Pool pool = RoPaperPool(16);
    ReportRecord& r = pool.Report;
    // In each value the units digit names the round (7 for the champion) and the tens digit the
    // column, 1 for single sided and 2 for dual, so a row that loads from the wrong field shows at
    // once.
    r.Round1WidthS = 11, r.Round2WidthS = 12, r.Round3WidthS = 13, r.Round4WidthS = 14, r.Round5WidthS = 15;
    r.Round6WidthS = 16, r.ChampionWidthS = 17;
    r.Round1WidthD = 21, r.Round3WidthD = 23, r.Round6WidthD = 26;
    PaperScreen s = LoadPaperTab(r, pool.Setup);
    EXPECT_EQ(s.RoundsShown, 4);
    EXPECT_EQ(s.RowCaptions[0], pool.Setup.RoundName[2].RTrimmed() + ":");
    EXPECT_EQ(s.RowCaptions[4], pool.Setup.RoundName[6].RTrimmed() + ":");
    EXPECT_EQ(s.RowCaptions[5], "");
    // The single sided column has a champion row after the last round, the dual sided one has
    // none. So row 4 reads "17" here and "0" in WidthD, and leftover rows read "0".
    EXPECT_EQ(s.WidthS, (std::array<std::string, 7>{"13", "14", "15", "16", "17", "0", "0"}));
    EXPECT_EQ(s.WidthD[0], "23");
    EXPECT_EQ(s.WidthD[3], "26");
    EXPECT_EQ(s.WidthD[4], "0");
    // Typed in row 4, this must come back in the champion's field, not in round 5, and rounded to
    // the nearest whole number.
    s.WidthS[4] = "1234.6";
    SavePaperTab(s, r);
    // Saving clears the rounds this pool does not play: 11, 12 and 21 were stored above and become
    // 0.
    EXPECT_EQ(r.Round1WidthS, 0);
    EXPECT_EQ(r.Round2WidthS, 0);
    EXPECT_EQ(r.Round1WidthD, 0);
    EXPECT_EQ(r.Round3WidthS, 13);
    EXPECT_EQ(r.ChampionWidthS, 1235);

    // A 64-line pool writes back what it loaded.
    Pool full = RoPaperPool(64);
    // With all six rounds played, row 0 is round 1 again and nothing is cleared, so the round trip
    // can be compared byte for byte. The encoded record also covers the fields this page does not
    // edit.
    full.Report.Round1WidthS = 1400, full.Report.ChampionWidthS = 900, full.Report.GameSpacingD = 30;
    full.Report.HeadingLeft = 120, full.Report.ShowGuides = "N";
    const auto before = EncodeRecord(full.Report);
    SavePaperTab(LoadPaperTab(full.Report, full.Setup), full.Report);
    EXPECT_TRUE(EncodeRecord(full.Report) == before);
}

// Each case changes a fresh copy of a page that passes, so the refusal comes from that edit alone.
// The word for a section is handed in and appears in the spacing messages as "Region" or
// "Quadrant".
TEST(ReportOptionsPaper, ChecksInOrderWithHiddenBoxesIncluded) {
    Pool pool = RoPaperPool(4);
    // Four lines show two rounds and the champion. WidthD[5] is therefore a hidden row, and it is
    // still checked. Box names go by the row and not by the round, so row 1 is TXT_Round2WidthS
    // even though it edits round 6.
    const PaperScreen loaded = LoadPaperTab(pool.Report, pool.Setup);
    struct Case {
        std::function<void(PaperScreen&)> edit;
        std::string region, box, message;  // "" message passes
    };
    // Zero passes although the message says "> 0"; only a negative value is refused. The upper
    // limit is tested after rounding: 32767.4 becomes 32767 and passes, 32767.6 becomes 32768 and
    // does not. Of two bad boxes only one is reported, and a non-numeric body left comes before a
    // negative player info position.
    const std::vector<Case> cases = {
        {[](PaperScreen& s) { s.WidthS[0] = "0"; }, "Region", "", ""},
        {[](PaperScreen& s) { s.WidthS[1] = "12.6"; }, "Region", "", ""},
        {[](PaperScreen& s) { s.WidthS[1] = "-5"; }, "Region", "TXT_Round2WidthS", "Width must be > 0."},
        {[](PaperScreen& s) { s.WidthD[5] = "-1"; }, "Region", "TXT_Round6WidthD", "Width must be > 0."},
        {[](PaperScreen& s) { s.BlockS[2] = "abc"; }, "Region", "TXT_GameSpacingS", "Game spacing must be numeric."},
        {[](PaperScreen& s) { s.BlockD[3] = ""; }, "Quadrant", "TXT_RegionSpacingD", "Quadrant spacing must be numeric."},
        {[](PaperScreen& s) { s.BlockS[3] = "-2"; }, "Region", "TXT_RegionSpacingS", "Region spacing must be > 0."},
        {[](PaperScreen& s) { s.Origins[1] = "40000"; }, "Region", "TXT_HeadingLeft",
         "Heading left must be a number from 0 to 32767."},
        {[](PaperScreen& s) { s.Origins[2] = "32767.4"; }, "Region", "", ""},
        {[](PaperScreen& s) { s.Origins[2] = "32767.6"; }, "Region", "TXT_BodyTop", "Body top must be a number from 0 to 32767."},
        {[](PaperScreen& s) { s.BlockD[0] = "99999"; }, "Region", "TXT_PlayerInfoPosD",
         "Player Info position must be a number from 0 to 32767."},
        {[](PaperScreen& s) { s.BlockS[3] = "40000"; }, "Quadrant", "TXT_RegionSpacingS",
         "Quadrant spacing must be a number from 0 to 32767."},
        {[](PaperScreen& s) { s.BlockD[0] = "-3", s.Origins[3] = "x"; }, "Region", "TXT_BodyLeft", "Body left must be numeric."},
        {[](PaperScreen& s) { s.BlockD[0] = "-3"; }, "Region", "TXT_PlayerInfoPosD", "Player Info position must be > 0."},
    };
    for (const Case& c : cases) {
        PaperScreen s = loaded;
        c.edit(s);
        const auto f = ValidatePaperTab(s, c.region);
        if (c.message.empty()) {
            // The message is read only when the check fails, and then a refusal is there to read.
            EXPECT_FALSE(f) << f->Message;
            continue;
        }
        // Must stop the test here, because the two lines below read the refusal.
        ASSERT_TRUE(f) << c.message;
        EXPECT_EQ(f->Box, c.box);
        EXPECT_EQ(f->Message, c.message);
    }
}

// The first row gets 1500 and each further row in use 1000. A pool of 4 has two rounds plus the
// champion, giving 1500, 1000, 1000 single sided and 1500, 1000 dual sided.
TEST(ReportOptionsPaper, DefaultsByPoolSize) {
    for (const auto& [size, single, dual] :
         std::vector<std::tuple<int, std::array<std::string, 7>, std::array<std::string, 6>>>{
             {4, {"1500", "1000", "1000", "0", "0", "0", "0"}, {"1500", "1000", "0", "0", "0", "0"}},
             {2, {"1500", "1000", "0", "0", "0", "0", "0"}, {"1500", "0", "0", "0", "0", "0"}},
             {64, {"1500", "1000", "1000", "1000", "1000", "1000", "1000"}, {"1500", "1000", "1000", "1000", "1000", "1000"}}}) {
        Pool pool = RoPaperPool(size);
        // Both values differ from the defaults, so the checks below see them reset.
        pool.Report.CustomBracket = "Y";
        pool.Report.HeadingTop = 5;
        PaperScreen s = LoadPaperTab(pool.Report, pool.Setup);
        SetPaperTabDefaults(s);
        EXPECT_EQ(s.WidthS, single) << size;
        EXPECT_EQ(s.WidthD, dual) << size;
        EXPECT_EQ(s.Origins[0], "0");
        EXPECT_EQ(s.BlockS, (std::array<std::string, 4>{"2000", "250", "25", "50"}));
        EXPECT_EQ(s.BlockD, s.BlockS);
        EXPECT_FALSE(s.CustomBracket);
        EXPECT_TRUE(s.PhysicalPage && s.ShowGuides);
    }
}

namespace {

// The dialog is declared last and so destroyed first, while the pool and the messages it was built
// with still exist.
struct RoPaperDialog {
    zbtest::FakeMessagePort port;
    Messages msg{port};
    Pool pool;
    std::unique_ptr<frmReportOptions> dialog;
    // Does not open the window yet: a test can still change the pool before Open loads it into the
    // boxes.
    explicit RoPaperDialog(Pool p) : pool(std::move(p)) {}
    // The window must be shown and page 7, the Paper/PDF page, be current, because Qt calls a box
    // visible only when all its parents are.
    void Open() {
        dialog = std::make_unique<frmReportOptions>(pool, msg, ReportOptionsServices{}, ReportOptionsOpening{});
        dialog->show();
        dialog->ReportStrip->setCurrentIndex(7);
    }
    // Finds a box by its Qt object name in the open window, so Open has to come first.
    QLineEdit* Box(const char* name) { return dialog->findChild<QLineEdit*>(QLatin1String(name)); }
};

}  // namespace

TEST(ReportOptionsPaper, PageShowsTheRowsAndStopsOkOnARefusedValue) {
    RoPaperDialog d(RoPaperPool(16));
    // A negative height already in the record does not stop the window from opening. It is refused
    // later, when the page is left.
    d.pool.Report.GameHeightD = -4;
    d.pool.Template.TemplateId = 100;  // a template that calls its sections quadrants
    d.Open();
    EXPECT_TRUE(d.port.boxes.empty()) << d.port.LastText();
    auto* label = d.dialog->findChild<QLabel*>("LAB_AssignmentSpacing");
    EXPECT_EQ(label->text(), "Quadrant Spacing:");
    EXPECT_EQ(d.dialog->findChild<QLabel*>("R1_Width")->text().toStdString(), d.pool.Setup.RoundName[2].RTrimmed() + ":");
    // Four rounds and the champion fill five single sided rows but only four dual sided ones. The
    // champion box is the seventh row and stays hidden, as the champion's width is edited in row 5
    // here.
    EXPECT_TRUE(d.Box("TXT_Round5WidthS")->isVisible());
    EXPECT_FALSE(d.Box("TXT_Round5WidthD")->isVisible());
    EXPECT_FALSE(d.Box("TXT_ChampionWidthS")->isVisible());
    EXPECT_FALSE(d.Box("TXT_GameHeightD")->isEnabled());
    EXPECT_TRUE(d.Box("TXT_HeadingTop")->isEnabled());
    // The first click enables the box, the second greys it again, as the next step needs it
    // greyed.
    d.dialog->findChild<QCheckBox*>("CB_CustomBracket")->click();
    EXPECT_TRUE(d.Box("TXT_GameHeightD")->isEnabled());
    d.dialog->findChild<QCheckBox*>("CB_CustomBracket")->click();

    // A greyed box is still checked; Ok from another page comes back here.
    const auto before = EncodeRecord(d.pool.Report);
    d.dialog->ReportStrip->setCurrentIndex(0);
    EXPECT_EQ(d.dialog->ReportStrip->currentIndex(), 7);
    EXPECT_EQ(d.port.LastText(), "Game height must be > 0.");
    d.Box("TXT_GameHeightD")->setText("300");
    // With 300 the page can be left. The bad heading is then written while page 1 shows, so only
    // Ok can find it.
    d.dialog->ReportStrip->setCurrentIndex(1);
    d.Box("TXT_HeadingTop")->setText("-1");
    d.port.boxes.clear();
    d.dialog->BUT_Ok->click();
    EXPECT_FALSE(d.dialog->OkPressed());
    EXPECT_EQ(d.dialog->ReportStrip->currentIndex(), 7);
    EXPECT_EQ(d.port.LastText(), "Heading top must be > 0.");
    // Neither the accepted 300 nor a page change reaches the record before Ok succeeds; it still
    // holds the -4.
    EXPECT_TRUE(EncodeRecord(d.pool.Report) == before);

    // Defaults on this page, then Ok.
    d.dialog->BUT_Reset->click();
    // Defaults acts on the page that the refused Ok brought back. Row 1 is round 3 for this pool,
    // so its 1500 arrives in Round3WidthS below and row 5's 1000 in ChampionWidthS.
    EXPECT_EQ(d.Box("TXT_Round1WidthS")->text(), "1500");
    EXPECT_EQ(d.Box("TXT_Round5WidthS")->text(), "1000");
    EXPECT_EQ(d.Box("TXT_ChampionWidthS")->text(), "0");
    d.dialog->BUT_Ok->click();
    ASSERT_TRUE(d.dialog->OkPressed()) << d.port.LastText();
    EXPECT_EQ(d.pool.Report.Round3WidthS, 1500);
    EXPECT_EQ(d.pool.Report.ChampionWidthS, 1000);
    EXPECT_EQ(d.pool.Report.GameHeightD, 250);
    EXPECT_EQ(d.pool.Report.HeadingTop, 0);
}

TEST(ReportOptionsPaper, CustomBracketWidthShowsInThePaperBracket) {
    RoPaperDialog d(RoPaperPool(64));
    d.Open();
    d.dialog->findChild<QCheckBox*>("CB_CustomBracket")->click();
    // 1800 is none of the default widths, so the count below can tell the first round's boxes by
    // width alone.
    d.Box("TXT_Round1WidthS")->setText("1800");
    d.dialog->BUT_Ok->click();
    ASSERT_TRUE(d.dialog->OkPressed()) << d.port.LastText();

    zbtest::PaperRun r;
    r.pool = d.pool;
    for (std::size_t i = 0; i < 64; ++i) r.pool.Pairings.TeamName[i] = "Team" + std::to_string(i + 1);
    r.pool.Report.PaperBracketStyle = "S";
    r.pool.Report.IncludeRegions = "N";
    r.settings.PrefBracketDoesNotFit = "N";
    r.Print(zb::ReportCode::PickSheet);
    ASSERT_TRUE(r.port.boxes.empty()) << r.port.LastText();
    // Sixty-four teams play 32 first-round games, and each is drawn as one rectangle 1800 wide.
    std::size_t firstRound = 0;
    for (const auto& op : r.Doc().pages.at(0).ops) {
        if (op.kind == PaperOpKind::Rectangle && op.x2 - op.x1 == 1800) ++firstRound;
    }
    EXPECT_EQ(firstRound, 32u);
}
