// A dialog's controls found by their object names, and clicked as the
// organiser clicks them.
#pragma once

#include <QAbstractButton>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace zbtest {

template <class W>
W* Get(QWidget& dialog, const char* name) {
    W* w = dialog.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The button that takes what a dialog's boxes hold: its Ok, or a wizard's
// Next or Finish.
inline QAbstractButton* OkButtonOf(QWidget* dialog) {
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        const QString text = b->text().remove(QLatin1Char('&'));
        const bool ok = text.compare(QLatin1String("Ok"), Qt::CaseInsensitive) == 0 ||
                        text == QLatin1String("Next >") || text == QLatin1String("Finish");
        if (ok && b->isVisibleTo(dialog) && b->isEnabled()) return b;
    }
    return nullptr;
}

inline void Click(QWidget& dialog, const char* name) {
    QTest::mouseClick(Get<QAbstractButton>(dialog, name), Qt::LeftButton);
}

}  // namespace zbtest
