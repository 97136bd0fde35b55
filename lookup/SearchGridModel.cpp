/*
 * Sits between the client dataset's model and the multi-selection grid and changes only what is
 * displayed: check column text, title and row colour. Other requests go on to the base proxy,
 * which also does the sorting.
 */
#include "lookup/SearchGridModel.h"

#include <QBrush>
#include <QColor>

namespace r10::lookup {

SearchGridModel::SearchGridModel(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(Qt::EditRole);
}

// The reset makes attached views ask again for texts, titles and colours, which depend on both
// columns.
void SearchGridModel::setColumns(int checkColumn, int statusColumn) {
    beginResetModel();
    checkColumn_ = checkColumn;
    statusColumn_ = statusColumn;
    endResetModel();
}

QVariant SearchGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // Sorting makes proxy rows differ from source rows, and both stored columns are source
    // columns, so the tests below need the mapped index.
    const QModelIndex source = mapToSource(index);
    // Only the text is blanked; the check state has its own role and still comes from the source.
    if (role == Qt::DisplayRole && source.column() == checkColumn_)
        return {};
    if (role == Qt::ForegroundRole)
        return QBrush(isInactive(source.row()) ? QColor(Qt::red) : QColor(Qt::black));
    return QSortFilterProxyModel::data(index, role);
}

QVariant SearchGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == checkColumn_)
        return QString();
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

bool SearchGridModel::isInactive(int sourceRow) const {
    if (statusColumn_ < 0)
        return false;
    // The row's status as the grid would display it: anything but "1" (NULL included) is inactive.
    return sourceModel()->index(sourceRow, statusColumn_).data(Qt::DisplayRole).toString() !=
           QLatin1String("1");
}

}  // namespace r10::lookup
