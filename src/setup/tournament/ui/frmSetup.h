// frmSetup: the "Tournament Setup" dialog, choosing the pool's tournament
// template from the tree of TEMPLATE.DAT and, for the custom template, its
// number of teams; Ok rebuilds the tournament when either changed.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "setup/tournament/TournamentSetup.h"
#include "shell/Session.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace zb {

class frmSetup : public QDialog {
    Q_OBJECT

public:
    // `help` opens the dialog's help topic.
    frmSetup(Session& session, Messages& messages, TournamentFrameWindow& window, std::function<void()> help,
             QWidget* parent = nullptr);

    bool Locked() const { return locked_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadTemplateTree();
    void SelectCurrentTemplate();
    void NodeClick(QTreeWidgetItem* node);
    void Ok();
    void AfterLoadFired();

    Session& session_;
    Pool& pool_;
    Messages& msg_;
    TournamentFrameWindow& window_;
    TemplateTree tree_;
    PairingsStatus pairingsStatus_ = PairingsStatus::None;
    bool locked_ = false;

    QTreeWidget* TourneyTree = nullptr;
    QPlainTextEdit* TXT_Description = nullptr;
    QLineEdit* TXT_TourneySize = nullptr;
    QTimer* AfterLoad = nullptr;
    QPushButton* BUT_Ok = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BU_Help = nullptr;
};

}  // namespace zb
