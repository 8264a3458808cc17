// The text boxes and check boxes of the publishing dialogs, made with the
// object names the program's tests and help find them by.
#pragma once

#include <QCheckBox>
#include <QLineEdit>

namespace zb {

inline QLineEdit* NamedBox(QWidget* parent, const char* name, int limit) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(limit);
    return box;
}

inline QCheckBox* NamedCheck(QWidget* parent, const char* name, const char* caption) {
    auto* box = new QCheckBox(QLatin1String(caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

}  // namespace zb
