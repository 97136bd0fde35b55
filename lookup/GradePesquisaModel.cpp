/*
 * Sits between a result's model and the grid, sorting rows and changing how some cells look. It
 * blanks the text and title of the selection column and colours each row by its status column.
 * Both column numbers refer to the source model.
 */
#include "lookup/GradePesquisaModel.h"

#include <QBrush>
#include <QColor>

namespace r10::lookup {

GradePesquisaModel::GradePesquisaModel(QObject* parent) : QSortFilterProxyModel(parent) {
    // Sorting compares the edit values, not the displayed text.
    setSortRole(Qt::EditRole);
}

void GradePesquisaModel::setColunas(int colunaSelecao, int colunaAtivo) {
    // The reset makes attached views read every cell again, since both texts and colours depend on
    // these numbers.
    beginResetModel();
    colunaSelecao_ = colunaSelecao;
    colunaAtivo_ = colunaAtivo;
    endResetModel();
}

QVariant GradePesquisaModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const QModelIndex fonte = mapToSource(index);
    if (role == Qt::DisplayRole && fonte.column() == colunaSelecao_)
        return {};
    if (role == Qt::ForegroundRole)
        return QBrush(inativa(fonte.row()) ? QColor(Qt::red) : QColor(Qt::black));
    return QSortFilterProxyModel::data(index, role);
}

QVariant GradePesquisaModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == colunaSelecao_)
        return QString();
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

bool GradePesquisaModel::inativa(int linhaFonte) const {
    // Without a status column every row counts as active and stays black.
    if (colunaAtivo_ < 0)
        return false;
    // The row's status as the grid would display it: anything but "1" (NULL included) is inactive.
    return sourceModel()->index(linhaFonte, colunaAtivo_).data(Qt::DisplayRole).toString() !=
           QLatin1String("1");
}

}  // namespace r10::lookup
