// The Web page of the report options window: table borders, the page
// extension, background colour and image, condensed bracket rows, the
// destination folder, custom header and footer files and the navigation
// links' place, style, colour and font, over a WebScreen.
#pragma once

#include <functional>
#include <string>

#include "model/Pool.h"
#include "reports/options/FontColorChoice.h"
#include "reports/options/WebTab.h"
#include "reports/options/ui/ReportOptionsTab.h"
#include "model/Messages.h"
#include "shell/PathFence.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zb {

class WebOptionsPage : public ReportOptionsTab {
public:
    // What the page asks of the program: the fence for the folder and files,
    // and the folder and file browsers (title; "" when cancelled).
    struct Services {
        PathFence Fence;
        std::function<StoredPath(const std::string& title)> BrowseFolder;
        std::function<StoredPath(const std::string& title)> BrowseHtmlFile;
    };
    WebOptionsPage(Pool& pool, Messages& messages, ReportOptionsMarks& marks, std::function<void()> reveal,
                   FontColorChooser& chooser, Services services, QWidget* parent = nullptr);

    void Load() override;
    bool Save() override;
    bool Validate() override;
    void SetDefaults() override;

    const WebScreen& Working() const { return working_; }
    // The page background the web samples of every page show.
    std::function<void(const WorkingColor&)> BackgroundChanged;
    // Whether the page was shown: its folder, extension and files were then
    // before the user's eyes, and Ok sets them as this user's for the pool.
    bool Visited() const { return visited_; }

    QLineEdit* TXT_HeaderTableBorderSize = nullptr;
    QLineEdit* TXT_CellPadding = nullptr;
    QLineEdit* TXT_CellSpacing = nullptr;
    QLineEdit* TXT_HTMLExtension = nullptr;
    QComboBox* BodyBackgroundColor = nullptr;
    QCheckBox* PickSheet1Row = nullptr;
    QLineEdit* TXT_ReportDir = nullptr;
    QPushButton* CB_ReportDir = nullptr;
    QLineEdit* TXT_BackImage = nullptr;
    QLineEdit* TXT_HeaderHTMLFile = nullptr;
    QPushButton* BUT_HeaderHTMLFile = nullptr;
    QLineEdit* TXT_FooterHTMLFile = nullptr;
    QPushButton* BUT_FooterHTMLFile = nullptr;
    QComboBox* HyperlinkLocation = nullptr;
    QComboBox* HyperlinkStyle = nullptr;
    QComboBox* HyperlinkForeColor = nullptr;
    QPushButton* BUT_HyperlinkFont = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* NumberBox(QWidget* parent, const char* name, QWidget** row);
    QLineEdit* TextBox(QWidget* parent, const char* name, int most);
    QWidget* ColorRow(QWidget* parent, QComboBox*& list, const char* name, WorkingColor& working, bool background);
    void RefreshWebBackground();
    void Show();
    void Read();
    QLineEdit* BoxOf(WebBox box) const;

    Pool& pool_;
    Messages& msg_;
    FontColorChooser& chooser_;
    Services services_;
    WebScreen working_;
    bool visited_ = false;
};

}  // namespace zb
