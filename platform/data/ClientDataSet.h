// An in-memory dataset: filled from a provider at open (all rows at once) or created empty from
// field definitions; rows are appended and edited in memory and never written back. It shows
// its rows in the order of its index fields and, when linked to a master dataset, only the rows
// that match the master's current row.
#pragma once

#include <vector>

#include <QPointer>
#include <QString>

#include "platform/data/DataSet.h"
#include "platform/data/DataSetProvider.h"

namespace r10::data {

class ClientDataSet : public DataSet {
    Q_OBJECT

public:
    explicit ClientDataSet(QObject* parent = nullptr) : DataSet(parent) {}

    // Where open() fetches its rows from; not owned.
    void setProvider(DataSetProvider* provider) { provider_ = provider; }

    // Fetches every row from the provider; the field definitions become the provider's fields.
    // Without a provider it refuses: an in-memory dataset is made with createDataSet().
    void open() override;
    // Drops the rows and any pending change; the field definitions stay.
    void close() override;

    // Field definitions change only while the dataset is closed; names are unique without regard
    // to case. A text field's size is in characters (0: no limit).
    const std::vector<FieldDef>& fieldDefs() const { return fieldDefs_; }
    void addFieldDef(const QString& name, FieldType type, int size = 0);
    void clearFieldDefs();
    // Opens the dataset empty, with the fields of the field definitions.
    void createDataSet();

    // "A;B": ascending order on A, then B, keeping the order rows arrived in among equals (nulls
    // first). Empty: the order rows arrived in. The cursor goes to the first row.
    void setIndexFieldNames(const QString& names);
    const QString& indexFieldNames() const { return indexFieldNames_; }

    // Master/detail link: the dataset shows only the rows whose leading index fields equal the
    // master fields ("A;B", paired by position) in the master's current row, and follows the
    // master's cursor. The master is not owned. An empty master field list ends the link.
    void setMasterSource(DataSet* master);
    void setMasterFields(const QString& names);

    // Editing: append() starts a new row, edit() changes the current one; fields are set through
    // Field::setValue; post() keeps the change (the row takes its place in the index order and
    // the cursor stays on it), cancel() drops it. Moving the cursor posts a pending change.
    void append();
    void edit();
    void post();
    void cancel();

    // Moves the cursor to the first shown row whose field equals the value exactly (text:
    // case-sensitive, whole value); false, with the cursor left where it was, when none does.
    bool locate(const QString& fieldName, const QVariant& value);

    QVariant currentValue(int field) const override;
    void setCurrentValue(int field, const QVariant& value) override;

protected:
    void checkBrowseMode() override;

private:
    std::vector<int> fieldIndexes(const QString& names) const;
    // Orders every stored row by the index fields; throws DataError, changing nothing, for an index field
    // the dataset does not have.
    void sortRows();
    // Puts a stored row that was just added or changed where the index order wants it.
    void placeInOrder(int storedRow, bool added);
    bool precedes(int storedA, int storedB) const;
    std::vector<int> shownRows() const;
    bool masterKey(std::vector<QVariant>& key) const;
    void openWith(std::vector<FieldDef> fields, std::vector<Row> rows);
    void refresh();
    void followMaster();
    void requireClosed() const;

    QPointer<DataSetProvider> provider_;
    std::vector<FieldDef> fieldDefs_;
    QString indexFieldNames_;
    QPointer<DataSet> master_;
    QMetaObject::Connection masterConnection_;
    QString masterFields_;
    // While open: the index fields' numbers and every stored row in index order, kept as rows are posted,
    // so that following the master finds a key's rows by binary search instead of sorting them again.
    std::vector<int> indexFields_;
    std::vector<int> indexOrder_;
    Row pending_;
    int editedRow_ = -1;  // stored row of the pending edit
};

}  // namespace r10::data
