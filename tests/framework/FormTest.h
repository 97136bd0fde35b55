// What the form tests share: readable texts in failure messages and a form shown as the active window.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTest>
#include <QWidget>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace r10::framework {

// Shows `form` and waits until it is the active window, as a user's form is when it takes keys.
inline void showActive(QWidget& form) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

}  // namespace r10::framework
