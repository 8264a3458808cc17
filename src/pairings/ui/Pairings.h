// Pairings: the Tournament Pairings dialog, where the organiser enters each
// region's seeds, team names, short names and season records, marks the
// byes and sets up the 64/65 play-in game. One region is shown at a time;
// every edit stays in the dialog until Ok passes the bye checks.
#pragma once

#include <QDialog>
#include <QFrame>
#include <array>
#include <string>

#include "pairings/PairingsHost.h"
#include "pairings/PairingsRules.h"
#include "model/Messages.h"
#include "shell/Session.h"

// Forward declarations are enough because the class holds only pointers to these widgets; code
// that calls into them needs the full Qt headers.
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zb {

class Pairings : public QDialog {
    Q_OBJECT

public:
    Pairings(Session& session, Messages& messages, PairingsHost& host, QWidget* parent = nullptr);

    int ShownRegion() const { return shownRegion_; }
    ValidationStatus LastValidation() const { return validationStatus_; }

protected:
    // Qt calls this only for objects the filter was installed on; returning true stops the event
    // before the watched widget sees it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Row limits depend on the column: seed boxes are sized by kRegionRows, the other columns by
    // kPairingsRows, so check a row against its own column's array.
    enum class Column { Seed, Team, Short, Wins, Losses, Ties };

    void BuildControls();
    void Load();
    void LayoutForPoolSize();
    void ApplyRowVisibility();
    void ShowRegion(int region);
    void RegionSwitch(int region);
    // The same boxes serve every region, so the shown texts must be saved before ShowRegion
    // refills them, or the edits would be lost.
    void SaveShownRegion();
    ShownRows RowTexts() const;

    // Box rules.
    void BoxChanged(Column column, int row);
    bool BoxKeyPress(Column column, QKeyEvent* key);
    void BoxFocusIn(Column column, int row);
    void MoveFocusFrom(Column column, int row);
    void FocusNextRow(int row);

    // Team list.
    void PlaceTeamList(int row);
    void FindInTeamList(const QString& text);
    void TakeListTeam();
    void HideTeamList();
    void CheckFavoriteTeam();

    // Record columns.
    void ShowRecordColumns(bool shown);
    void UseRecordsWithTies(bool withTies);

    // Byes and the play-in game.
    void ByeBoxClicked(int row);
    void ShowPlayInState();
    void EnablePlayInRows();
    void DisablePlayInRows();
    void Use65TeamsClicked();
    void ShowPlayInWinner();
    void RestorePlayInLine();
    // Returns the entry by value and is const, so reading the rows changes no dialog state; the
    // caller must store the result.
    PlayInEntry PlayInFromRows() const;
    bool PlayInShownHere() const;

    void Ok();
    void Cancel();
    void Download();
    void RefillFromPool();

    QString Stored(std::string_view bytes) const;
    std::string BoxText(const QLineEdit* box) const;
    QLineEdit* Box(Column column, int row) const;

    // These references are not owned and cannot be rebound, so the objects behind them must
    // outlive the dialog.
    Session& session_;
    Pool& pool_;
    Messages& msg_;
    PairingsHost& host_;

    RegionBuffers buffers_;
    TeamListFile teamList_;
    // Counts from 1, whereas But_Region is indexed from 0, so region 1 is not index 1.
    int shownRegion_ = 1;
    // QLineEdit::setText emits textChanged just as typing does, so a handler on that signal needs
    // state such as this to tell filling from editing.
    bool formLoading_ = false;
    bool regionSwitching_ = false;
    bool labelUpdating_ = false;
    bool favoriteCheckPending_ = false;
    bool selectFromListMode_ = false;
    // Valid rows start at 0, so -1 stands for no row and must not be used as an index.
    int listRow_ = -1;
    // A character, not a number: '0' matches no region, and comparing with shownRegion_ needs a
    // conversion, as in '2' - '0' = 2.
    char editPlayInRegion_ = '0';
    ValidationStatus validationStatus_ = ValidationStatus::Stay;
    bool playNotStarted_ = true;
    bool byeMode_ = false;
    bool recordsShown_ = true;
    bool playInRowsShown_ = true;

    // The widget pointers start null, so they must be filled before any method uses them.
    QGroupBox* RegionFrame = nullptr;
    std::array<QRadioButton*, 4> But_Region{};
    std::array<QLineEdit*, kRegionRows> Round1_Seed{};
    QLabel* Round1_Seed64 = nullptr;
    QLabel* Round1_Seed65 = nullptr;
    std::array<QLineEdit*, kPairingsRows> Round1_Team{};
    std::array<QLineEdit*, kPairingsRows> TXT_ShortName{};
    std::array<QLineEdit*, kPairingsRows> Round1_Wins{};
    std::array<QLineEdit*, kPairingsRows> Round1_Losses{};
    std::array<QLineEdit*, kPairingsRows> Round1_Ties{};
    // Two per row, since a record with ties such as 20-5-1 takes two dashes and 20-5 only one.
    std::array<std::array<QLabel*, 2>, kPairingsRows> Dashes{};
    std::array<QCheckBox*, kRegionRows> ByeBox{};
    QPushButton* BUT_Ok = nullptr;
    QPushButton* But_Cancel = nullptr;
    QPushButton* Help = nullptr;
    QPushButton* BUT_Download = nullptr;
    QCheckBox* SelectTeamsFromList = nullptr;
    QCheckBox* Use_Team_Records = nullptr;
    QCheckBox* Use_Ties = nullptr;
    QListWidget* TeamList = nullptr;
    QCheckBox* Use65Teams = nullptr;
    // The play-in connector: from the play-in pair up to row 1, which the game's winner takes.
    QFrame* Line6465H = nullptr;
    QFrame* Line6465V = nullptr;
    QComboBox* Game6465Results = nullptr;
    QLabel* LAB_GameResult = nullptr;
    QLabel* LabelFor6465andByes = nullptr;
    QLabel* LAB_Records = nullptr;
    QLabel* LAB_Seed = nullptr;
    QLabel* LAB_LongNames = nullptr;
    QLabel* LAB_ShortNames = nullptr;
};

}  // namespace zb
