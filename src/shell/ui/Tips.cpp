/*
 * Shows one tip at a time and saves the start-up choice when the dialog closes. The constructor
 * builds the widgets, sets the check box from the settings and then loads the tips. Only a
 * successful load enables the browsing buttons, whose handlers move the position in tips_ and then
 * call ShowTip to copy the current tip into the label. The setting is written back in done(), not
 * by the buttons or the check box.
 */
#include "shell/ui/Tips.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/StoredText.h"
#include "model/EventEntry.h"
#include "shell/ui/DialogParts.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

Tips::Tips(QWidget* owner, Settings& settings, const std::filesystem::path& programFolder, Messages& messages,
           std::function<void()> help, std::function<double()> random)
    : QDialog(owner), settings_(settings), msg_(messages) {
    setObjectName("Tips");
    setWindowTitle("Tip of the Day");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* panel = new QFrame(this);
    panel->setObjectName("TipPanel");
    panel->setFrameShape(QFrame::StyledPanel);
    // The white palette colour is painted only with the fill switched on. Background and text
    // colour are set as a pair, so the tip stays black on white under a dark desktop theme too.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(pal);
    auto* picture = new QLabel(panel);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    auto* heading = new QLabel("Did you know...", panel);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);
    LAB_Tips = new QLabel(panel);
    LAB_Tips->setObjectName("LAB_Tips");
    // A tip is shown as written: "&" is no shortcut and nothing is markup.
    LAB_Tips->setTextFormat(Qt::PlainText);
    LAB_Tips->setWordWrap(true);
    LAB_Tips->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    LAB_Tips->setMinimumSize(360, 120);
    auto* text = new QVBoxLayout;
    text->addWidget(heading);
    text->addWidget(LAB_Tips, 1);
    auto* inPanel = new QHBoxLayout(panel);
    inPanel->addWidget(picture);
    inPanel->addLayout(text, 1);

    BUT_Ok = Named<QPushButton>(this, "BUT_Ok", "&Ok");
    BUT_Ok->setDefault(true);
    BUT_Next = Named<QPushButton>(this, "BUT_Next", "&Next Tip");
    // Next and Previous start disabled and are enabled only after LoadTips succeeds, so their
    // handlers cannot step through tips that were not loaded.
    BUT_Next->setEnabled(false);
    BUT_Prev = Named<QPushButton>(this, "BUT_Prev", "&Previous Tip");
    BUT_Prev->setEnabled(false);
    BUT_Help = Named<QPushButton>(this, "BUT_Help", "&Help");
    TipsShow = Named<QCheckBox>(this, "TipsShow", "&Show Tips at Startup");

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BUT_Ok, BUT_Next, BUT_Prev, BUT_Help}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(panel, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(TipsShow);

    connect(BUT_Ok, &QPushButton::clicked, this, &QDialog::accept);
    ConnectEntry(BUT_Next, &QPushButton::clicked, this, msg_, [this] {
        tips_.Next();
        ShowTip();
    });
    ConnectEntry(BUT_Prev, &QPushButton::clicked, this, msg_, [this] {
        tips_.Previous();
        ShowTip();
    });
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_, [help = std::move(help)] { help(); });

    // Load.
    TipsShow->setChecked(!settings_.PrefTipOfTheDay.Is('N'));
    const bool loaded = tips_.LoadTips(programFolder, random, [this](const std::string& stop) {
        msg_.Port().ShowBox(MessageIcon::None, "Zembrook", stop);
    });
    if (loaded) {
        ShowTip();
        BUT_Next->setEnabled(true);
        BUT_Prev->setEnabled(true);
        msg_.SetStatusReady();
    } else {
        // After a failed load the label shows the reason in place of a tip. Both browsing buttons
        // stay disabled, while Ok and Help still work.
        LAB_Tips->setText(FromMessage(tips_.FailureMessage()));
    }
    msg_.SetMousePointer(kPointerDefault);
}

// The label holds its own copy of the text, so this has to run again after each move in tips_.
void Tips::ShowTip() { LAB_Tips->setText(FromStored(tips_.Current())); }

// Ok, Esc and the title bar all end in QDialog's done(), so this one override covers them. The
// hourglass is still set when the dialog has gone; code that runs afterwards has to set the
// pointer back.
void Tips::done(int result) {
    settings_.PrefTipOfTheDay = TipsShow->isChecked() ? "Y" : "N";
    msg_.SetMousePointer(kPointerHourglass);
    QDialog::done(result);
}

}  // namespace zb
