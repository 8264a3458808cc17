// PaperOptionsPage: the Paper/PDF page of the report options window: the title and
// body origins, the printing control's switches, the page orientation button
// and the custom paper bracket geometry.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "model/Pool.h"
#include "reports/options/PaperTab.h"
#include "reports/options/ui/ReportOptionsTab.h"
#include "model/Messages.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zb {

class PaperOptionsPage : public ReportOptionsTab {
public:
    PaperOptionsPage(Pool& pool, Messages& messages, ReportOptionsMarks& marks, std::function<void()> reveal,
              QWidget* parent = nullptr);

    void Load() override;
    bool Save() override;
    bool Validate() override;
    void SetDefaults() override;

    // Enables the 21 geometry boxes; the origins stay enabled.
    void EnableCustomBracketFields(bool enabled);

    QCheckBox* CB_PhysicalPage = nullptr;
    QCheckBox* CB_ShowGuides = nullptr;
    QCheckBox* CB_CustomBracket = nullptr;
    QPushButton* BUT_Orientation = nullptr;
    QLabel* LAB_AssignmentSpacing = nullptr;

private:
    void Show(const PaperScreen& screen);
    PaperScreen Read() const;
    QLineEdit* BoxNamed(const std::string& name) const;

    Pool& pool_;
    Messages& msg_;
    std::array<QLineEdit*, 25> boxes_{};  // in the order of PaperBoxNames
    std::array<QLabel*, kPaperWidthRowsS> rowLabels_{};
    int roundsShown_ = 6;
};

}  // namespace zb
