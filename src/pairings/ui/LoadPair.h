// LoadPair: the Load Pairings/Results window. It copies the chosen parts of
// another pool or bracket file (teams, seeds, records, locations, region
// names, the play-in game) or its results into the open pool, with the
// source's regions assigned to the pool's regions.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "model/FileHandle.h"
#include "pairings/LoadPairings.h"
#include "pairings/PairingsCommands.h"
#include "model/Messages.h"
#include "shell/Session.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zb {

// What the window asks of the rest of the program.
class LoadPairHost {
public:
    virtual ~LoadPairHost() = default;
    virtual void ShowHelp() = 0;
    virtual void RemindVerifyTemplate() = 0;
    // The Verify Matchups window; true for Continue.
    virtual bool ConfirmMatchups(const std::vector<std::string>& lines, QWidget* parent) = 0;
    // The main window forgets a copied bracket after a load.
    virtual void ForgetCopiedBracket() = 0;
};

class LoadPair : public QDialog, private LoadPairPorts {
    Q_OBJECT

public:
    // `source` is the open source file, already checked.
    LoadPair(Session& session, Messages& messages, LoadPairHost& host, FileHandle& source, PairingsSource why,
             QWidget* parent = nullptr);

    // LoadPairingsKind: what a completed load brought in; None while open or after Cancel.
    LoadKind LoadPairingsKind() const { return kind_; }
    bool LoadPairingsCompleted() const { return kind_ != LoadKind::None; }

private:
    void BuildControls();
    void Load();
    void FillRegionAssignments();
    void ShowMode();
    void LoadRegionsClicked();
    void ShowMiniBracket();
    void Flip(int a, int b);
    void Flop();
    void StartLoading();
    LoadRequest Request() const;

    // LoadPairPorts
    void RemindVerifyTemplate() override { host_.RemindVerifyTemplate(); }
    bool ConfirmMatchups(const std::vector<std::string>& lines) override { return host_.ConfirmMatchups(lines, this); }
    LoadSource ReadSource() override { return ReadLoadSource(file_); }

    Session& session_;
    Pool& pool_;
    Messages& msg_;
    LoadPairHost& host_;
    FileHandle& file_;
    PairingsSource why_;

    LoadSource source_;                  // FileRegionNames and the records byte, read at opening
    bool fileHasRecords_ = true;         // FileHasRecords
    bool matchupsNoticeArmed_ = false;   // MatchupsNoticeArmed
    std::array<int, 4> mini_{1, 2, 3, 4};  // the source region each mini-bracket label shows
    LoadKind kind_ = LoadKind::None;

    QRadioButton* RB_Results = nullptr;
    QRadioButton* RB_Pairings = nullptr;
    QCheckBox* LoadSeeds = nullptr;
    QCheckBox* LoadTeams = nullptr;
    QCheckBox* LoadShortTeams = nullptr;
    QCheckBox* LoadRecords = nullptr;
    QCheckBox* LoadLocations = nullptr;
    QCheckBox* LoadRegions = nullptr;
    QCheckBox* LoadTeams6465 = nullptr;
    QGroupBox* DisplayRegions = nullptr;
    QGroupBox* AssignRegions = nullptr;
    std::array<QLabel*, 4> RegionTeam{};
    QPushButton* Flip12 = nullptr;
    QPushButton* Flip34 = nullptr;
    QPushButton* FlopButton = nullptr;
    std::array<QLabel*, 4> ExportRegion{};
    std::array<QComboBox*, 4> PairingsRegion{};
    QPushButton* BUT_Ok = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BUT_Help = nullptr;
};

}  // namespace zb
