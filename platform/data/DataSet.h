// The part that queries and client datasets share: fields, rows and a cursor over the rows
// that the dataset shows, with the platform's navigation (first / next / eof ...).
//
// Rows are held in memory. A dataset shows a "view" of them: all of them for a query; for a
// client dataset those that its master link lets through, in its index order.
#pragma once

#include <vector>

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include "platform/data/Field.h"
#include "platform/data/FieldDef.h"

namespace r10::data {

using Row = std::vector<QVariant>;

class DataSet : public QObject {
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit DataSet(QObject* parent = nullptr) : QObject(parent) {}

    // Opening an open dataset does nothing, as on the platform: close it first to run it again.
    virtual void open() = 0;
    virtual void close() = 0;

    State state() const { return state_; }
    bool isActive() const { return state_ != State::Inactive; }

    // Fields of the open dataset, in result order. Names match without regard to case.
    const std::vector<FieldDef>& fields() const { return fields_; }
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    int fieldIndex(const QString& name) const;  // -1 when there is no such field
    Field fieldByName(const QString& name);     // throws DataError for an unknown name or a closed dataset
    Field field(int index);                     // throws DataError for an index out of range
    // How an open field takes part when changes are saved (Field::setProviderFlags).
    void setProviderFlags(int index, ProviderFlags flags);  // throws DataError like field()

    // Rows shown, and the cursor over them (0-based; -1 when there is no row).
    int recordCount() const { return static_cast<int>(view_.size()); }
    bool isEmpty() const { return view_.empty(); }
    int recNo() const { return cursor_; }
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }

    // Moving posts a pending change first. next() on the last row sets eof() and stays there;
    // prior() on the first sets bof().
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);  // throws DataError for a row out of range

    // A stored value (see FieldValue.h) of a shown row, without moving the cursor.
    QVariant value(int row, int field) const;
    // The shown rows in their order, handed over to the caller rather than copied: the dataset is closed
    // afterwards. Throws DataError when it is not open.
    std::vector<Row> takeShownRows();
    // The value under the cursor: the pending change while editing or appending, else the
    // current row's; null when there is no current row.
    virtual QVariant currentValue(int field) const;
    // Sets a field of the pending change; only client datasets in edit or insert state accept it.
    virtual void setCurrentValue(int field, const QVariant& value);

    // "cds_Relatorio" or, with no object name, "dataset": for messages.
    QString displayName() const;

signals:
    // The rows, their order or the fields changed as a whole (open, close, index, master move).
    void rowsReset();
    // One shown row's values changed in place.
    void rowChanged(int row);
    // The cursor moved to another row, or the rows were reset.
    void cursorMoved();

protected:
    // Finishes a pending change before the cursor moves; datasets that cannot edit have none.
    virtual void checkBrowseMode() {}

    void activate(std::vector<FieldDef> fields, std::vector<Row> rows, std::vector<int> view);
    void deactivate();
    void setState(State state) { state_ = state; }
    void requireActive() const;

    const std::vector<Row>& rows() const { return rows_; }
    // Adds a stored row and returns its index in rows().
    int addRow(Row row);
    void replaceRow(int storedRow, Row row) { rows_[static_cast<std::size_t>(storedRow)] = std::move(row); }
    // The stored row under the cursor, -1 when there is none.
    int currentStoredRow() const;
    const std::vector<int>& view() const { return view_; }
    // Shows `view` (indexes into rows()) with the cursor on the first shown row.
    void showView(std::vector<int> view);
    // Puts the cursor on a shown row without posting: for the dataset's own bookkeeping.
    void placeCursor(int row);

private:
    State state_ = State::Inactive;
    std::vector<FieldDef> fields_;
    // Field numbers by name, made with the fields (whose names differ even without regard to case): the
    // report's hooks and pipelines read fields by name on every row. Most callers spell a name as the
    // field does, so that spelling is looked up first; the case-folded one costs a folded copy of the name.
    QHash<QString, int> fieldsByName_;
    QHash<QString, int> fieldsByFoldedName_;
    std::vector<Row> rows_;
    std::vector<int> view_;
    int cursor_ = -1;
    bool bof_ = true;
    bool eof_ = true;
};

}  // namespace r10::data
