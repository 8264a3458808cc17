// Summary: the champions summary dialog. Charts the predicted champions
// (bars or a pie) and can save the chart as a bitmap file.
#pragma once

#include <QDialog>
#include <filesystem>

#include "scoring/ChampionsSummary.h"
#include "model/Messages.h"
#include "shell/Session.h"
#include "shell/ShellCommands.h"

class QChart;
class QChartView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zb {

class SlowWork;

class Summary : public QDialog {
    Q_OBJECT
public:
    // `tally` holds the team counts the summary clears and fills;
    // `summaryOpen` is true while the dialog is open.
    Summary(Session& session, TeamTally& tally, bool& summaryOpen, Messages& messages, ShellCommands& shell,
            QWidget* parent = nullptr);

    // 1 pie, 2 pie 3D, 3 bar, 4 bar 3D.
    int ChartType() const { return chartType_; }
    const ChampionsSummary& Rows() const { return summary_; }
    // Redraws the chart from the summary it calculated when it opened.
    void Repaint();

protected:
    void done(int result) override;

private:
    void Load();
    void SetChartType();
    // `work` shows the working dialog if the chart is slow to build.
    void DrawChart(SlowWork* work = nullptr);
    void SaveBitmap();
    std::filesystem::path BitmapPath() const;

    Session& session_;
    TeamTally& tally_;
    bool& summaryOpen_;
    Messages& msg_;
    ShellCommands& shell_;
    ChampionsSummary summary_;
    int chartType_ = 4;
    bool loading_ = false;

    QGroupBox* FramePredicted = nullptr;
    QChartView* Graph = nullptr;
    QLabel* NoTeams = nullptr;
    QGroupBox* FrameStyle = nullptr;
    QRadioButton* Bar = nullptr;
    QRadioButton* Pie = nullptr;
    QCheckBox* Effects = nullptr;
    QPushButton* BUT_Ok = nullptr;
    QPushButton* MakeBMP = nullptr;
    QPushButton* BUT_Help = nullptr;
};

}  // namespace zb
