// frmImport: the Import File dialog, choosing players of another pool file
// to copy into the open pool, the pairing of the two pools' regions and
// whether only the player information is taken.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "model/ImportPlayers.h"
#include "model/Messages.h"
#include "shell/Settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace zb {

// What the dialog works on: the open pool, the import file and its player
// list (read already), the duplicate resolution and the player tree.
struct ImportDialogContext {
    Pool& pool;
    Settings& settings;
    SourceFiles& files;
    IncomingPlayerState& incoming;
    DuplicateDialogPort& duplicateDialog;
    PlayerImportTree& tree;
    Messages& messages;
    std::function<void()> showHelp;
};

class frmImport : public QDialog, private ImportProgress {
    Q_OBJECT

public:
    explicit frmImport(ImportDialogContext context, QWidget* parent = nullptr);

private:
    void Load();
    void FillRegionPairing();
    void ShowImportSummary();
    void FillImportPlayerList();
    void CountSelected();
    void ShowSelected(int selected);
    void SelectAll();
    void StartImport();
    int CollectSelectedPositions();
    void ShowImported(int imported) override;
    void ShowProgress(int number) override;

    ImportDialogContext c_;
    bool selectingAll_ = false;
    int selected_ = 0;

    QGroupBox* LAB_Players = nullptr;
    QListWidget* ImportPlayers = nullptr;
    QPushButton* BUT_SelectAll = nullptr;
    QPushButton* BUT_None = nullptr;
    QLabel* LAB_ImportName = nullptr;
    QLabel* LAB_ContactName = nullptr;
    QGroupBox* Frame_Regions = nullptr;
    QLabel* LAB_Note = nullptr;
    std::array<QLabel*, 4> ExportRegion{};
    std::array<QComboBox*, 4> ImportRegion{};
    QCheckBox* BUT_IDsOnly = nullptr;
    QLabel* LAB_CurrentPlayers = nullptr;
    QLabel* LAB_PlayersToImport = nullptr;
    QLabel* LAB_TotalPlayers = nullptr;
    QLabel* LAB_PlayersImportedTitle = nullptr;
    QProgressBar* PB_PlayersImported = nullptr;
    QLabel* LAB_PlayersImported = nullptr;
    QPushButton* BUT_Import = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BUT_Help = nullptr;
};

}  // namespace zb
