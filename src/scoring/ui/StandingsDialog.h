// Standings: the current or projected standings of the last standings run,
// one list row per player, with the Player Summary of a row and the
// standings report.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "shell/ReportCommands.h"
#include "scoring/Standings.h"
#include "model/Messages.h"
#include "shell/Session.h"
#include "shell/ShellCommands.h"

class QPushButton;
class QTableView;

namespace zb {

// The list's rows: their six texts are made once as the rows are added, so
// showing and scrolling a long list costs nothing per row.
class StandingsListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using RowTexts = std::array<QString, 6>;

    explicit StandingsListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void SetColumns(const std::array<QString, 6>& captions, const std::array<Qt::Alignment, 6>& alignments);
    // Filling happens between these two; views see the rows at the end.
    void BeginFill(int expectedRows);
    void EndFill();
    // Adds one row; throws when the list cannot take it.
    virtual void AddRow(RowTexts texts);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::array<QString, 6> captions_;
    std::array<Qt::Alignment, 6> alignments_{};
    std::vector<RowTexts> rows_;
};

class StandingsDialog : public QDialog {
    Q_OBJECT
public:
    // `model` replaces the list's own model (a list that refuses rows, in tests).
    StandingsDialog(Session& session, const StandingsRows& rows, Messages& messages, ShellCommands& shell,
                    ReportCommands& reports, QWidget* parent = nullptr, std::unique_ptr<StandingsListModel> model = nullptr);
    ~StandingsDialog() override;

    bool StandingsOpen() const { return open_; }
    int SelectedStandingsRow() const { return selectedRow_; }
    // Shows the Player Summary of the selected row, modally; tests replace it.
    std::function<void(int row)> ShowPlayerSummaryDialog;

protected:
    void done(int result) override;

private:
    void Load();
    void SetupStandingsColumns();
    void AddStandingsRow(int row);
    void ShowPlayerSummary();
    void PrintStandings();

    Session& session_;
    const StandingsRows& rows_;
    Messages& msg_;
    ShellCommands& shell_;
    ReportCommands& reports_;
    StandingsListModel* model_ = nullptr;
    bool open_ = false;
    int selectedRow_ = 0;

    QTableView* Standings_List = nullptr;
    QPushButton* BUT_Summary = nullptr;
    QPushButton* BUT_Ok = nullptr;
    QPushButton* Print_Standings = nullptr;
    QPushButton* BUT_Help = nullptr;
};

}  // namespace zb
