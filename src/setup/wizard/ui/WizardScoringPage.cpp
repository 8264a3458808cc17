/*
 * Joins a two-part introduction and a ScoringPanel into one wizard page; Fill loads the panel
 * first and then sets whether scenarios are offered.
 */
#include "setup/wizard/ui/WizardScoringPage.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace zb {

WizardScoringPage::WizardScoringPage(Messages& messages, ScoringServices& services, QWidget* parent)
    : QWidget(parent) {
    // The wizard adds this page directly instead of wrapping it in a frame, so it takes the frame
    // name for index 4 itself.
    setObjectName(QStringLiteral("Frame4"));
    auto* intro1 = new QLabel(
        QStringLiteral("This is where you specify what scoring combinations you would like to use.  Not sure?  "
                       "Click on Examples for"),
        this);
    auto* intro2 = new QLabel(QStringLiteral("help on how each option works."), this);
    intro1->setWordWrap(true);
    panel_ = new ScoringPanel(messages, services, this);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(intro1);
    layout->addWidget(intro2);
    layout->addSpacing(8);
    layout->addWidget(panel_, 1);
}

void WizardScoringPage::Fill(const SetupRecord& setup, int skipped, bool miniPool) {
    panel_->Load(setup, skipped);
    panel_->SetScenariosAllowed(!miniPool);
}

}  // namespace zb
