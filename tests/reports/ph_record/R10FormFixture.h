// The R10 form on the hand-made plant database, shown as the report entry shows it, with its message boxes
// recorded and the pick dialog answered by script; and the choices a user makes on it.
#pragma once

#include <gtest/gtest.h>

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

    // The line chosen in the open list, which then closes, as a user chooses it.
    void chooseLine(double line) {
        auto* combo = control<ui::DBLookupComboBox>("DBLookupComboBoxLinha");
        combo->showPopup();
        combo->setKeyValue(line);
        combo->hidePopup();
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
