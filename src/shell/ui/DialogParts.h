// Small pieces the shell's dialogs are built from: controls made with their
// caption and the object name the tests and help find them by, and the row
// of buttons under a dialog.
#pragma once

#include <QBoxLayout>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <initializer_list>

namespace zb {

template <class W>
W* Named(QWidget* parent, const char* name, const char* caption) {
    auto* w = new W(QString::fromUtf8(caption), parent);
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

inline QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption) {
    return Named<QPushButton>(parent, name, caption);
}

// The buttons right-aligned in one row.
inline QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

}  // namespace zb
