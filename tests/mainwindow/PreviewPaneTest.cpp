// The report preview pane of the main window: entering and leaving the
// preview, its buttons, closing the window while previewing, and opening a
// saved report document.
#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "WindowHarness.h"
#include "mainwindow/frame/ui/PreviewPane.h"
#include "reports/framework/ui/PrintingControl.h"

using namespace zb;

namespace {

// Sends the preview calls that arrive through the services on to the real window, so that opening
// a report from the printing control changes what the test sees. The window needs the services'
// seams to be constructed, so its pointer is filled in afterwards and must be set before either
// call is made.
class ForwardingServices : public zbtest::FakeSeams {
public:
    using FakeSeams::FakeSeams;
    bool PreviewShown() override { return window->PreviewShown(); }
    void SetPreviewMode(int flag) override { window->SetPreviewMode(flag); }
    frmMain* window = nullptr;
};

// Starts nothing outside the test. Opening an address, a path or a program reports success, while
// the text editor reports failure.
class NullShellPort : public ShellPort {
public:
    bool OpenAddress(std::string_view) override { return true; }
    bool OpenPath(const std::filesystem::path&) override { return true; }
    bool StartProgram(const std::filesystem::path&, const std::vector<std::string>&) override { return true; }
    bool OpenInWebBrowser(std::string_view address) override { return OpenAddress(address); }
    bool OpenInTextEditor(const std::filesystem::path&) override { return false; }
    int ActiveWindowHelpTopic() override { return 0; }
};

class NullWarnings : public WarningService {
public:
    void ShowWarning(zb::WarningKind) override {}
};

// The printing control with a scripted open dialog.
class ScriptedControl : public PrintingControl {
public:
    using PrintingControl::PrintingControl;
    ExportFileChoice ChooseOpenFile(std::string_view, std::string_view, std::string_view) override { return open; }
    // Handed out again at each call until a test assigns another, so it has to be set before the
    // action that opens the dialog.
    ExportFileChoice open;
};

// Wires a real window and printing control to fakes, with a 64-line pool loaded and a finished
// two-page document on the control's surface. The preview is not entered; each test does that
// itself.
struct PreviewHarness {
    PreviewHarness()
        : session(zbtest::MakeTempDir("program")),
          files(session.pool),
          messages(port),
          services(state, session.flags),
          shell(messages, shellPort, warnings, [] { return ShellPrefs{}; }, session.ProgramFolder),
          control(session, messages, shell) {
        // Assigned into the existing object, so its address stays the same for whatever already
        // refers to the session's pool.
        session.pool = zbtest::MakePool(64);
        window = std::make_unique<zbtest::TestWindow>(session, state, messages, files, services.Seams());
        services.window = window.get();
        files.window = window.get();
        files.menu = window.get();
        files.flags = &session.flags;
        files.state = &state;
        files.settings = &session.settings;
        services.pool = &session.pool;
        window->SetPrintingControl(&control);
        // Set before Load, so that loading the window already runs with these values.
        session.settings.PrefMDIState = "0";
        session.settings.PrefFirstTime = "N";
        session.settings.PrefTipOfTheDay = "N";
        window->Load("");
        window->resize(1200, 800);
        // A two-page document in the control.
        PaperRecorder& vp = control.Surface();
        vp.StartDoc();
        vp.SetCurrentX(1440);
        vp.SetCurrentY(1440);
        vp.PrintText("Tournament Rules");
        vp.NewPage();
        vp.EndDoc();
    }

    // Members are initialised in this order, whatever the constructor's list says: the session
    // comes first because later members are built from it. The window is last, so it is destroyed
    // before the objects it was given.
    zb::Session session;
    zb::MainWindowState state;
    zbtest::FakePoolFiles files;
    zbtest::FakeMessagePort port;
    zb::Messages messages;
    ForwardingServices services;
    NullShellPort shellPort;
    NullWarnings warnings;
    ShellServices shell;
    ScriptedControl control;
    std::unique_ptr<zbtest::TestWindow> window;
};

}  // namespace

TEST(PreviewPane, EnteringHidesMenusAndBarsAndShowsThePagesWithTheirButtons) {
    PreviewHarness h;
    frmMain& w = *h.window;
    // The value -1 switches the preview on.
    w.SetPreviewMode(-1);
    EXPECT_TRUE(w.PreviewShown());
    EXPECT_FALSE(w.MainMenusVisible());
    EXPECT_FALSE(w.menuBar()->isVisible());
    EXPECT_FALSE(w.ToolBar()->isVisible());
    EXPECT_FALSE(w.statusBar()->isVisible());
    EXPECT_EQ(h.shell.HelpContextId, 216);
    PreviewPane* pane = w.Preview();
    EXPECT_EQ(pane->geometry(), w.rect());
    EXPECT_EQ(pane->View()->Document()->pages.size(), 2u);
    for (int i = 0; i < 5; ++i) {
        PreviewButton* b = pane->Button(i);
        // A child widget counts as visible only while its window is shown, so this also proves
        // that the hidden bars above were hidden by the preview and not by an unshown window.
        EXPECT_TRUE(b->isVisible());
        // The buttons are 20 wide and start 24 apart, at 210, 234, 258, 282 and 306, which leaves
        // a gap of 4.
        EXPECT_EQ(b->geometry(), QRect(24 * i + 210, 2, 20, 14)) << i;
    }
    EXPECT_TRUE(pane->CloseButton()->isVisible());
    EXPECT_EQ(pane->CloseButton()->text(), "Close");
}

