// Folder: names a new pool organiser folder ("Create Folder") or renames
// one ("Rename Folder").
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

namespace zb {

class Folder : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Create, Rename };
    Folder(QWidget* owner, Mode mode, const std::string& currentName, std::function<void()> help);

    // The trimmed name typed, as stored text.
    std::string FolderName() const;

private:
    QLineEdit* TXT_FolderName;
    QPushButton* BUT_Ok;
    QPushButton* BUT_Cancel;
    QPushButton* BUT_Help;
};

}  // namespace zb
