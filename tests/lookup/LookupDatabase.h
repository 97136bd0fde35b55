// The hand-made plant database with the plug-in's session on it, as the lookup dialogs receive it: the
// session container's connection logged in as user TESTE with "DEFAULT COMPANY" 1, so the role, the
// language settings and the company are the container's own; and the fixture of a dialog on it.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QToolButton>
#include <functional>
#include <stdexcept>

#include "core/U_Global_Library.h"
#include "platform/data/Connection.h"
#include "platform/ui/RecordingDialogs.h"
#include "tests/support/PlantFixture.h"

namespace r10::lookup::test {

class LookupDatabase {
public:
    LookupDatabase();
    data::Connection& connection() { return library_.DBXConnection; }
    core::TGlobal_Library& library() { return library_; }

private:
    r10::test::PlantFixture fixture_;
    core::TGlobal_Library library_;
};

// A scripted answer for the modal dialog: shows it (so that its show runs), lets `actions` work on it
// as a user would, and closes it with Cancel when the actions left it open.
int answer(QDialog& dialog, const std::function<void()>& actions);

// A lookup dialog on the database, its message boxes recorded and its modal runs scripted.
template <typename Dialog>
class LookupDialogTest : public testing::Test {
protected:
    // The dialog's control named `name`; a missing one ends the test.
    template <typename T>
    T* control(const char* name) {
        T* found = dialog.template findChild<T*>(QLatin1String(name));
        if (found == nullptr)
            throw std::logic_error(name);
        return found;
    }
    // Types `text` in the search box and clicks "&Localizar".
    void search(const QString& text) {
        control<QLineEdit>("Word_Search")->setText(text);
        control<QToolButton>("B_Localiza")->click();
    }

    // Every caption of the shown dialog's buttons, boxes and options shows whole: the control is as wide as
    // its caption asks and lies inside the window.
    void expectCaptionsFit() {
        for (const QAbstractButton* button : dialog.template findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || button->text().isEmpty())
                continue;
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_LE(button->sizeHint().width(), button->width());
            const QRect inWindow(button->mapTo(&dialog, QPoint(0, 0)), button->size());
            EXPECT_TRUE(dialog.rect().contains(inWindow))
                << "right edge " << inWindow.right() << " in a window " << dialog.width() << " wide";
        }
    }

    LookupDatabase database;
    ui::RecordingDialogs boxes;
    Dialog dialog{database.connection(), nullptr};
};

}  // namespace r10::lookup::test
