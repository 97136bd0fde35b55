// The stand-ins for the platform's date edit, radio group and data-aware lookup list: what they hold and
// what they refuse.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/UiError.h"

namespace r10::ui {
namespace {

// An empty edit and an invalid one are kept apart: nothing typed reads as a null QDate, while text
// that is no date throws.
TEST(DateEdit, HoldsADateOrNothingAndRefusesAMistypedOne) {
    DateEdit edit;
    EXPECT_TRUE(edit.isEmpty());
    EXPECT_TRUE(edit.date().isNull());
    edit.setDate(QDate(2026, 12, 5));
    EXPECT_EQ(edit.text(), QStringLiteral("05/12/2026"));
    EXPECT_EQ(edit.date(), QDate(2026, 12, 5));
    // The text has the right shape but February has no 31st, so date() throws instead of rolling
    // over into March.
    edit.setText(QStringLiteral("31/02/2026"));
    EXPECT_THROW(edit.date(), UiError);
    edit.setText(QStringLiteral("12/"));
    EXPECT_THROW(edit.date(), UiError);
    // A null date clears the half-typed text left by the step before.
    edit.setDate({});
    EXPECT_TRUE(edit.isEmpty());
}

TEST(RadioGroup, SelectionIsAnItemIndex) {
    RadioGroup group(QStringLiteral("Situação"),
                     {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 3);
    // -1 stands for no selection and is accepted by the setter too. With three items the indexes
    // run from 0 to 2, so 3 is the first one refused.
    EXPECT_EQ(group.itemIndex(), -1);
    group.setItemIndex(2);
    EXPECT_EQ(group.itemIndex(), 2);
    group.setItemIndex(-1);
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_THROW(group.setItemIndex(3), UiError);
}

TEST(DBLookupComboBox, ClosingTheOpenListIsACloseUpAndHidingTheControlIsNot) {
    DBLookupComboBox list;
    QSignalSpy closeUps(&list, &DBLookupComboBox::closeUp);
    list.show();
    // No list is open yet, so this call and the hide() after it must not count as a close-up.
    list.hidePopup();
    list.hide();
    EXPECT_EQ(closeUps.count(), 0);
    list.show();
    list.showPopup();
    list.hidePopup();
    // Lets a closeUp delivered through the event loop arrive before the count is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(closeUps.count(), 1);
    EXPECT_FALSE(list.keyValue().isValid());
}

}  // namespace
}  // namespace r10::ui
