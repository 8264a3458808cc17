// Web: the Deploy via Web wizard. Steps through the chosen method's panels,
// checks each step on Next, and on Finish saves the settings (when asked)
// and, for Basic and Advanced, has the caller generate the page and script.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "web/DeployWeb.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;
class QGridLayout;

namespace zb {

class Messages;
struct Pool;

// Callbacks are copied in with the struct, so whatever they capture must stay valid as long as the
// dialog can call them. Calling an empty std::function throws std::bad_function_call.
struct WebWizardHost {
    std::function<void(int topic)> showHelp;
    std::function<void()> remindVerifyTemplate;
    std::function<void(const std::string& address)> openInBrowser;
    std::function<StoredPath(QWidget* owner, std::string_view title)> browseForFolder;
    // Writes the page and the script from the choices (Basic, Advanced).
    std::function<void(const DeployWebChoices&)> generate;
    // "Maker Web Host": Basic needs it.
    std::string makerWebHost;
};

// Q_OBJECT means this header must go through Qt's moc, or the class will not link.
class Web : public QDialog {
    Q_OBJECT
public:
    // The pool and messages are kept by reference and must outlive the dialog; host is taken by
    // value. With a null parent, the caller has to manage the dialog's lifetime.
    Web(Pool& pool, Messages& messages, WebWizardHost host, QWidget* parent = nullptr);

    int CurrentStep() const { return step_; }
    int ShownPanel() const { return panel_; }
    int HelpContextId() const { return help_; }
    // Returned by value, so a caller's copy does not follow later edits in the dialog.
    DeployWebChoices Choices() const;

protected:
    // Sees events only for objects on which this dialog was installed as a filter. Returning true
    // stops the event there; false lets it carry on to the widget.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPanels();
    void LoadData();
    void SaveSettings();
    void MethodClicked(DeployMethod m);
    void ClearStepList();
    void ShowStepPanel();
    void SetOverviewPanel();
    void SetSummary();
    void SetGenerate();
    void Next();
    void NextSteps();
    void Back();
    void Finish();
    bool Fail(const std::optional<DeployCheck>& check);
    // Returns the QWidget base because the inputs are of different classes, such as QLineEdit and
    // QPlainTextEdit.
    QWidget* FieldBox(DeployField f) const;
    void MarkStep(int step, bool done);
    void IncludeClicked(int k);
    void ScriptTypeClicked();
    void RefreshActualLines();
    void MoreDetails();
    void CopyAddress();
    DeployMethod Method() const;

    Pool& pool_;
    Messages& msg_;
    WebWizardHost host_;
    int step_ = 0;
    // Counted separately from step_: before anything changes them, ShownPanel() gives 99 while
    // CurrentStep() gives 0, so one cannot stand in for the other.
    int panel_ = 99;
    int help_ = 0;
    bool failed_ = false;

    // The braces start each entry as null. Valid indexes run from 0 to kDeployStepCount - 1.
    std::array<QLabel*, kDeployStepCount> Rung{};
    QLabel* Stepper = nullptr;
    QGridLayout* rungs_ = nullptr;
    QLabel* Heading = nullptr;
    QStackedWidget* F_Pub = nullptr;

    QRadioButton *RB_WebSimple, *RB_WebBasic, *RB_WebAdvanced;
    QLabel *LBL_SimpleNote1, *LBL_SimpleNote2, *LBL_BasicUnavailable;
    QLabel *LBL_Overview1, *LBL_Overview2, *LBL_Overview3;
    QWidget* overviewControls_ = nullptr;
    QLineEdit *TXT_SendTo, *TXT_PoolID;
    // Qt makes radio buttons with the same parent mutually exclusive by default, so each set needs
    // its own parent or button group.
    QRadioButton *RB_ReceiptModeFile, *RB_ReceiptModeMail;
    QCheckBox* CB_PlayerCopy;
    QPushButton* BUT_MoreDetails;
    QLabel* LBL_PlayerId;
    std::array<QLabel*, 5> LBL_Info{};
    // Both arrays match LBL_Info in length, with valid indexes 0 to 4.
    std::array<QCheckBox*, 5> Include{}, Required{};
    QCheckBox* AllowComments;
    QPlainTextEdit *TXT_CommentsBefore, *TXT_CommentsAfter;
    QRadioButton *RB_ScriptASP, *RB_ScriptPerl;
    QLineEdit *TXT_PerlBase, *TXT_ScriptFile, *TXT_DataFile, *TXT_ScriptPath, *TXT_DataPath;
    QLabel *LBL_ScriptActual, *LBL_DataActual;
    QRadioButton *RB_DropDown, *RB_PointClick;
    QListWidget* LST_Summary;
    QWidget* folderControls_ = nullptr;
    QWidget* simpleControls_ = nullptr;
    QLineEdit *TXT_WebFolderDir, *TXT_URL;
    // CB_WebFolderDir is a push button, although CB_SaveSettings and CB_PlayerCopy are check
    // boxes, so the prefix does not tell the type.
    QPushButton *CB_WebFolderDir, *BUT_Copy, *BUT_ViewPage;
    QLabel *LBL_Reminder, *LBL_Reminder2;
    QCheckBox *CB_SaveSettings, *CB_IncludeOnPackage;
    QPushButton *BUT_Back, *BUT_Next, *BUT_Cancel, *BUT_Help;
};

}  // namespace zb
