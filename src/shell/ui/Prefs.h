// Prefs: the "Preferences" dialog, four tabs of program-wide settings
// (display, confirmations, tools, connection), checked on leaving a tab and
// on Ok, stored in memory on Ok and applied to the main window at once.
#pragma once

#include <QColor>
#include <QCursor>
#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/Messages.h"
#include "model/StoredPath.h"
#include "shell/Preferences.h"
#include "shell/Settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

namespace zb {

// One of the dialog's file choices.
struct PrefsBrowse {
    std::string title;
    std::string filter;  // "Description|patterns|..."
    StoredPath initialFolder;
};

// What the dialog reaches of the program: the main window it applies the
// settings to, help, and the common file and colour dialogs.
class PrefsHost {
public:
    virtual ~PrefsHost() = default;
    // Tool bar, its style, status bar and their View menu marks from the settings.
    virtual void ApplyBars() = 0;
    virtual void ApplyTeamCursor() = 0;
    virtual void SetGridBackground() = 0;
    virtual void ShowHelp(int topic) = 0;
    // The chosen file; empty when cancelled.
    virtual StoredPath BrowseFile(QWidget* owner, const PrefsBrowse& request) = 0;
    virtual std::optional<QColor> ChooseColor(QWidget* owner, const QColor& start) = 0;
};

// The pointer picture of a pointer file (.ico, .cur or .png); nothing when
// the name is blank, the file is missing or it holds no picture.
std::optional<QCursor> LoadPointerFile(const StoredPath& file);

// The program's host: the main window's steps, help through the shell, and
// Qt's own file and colour dialogs.
class QtPrefsHost : public PrefsHost {
public:
    struct Steps {
        std::function<void()> applyBars;
        std::function<void()> applyTeamCursor;
        std::function<void()> setGridBackground;
        std::function<void(int topic)> help;
    };
    explicit QtPrefsHost(Steps steps) : steps_(std::move(steps)) {}

    void ApplyBars() override { steps_.applyBars(); }
    void ApplyTeamCursor() override { steps_.applyTeamCursor(); }
    void SetGridBackground() override { steps_.setGridBackground(); }
    void ShowHelp(int topic) override { steps_.help(topic); }
    StoredPath BrowseFile(QWidget* owner, const PrefsBrowse& request) override;
    std::optional<QColor> ChooseColor(QWidget* owner, const QColor& start) override;

private:
    Steps steps_;
};

class Prefs : public QDialog {
    Q_OBJECT
public:
    Prefs(QWidget* owner, Settings& settings, const std::filesystem::path& programFolder, Messages& messages,
          PrefsHost& host);

    // The dialog's file choices.
    static PrefsBrowse ImageBrowse(const std::filesystem::path& programFolder);
    static PrefsBrowse PointerBrowse(const std::filesystem::path& programFolder);
    static PrefsBrowse ProgramBrowse(std::string title);

    // Colour numbers are red + 256 * green + 65536 * blue.
    static QColor ColorOfNumber(long number);
    static long NumberOfColor(const QColor& color);

private:
    struct CheckRow {
        QCheckBox* box;
        Text<1> Settings::*setting;
        bool onlyY;
    };

    QWidget* BuildDisplay();
    QWidget* BuildConfirmation();
    QWidget* BuildTools();
    QWidget* BuildConnection();
    QCheckBox* Check(QWidget* parent, const char* name, const char* caption, Text<1> Settings::*setting, bool onlyY);
    QLineEdit* Line(QWidget* parent, const char* name, int maxLength);

    void LoadPrefs();
    void SavePrefs();
    // Checks the tab of that code; false (after the message) when it failed.
    bool ValidateTab(char code);
    bool ValidatePrefs();
    bool ValidateTools();
    bool ValidateConnection();
    bool Report(const std::optional<PrefsCheckFailure>& failure);

    void TabChanging(int index);
    void Ok();
    void Help();
    void PointerChosen(int index);
    void SetTestPointer(int pointer);
    void LoadPointerPicture(const StoredPath& file);
    void SetGridButtonColor(const QColor& color);
    void GridColorClick();
    void Browse(const PrefsBrowse& request, QLineEdit* target);
    void StepTimeout(int by);

    Settings& settings_;
    std::filesystem::path programFolder_;
    Messages& msg_;
    PrefsHost& host_;
    std::vector<CheckRow> checks_;

    bool loading_ = true;
    char tabCode_ = 'D';
    int frame_ = 0;
    StoredPath chosenPointerFile_;
    std::optional<QCursor> customPointer_;
    QColor gridColor_;

    QTabBar* PrefStrip;
    QStackedWidget* frames_;
    std::array<QWidget*, 4> PrefFrame{};

    // Display
    QCheckBox* Tool_Bar;
    QComboBox* ToolBar_Style;
    QCheckBox* Status_Bar;
    QLineEdit* Favorite_Team;
    QComboBox* CB_Pick_Style;
    QRadioButton* RB_GridDefault;
    QRadioButton* RB_GridColor;
    QRadioButton* RB_GridImage;
    QPushButton* BUT_GridColor;
    QLineEdit* TXT_BackgroundImage;
    QPushButton* BUT_BrowseForImage;
    QComboBox* CB_Pointer;
    QPushButton* BUT_IconBrowse;
    QLabel* MouseTest;
    QLabel* MouseIconPix;
    // Tools
    QRadioButton* RB_DefaultBrowser;
    QRadioButton* RB_CustomBrowser;
    QLineEdit* TXT_Browser;
    QComboBox* CB_ReportDefault;
    QComboBox* CB_WebDisplay;
    QRadioButton* RB_DefaultTextEditor;
    QRadioButton* RB_CustomTextEditor;
    QLineEdit* TXT_TextEditor;
    QCheckBox* Autosave;
    QLineEdit* AutoSavePlayers;
    QComboBox* MailType;
    QComboBox* CB_AttachType;
    // Connection
    QComboBox* CB_AccessType;
    QLineEdit* TXT_Proxy;
    QLineEdit* TXT_ProxyUserName;
    QLineEdit* TXT_ProxyPassword;
    QLineEdit* TXT_Timeout;
    QLineEdit* TXT_MakerWebHost;
    QLineEdit* TXT_ProductWebSite;

    QPushButton* BUT_Ok;
    QPushButton* BUT_Cancel;
    QPushButton* BUT_Help;
};

}  // namespace zb
