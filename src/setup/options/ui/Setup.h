// Setup: the "Options" dialog, which edits the open pool's options on six
// tabs (General, Scoring, Tie Breaker, Locations, Matchups, Players). A tab
// is checked when it is left and on Ok; Ok stores every tab and marks the
// pool changed when anything was edited; Cancel stores nothing.
#pragma once

#include <QDialog>
#include <functional>

#include "setup/options/GeneralOptions.h"
#include "setup/options/ScoringRules.h"

class QPushButton;
class QTabWidget;

namespace zb {

class GeneralTab;
class LocationsTab;
class MatchupsTab;
class PlayersTab;
class ScoringPanel;
class TieBreakerPanel;

// What the dialog reaches outside the pool.
struct OptionsServices {
    ScoringServices* Scoring = nullptr;
    // The help page of a topic number.
    std::function<void(int topic)> ShowHelpTopic;
    // The template folder, messages and main window that a switch of the
    // tournament type needs, and the main window's caption.
    GeneralStoreContext General;
    // After Ok: the main window's champion caption and tie-breaker entry
    // follow the stored names and breakers.
    std::function<void()> AfterStore;
    int CurrentYear = 0;
};

class Setup : public QDialog {
    Q_OBJECT

public:
    // `startPage` 'P' opens on the Players tab (from the player dialog),
    // anything else on the General tab.
    Setup(Pool& pool, Messages& messages, OptionsServices services, char startPage, QWidget* parent = nullptr);

    bool OptionsChanged() const { return changed_; }
    int HelpContext() const;

private:
    void TabChanged(int index);
    // The check of tab `frame` (0-5); false when it refused.
    bool CheckTab(int frame);
    void ShowTab(int frame);
    void Ok();
    void Defaults();
    void Edited() { changed_ = true; }

    Pool& pool_;
    Messages& msg_;
    OptionsServices services_;
    int skipped_ = 0;
    int currentFrame_ = 0;
    bool loading_ = true;
    bool changed_ = false;

    QTabWidget* SetupStrip = nullptr;
    GeneralTab* general_ = nullptr;
    ScoringPanel* scoring_ = nullptr;
    TieBreakerPanel* tieBreakers_ = nullptr;
    LocationsTab* locations_ = nullptr;
    MatchupsTab* matchups_ = nullptr;
    PlayersTab* players_ = nullptr;
    QPushButton* BUT_Ok = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BUT_Reset = nullptr;
    QPushButton* BU_Help = nullptr;
};

}  // namespace zb
