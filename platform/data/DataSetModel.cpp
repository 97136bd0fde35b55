/*
 * Presents a dataset as a Qt table by asking it for counts, names and values on each call, without
 * a copy of its own. The dataset's signals become model resets or dataChanged, which make views
 * read again. A ticked box travels the other way: setData() moves the dataset's cursor to that
 * row, edits the field and posts it.
 */
#include "platform/data/DataSetModel.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/FieldValue.h"

namespace r10::data {
namespace {

bool isNumeric(FieldType type) {
    switch (type) {
        case FieldType::Int8:
        case FieldType::Int16:
        case FieldType::Int32:
        case FieldType::Int64:
        case FieldType::Float:
            return true;
        default:
            return false;
    }
}

}  // namespace

DataSetModel::DataSetModel(DataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent), dataSet_(dataSet) {
    // The dataset reports after the fact, so a reset is announced and finished at once.
    auto reset = [this] {
        beginResetModel();
        endResetModel();
    };
    connect(dataSet, &DataSet::rowsReset, this, reset);
    // The guarded pointer is already null when destroyed is emitted, so views that read again
    // after this reset find an empty table.
    connect(dataSet, &QObject::destroyed, this, reset);
    // Shown row numbers serve directly as model rows, and the whole row is reported because the
    // signal does not say which fields changed.
    connect(dataSet, &DataSet::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
}

void DataSetModel::setCheckField(const QString& fieldName) {
    // A new check field alters the flags and check states of whole columns, so views have to query
    // everything again.
    beginResetModel();
    checkField_ = fieldName;
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    // Cells of a table have no children, so a valid parent must report zero.
    if (parent.isValid() || dataSet_ == nullptr)
        return 0;
    return dataSet_->recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || dataSet_ == nullptr)
        return 0;
    return dataSet_->fieldCount();
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || dataSet_ == nullptr)
        return {};
    const QVariant value = dataSet_->value(index.row(), index.column());
    switch (role) {
        case Qt::DisplayRole:
            return textOf(value, dataSet_->fields()[static_cast<std::size_t>(index.column())].name);
        case Qt::EditRole:
            return value;
        case Qt::CheckStateRole:
            if (index.column() == checkColumn())
                return isChecked(index) ? Qt::Checked : Qt::Unchecked;
            return {};
        default:
            return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && dataSet_ != nullptr && section >= 0 &&
        section < dataSet_->fieldCount()) {
        return dataSet_->fields()[static_cast<std::size_t>(section)].name;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == checkColumn())
        result |= Qt::ItemIsUserCheckable;
    return result;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The cast gives null for a destroyed dataset as well as for one that is not a client dataset,
    // so one test covers both.
    auto* clientDataSet = qobject_cast<ClientDataSet*>(dataSet_.data());
    if (!index.isValid() || clientDataSet == nullptr || index.column() != checkColumn())
        return false;
    int checked = 0;
    if (role == Qt::CheckStateRole) {
        // Qt::Checked has the value 2, so a partially checked state, which is 1, is stored as 0.
        checked = value.toInt() == Qt::Checked ? 1 : 0;
    } else if (role == Qt::EditRole) {
        checked = integerOf(value, checkField_) == 1 ? 1 : 0;
    } else {
        return false;
    }
    // edit() works on the current row, so the cursor must be on the changed row first; moveTo()
    // also posts a change pending elsewhere. The cursor remains on this row afterwards.
    clientDataSet->moveTo(index.row());
    clientDataSet->edit();
    clientDataSet->field(index.column()).setValue(checked);
    clientDataSet->post();
    return true;
}

int DataSetModel::checkColumn() const {
    // No valid index has column -1, but an invalid one does, so callers test isValid() before
    // comparing with this result.
    if (dataSet_ == nullptr || checkField_.isEmpty())
        return -1;
    const int column = dataSet_->fieldIndex(checkField_);
    if (column < 0 || !isNumeric(dataSet_->fields()[static_cast<std::size_t>(column)].type))
        return -1;
    return column;
}

bool DataSetModel::isChecked(const QModelIndex& index) const {
    const QVariant value = dataSet_->value(index.row(), index.column());
    // Comparing as double lets integer and floating point fields share one test. Null, 0 and 2 all
    // read as unchecked.
    return value.isValid() && value.toDouble() == 1.0;
}

}  // namespace r10::data
