/*
 * Shows the scoring scenarios and copies the chosen points into the scoring panel that opened the
 * dialog. The points travel through preview_: it is filled from the panel's boxes on loading,
 * replaced by Choose, shown by ShowPreview and written back by Ok. Until Ok the panel is just
 * read, so cancelling leaves its boxes unchanged.
 */
#include "setup/wizard/ui/Scenario.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/Text.h"
#include "platform/StoredText.h"
#include "setup/options/ui/ScoringPanel.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

QRadioButton* Option(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Qt makes push buttons in a dialog auto-default, so that Enter can press them; this turns it
    // off.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The panel is where the preview comes from and where Ok writes, so it must outlive the dialog.
// The widgets are built first and then filled, since the visible rows and the scenarios offered
// depend on the panel's field.
Scenario::Scenario(ScoringPanel& source, ScoringServices& services, Messages& messages, QWidget* parent)
    : QDialog(parent), source_(source), services_(services), msg_(messages) {
    setObjectName(QStringLiteral("Scenario"));
    setWindowTitle(QStringLiteral("Scoring Scenarios"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(QStringLiteral("Select a scenario from the list below and the correct scoring options will "
                                       "automatically be set for you."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    auto* scenarios = new QGroupBox(QStringLiteral("Scenarios:"), this);
    // Radio buttons with the same parent exclude one another in Qt, so the shared group box keeps
    // one scenario selected.
    Current = Option("Current", QStringLiteral("Current point settings"), scenarios);
    Standard = Option("Standard", QStringLiteral("Standard Points per Round"), scenarios);
    MostGames = Option("MostGames", QStringLiteral("Most games picked correctly"), scenarios);
    EarlyRound = Option("EarlyRound", QStringLiteral("Give more weight to early round games"), scenarios);
    LateRound = Option("LateRound", QStringLiteral("Give more weight to late round games"), scenarios);
    MostTeams = Option("MostTeams", QString(), scenarios);
    auto* options = new QVBoxLayout(scenarios);
    const std::pair<QRadioButton*, ScoringScenario> choices[] = {
        {Current, ScoringScenario::Current},       {Standard, ScoringScenario::Standard},
        {MostGames, ScoringScenario::MostGames},   {EarlyRound, ScoringScenario::EarlyRound},
        {LateRound, ScoringScenario::LateRound},   {MostTeams, ScoringScenario::MostTeams}};
    for (const auto& [button, scenario] : choices) {
        options->addWidget(button);
        // The scenario is copied into s because C++17 does not let a lambda capture a structured
        // binding by name.
        ConnectEntry(button, &QRadioButton::clicked, this, msg_, [this, s = scenario] { Choose(s); });
    }

    auto* preview = new QGroupBox(QStringLiteral("Preview:"), this);
    auto* rows = new QGridLayout(preview);
    for (int k = 0; k < 6; ++k) {
        const auto i = static_cast<std::size_t>(k);
        LAB_R[i] = new QLabel(preview);
        LAB_R[i]->setObjectName(QStringLiteral("LAB_R%1").arg(k + 1));
        Points[i] = new QLabel(preview);
        Points[i]->setObjectName(QStringLiteral("Points(%1)").arg(k));
        rows->addWidget(LAB_R[i], k, 0);
        rows->addWidget(Points[i], k, 1);
    }
    rows->setColumnStretch(0, 1);

    BUT_Ok = Button("BUT_Ok", QStringLiteral("&Ok"), this);
    BUT_Cancel = Button("BUT_Cancel", QStringLiteral("&Cancel"), this);
    BUT_Help = Button("BUT_Help", QStringLiteral("&Help"), this);
    ConnectEntry(BUT_Ok, &QPushButton::clicked, this, msg_, [this] { Ok(); });
    connect(BUT_Cancel, &QPushButton::clicked, this, [this] {
        msg_.SetMousePointer(kPointerHourglass);
        reject();
    });
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_,
                 [this] { services_.ShowHelp(HelpCommand::ActiveWindow); });

    auto* body = new QHBoxLayout;
    body->addWidget(scenarios);
    body->addWidget(preview);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BUT_Ok);
    buttons->addWidget(BUT_Cancel);
    buttons->addWidget(BUT_Help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(body);
    layout->addLayout(buttons);

    // Form load.
    preview_ = source_.StandardTexts();
    for (auto& p : preview_) p = std::string(Trim(p));
    for (int k = 0; k < 6; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Rows the panel hides are hidden here too, but preview_ still has their values and Ok
        // passes on all six.
        const bool shown = source_.StandardRowShown(k);
        LAB_R[i]->setText(source_.StandardCaption(k).trimmed());
        LAB_R[i]->setVisible(shown);
        Points[i]->setVisible(shown);
    }
    // Qt reads a single ampersand in a button caption as a shortcut marker, so one in the round's
    // name has to be escaped.
    MostTeams->setText(FromStored(EscapeAmpersands("Most teams to make the " + source_.FinalRoundName())));
    // A field of two lines plays just the final, so there are no early or late rounds to weigh and
    // no semifinal to score.
    const bool twoLines = source_.PoolSize() == 2;
    EarlyRound->setHidden(twoLines);
    LateRound->setHidden(twoLines);
    MostTeams->setHidden(twoLines);
    // setChecked does not emit clicked, so Choose does not run and the preview has to be shown by
    // the next call.
    Current->setChecked(true);
    ShowPreview();
    msg_.SetMousePointer(kPointerDefault);
}

void Scenario::Choose(ScoringScenario scenario) {
    if (scenario == ScoringScenario::Current) {
        preview_ = source_.StandardTexts();
        for (auto& p : preview_) p = std::string(Trim(p));
    } else if (auto points = ScenarioPoints(scenario, source_.Skipped())) {
        // EarlyRound yields no points when the skipped rounds lie outside 0 to 4; the preview then
        // stays as it was.
        preview_ = *points;
    }
    ShowPreview();
}

void Scenario::ShowPreview() {
    for (std::size_t k = 0; k < 6; ++k) Points[k]->setText(FromStored(preview_[k]));
}

void Scenario::Ok() {
    // The panel's boxes are read again as the fallback for a preview that is not a number. They
    // are updated before accept(), so the new values are in place when the dialog closes.
    source_.SetStandardTexts(PointsForBoxes(preview_, source_.StandardTexts()));
    accept();
}

}  // namespace zb
