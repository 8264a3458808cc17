/*
 * Edits one of the pool's tournament texts, either typed in the dialog or taken from a named file.
 * The constructor loads both the text and the path from the fields of the given kind, and
 * fromFile_ holds which of them is in use. The radio buttons change that flag and call
 * ShowTextSource, which brings the controls into line with it. Ok checks the boxes and passes
 * text, path and source together to StoreTournamentText. Browsing, editing, help and the notice
 * after storing come from the caller's actions, each of which may be unset.
 */
#include "setup/tournament/ui/frmText.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/QtMessagePort.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "setup/tournament/ui/DialogEntry.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

constexpr std::size_t kTextLimit = 1000;

// A disabled box is filled with the button colour so that it looks inactive; an enabled one goes
// back to the normal base colour.
void SetBackground(QWidget* w, bool enabled) {
    w->setEnabled(enabled);
    w->setBackgroundRole(enabled ? QPalette::Base : QPalette::Button);
    w->setAutoFillBackground(!enabled);
}

}  // namespace

frmText::frmText(Pool& pool, TournamentTextKind kind, Messages& messages, Actions actions, QWidget* parent)
    : QDialog(parent),
      pool_(pool),
      kind_(kind),
      msg_(messages),
      actions_(std::move(actions)),
      name_(TournamentTextName(kind)) {
    setObjectName(QStringLiteral("frmText"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const QString name = QString::fromStdString(name_);
    setWindowTitle(QStringLiteral("Tournament ") + name);
    setProperty("HelpContextId", TournamentTextHelpTopic(kind));

    RB_Use_Text = new QRadioButton(name + QStringLiteral(" Text (1000 characters max)"), this);
    RB_Use_Text->setObjectName(QStringLiteral("RB_Use_Text"));
    RB_Use_File = new QRadioButton(name + QStringLiteral(" From Text File"), this);
    RB_Use_File->setObjectName(QStringLiteral("RB_Use_File"));
    txtText = new QPlainTextEdit(this);
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtText->setMinimumSize(420, 200);
    SetStoredRoom(txtText, name_ + " Text", kTextLimit, StoredLineBreaks::AsTyped);
    txtTextFile = new QLineEdit(this);
    txtTextFile->setObjectName(QStringLiteral("txtTextFile"));
    SetStoredRoom(txtTextFile, name_ + " File", 250);
    MarkPathBox(txtTextFile);
    BUT_FindFile = new QPushButton(this);
    BUT_FindFile->setObjectName(QStringLiteral("BUT_FindFile"));
    BUT_FindFile->setIcon(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
    BUT_FindFile->setToolTip(QStringLiteral("Browse"));
    BUT_EditFile = new QPushButton(this);
    BUT_EditFile->setObjectName(QStringLiteral("BUT_EditFile"));
    BUT_EditFile->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    BUT_EditFile->setToolTip(QStringLiteral("Edit"));
    BUT_Ok = DialogButton(this, "BUT_Ok", QStringLiteral("&Ok"));
    BUT_Ok->setDefault(true);
    BUT_Cancel = DialogButton(this, "BUT_Cancel", QStringLiteral("&Cancel"));
    BUT_Help = DialogButton(this, "BUT_Help", QStringLiteral("&Help"));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(txtTextFile, 1);
    fileRow->addWidget(BUT_FindFile);
    fileRow->addWidget(BUT_EditFile);
    auto* left = new QVBoxLayout;
    left->addWidget(RB_Use_Text);
    left->addWidget(txtText, 1);
    left->addWidget(RB_Use_File);
    left->addLayout(fileRow);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BUT_Ok, BUT_Cancel, BUT_Help}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    txtText->installEventFilter(this);
    txtTextFile->installEventFilter(this);
    // The box holds at most 1000 characters, however they come in.
    connect(txtText, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = txtText->toPlainText();
        // Cuts from the end, wherever the new text went in: pasting 5 characters into a text of
        // 998 gives 1003, and the last 3 are dropped.
        if (static_cast<std::size_t>(t.size()) <= kTextLimit) return;
        // Replacing the text would raise textChanged again, so the signal is blocked for the rest
        // of the handler. It also moves the cursor to the start, which is why it is put at the end
        // afterwards.
        const QSignalBlocker block(txtText);
        txtText->setPlainText(t.left(static_cast<qsizetype>(kTextLimit)));
        txtText->moveCursor(QTextCursor::End);
    });
    // Uses clicked, not toggled: ShowTextSource checks a radio button itself, and that must not
    // come back in here as a choice of the user.
    ConnectEntry(RB_Use_Text, &QRadioButton::clicked, this, msg_, [this] {
        fromFile_ = false;
        ShowTextSource();
    });
    ConnectEntry(RB_Use_File, &QRadioButton::clicked, this, msg_, [this] {
        fromFile_ = true;
        ShowTextSource();
    });
    // Each change of the path can turn the Edit button on or off.
    ConnectEntry(txtTextFile, &QLineEdit::textChanged, this, msg_, [this] { ShowTextSource(); });
    ConnectEntry(BUT_FindFile, &QPushButton::clicked, this, msg_, "An error has been encountered with the browse dialog.", [this] {
        // A missing browse action and an empty choice are treated alike: the path in the box
        // stays.
        const StoredPath chosen =
            actions_.browse ? actions_.browse(kTournamentTextFilter, "Browse for " + name_ + " file...") : StoredPath();
        if (!chosen.empty()) txtTextFile->setText(FromStoredPath(chosen));
    });
    ConnectEntry(BUT_EditFile, &QPushButton::clicked, this, msg_, "An error occurred trying to edit the file.", [this] {
        // Edit comes before Ok: the box is checked as Ok checks it.
        if (!StoredBoxFits(txtTextFile, msg_)) return;
        // Hands over the path now in the box, which need not be stored in the pool yet.
        if (actions_.edit) actions_.edit(ToStoredPath(txtTextFile->text()));
    });
    ConnectEntry(BUT_Ok, &QPushButton::clicked, this, msg_, "An error occurred storing the text.", [this] { Ok(); });
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_, [this] {
        if (actions_.help) actions_.help(TournamentTextHelpTopic(kind_));
    });

    const TournamentTextFields f = TextFieldsOf(pool_.Setup, kind_);
    // Anything but T counts as the file source, the same rule the setup record follows.
    fromFile_ = !f.Source.Is('T');
    txtText->setPlainText(FromStored(f.Typed.Trimmed()));
    // Loading the stored text should not count as an edit, so the document starts out unmodified.
    txtText->document()->setModified(false);
    txtTextFile->setText(FromStoredPath(f.File.Path()));
    // Called directly because setting an empty path into the empty box raises no textChanged, and
    // the controls would then not be matched to the source.
    ShowTextSource();
    msg_.SetMousePointer(kPointerDefault);
}

