// A dialog's controls found by their object names, and clicked as the
// organiser clicks them.
#pragma once

#include <QAbstractButton>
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

inline void Click(QWidget& dialog, const char* name) {
    QTest::mouseClick(Get<QAbstractButton>(dialog, name), Qt::LeftButton);
}

}  // namespace zbtest
