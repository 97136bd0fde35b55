#include "platform/ui/DBLookupComboBox.h"

#include <utility>

namespace r10::ui {
namespace {

// Compares as doubles when both values convert, so the integer 7 equals the text "7.0"; otherwise
// QVariant's own equality decides.
bool sameKey(const QVariant& a, const QVariant& b) {
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    if (aNumber && bNumber)
        return x == y;
    return a == b;
}

}  // namespace

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent) {
    // Qt emits activated for user choices only, so setCurrentIndex in reload and setKeyValue does
    // not run choose.
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::choose);
}

void DBLookupComboBox::setListSource(data::DataSet* dataSet, const QString& keyField,
                                     const QString& listField) {
    if (dataSet_ != nullptr)
        disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = dataSet;
    keyField_ = keyField;
    listField_ = listField;
    if (dataSet_ != nullptr)
        connect(dataSet_, &data::DataSet::rowsReset, this, &DBLookupComboBox::reload);
    reload();
}

void DBLookupComboBox::setKeyValue(const QVariant& value) {
    keyValue_ = value;
    const int row = rowOfKey(value);
    setCurrentIndex(row);
    if (row >= 0)
        dataSet_->moveTo(row);
}

void DBLookupComboBox::showPopup() {
    listOpen_ = true;
    QComboBox::showPopup();
}

void DBLookupComboBox::hidePopup() {
    QComboBox::hidePopup();
    if (!listOpen_)
        return;
    listOpen_ = false;
    // Qt hides the list before it reports the item chosen in it, so the close-up waits for that report
    // (choose, in the same event); a list closed without a choice reports nothing and closes up once the
    // event that closed it is done.
    closeUpPending_ = true;
    QMetaObject::invokeMethod(this, &DBLookupComboBox::finishCloseUp, Qt::QueuedConnection);
}

void DBLookupComboBox::finishCloseUp() {
    if (std::exchange(closeUpPending_, false))
        emit closeUp();
}

void DBLookupComboBox::reload() {
    clear();
    if (dataSet_ != nullptr && dataSet_->isActive()) {
        const int list = dataSet_->fieldIndex(listField_);
        // An unknown list field still adds blank items, which keeps index and row equal.
        for (int row = 0; row < dataSet_->recordCount(); ++row)
            addItem(list < 0 ? QString() : dataSet_->value(row, list).toString());
    }
    setCurrentIndex(rowOfKey(keyValue_));
}

void DBLookupComboBox::choose(int index) {
    if (index >= 0 && dataSet_ != nullptr && dataSet_->isActive()) {
        dataSet_->moveTo(index);
        keyValue_ = dataSet_->value(index, dataSet_->fieldIndex(keyField_));
    }
    finishCloseUp();
}

int DBLookupComboBox::rowOfKey(const QVariant& value) const {
    if (dataSet_ == nullptr || !dataSet_->isActive() || value.isNull())
        return -1;
    const int key = dataSet_->fieldIndex(keyField_);
    if (key < 0)
        return -1;
    for (int row = 0; row < dataSet_->recordCount(); ++row) {
        if (sameKey(dataSet_->value(row, key), value))
            return row;
    }
    return -1;
}

}  // namespace r10::ui
