// A drop-down list over the rows of a dataset: it shows one field of each row and its selection is the key
// field's value of the chosen row. Choosing an item moves the dataset to that row, so whatever reads the
// dataset's current row sees the chosen one. The stand-in for the platform's data-aware lookup combo box.
#pragma once

#include <QComboBox>
#include <QPointer>
#include <QVariant>

#include "platform/data/DataSet.h"

namespace r10::ui {

class DBLookupComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    // The rows listed (not owned), the field shown and the key field; the list follows the dataset's
    // opens and closes.
    void setListSource(data::DataSet* dataSet, const QString& keyField, const QString& listField);

    // The selection: the key value last set or chosen, even when no row holds it.
    const QVariant& keyValue() const { return keyValue_; }
    // Selects the row whose key equals `value` (numbers compared as numbers) and moves the dataset there;
    // with no such row nothing shows as selected.
    void setKeyValue(const QVariant& value);
    // The list's row whose key equals `value`, or -1.
    int rowOfKey(const QVariant& value) const;

    void showPopup() override;
    void hidePopup() override;

signals:
    // The list that was open has closed, whether or not an item was chosen; when one was, the dataset is
    // already on its row. Hiding the control (a form that closes or is freed) is no close-up.
    void closeUp();

private:
    void reload();
    void choose(int index);
    void finishCloseUp();

    QPointer<data::DataSet> dataSet_;
    QString keyField_;
    QString listField_;
    QVariant keyValue_;
    bool listOpen_ = false;
    bool closeUpPending_ = false;
};

}  // namespace r10::ui
