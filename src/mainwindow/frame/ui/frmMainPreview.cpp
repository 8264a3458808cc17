// frmMain's report preview: switching the window into and out of the preview
// and the preview's buttons.
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "mainwindow/frame/ui/PreviewPane.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "reports/framework/ui/PrintingControl.h"

namespace zb {

namespace {
constexpr int kPreviewHelpContext = 216;
}

void frmMain::CreatePreview() {
    preview_ = new PreviewPane(this);
    preview_->hide();
    // The pane's own close goes through SetPreviewMode(0), so menus, bars and layout come back the
    // same way as for any other caller.
    preview_->OnClose = [this] { SetPreviewMode(0); };
    preview_->OnFailure = [this](const MessageText& text) { msg_.ShowErrorMessage(text); };
}

// A null control is stored and nothing else changes: the pane keeps its document and callbacks.
// The callbacks hold the raw pointer, so a control must live for as long as the pane can call
// them.
void frmMain::SetPrintingControl(PrintingControl* control) {
    printing_ = control;
    if (!control) return;
    control->SetOwner(this);
    control->Output().SetPreviewHost(this);
    preview_->View()->SetDocument(&control->Surface().Document());
    preview_->OnOpen = [control] { control->Output().OpenReportFile(); };
    preview_->OnSave = [control] { control->Output().SaveReportFile(); };
    preview_->OnHelp = [control] {
        control->Shell().HelpContextId = kPreviewHelpContext;
        control->Shell().ShowHelp(HelpCommand::Topic);
    };
}

bool frmMain::PreviewShown() const { return preview_->isVisible(); }

// Hides each top-level menu's action as well as the bar; MainMenusVisible tests both, taking
// MNU_Game as the sample for the menus.
void frmMain::ShowMainMenus(bool visible) {
    for (QMenu* menu : menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
        menu->menuAction()->setVisible(visible);
    }
    menuBar()->setVisible(visible);
}

bool frmMain::MainMenusVisible() const {
    const QMenu* file = menuBar()->findChild<QMenu*>(QStringLiteral("MNU_Game"));
    return file && file->menuAction()->isVisible() && menuBar()->isVisible();
}

void frmMain::ConfigureButtons(int flag) {
    try {
        preview_->ConfigureButtons(flag);
    } catch (const std::exception& e) {
        msg_.ShowErrorMessage(
            FailureText("An error occurred trying to configure the preview window buttons.", FailureOf(e)));
    }
}

// Any nonzero flag enters the preview and 0 leaves it.
void frmMain::SetPreviewMode(int flag) {
    try {
        if (flag != 0) {
            ShowMainMenus(false);
            toolBar_->setVisible(false);
            statusBar()->setVisible(false);
            if (printing_) printing_->Shell().HelpContextId = kPreviewHelpContext;
            // Handed over at each entry, so the pane shows the document the surface holds now.
            if (printing_) preview_->View()->SetDocument(&printing_->Surface().Document());
            preview_->setGeometry(rect());
            preview_->show();
            preview_->raise();
            ConfigureButtons(-1);
            update();
        } else {
            ShowMainMenus(true);
            // The bars return only where the user's preference is 'Y', not simply because they
            // were hidden on entry.
            toolBar_->setVisible(settings_.PrefToolBar.Is('Y'));
            statusBar()->setVisible(settings_.PrefStatusBar.Is('Y'));
            if (printing_) printing_->Shell().HelpContextId = 0;
            ConfigureButtons(0);
            update();
            // SizeControls corrects its argument in place, so it gets a copy. The layout runs
            // while the preview still covers the window.
            double x = splitterLeft_;
            SizeControls(x);
            preview_->hide();
            if (printing_) printing_->Paper().RestorePrinterOrientation();
        }
    } catch (const std::exception& e) {
        msg_.ShowErrorMessage(FailureText("An error occurred trying to set the preview actions.", FailureOf(e)));
    }
}

}  // namespace zb
