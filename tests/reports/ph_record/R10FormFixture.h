// The R10 form on the hand-made plant database, shown as the report entry shows it, with its message boxes
// recorded and the pick dialog answered by script; and the choices a user makes on it.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <ostream>
#include <stdexcept>

#include "lookup/C_PesquisaGlobal7Report.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RecordingDialogs.h"
#include "reports/ph_record/U_RMapaRegistroPHV6.h"
#include "tests/lookup/LookupDatabase.h"

namespace r10::ph_record::test {

// The fixture's slaughter day: line 10 of company 1 has its openings on it.
inline const QDate kDiaDoAbate(2026, 12, 5);

// How a user picks an item of an open list: a click on it, or the arrow keys and Enter.
enum class Pick { Mouse, Keyboard };

inline void PrintTo(Pick pick, std::ostream* out) {
    *out << (pick == Pick::Mouse ? "Mouse" : "Keyboard");
}

class R10FormFixture : public testing::Test {
protected:
    R10FormFixture() { form.show(); }

    // The form's control named `name`; a missing one ends the test.
    template <typename T>
    T* control(const char* name) {
        T* found = form.findChild<T*>(QLatin1String(name));
        if (found == nullptr)
            throw std::logic_error(name);
        return found;
    }

    // The line chosen as a user chooses it: the list opened, the line's item picked, the events that
    // follow handled.
    void chooseLine(double line, Pick how = Pick::Mouse) {
        auto* combo = control<ui::DBLookupComboBox>("DBLookupComboBoxLinha");
        const int row = combo->rowOfKey(line);
        if (row < 0)
            throw std::logic_error("the form does not list that line");
        // The user reaches for the list once the window has done what the last action left it to do (a
        // window that closed hands the activation back).
        QCoreApplication::processEvents();
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        if (how == Pick::Mouse) {
            const QPoint item = list->visualRect(list->model()->index(row, 0)).center();
            // The list ignores a release that comes sooner than a double click after it opened.
            QTest::qWait(QApplication::doubleClickInterval() + 10);
            QTest::mouseMove(list->viewport(), item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
        } else {
            while (list->currentIndex().row() < row)
                QTest::keyClick(list, Qt::Key_Down);
            while (list->currentIndex().row() > row)
                QTest::keyClick(list, Qt::Key_Up);
            QTest::keyClick(list, Qt::Key_Return);
        }
        QCoreApplication::processEvents();
        if (combo->view()->isVisible() || combo->currentIndex() != row)
            throw std::logic_error("the line list did not take the line chosen in it");
    }
    void prepareDay(double line = 10) {
        chooseLine(line);
        control<ui::DateEdit>("cxDateEditDataAbate")->setDate(kDiaDoAbate);
    }

    lookup::test::LookupDatabase banco;
    ui::RecordingDialogs caixas;
    lookup::TF_PesquisaGlobal7Report pesquisa{banco.connection(), nullptr};
    TF_RMapaRegistroPHV6 form{banco.library(), pesquisa};
};

}  // namespace r10::ph_record::test
