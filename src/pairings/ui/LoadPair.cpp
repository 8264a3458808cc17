/*
 * Gathers what to copy from a source bracket file into the open pool, and starts the copy. The
 * constructor builds the controls, then Load fills them from the pool's stored options and from
 * the source file. ShowMode and LoadRegionsClicked choose between two frames: a small bracket
 * whose slots are rearranged by Flip and Flop, and a list that pairs each pool region with a file
 * region. Request turns the controls into a plain LoadRequest, and StartLoading passes it to the
 * loading code, which calls back through the ports this dialog implements. The window closes as
 * accepted only if something was loaded.
 */
#include "pairings/ui/LoadPair.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/Errors.h"
#include "model/Template.h"
#include "platform/StoredText.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {
constexpr std::string_view kLoadPairFailure = "An error has occurred in the Load Pairings/Results window.";
}  // namespace

// The controls must exist before Load touches them. Load runs through RunEntry with the window's
// own failure text, as the button handlers do.
LoadPair::LoadPair(Session& session, Messages& messages, LoadPairHost& host, FileHandle& source, PairingsSource why,
                   QWidget* parent)
    : QDialog(parent), session_(session), pool_(session.pool), msg_(messages), host_(host), file_(source), why_(why) {
    setObjectName(QStringLiteral("LoadPair"));
    setWindowTitle(QStringLiteral("Load Pairings/Results"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BuildControls();
    RunEntry(msg_, kLoadPairFailure, [this] { Load(); });
}

// Makes and wires the widgets without reading the pool. The frame titles and the final caption of
// LoadRegions depend on the template, so Load sets them.
void LoadPair::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* modes = new QHBoxLayout;
    RB_Pairings = new QRadioButton(QStringLiteral("Load &Pairings"), this);
    RB_Pairings->setObjectName(QStringLiteral("RB_Pairings"));
    RB_Results = new QRadioButton(QStringLiteral("Load &Results"), this);
    RB_Results->setObjectName(QStringLiteral("RB_Results"));
    modes->addWidget(RB_Pairings);
    modes->addWidget(RB_Results);
    modes->addStretch();
    layout->addLayout(modes);
    layout->addWidget(new QLabel(QStringLiteral("Select the information you would like to load into your pool:"), this));

    // Takes the member pointer by reference, so the new check box lands in the member itself.
    // Boxes appear in the order of the calls.
    auto box = [&](QCheckBox*& b, const char* name, const QString& caption) {
        b = new QCheckBox(caption, this);
        b->setObjectName(QLatin1String(name));
        layout->addWidget(b);
    };
    box(LoadSeeds, "LoadSeeds", QStringLiteral("Team Seeds"));
    box(LoadTeams, "LoadTeams", QStringLiteral("Tournament &Teams (Long Name)"));
    box(LoadShortTeams, "LoadShortTeams", QStringLiteral("Tournament Te&ams (Short  Name)"));
    box(LoadRecords, "LoadRecords", QStringLiteral("Team R&ecords"));
    // The doubled ampersand shows as one; the single one before Locations marks the shortcut
    // letter.
    box(LoadLocations, "LoadLocations", QStringLiteral("Tournament &Locations && Dates"));
    box(LoadRegions, "LoadRegions", QStringLiteral("Region Matchups"));
    box(LoadTeams6465, "LoadTeams6465", QStringLiteral("Seed 64/65 &Information (If Applicable)"));

    // The two frames share one place; only one is shown.
    auto* place = new QGridLayout;
    DisplayRegions = new QGroupBox(this);
    DisplayRegions->setObjectName(QStringLiteral("DisplayRegions"));
    auto* mini = new QGridLayout(DisplayRegions);
    for (std::size_t k = 0; k < 4; ++k) {
        RegionTeam[k] = new QLabel(DisplayRegions);
        RegionTeam[k]->setObjectName(QStringLiteral("Region%1Team").arg(k + 1));
        RegionTeam[k]->setFrameStyle(QFrame::Box | QFrame::Plain);
        RegionTeam[k]->setMinimumWidth(130);
        // Region names come from a file, so QLabel must not guess whether a name is rich text.
        RegionTeam[k]->setTextFormat(Qt::PlainText);
    }
    // Upper left, lower left, upper right, lower right, joined to the middle.
    mini->addWidget(RegionTeam[0], 0, 0);
    mini->addWidget(RegionTeam[1], 2, 0);
    mini->addWidget(RegionTeam[2], 0, 2);
    mini->addWidget(RegionTeam[3], 2, 2);
    auto line = [&](int row, int column) {
        auto* l = new QFrame(DisplayRegions);
        l->setFrameShape(QFrame::HLine);
        mini->addWidget(l, row, column);
    };
    line(1, 0);
    line(1, 2);
    // Flip12 swaps the two left slots and Flip34 the two right ones; Flop, in the middle,
    // exchanges the sides.
    Flip12 = new QPushButton(QStringLiteral("Flip"), DisplayRegions);
    Flip12->setObjectName(QStringLiteral("Flip12"));
    Flip34 = new QPushButton(QStringLiteral("Flip"), DisplayRegions);
    Flip34->setObjectName(QStringLiteral("Flip34"));
    FlopButton = new QPushButton(QStringLiteral("<- Flop ->"), DisplayRegions);
    FlopButton->setObjectName(QStringLiteral("Flop"));
    mini->addWidget(Flip12, 3, 0);
    mini->addWidget(FlopButton, 1, 1);
    mini->addWidget(Flip34, 3, 2);

    AssignRegions = new QGroupBox(this);
    AssignRegions->setObjectName(QStringLiteral("AssignRegions"));
    auto* assign = new QGridLayout(AssignRegions);
    assign->addWidget(new QLabel(QStringLiteral("Current Pool:"), AssignRegions), 0, 0);
    assign->addWidget(new QLabel(QStringLiteral("Bracket File:"), AssignRegions), 0, 2);
    for (std::size_t k = 0; k < 4; ++k) {
        // Grid row 0 holds the two captions, so region k sits in row k + 1.
        const int row = static_cast<int>(k) + 1;
        ExportRegion[k] = new QLabel(AssignRegions);
        ExportRegion[k]->setObjectName(QStringLiteral("ExportRegion%1").arg(k + 1));
        ExportRegion[k]->setTextFormat(Qt::PlainText);
        PairingsRegion[k] = new QComboBox(AssignRegions);
        PairingsRegion[k]->setObjectName(QStringLiteral("PairingsRegion%1").arg(k + 1));
        assign->addWidget(ExportRegion[k], row, 0);
        assign->addWidget(new QLabel(QStringLiteral("<==>"), AssignRegions), row, 1);
        assign->addWidget(PairingsRegion[k], row, 2);
    }
    place->addWidget(DisplayRegions, 0, 0);
    place->addWidget(AssignRegions, 0, 0);
    layout->addLayout(place);

    auto* buttons = new QHBoxLayout;
    BUT_Ok = new QPushButton(QStringLiteral("&Start Loading"), this);
    BUT_Ok->setObjectName(QStringLiteral("BUT_Ok"));
    BUT_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BUT_Cancel->setObjectName(QStringLiteral("BUT_Cancel"));
    BUT_Help = new QPushButton(QStringLiteral("&Help"), this);
    BUT_Help->setObjectName(QStringLiteral("BUT_Help"));
    buttons->addStretch();
    for (QPushButton* b : {BUT_Ok, BUT_Cancel, BUT_Help}) {
        // Buttons in a QDialog answer Enter by default; without this, Enter could start the load
        // by accident.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // Changing the mode toggles both radio buttons. Reacting only to the one that turns on runs
    // ShowMode once per change.
    ConnectEntry(RB_Pairings, &QRadioButton::toggled, this, msg_, kLoadPairFailure, [this](bool on) {
        if (on) ShowMode();
    });
    ConnectEntry(RB_Results, &QRadioButton::toggled, this, msg_, kLoadPairFailure, [this](bool on) {
        if (on) ShowMode();
    });
    // Uses clicked rather than toggled, so the setChecked call in Load does not run the handler;
    // ShowMode sets the frames at opening.
    ConnectEntry(LoadRegions, &QCheckBox::clicked, this, msg_, kLoadPairFailure, [this] { LoadRegionsClicked(); });
    ConnectEntry(Flip12, &QPushButton::clicked, this, msg_, kLoadPairFailure, [this] { Flip(0, 1); });
    ConnectEntry(Flip34, &QPushButton::clicked, this, msg_, kLoadPairFailure, [this] { Flip(2, 3); });
    ConnectEntry(FlopButton, &QPushButton::clicked, this, msg_, kLoadPairFailure, [this] { Flop(); });
    ConnectEntry(BUT_Ok, &QPushButton::clicked, this, msg_, kLoadPairFailure, [this] { StartLoading(); });
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_, kLoadPairFailure, [this] { host_.ShowHelp(); });
}

// Fills the window once. The source is read before the region lists that show its names, and
// fileHasRecords_ is settled before ShowMode uses it.
void LoadPair::Load() {
    const QString term = QString::fromStdString(GetRegionTerm(pool_.Template));
    DisplayRegions->setTitle(term + QStringLiteral(" Assignments"));
    AssignRegions->setTitle(term + QStringLiteral(" Assignments"));
    LoadRegions->setText(term + QStringLiteral(" Matchups"));
    matchupsNoticeArmed_ = false;

    const LoadOptions o = StoredLoadOptions(pool_.Setup);
    LoadSeeds->setChecked(o.Seeds);
    LoadTeams->setChecked(o.Teams);
    LoadShortTeams->setChecked(o.ShortTeams);
    LoadRecords->setChecked(o.Records);
    LoadLocations->setChecked(o.Locations);
    LoadRegions->setChecked(o.Regions);
    // The play-in option is ticked only if it was stored and the template has a play-in game.
    LoadTeams6465->setChecked(o.Teams6465 && Trim(pool_.Template.PlayIn) == "Y");

    // The source's region names and its records byte.
    try {
        // A ZbError here is reported but does not end the opening: source_ then keeps its default
        // value and the steps below work from that.
        source_ = ReadLoadSource(file_);
    } catch (const ZbError& e) {
        msg_.ShowErrorMessage(FailureText("An error has occurred trying to check the records.", e.AsFailure()));
    }
    FillRegionAssignments();
    // Only an explicit N means the file has no records; another value, a blank included, leaves
    // the option open.
    fileHasRecords_ = !source_.Setup.UseTeamRecords.Is('N');
    if (!fileHasRecords_) {
        LoadRecords->setChecked(false);
        LoadRecords->setEnabled(false);
    }
    // For a download the template says which modes are on offer; from the menu both stay enabled.
    if (why_ != PairingsSource::Menu) {
        RB_Pairings->setEnabled(Trim(pool_.Template.PairingsDownload) == "Y");
        RB_Results->setEnabled(Trim(pool_.Template.ResultsDownload) == "Y");
    }
    if (why_ == PairingsSource::ResultsDownload) RB_Results->setChecked(true);
    else RB_Pairings->setChecked(true);
    // The radio button's signal has already run this. ShowMode derives the display from the
    // current ticks, so running it again gives the same result.
    ShowMode();
    matchupsNoticeArmed_ = true;
    kind_ = LoadKind::None;
    msg_.SetMousePointer(kPointerDefault);
}

// The stored map holds source region numbers from 1. With map[0] = 3, the first combo box selects
// index 2 and the first mini-bracket slot shows RegionName[2]. The items must be added before an
// index can be selected.
void LoadPair::FillRegionAssignments() {
    const RegionMap map = StoredRegionMap(pool_.Setup);
    for (std::size_t k = 0; k < 4; ++k) {
        ExportRegion[k]->setText(FromStored(pool_.Setup.RegionName[k].RTrimmed()));
        PairingsRegion[k]->clear();
        for (const auto& name : source_.Setup.RegionName) PairingsRegion[k]->addItem(FromStored(name.RTrimmed()));
        PairingsRegion[k]->setCurrentIndex(map[k] - 1);
        mini_[k] = map[k];
    }
    ShowMiniBracket();
    // A two-team pool uses only regions 1 and 3, so swapping within a side means nothing. Flop
    // stays, because it exchanges slots 0 and 2.
    if (pool_.Setup.PoolSize == 2) {
        for (QPushButton* b : {Flip12, Flip34}) {
            b->setEnabled(false);
            b->setVisible(false);
        }
        PairingsRegion[1]->setEnabled(false);
        PairingsRegion[3]->setEnabled(false);
    }
}

// Each mini_ entry must lie in 1 to 4, because it is used as an index after subtracting one. Flip
// and Flop only swap entries, so they keep that range.
void LoadPair::ShowMiniBracket() {
    for (std::size_t k = 0; k < 4; ++k) {
        RegionTeam[k]->setText(FromStored(source_.Setup.RegionName[static_cast<std::size_t>(mini_[k] - 1)].View()));
    }
}

// Pairings mode enables the options that apply and shows one frame according to LoadRegions.
// Results mode needs the region list, so that frame is forced on. The boxes there are disabled but
// keep their ticks, which count again on switching back.
void LoadPair::ShowMode() {
    const bool pairings = RB_Pairings->isChecked();
    if (pairings) {
        DisplayRegions->setVisible(LoadRegions->isChecked());
        AssignRegions->setVisible(!LoadRegions->isChecked());
        for (QCheckBox* b : {LoadSeeds, LoadTeams, LoadShortTeams, LoadLocations, LoadRegions}) b->setEnabled(true);
        LoadRecords->setEnabled(fileHasRecords_);
        const bool playIn = Trim(pool_.Template.PlayIn) == "Y";
        LoadTeams6465->setEnabled(playIn);
        LoadTeams6465->setVisible(playIn);
    } else {
        AssignRegions->setVisible(true);
        DisplayRegions->setVisible(false);
        for (QCheckBox* b : {LoadSeeds, LoadTeams, LoadShortTeams, LoadRecords, LoadLocations, LoadRegions, LoadTeams6465}) {
            b->setEnabled(false);
        }
    }
}

// Explains the consequence the first time the user unticks the matchups, then disarms itself, so
// the notice appears once per opening.
void LoadPair::LoadRegionsClicked() {
    if (matchupsNoticeArmed_ && !LoadRegions->isChecked()) {
        // Only "Quadrant" gets its own wording; another term reads as region. The plural is made
        // by the "s" that follows.
        const std::string t = GetRegionTerm(pool_.Template) == "Quadrant" ? "quadrant" : "region";
        msg_.ShowInfoMessage("If you choose not to load the " + t + " matchups then you must match up the correct " + t +
                             "s to the " + t + "s you have defined in your pool file in order for the pairings to be "
                             "loaded correctly.");
        matchupsNoticeArmed_ = false;
    }
    DisplayRegions->setVisible(LoadRegions->isChecked());
    AssignRegions->setVisible(!LoadRegions->isChecked());
}

// Takes slot indexes from 0. With mini_ at 1, 2, 3, 4, Flip(0, 1) gives 2, 1, 3, 4, and a second
// press undoes it.
void LoadPair::Flip(int a, int b) {
    std::swap(mini_[static_cast<std::size_t>(a)], mini_[static_cast<std::size_t>(b)]);
    ShowMiniBracket();
}

// Each side keeps its upper and lower order: 1, 2, 3, 4 becomes 3, 4, 1, 2.
void LoadPair::Flop() {
    std::swap(mini_[0], mini_[2]);
    std::swap(mini_[1], mini_[3]);
    ShowMiniBracket();
}

// Takes a snapshot of the controls and changes nothing. Both region assignments go along,
// whichever frame is visible.
LoadRequest LoadPair::Request() const {
    LoadRequest r;
    r.Mode = RB_Results->isChecked() ? LoadMode::Results : LoadMode::Pairings;
    r.FromMenu = why_ == PairingsSource::Menu;
    // The values are matched to the LoadOptions members by position. They are bools, so a wrong
    // order would still compile.
    r.Options = {LoadSeeds->isChecked(),   LoadTeams->isChecked(),   LoadShortTeams->isChecked(),
                 LoadRecords->isChecked(), LoadLocations->isChecked(), LoadRegions->isChecked(),
                 LoadTeams6465->isChecked()};
    r.MiniBracket = mini_;
    for (std::size_t k = 0; k < 4; ++k) {
        // A combo box with no selection reports -1, which becomes region 1; index 2 becomes region
        // 3.
        r.ListChoice[k] = std::max(0, PairingsRegion[k]->currentIndex()) + 1;
        r.PoolRegionNames[k] = ToStored(ExportRegion[k]->text().trimmed());
        r.SourceRegionNames[k] = source_.Setup.RegionName[k].RTrimmed();
    }
    r.RegionTerm = GetRegionTerm(pool_.Template);
    return r;
}

// The zb:: prefix is needed because this method hides the free function of the same name. A result
// of None leaves the window open with its settings. Otherwise kind_ is set before accept, so the
// caller finds it once the dialog has closed.
void LoadPair::StartLoading() {
    const LoadKind kind = zb::StartLoading(pool_, Request(), msg_, *this);
    if (kind == LoadKind::None) return;
    kind_ = kind;
    host_.ForgetCopiedBracket();
    accept();
}

}  // namespace zb
