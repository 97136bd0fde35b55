// The preview window as the preview tests drive it: shown as a report form shows it, its run of the report
// let go to the end, its controls found by name.
#pragma once

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDialog>
#include <QLatin1String>
#include <QTest>

#include "framework/U_Preview7.h"
#include "platform/report/template/Report.h"
#include "platform/report/viewer/Viewer.h"
#include "platform/ui/RecordingDialogs.h"

namespace r10::framework::test {

// Execute as the report form calls it; the modal service shows the window and returns at once, so the test
// goes on with the window open.
inline void showPreview(ui::RecordingDialogs& dialogs, TCF_Preview7& preview, report::Report& report) {
    dialogs.script([](QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        return int(QDialog::Accepted);
    });
    preview.Execute(report);
}

// The viewer generates a page per turn of the event loop: the turns until the last.
inline void runToEnd(report::Viewer& viewer) {
    for (int turn = 0; turn < 1000 && viewer.generating(); ++turn) {
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(viewer.generating());
}

template <class T>
T* controlOf(const TCF_Preview7& preview, const char* name) {
    T* found = preview.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

}  // namespace r10::framework::test
