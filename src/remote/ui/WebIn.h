// WebIn: the "Load Web/Text Picks" window, which analyses a web pick source
// (a data file, a saved reply page, a text file or a pasted e-mail) against
// the pool and then imports its entries as players.
#pragma once

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "remote/WebPickImport.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace zb {


// What the window works on besides its source.
struct WebInWindowContext {
    Pool& pool;
    Messages& messages;
    Warnings& warnings;
    const Settings& settings;
    IncomingPlayerState& incoming;
    DuplicateDialogPort& duplicates;
    PlayerImportTree& tree;
    std::filesystem::path programFolder;
    std::function<void(int topic)> showHelp;
};

class WebIn : public QDialog, private WebInView, private ClipboardTextPort {
    Q_OBJECT

public:
    // `importPath`: the source file; not used for the e-mail mode.
    WebIn(WebInWindowContext context, WebImportMode mode, StoredPath importPath, QWidget* parent = nullptr);

    const WebPickImport& Import() const { return import_; }

private:
    void ShowHeader(const WebHeaderDisplay& display) override;
    void ShowCounters(const WebImportCounters& counters) override;
    void ClearBadPlayers() override;
    void AddBadPlayer(std::string_view message) override;
    void SetProgressRange(std::int64_t total) override;
    void ShowProgress(std::int64_t done) override;
    void SetBusy(bool busy) override;
    void EnableButtons(bool analyze, bool import) override;
    std::optional<std::string> ClipboardText() override;

    WebInWindowContext w_;
    WebPickImport import_;
    bool loading_ = true;
    std::int64_t progressTotal_ = 0;
    bool analyzeEnabled_ = true;
    bool importEnabled_ = false;
    bool busy_ = false;

    QLabel* LAB_Filename = nullptr;
    QGroupBox* Frame_Header = nullptr;
    QLabel* LAB_DataSource = nullptr;
    QLabel* LAB_Version = nullptr;
    QLabel* LAB_PoolSize = nullptr;
    std::array<QLabel*, 4> LAB_RegionCaption{};
    std::array<QLabel*, 4> LAB_Region{};
    std::array<QLabel*, 4> LAB_YourRegion{};
    std::array<QLabel*, 5> LAB_PlayerInfo{};
    std::array<QLabel*, 5> LAB_Inc{};
    std::array<QLabel*, 5> LAB_Req{};
    QLabel* LAB_IncTies = nullptr;
    QLabel* LAB_ReqTies = nullptr;
    QCheckBox* CB_Comments = nullptr;
    QLabel* TotalCount = nullptr;
    QLabel* ProcessedCount = nullptr;
    QLabel* GoodCount = nullptr;
    QLabel* BadCount = nullptr;
    QListWidget* BadPlayers = nullptr;
    QProgressBar* PB_WebInProgress = nullptr;
    QPushButton* BUT_Analyze = nullptr;
    QPushButton* BUT_Import = nullptr;
    QPushButton* But_Cancel = nullptr;
    QPushButton* BUT_Help = nullptr;
};

}  // namespace zb
