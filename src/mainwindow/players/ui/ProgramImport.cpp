/*
 * Runs a pool file import from the choice of the file to the finished player tree.
 * ImportPlayersFromPool builds the state of one import on its own stack and passes it to
 * SelectImportFile, with ImportWindow as the way to open the import dialog. The dialog reaches the
 * tree through PlayerTreeImport, which forwards its calls and brackets the import with BeginImport
 * and EndImport.
 */
#include "mainwindow/players/ui/ProgramImport.h"

#include <QTreeWidgetItem>

#include "mainwindow/frame/ui/frmMain.h"
#include "mainwindow/players/ui/PlayerTree.h"
#include "mainwindow/players/ui/frmDuplicate.h"
#include "mainwindow/players/ui/frmImport.h"
#include "model/SourceFiles.h"
#include "platform/ImportFileChooser.h"
#include "shell/ui/Program.h"

namespace zb {

namespace {

// Only the pool file import has a window of its own here.
class ImportWindow : public ImportWindows {
public:
    // Keeps references only, so the files, the incoming player state and the duplicate dialog must
    // outlive this object.
    ImportWindow(Program& program, frmMain& window, SourceFiles& files, IncomingPlayerState& incoming,
                 DuplicateDialogPort& duplicates)
        : program_(program), window_(window), files_(files), incoming_(incoming), duplicates_(duplicates) {}
    void ShowWebIntake() override {}
    void ShowImportWindow() override {
        PlayerTreeImport tree(window_.Tree());
        Program& p = program_;
        // The dialog and the tree adapter live on this stack frame; exec() blocks until the dialog
        // closes, so the references given to it hold for its whole life.
        frmImport dialog({p.session.pool, p.session.settings, files_, incoming_, duplicates_, tree, p.messages,
                          [&p] {
                              p.shell.HelpContextId = 0;
                              p.shell.ShowHelp(HelpCommand::ActiveWindow);
                          }},
                         &window_);
        dialog.exec();
    }

private:
    Program& program_;
    frmMain& window_;
    SourceFiles& files_;
    IncomingPlayerState& incoming_;
    DuplicateDialogPort& duplicates_;
};

}  // namespace

void PlayerTreeImport::AddPlayerNode(std::string_view id, int index) { tree_.AddPlayerNode(id, index); }
void PlayerTreeImport::SetPlayerNodeText(int index, std::string_view id) { tree_.SetPlayerNodeText(index, id); }
void PlayerTreeImport::SelectPlayerNode(int index, bool forceRedisplay) { tree_.SelectPlayerNode(index, forceRedisplay); }
void PlayerTreeImport::ShowPlayerCount() { tree_.ShowPlayerCount(); }
void PlayerTreeImport::BeginImport() {
    if (QTreeWidgetItem* root = tree_.PlayersRootNode()) root->setExpanded(false);
}
void PlayerTreeImport::EndImport() {
    // The root is null until the tree has built its root nodes; then there is nothing to sort or
    // click.
    QTreeWidgetItem* root = tree_.PlayersRootNode();
    if (!root) return;
    tree_.SortPlayerNodes();
    root->setExpanded(true);
    tree_.ClickFromCode(root);
}

void ImportPlayersFromPool(Program& program, frmMain& window) {
    SourceFiles files;
    files.ImportSourceKind = ImportSource::PoolFile;
    IncomingPlayerState incoming;
    QtDuplicateDialog duplicates(program.messages, &window, [&program](HelpCommand command) {
        program.shell.HelpContextId = 0;
        program.shell.ShowHelp(command);
    });
    PickIntake intake{program.session.pool, files, program.messages, incoming, duplicates, window.Tree(),
                      program.session.settings.PrefRemotePickAlreadyProcessedWarn.Is('Y')};
    QtImportFileChooser chooser(&window);
    // Declared after the objects it refers to, so it is destroyed before them.
    ImportWindow windows(program, window, files, incoming, duplicates);
    SelectImportFile(intake, chooser, windows);
}

}  // namespace zb
