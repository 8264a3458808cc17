// Wizard: the setup wizard, seven pages that set up the open pool (mode
// "S") or prepare a 2nd Chance or Repick pool from it (mode "M"). Next and
// Back check the page they leave; Finish stores the pages into the open pool
// or hands them to the mini pool creation; Cancel stores nothing.
#pragma once

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "setup/options/GeneralOptions.h"
#include "setup/options/ScoringRules.h"
#include "setup/wizard/MiniPoolSettings.h"
#include "setup/wizard/WizardLaunch.h"
#include "shell/Settings.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace zb {

class GeneralTab;
class LocationsTab;
class MatchupsTab;
class PlayersTab;
class TieBreakerPanel;
class WizardScoringPage;

struct WizardServices {
    ScoringServices* Scoring = nullptr;
    // The help page of a topic number.
    std::function<void(int topic)> ShowHelpTopic;
    // Program folder, messages, main window and caption for a switch of the
    // tournament type (mode "S").
    GeneralStoreContext General;
    // Mode "S" after the store: the main window's champion caption, and its
    // tie-breaker entry following the stored breakers.
    std::function<void()> SetChampionCaption;
    std::function<void()> SetTieBreakerEntry;
    MiniPoolCreator* MiniPools = nullptr;  // mode "M"
    int CurrentYear = 0;
};

struct WizardRequest {
    WizardMode Mode = WizardMode::Setup;
    bool Repick = false;
    // The leading rounds of the 64-line bracket the wizard's field does not
    // play: from the pool size in mode "S", the rounds complete in mode "M".
    int Skipped = 0;
};

class Wizard : public QDialog {
    Q_OBJECT

public:
    Wizard(Pool& pool, Settings& settings, Messages& messages, WizardServices services, WizardRequest request,
           QWidget* parent = nullptr);
    ~Wizard() override;

    // Writes every page into `pool`: the open pool in mode "S" (the main
    // window follows), a copy of it in mode "M" (which becomes the mini pool).
    void SaveAllInfo(Pool& pool);

    int CurrentPage() const { return currentPage_; }
    int HelpContext() const { return 84 + currentPage_; }
    // The step marker's top, in twips from the top of the step column.
    int StepperTwips() const { return 50 + 350 * currentPage_; }
    // After Finish in mode "S": the organiser asked for the pairings next.
    bool PairingsNext() const { return pairingsNext_; }
    // After Finish in mode "M": the new file (empty when nothing was
    // created) and whether it is to be opened now.
    const std::filesystem::path& MiniPoolPath() const { return miniPoolPath_; }
    bool LaunchMiniPool() const { return launchMiniPool_; }
    const std::string& MiniPoolKind() const { return kind_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildSteps(QWidget* column);
    MiniPoolChoice Choice() const;
    void Initialize();
    void Next();
    void Back();
    void Finish();
    void MoveTo(int page);
    // The checks of leaving `page` forward (Next) or backward (Back).
    bool CheckNext(int page);
    bool CheckBack(int page);
    QLineEdit* GeneralBox(const char* name) const;

    Pool& pool_;
    Settings& settings_;
    Messages& msg_;
    WizardServices services_;
    WizardRequest request_;
    bool miniPool_ = false;
    std::string kind_;
    int currentPage_ = 0;
    int openingPoolSize_ = 64;
    bool pairingsNext_ = false;
    std::filesystem::path miniPoolPath_;
    bool launchMiniPool_ = false;

    QStackedWidget* pages_ = nullptr;
    std::array<QLabel*, 7> Step{};
    QLabel* Stepper = nullptr;
    QLabel* LAB_Intro = nullptr;
    GeneralTab* general_ = nullptr;
    QGroupBox* RepickFrame = nullptr;
    QLabel* LAB_MiniPoolType = nullptr;
    QLabel* LAB_MiniPoolTeams = nullptr;
    QCheckBox* CB_CarryOverPlayers = nullptr;
    QLabel* LAB_Notes = nullptr;
    QLabel* LAB_MatchupWarning = nullptr;
    MatchupsTab* matchups_ = nullptr;
    QLabel* LAB_LocNotes = nullptr;
    QLabel* LAB_TieBreakerNotes = nullptr;
    LocationsTab* locations_ = nullptr;
    PlayersTab* players_ = nullptr;
    WizardScoringPage* scoring_ = nullptr;
    TieBreakerPanel* tieBreakers_ = nullptr;
    QLabel* LAB_FinishMessage = nullptr;
    QCheckBox* DisplayNext = nullptr;
    QGroupBox* SaveMiniPoolFrame = nullptr;
    QLineEdit* TXT_MiniPoolFile = nullptr;
    QPushButton* CB_MiniPoolIO = nullptr;
    QPushButton* BUT_Help = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BUT_Back = nullptr;
    QPushButton* BUT_Next = nullptr;
};

}  // namespace zb