// Sets every control that depends on the source from fromFile_, so that flag must be changed
// before the call. Edit also needs a path: one made only of spaces is empty after trimming and
// leaves the button disabled.
void frmText::ShowTextSource() {
    const bool typed = !fromFile_;
    (typed ? RB_Use_Text : RB_Use_File)->setChecked(true);
    SetBackground(txtText, typed);
    SetBackground(txtTextFile, !typed);
    BUT_FindFile->setEnabled(!typed);
    BUT_EditFile->setEnabled(!typed && !txtTextFile->text().trimmed().isEmpty());
}

// Text and path are both passed on whichever source is chosen, so the one not in use is kept as
// well. When storing is refused for want of a path, the focus goes to the path box and the dialog
// stays open.
void frmText::Ok() {
    if (!StoredBoxesFit(this, msg_)) return;
    const std::string typed = StoredBoxText(txtText);
    if (!StoreTournamentText(pool_, kind_, fromFile_, typed,
                             ToStoredPath(txtTextFile->text()), msg_)) {
        txtTextFile->setFocus();
        return;
    }
    // Comes after the pool has been updated and before the dialog closes, so the caller's action
    // already finds the new values.
    if (actions_.stored) actions_.stored(kind_);
    accept();
}

// Selects the whole text of either box on focus, one turn of the event loop later, so that a mouse
// click does not undo the selection.
bool frmText::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == txtText || watched == txtTextFile)) {
        QTimer::singleShot(0, static_cast<QWidget*>(watched), [w = static_cast<QWidget*>(watched)] { SelectAllText(w); });
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zb
