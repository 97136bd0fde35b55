// What the multi-selection grid shows over the client dataset's model: the rows in the order the user
// sorts them by a click on a column title (stored values compared, not texts), the check column as a
// bare check box with an empty title, and the text colour of each row: red for an inactive row while
// the status filter is shown, black otherwise.
#pragma once

#include <QSortFilterProxyModel>

namespace r10::lookup {

class SearchGridModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit SearchGridModel(QObject* parent = nullptr);

    // The source column of the check box (-1: none) and of the status value (-1: rows never red).
    void setColumns(int checkColumn, int statusColumn);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    bool isInactive(int sourceRow) const;

    int checkColumn_ = -1;
    int statusColumn_ = -1;
};

}  // namespace r10::lookup
