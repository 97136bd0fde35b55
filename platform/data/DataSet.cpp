/*
 * Stores the rows of an open dataset in rows_ and shows them through view_, a list of row numbers
 * that can leave rows out or reorder them; cursor_ is a position in view_, or -1 when there is no
 * current row. activate() fills the dataset and showView() changes what is shown. The moving
 * methods first call checkBrowseMode(), where a derived class can finish an edit, and then
 * placeCursor().
 */
#include "platform/data/DataSet.h"

#include "platform/data/DataError.h"

namespace r10::data {

int DataSet::fieldIndex(const QString& name) const {
    // With fields "Id" and "ID" each is found under its own spelling, while "id" finds the later
    // one, because insert() in activate() replaces an equal key.
    if (const auto exact = fieldsByName_.constFind(name); exact != fieldsByName_.cend())
        return *exact;
    // Two names are equal without regard to case exactly when their case-folded forms are equal.
    return fieldsByFoldedName_.value(name.toCaseFolded(), -1);
}

Field DataSet::fieldByName(const QString& name) {
    requireActive();
    const int index = fieldIndex(name);
    if (index < 0)
        throw DataError(QStringLiteral("%1: field \"%2\" not found").arg(displayName(), name));
    return Field(*this, index);
}

Field DataSet::field(int index) {
    requireActive();
    if (index < 0 || index >= fieldCount())
        throw DataError(QStringLiteral("%1: there is no field number %2").arg(displayName()).arg(index));
    return Field(*this, index);
}

void DataSet::setProviderFlags(int index, ProviderFlags flags) {
    field(index);  // refuses a closed dataset and an index out of range
    // The flags last until the dataset closes, since deactivate() clears fields_.
    fields_[static_cast<std::size_t>(index)].providerFlags = flags;
}

void DataSet::first() {
    requireActive();
    checkBrowseMode();
    placeCursor(isEmpty() ? -1 : 0);
    // Set after placeCursor(), which clears both marks. An empty dataset is at its beginning and
    // its end at once.
    bof_ = true;
    eof_ = isEmpty();
}

void DataSet::last() {
    requireActive();
    checkBrowseMode();
    placeCursor(recordCount() - 1);
    bof_ = isEmpty();
    eof_ = true;
}

void DataSet::next() {
    requireActive();
    checkBrowseMode();
    // cursor_ is read only after checkBrowseMode(), because posting can move the row to another
    // position. On the last row the cursor stays and just eof_ changes.
    if (cursor_ + 1 < recordCount()) {
        placeCursor(cursor_ + 1);
    } else {
        eof_ = true;
    }
}

void DataSet::prior() {
    requireActive();
    checkBrowseMode();
    if (cursor_ > 0) {
        placeCursor(cursor_ - 1);
    } else {
        bof_ = true;
    }
}

void DataSet::moveTo(int row) {
    requireActive();
    checkBrowseMode();
    // Tested after posting, which can change the number of shown rows.
    if (row < 0 || row >= recordCount()) {
        throw DataError(QStringLiteral("%1: row %2 out of range (%3 rows)")
                            .arg(displayName())
                            .arg(row)
                            .arg(recordCount()));
    }
    placeCursor(row);
}

QVariant DataSet::value(int row, int field) const {
    if (row < 0 || row >= recordCount() || field < 0 || field >= fieldCount()) {
        throw DataError(
            QStringLiteral("%1: no value at row %2, field %3").arg(displayName()).arg(row).arg(field));
    }
    // Two steps, from view position to stored row: with view_ {4, 1}, row 0 reads rows_[4].
    return rows_[static_cast<std::size_t>(view_[static_cast<std::size_t>(row)])]
                [static_cast<std::size_t>(field)];
}

std::vector<Row> DataSet::takeShownRows() {
    requireActive();
    std::vector<Row> shown;
    bool everyRowInOrder = view_.size() == rows_.size();
    // The rows can be moved out whole only if the view is 0, 1, 2 and so on; {1, 0} has the right
    // size but fails here.
    for (std::size_t i = 0; everyRowInOrder && i < view_.size(); ++i)
        everyRowInOrder = view_[i] == static_cast<int>(i);
    if (everyRowInOrder) {
        shown = std::move(rows_);
    } else {
        // Some of the rows, or another order (a client dataset's index or master link): copied as shown.
        shown.reserve(view_.size());
        for (const int row : view_)
            shown.push_back(rows_[static_cast<std::size_t>(row)]);
    }
    // Comes last, because it empties rows_ and view_.
    close();
    return shown;
}

QVariant DataSet::currentValue(int field) const {
    return cursor_ < 0 ? QVariant() : value(cursor_, field);
}

void DataSet::setCurrentValue(int, const QVariant&) {
    throw DataError(QStringLiteral("%1: the dataset is read-only").arg(displayName()));
}

QString DataSet::displayName() const {
    return objectName().isEmpty() ? QStringLiteral("dataset") : objectName();
}

void DataSet::activate(std::vector<FieldDef> fields, std::vector<Row> rows, std::vector<int> view) {
    fields_ = std::move(fields);
    fieldsByName_.clear();
    fieldsByFoldedName_.clear();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fieldsByName_.insert(fields_[i].name, static_cast<int>(i));
        fieldsByFoldedName_.insert(fields_[i].name.toCaseFolded(), static_cast<int>(i));
    }
    rows_ = std::move(rows);
    state_ = State::Browse;
    showView(std::move(view));
}

void DataSet::deactivate() {
    // Set before showView() emits its signals, so that receivers find the dataset closed; a linked
    // detail then shows no rows.
    state_ = State::Inactive;
    fields_.clear();
    fieldsByName_.clear();
    fieldsByFoldedName_.clear();
    rows_.clear();
    showView({});
}

void DataSet::requireActive() const {
    if (!isActive())
        throw DataError(QStringLiteral("%1: the dataset is not open").arg(displayName()));
}

int DataSet::addRow(Row row) {
    rows_.push_back(std::move(row));
    // Adding at the end keeps the row numbers in view_ valid. The new row is not shown until
    // showView() gets a view that contains it.
    return static_cast<int>(rows_.size()) - 1;
}

int DataSet::currentStoredRow() const {
    return cursor_ < 0 ? -1 : view_[static_cast<std::size_t>(cursor_)];
}

void DataSet::showView(std::vector<int> view) {
    view_ = std::move(view);
    cursor_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    // Both signals go out even if the cursor was at 0 before, since another row may now be there.
    // The members are set first, so receivers see the new view.
    emit rowsReset();
    emit cursorMoved();
}

void DataSet::placeCursor(int row) {
    // The marks are cleared even if the cursor stays, but the signal is kept for a real move,
    // which spares linked datasets a needless new view.
    const bool moved = row != cursor_;
    cursor_ = row;
    bof_ = false;
    eof_ = false;
    if (moved)
        emit cursorMoved();
}

}  // namespace r10::data
