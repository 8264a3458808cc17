// One text style page of the report options window (General, Header 1,
// Header 2, Body or Footer): colour lists with their custom-colour buttons,
// font buttons and the page's own controls, over a StyleScreen.
#pragma once

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "model/Pool.h"
#include "reports/options/FontColorChoice.h"
#include "reports/options/StyleTabs.h"
#include "reports/options/ui/ReportOptionsTab.h"
#include "model/Messages.h"

class QCheckBox;
class QLabel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zb {

class StyleOptionsPage : public ReportOptionsTab {
public:
    StyleOptionsPage(StyleTab tab, Pool& pool, Messages& messages, ReportOptionsMarks& marks,
                     std::function<void()> reveal, FontColorChooser& chooser, QWidget* parent = nullptr);

    void Load() override;
    bool Save() override;
    bool Validate() override;
    void SetDefaults() override;

    StyleTab Kind() const { return tab_; }
    // The working style of the page's elements (what Ok would store).
    const StyleScreen& Working() const { return working_; }
    // The web page background the Web page shows now.
    void SetPageBackground(const WorkingColor& background);

    // Null where the element is on another page.
    std::array<QComboBox*, kStyleColors> ColorLists{};
    std::array<QPushButton*, kStyleFonts> FontButtons{};
    QCheckBox* CB_LineOnOff = nullptr;
    QLineEdit* TXT_LineSize = nullptr;
    QSpinBox* LineSizeUpDown = nullptr;
    QComboBox* lstPaperBracket = nullptr;
    QComboBox* lstWebBracket = nullptr;
    QCheckBox* CB_IncludeRegions = nullptr;
    QComboBox* HeadingAlign = nullptr;
    QRadioButton* FooterDefault = nullptr;
    QRadioButton* FooterNone = nullptr;
    QRadioButton* FooterCustom = nullptr;
    QLineEdit* TXT_CustomFooter = nullptr;

    // A preview pair: the web and the paper sample of one element.
    struct Sample {
        QLabel* Web = nullptr;
        QLabel* Paper = nullptr;
        int Font = 0;
        int Fore = 0;
        int Back = -1;  // -1: the element has no back colour
        bool Aligned = false;
    };
    const std::vector<Sample>& Samples() const { return samples_; }

private:
    void BuildGeneral();
    void BuildHeader1();
    void BuildHeader2();
    void BuildBody();
    void BuildFooter();
    QWidget* ColorRow(QWidget* parent, int color, const QString& name);
    QPushButton* FontButton(QWidget* parent, int font, const QString& name);
    QWidget* ElementFrame(const QString& caption, int color, const QString& listName, int font, const QString& fontName);
    QWidget* PreviewFrames(QWidget* parent, std::initializer_list<std::pair<QString, Sample>> samples);
    void RefreshPreviews();
    void RefreshSample(const Sample& sample);
    void ElementChanged(int color);
    void Show();
    void Read();

    StyleTab tab_;
    Pool& pool_;
    Messages& msg_;
    FontColorChooser& chooser_;
    StyleScreen working_;
    WorkingColor pageBackground_;
    std::vector<Sample> samples_;
};

}  // namespace zb
