/*
 * Builds the buttons so that each one's id in the button group equals its item's index. Reading
 * and setting the selection are then lookups by id, with -1 for no selection in both directions.
 */
#include "platform/ui/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include "platform/ui/UiError.h"

namespace r10::ui {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns, bool bordered,
                       QWidget* parent)
    : QGroupBox(caption, parent), bordered_(bordered), items_(items), buttons_(new QButtonGroup(this)) {
    setFlat(!bordered);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, bordered ? 4 : 0, 6, 2);
    layout->setVerticalSpacing(2);
    // Rounds up, so 5 items in 2 columns take 3 rows: items 0 to 2 fill the first column, 3 and 4
    // the second. columns must be at least 1.
    const int rows = static_cast<int>((items.size() + columns - 1) / columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        layout->addWidget(button, i % rows, i / rows);
    }
}

void RadioGroup::paintEvent(QPaintEvent* event) {
    // Without a border the group is only its buttons: no frame, no caption.
    if (bordered_)
        QGroupBox::paintEvent(event);
}

int RadioGroup::itemIndex() const {
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (index < -1 || index >= items_.size())
        throw UiError(QStringLiteral("Índice de item inválido: %1").arg(index));
    if (index == -1) {
        if (QAbstractButton* checked = buttons_->checkedButton()) {
            // An exclusive group does not let its checked button be unchecked, so exclusivity is
            // lifted for this one change.
            buttons_->setExclusive(false);
            checked->setChecked(false);
            buttons_->setExclusive(true);
        }
        return;
    }
    buttons_->button(index)->setChecked(true);
}

}  // namespace r10::ui
