/*
 * Builds the modal dialog entirely in the constructor; afterwards only the button handlers run.
 * The widgets are children of the dialog, so Qt deletes them with it. The caller learns the choice
 * from continued_ once the dialog has closed, while Help runs the caller's callback and leaves the
 * window open.
 */
#include "pairings/ui/frmMatchups.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/StoredText.h"

namespace zb {

// `lines` is read only during construction, one list row per entry in the given order; an empty
// vector gives an empty list.
frmMatchups::frmMatchups(const std::vector<std::string>& lines, std::function<void()> help, QWidget* parent)
    : QDialog(parent), help_(std::move(help)) {
    setObjectName(QStringLiteral("frmMatchups"));
    setWindowTitle(QStringLiteral("Verify Matchups"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    // Appends to the layout at once, so the order of calls is the order on screen.
    auto note = [&](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        layout->addWidget(label);
        return label;
    };
    note(QStringLiteral("The following teams do not appear to match up between your file and the template file you "
                        "are trying to load."));
    Matchups = new QListWidget(this);
    Matchups->setObjectName(QStringLiteral("Matchups"));
    QFont fixed(QStringLiteral("Courier New"));
    // If Courier New is missing, the hint makes Qt prefer another typewriter face, which the width
    // below relies on.
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSizeF(8.25);
    Matchups->setFont(fixed);
    for (const std::string& line : lines) Matchups->addItem(FromStored(line));
    // Room for 58 characters: at 7 pixels per character, 406 pixels.
    Matchups->setMinimumSize(QFontMetrics(fixed).horizontalAdvance(QString(58, QLatin1Char('M'))), 240);
    layout->addWidget(Matchups);
    note(QStringLiteral("Review the list and select \"Continue\" to load the results anyway or \"Cancel\" to go back to "
                        "the Load Pairings/Results screen."));
    QLabel* important = note(
        QStringLiteral("IMPORTANT NOTE: Unless the team names are just spelled differently you should NOT continue "
                       "and load these results.  If you load results that do not match your pairings setup then your "
                       "pool will become corrupted and the results will not be correct!"));
    important->setObjectName(QStringLiteral("LAB_Important"));
    important->setStyleSheet(QStringLiteral("color: red;"));

    auto* buttons = new QHBoxLayout;
    BUT_Ok = new QPushButton(QStringLiteral("Continue"), this);
    BUT_Ok->setObjectName(QStringLiteral("BUT_Ok"));
    BUT_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    BUT_Cancel->setObjectName(QStringLiteral("BUT_Cancel"));
    BUT_Help = new QPushButton(QStringLiteral("&Help"), this);
    BUT_Help->setObjectName(QStringLiteral("BUT_Help"));
    // The stretch takes the spare width and keeps the buttons at the right.
    buttons->addStretch();
    for (QPushButton* b : {BUT_Ok, BUT_Cancel, BUT_Help}) buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(BUT_Ok, &QPushButton::clicked, this, [this] {
        // Set before accept(), which emits the finishing signals, so their handlers already see
        // true.
        continued_ = true;
        accept();
    });
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BUT_Help, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function would throw, so without a callback the button does
        // nothing.
        if (help_) help_();
    });
}

}  // namespace zb