TEST(PreviewPane, LeavingRestoresMenusAndOnlyTheBarsTheSettingsShow) {
    PreviewHarness h;
    frmMain& w = *h.window;
    // One bar is switched off and the other on, so the test can tell a return to the settings from
    // simply showing both bars again.
    h.session.settings.PrefToolBar = "N";
    h.session.settings.PrefStatusBar = "Y";
    // The saved orientation differs from the surface's, so finding Portrait after the close shows
    // that leaving put the saved one back.
    h.control.Paper().SavedPrinterOrientation = PaperOrientation::Portrait;
    h.control.Surface().SetOrientation(PaperOrientation::Landscape);
    w.SetPreviewMode(-1);
    QTest::mouseClick(w.Preview()->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(w.PreviewShown());
    EXPECT_TRUE(w.MainMenusVisible());
    EXPECT_FALSE(w.ToolBar()->isVisible());
    EXPECT_TRUE(w.statusBar()->isVisible());
    EXPECT_FALSE(w.Preview()->Button(0)->isVisible());
    EXPECT_EQ(h.shell.HelpContextId, 0);
    EXPECT_EQ(h.control.Surface().Orientation(), PaperOrientation::Portrait);
}

TEST(PreviewPane, ClosingTheWindowWhilePreviewingOnlyLeavesThePreview) {
    PreviewHarness h;
    frmMain& w = *h.window;
    w.SetPreviewMode(-1);
    // QWidget::close returns false when the close event is refused. The request is used up by
    // leaving the preview, so the window stays and no shutdown is counted.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.PreviewShown());
    EXPECT_EQ(h.services.shutDowns, 0);
}

TEST(PreviewPane, AButtonActsOnlyWhenReleasedOverItWithTheLeftButton) {
    PreviewHarness h;
    h.window->SetPreviewMode(-1);
    PreviewView* view = h.window->Preview()->View();
    PreviewButton* zoomIn = h.window->Preview()->Button(0);
    // Later checks are relative to this value, so the test does not depend on the zoom the view
    // starts with.
    const double start = view->Zoom();

    // Press, slide off, release: nothing.
    QTest::mousePress(zoomIn, Qt::LeftButton, {}, QPoint(5, 5));
    // Tag holds the star while the button is pressed with the pointer over it, and is empty once
    // the pointer slides off.
    EXPECT_EQ(zoomIn->Tag, "*");
    EXPECT_TRUE(zoomIn->DrawnPressed());
    // Built by hand to state the button condition exactly: no button changed in this move, but the
    // left one is still held. The x of 40 lies outside a button 20 wide.
    QMouseEvent off(QEvent::MouseMove, QPointF(40, 5), zoomIn->mapToGlobal(QPointF(40, 5)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zoomIn, &off);
    EXPECT_TRUE(zoomIn->Tag.isEmpty());
    EXPECT_FALSE(zoomIn->DrawnPressed());
    QTest::mouseRelease(zoomIn, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_DOUBLE_EQ(view->Zoom(), start);

    // Slide back on before releasing: zoom in.
    QTest::mousePress(zoomIn, Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::sendEvent(zoomIn, &off);
    QMouseEvent back(QEvent::MouseMove, QPointF(6, 6), zoomIn->mapToGlobal(QPointF(6, 6)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // Coming back with the button still held arms it again, so the release that follows counts as
    // one click and one zoom step.
    QApplication::sendEvent(zoomIn, &back);
    QTest::mouseRelease(zoomIn, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_DOUBLE_EQ(view->Zoom(), start + view->ZoomStep());

    // A right click does nothing; zoom out takes one step back.
    QTest::mouseClick(zoomIn, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_DOUBLE_EQ(view->Zoom(), start + view->ZoomStep());
    QTest::mouseClick(h.window->Preview()->Button(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_DOUBLE_EQ(view->Zoom(), start);
}

TEST(PreviewPane, OpeningAReportFileEntersThePreviewOrReplacesItsDocument) {
    PreviewHarness h;
    const auto dir = zbtest::MakeTempDir("zbd");
    // The files have three pages and one, and the harness document has two, so the page count
    // alone tells which document the view holds.
    ReportDocument three;
    three.pages.resize(3);
    SaveReportDocument(three, dir / "three.zbd");
    ReportDocument one;
    one.pages.resize(1);
    SaveReportDocument(one, dir / "one.zbd");

    h.control.open = {ExportFileChoice::Chosen, zb::StoredFromPath(dir / "three.zbd"), {}};
    // The preview is still closed here, so opening the file must enter it as well as load the
    // pages.
    h.control.Output().OpenReportFile();
    ASSERT_TRUE(h.window->PreviewShown());
    EXPECT_EQ(h.window->Preview()->View()->Document()->pages.size(), 3u);

    h.control.open = {ExportFileChoice::Chosen, zb::StoredFromPath(dir / "one.zbd"), {}};
    // The third button takes the same open path from inside the preview, where the new document
    // replaces the old one without leaving.
    QTest::mouseClick(h.window->Preview()->Button(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(h.window->PreviewShown());
    EXPECT_EQ(h.window->Preview()->View()->Document()->pages.size(), 1u);
    EXPECT_TRUE(h.port.boxes.empty());
}

TEST(PreviewPane, ALongDocumentPaintsOnlyThePagesInView) {
    PreviewHarness h;
    ReportDocument doc;
    // Each text operation below names font 0, so the document needs one entry in its font list.
    doc.fonts.push_back(PaperFont{});
    for (int i = 0; i < 200; ++i) {
        PaperPage page;
        PaperOp op;
        op.kind = PaperOpKind::Text;
        op.font = 0;
        op.x1 = op.y1 = 1440;
        op.text = "Page " + std::to_string(i + 1);
        page.ops.push_back(op);
        doc.pages.push_back(page);
    }
    h.control.Surface().LoadDocument(doc);
    h.window->show();
    h.window->SetPreviewMode(-1);
    PreviewView* view = h.window->Preview()->View();
    (void)view->viewport()->grab();
    // The grab of the viewport runs the painting at once, so the count belongs to this view. At
    // least one page rules out a blank view, and at most three rules out walking through all 200.
    EXPECT_GE(view->PagesPaintedLastTime(), 1);
    EXPECT_LE(view->PagesPaintedLastTime(), 3);
    // Pages are counted from 0, so this is the last one: it has a place in the layout although it
    // was not painted.
    EXPECT_EQ(view->PageRect(199).isEmpty(), false);
}

// A document of as many pages as a report file holds scrolls to its end at
// the highest zoom, though its height runs far past an int's pixels.
TEST(PreviewPane, TheLongestDocumentScrollsToItsLastPageAtTheHighestZoom) {
    PreviewHarness h;
    ReportDocument doc;
    // With a million pages, an average of about 2,148 pixels per page is enough to pass the
    // largest 32-bit int, 2,147,483,647.
    doc.pages.resize(1'000'000);
    h.control.Surface().LoadDocument(doc);
    h.window->show();
    h.window->SetPreviewMode(-1);
    PreviewView* view = h.window->Preview()->View();
    view->SetZoom(400);
    // PageRect is compared with the viewport's own rectangle, so it has to give positions after
    // scrolling, not offsets within the document.
    const QRect shown = view->viewport()->rect();
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(bar->maximum());
    (void)view->viewport()->grab();
    EXPECT_GE(view->PagesPaintedLastTime(), 1);
    EXPECT_TRUE(view->PageRect(999'999).intersects(shown)) << view->PageRect(999'999).top();
    // Guards against positions that wrap round and bring the first page back into view at the end
    // of the document.
    EXPECT_FALSE(view->PageRect(0).intersects(shown));
    // Half way down shows the pages half way down.
    bar->setValue(bar->maximum() / 2);
    (void)view->viewport()->grab();
    EXPECT_GE(view->PagesPaintedLastTime(), 1);
    bool middle = false;
    // Half of a million pages is page 500,000; ten pages to either side allow for rounding in the
    // scroll position.
    for (std::size_t page = 499'990; page < 500'010; ++page) middle = middle || view->PageRect(page).intersects(shown);
    EXPECT_TRUE(middle);
}

TEST(PreviewPane, ADocumentRestartedUnderThePreviewPaintsWhatItHolds) {
    // Preview, then another report on the same printing control: the run
    // restarts the document while the preview still shows it.
    PreviewHarness h;
    ReportDocument doc;
    doc.pages.resize(5);
    h.control.Surface().LoadDocument(doc);
    h.window->show();
    h.window->SetPreviewMode(-1);
    PreviewView* view = h.window->Preview()->View();
    (void)view->viewport()->grab();
    // Without a painted page here, the count of 0 expected after the restart would prove nothing.
    ASSERT_GE(view->PagesPaintedLastTime(), 1);

    // Restarting empties the document while the view stays open. The view is not told through
    // SetPreviewMode, so it must go by the pages the document holds at the time of painting.
    h.control.Surface().StartDoc();
    (void)view->viewport()->grab();
    EXPECT_EQ(view->PagesPaintedLastTime(), 0);
    EXPECT_TRUE(view->PageRect(0).isEmpty());

    doc.pages.resize(2);
    h.control.Surface().LoadDocument(doc);
    (void)view->viewport()->grab();
    EXPECT_GE(view->PagesPaintedLastTime(), 1);
    // Index 2 existed in the five-page document but lies past the end of this one, so a leftover
    // layout would show up here.
    EXPECT_TRUE(view->PageRect(2).isEmpty());
}
