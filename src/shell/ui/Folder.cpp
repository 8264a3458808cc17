/*
 * Asks for a folder's name, for a new folder or to rename one. The mode picks the title and
 * whether the box starts with the current name. Ok is enabled only while the box holds more than
 * blanks, so an accepted dialog has a usable name for FolderName to return.
 */
#include "shell/ui/Folder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/Text.h"
#include "platform/StoredText.h"
#include "shell/ui/DialogParts.h"
#include "platform/StoredBoxes.h"

namespace zb {

Folder::Folder(QWidget* owner, Mode mode, const std::string& currentName, std::function<void()> help)
    : QDialog(owner) {
    setObjectName("Folder");
    setWindowTitle(mode == Mode::Create ? "Create Folder" : "Rename Folder");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setProperty("HelpContextId", 144);

    TXT_FolderName = new QLineEdit(this);
    TXT_FolderName->setObjectName("TXT_FolderName");
    TXT_FolderName->setMaxLength(50);
    SetNoStoredRoom(TXT_FolderName);  // a line of the folder list, of any length
    TXT_FolderName->setMinimumWidth(260);
    auto* label = new QLabel("&Folder Name:", this);
    // The buddy makes the label's Alt+F move the focus to the box.
    label->setBuddy(TXT_FolderName);
    BUT_Ok = NamedButton(this, "BUT_Ok", "&Ok");
    BUT_Ok->setDefault(true);
    BUT_Cancel = NamedButton(this, "BUT_Cancel", "&Cancel");
    BUT_Help = NamedButton(this, "BUT_Help", "&Help");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(TXT_FolderName);
    layout->addLayout(ButtonRow({BUT_Ok, BUT_Cancel, BUT_Help}));

    // A name of blanks alone would make a folder nobody can see.
    connect(TXT_FolderName, &QLineEdit::textChanged, this,
            [this](const QString& text) { BUT_Ok->setEnabled(!text.trimmed().isEmpty()); });
    connect(BUT_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BUT_Help, &QPushButton::clicked, this, [help = std::move(help)] {
        // The caller may pass an empty function, and calling one would throw.
        if (help) help();
    });

    TXT_FolderName->setText(mode == Mode::Rename ? FromStored(currentName) : QString());
    // Set by hand because textChanged fires only on a change: in Create mode the box is empty
    // before and after setText, so the slot above would not run and Ok would stay enabled.
    BUT_Ok->setEnabled(!TXT_FolderName->text().trimmed().isEmpty());
    // With the old name selected, typing replaces it at once.
    TXT_FolderName->selectAll();
    TXT_FolderName->setFocus();
}

// Blanks around the name are dropped, so " Office " becomes "Office".
std::string Folder::FolderName() const { return std::string(Trim(ToStored(TXT_FolderName->text()))); }

}  // namespace zb
