// A table model over a dataset, so that grids show its rows: one column per field, one row per
// shown row, header texts from the field names. Display text is the field's text; the edit role
// gives the stored value. One numeric field can be a check column: checked when its value is
// 1, and checking or unchecking a row edits and posts the field (1 or 0) in the dataset, which
// must then be a client dataset. The other columns are read-only.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>

#include "platform/data/DataSet.h"

namespace r10::data {

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The dataset is not owned; the model follows its changes.
    explicit DataSetModel(DataSet* dataSet, QObject* parent = nullptr);

    // The numeric field shown as a check column; an empty name shows none. The name is looked
    // up in the open dataset each time: a field that is missing or not numeric is an ordinary
    // column.
    void setCheckField(const QString& fieldName);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    int checkColumn() const;
    bool isChecked(const QModelIndex& index) const;

    QPointer<DataSet> dataSet_;
    QString checkField_;
};

}  // namespace r10::data
