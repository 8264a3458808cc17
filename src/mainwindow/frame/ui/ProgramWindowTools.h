// The main window's own tools in the running program: the player dialog, the
// bracket copy buffer of the player tree's menu, pick verification with its
// flash, and the custom web sites.
#pragma once

#include <QPointer>
#include <memory>

#include "mainwindow/frame/MainWindowTools.h"

namespace zb {

class Program;
class Verify;
class VerificationFlash;
class frmMain;
struct MainWindowState;

class ProgramWindowTools : public MainWindowTools {
public:
    // `window` is the main window once it exists; `state` is its state.
    ProgramWindowTools(Program& program, frmMain* const& window, MainWindowState& state);
    ~ProgramWindowTools() override;

    void ShowPlayerDialog(PlayerDialogMode mode) override;
    void ImportFromPool() override;
    void CopyBracket() override;
    void CutClearBracket() override;
    void PasteBracket() override;
    void ShowPickVerification(const WindowPlacement& placement) override;
    void StartVerificationFlash() override;
    void NewCustomWebSite() override;
    void UpdateCustomWebSite() override;
    void DeleteCustomWebSite() override;

private:
    Program& program_;
    frmMain* const& window_;
    MainWindowState& state_;
    QPointer<Verify> verify_;
    std::unique_ptr<VerificationFlash> flash_;
};

}  // namespace zb
