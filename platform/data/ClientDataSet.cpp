/*
 * Sorts and filters by row number: the rows stay where DataSet stores them, indexOrder_ lists all
 * their numbers in index order, and shownRows() cuts the view out of that list. Opening goes
 * through openWith(), which sorts once; after that post() moves single rows with placeInOrder(),
 * and a master's cursorMoved signal only cuts a new view. An edit works on a copy in pending_,
 * which reaches the stored rows in post(). Calls that move the cursor or change the index or the
 * link first post a pending edit through checkBrowseMode().
 */
#include "platform/data/ClientDataSet.h"

#include <algorithm>
#include <numeric>

#include "platform/data/DataError.h"
#include "platform/data/DataSetProvider.h"
#include "platform/data/FieldValue.h"

namespace r10::data {
namespace {

// "A; B" -> {"A", "B"}.
QStringList splitNames(const QString& list) {
    QStringList names;
    for (const QString& name : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // SkipEmptyParts drops only parts of length zero, so a part made of blanks needs this
        // test: "A; ;B" gives two names, not three.
        if (!name.trimmed().isEmpty())
            names.append(name.trimmed());
    }
    return names;
}

}  // namespace

void ClientDataSet::open() {
    if (isActive())
        return;
    // A QPointer also reads as null once the provider it pointed to has been destroyed.
    if (provider_ == nullptr) {
        throw DataError(
            QStringLiteral("%1: no provider to open from; an in-memory dataset is made with createDataSet")
                .arg(displayName()));
    }
    DataSetProvider::Packet packet = provider_->fetch();
    // Copied before the next line moves packet.fields away. The definitions outlive close(), the
    // active fields do not.
    fieldDefs_ = packet.fields;
    openWith(std::move(packet.fields), std::move(packet.rows));
}

void ClientDataSet::close() {
    // Cleared before deactivate(), which emits signals: a receiver must not meet leftovers of the
    // old rows.
    pending_.clear();
    editedRow_ = -1;
    indexFields_.clear();
    indexOrder_.clear();
    if (isActive())
        deactivate();
}

void ClientDataSet::addFieldDef(const QString& name, FieldType type, int size) {
    requireClosed();
    if (name.trimmed().isEmpty())
        throw DataError(QStringLiteral("%1: a field needs a name").arg(displayName()));
    if (size < 0)
        throw DataError(QStringLiteral("%1: field \"%2\" has a negative size").arg(displayName(), name));
    for (const auto& def : fieldDefs_) {
        if (def.name.compare(name, Qt::CaseInsensitive) == 0)
            throw DataError(QStringLiteral("%1: field \"%2\" is defined twice").arg(displayName(), name));
    }
    fieldDefs_.push_back({name, type, size});
}

void ClientDataSet::clearFieldDefs() {
    requireClosed();
    fieldDefs_.clear();
}

void ClientDataSet::createDataSet() {
    if (fieldDefs_.empty())
        throw DataError(
            QStringLiteral("%1: no field definitions to create the dataset from").arg(displayName()));
    close();
    openWith(fieldDefs_, {});
}

void ClientDataSet::setIndexFieldNames(const QString& names) {
    // A pending edit is posted before the copies for the rollback are taken, because post() itself
    // changes indexOrder_.
    if (isActive())
        checkBrowseMode();
    const QString previous = indexFieldNames_;
    const std::vector<int> previousFields = indexFields_;
    const std::vector<int> previousOrder = indexOrder_;
    indexFieldNames_ = names;
    try {
        if (isActive())
            sortRows();
        // When the master fields outnumber the new index fields, shownRows() throws before
        // showView() touches the view, so putting the three members back restores a consistent
        // state. While closed, only the names are stored and openWith() checks them later.
        refresh();
    } catch (...) {
        indexFieldNames_ = previous;
        indexFields_ = previousFields;
        indexOrder_ = previousOrder;
        throw;
    }
}

void ClientDataSet::setMasterSource(DataSet* master) {
    if (master == this)
        throw DataError(QStringLiteral("%1: a dataset cannot be its own master").arg(displayName()));
    if (isActive())
        checkBrowseMode();
    DataSet* const previous = master_;
    // Dropping the old connection first keeps at most one, even when the same master is set twice;
    // a null source just ends the following.
    const auto follow = [this](DataSet* source) {
        disconnect(masterConnection_);
        master_ = source;
        if (source != nullptr)
            masterConnection_ = connect(source, &DataSet::cursorMoved, this, &ClientDataSet::followMaster);
    };
    follow(master);
    try {
        // shownRows() reads master_, so the link has to be switched before it can be checked. On
        // failure the pointer and the signal connection go back together.
        refresh();
    } catch (...) {
        follow(previous);
        throw;
    }
}

void ClientDataSet::setMasterFields(const QString& names) {
    if (isActive())
        checkBrowseMode();
    const QString previous = masterFields_;
    masterFields_ = names;
    try {
        refresh();
    } catch (...) {
        masterFields_ = previous;
        throw;
    }
}

void ClientDataSet::append() {
    requireActive();
    // Posts an unfinished edit before pending_ is overwritten. The cursor stays on its row, so
    // cancel() returns there.
    checkBrowseMode();
    pending_ = Row(static_cast<std::size_t>(fieldCount()));
    editedRow_ = -1;
    setState(State::Insert);
}

void ClientDataSet::edit() {
    requireActive();
    // A second edit(), or one after append(), must not refill pending_, which would lose the
    // values set so far.
    if (state() != State::Browse)
        return;
    if (recNo() < 0)
        throw DataError(QStringLiteral("%1: there is no row to edit").arg(displayName()));
    // The stored row number, not the view position: with the view {4, 1} and the cursor at 0 this
    // is 4.
    editedRow_ = currentStoredRow();
    pending_ = rows()[static_cast<std::size_t>(editedRow_)];
    setState(State::Edit);
}

void ClientDataSet::post() {
    if (state() != State::Edit && state() != State::Insert)
        throw DataError(QStringLiteral("%1: nothing to post; call edit or append first").arg(displayName()));
    const bool inserted = state() == State::Insert;
    int stored = editedRow_;
    if (inserted) {
        stored = addRow(std::move(pending_));
    } else {
        replaceRow(stored, std::move(pending_));
    }
    pending_.clear();
    editedRow_ = -1;
    // Must come before the signals below: in Edit or Insert state a receiver would read
    // currentValue() from the emptied pending_, and a cursor move would post again.
    setState(State::Browse);

    placeInOrder(stored, inserted);
    std::vector<int> shown = shownRows();
    // An edit that changed neither the row's place nor the set of shown rows leaves the view and
    // the cursor alone. An insert always shows the view anew.
    if (!inserted && shown == view()) {
        emit rowChanged(recNo());
        return;
    }
    showView(std::move(shown));
    // showView() has put the cursor on the first row, so the posted row is looked up by its stored
    // number. A row that does not match the master's key is not in the view, and the cursor then
    // stays on the first row.
    const auto at = std::find(view().begin(), view().end(), stored);
    if (at != view().end())
        placeCursor(static_cast<int>(at - view().begin()));
}

void ClientDataSet::cancel() {
    if (state() != State::Edit && state() != State::Insert)
        return;
    pending_.clear();
    editedRow_ = -1;
    setState(State::Browse);
}

bool ClientDataSet::locate(const QString& fieldName, const QVariant& value) {
    requireActive();
    checkBrowseMode();
    const int field = fieldIndex(fieldName);
    if (field < 0)
        throw DataError(QStringLiteral("%1: field \"%2\" not found").arg(displayName(), fieldName));
    // Brought into the field's stored form once, so that the loop compares like with like; a value
    // the field cannot hold throws DataError.
    const QVariant key = storedValue(value, fields()[static_cast<std::size_t>(field)]);
    for (int row = 0; row < recordCount(); ++row) {
        if (compareStored(DataSet::value(row, field), key) == 0) {
            placeCursor(row);
            return true;
        }
    }
    return false;
}

QVariant ClientDataSet::currentValue(int field) const {
    if (state() != State::Edit && state() != State::Insert)
        return DataSet::currentValue(field);
    // The base would read the stored row, which still has the old values, or, after append(), the
    // row under the cursor.
    return pending_.at(static_cast<std::size_t>(field));
}

void ClientDataSet::setCurrentValue(int field, const QVariant& value) {
    // at() throws for a field number out of range, so pending_, with one value per field, can be
    // indexed unchecked below.
    const FieldDef& def = fields().at(static_cast<std::size_t>(field));
    if (state() != State::Edit && state() != State::Insert) {
        throw DataError(QStringLiteral("%1: field \"%2\" can be set only after edit or append")
                            .arg(displayName(), def.name));
    }
    QVariant stored = storedValue(value, def);
    // Text that is too long is cut, not refused: with size 3, "ABCD" becomes "ABC".
    if (def.type == FieldType::String && def.size > 0 && stored.toString().size() > def.size)
        stored = stored.toString().left(def.size);
    pending_[static_cast<std::size_t>(field)] = stored;
}

void ClientDataSet::checkBrowseMode() {
    if (state() == State::Edit || state() == State::Insert)
        post();
}

std::vector<int> ClientDataSet::fieldIndexes(const QString& names) const {
    std::vector<int> indexes;
    for (const QString& name : splitNames(names)) {
        const int index = fieldIndex(name);
        if (index < 0)
            throw DataError(QStringLiteral("%1: index field \"%2\" not found").arg(displayName(), name));
        indexes.push_back(index);
    }
    return indexes;
}

void ClientDataSet::sortRows() {
    std::vector<int> fields = fieldIndexes(indexFieldNames_);
    // Assigned only after fieldIndexes() has succeeded, so an unknown name leaves the previous
    // order intact.
    indexFields_ = std::move(fields);
    const auto& stored = rows();
    indexOrder_.resize(stored.size());
    std::iota(indexOrder_.begin(), indexOrder_.end(), 0);
    const std::size_t width = indexFields_.size();
    if (width == 0)
        return;  // the order rows arrived in
    // The order of precedes(), with each index value read out of its QVariant once rather than at each of
    // the many comparisons of its row.
    std::vector<OrderKey> keys;
    // One flat array: key k of row r lies at r * width + k, so with two index fields row 3 uses
    // entries 6 and 7.
    keys.reserve(stored.size() * width);
    for (const Row& row : stored) {
        for (const int field : indexFields_)
            keys.emplace_back(row[static_cast<std::size_t>(field)]);
    }
    std::sort(indexOrder_.begin(), indexOrder_.end(), [&](int a, int b) {
        const OrderKey* keyA = &keys[static_cast<std::size_t>(a) * width];
        const OrderKey* keyB = &keys[static_cast<std::size_t>(b) * width];
        for (std::size_t k = 0; k < width; ++k) {
            const int order = compareKeys(keyA[k], keyB[k]);
            if (order != 0)
                return order < 0;
        }
        // std::sort is not stable, so the stored number decides between equals. This also gives
        // the same order as precedes(), which the binary search in placeInOrder() depends on.
        return a < b;
    });
}

void ClientDataSet::placeInOrder(int storedRow, bool added) {
    // The row's new values may no longer fit its old place, so it is found by a linear search and
    // taken out; lower_bound() needs the remaining numbers sorted.
    if (!added)
        indexOrder_.erase(std::find(indexOrder_.begin(), indexOrder_.end(), storedRow));
    // precedes() reads the values from rows(), so the row must be stored before this call. With
    // 10, 20, 20 in rows 0, 1 and 2, an appended row 3 holding 20 goes after row 2, its number
    // being higher.
    const auto at = std::lower_bound(indexOrder_.begin(), indexOrder_.end(), storedRow,
                                     [this](int a, int b) { return precedes(a, b); });
    indexOrder_.insert(at, storedRow);
}

// The index order: by the index fields, and among rows equal in all of them in the order they were stored
// (a posted row that changed keeps its place among its equals, an appended one comes after them).
bool ClientDataSet::precedes(int storedA, int storedB) const {
    const Row& a = rows()[static_cast<std::size_t>(storedA)];
    const Row& b = rows()[static_cast<std::size_t>(storedB)];
    // Without index fields the loop does nothing and the stored number alone decides.
    for (const int field : indexFields_) {
        const auto f = static_cast<std::size_t>(field);
        const int order = compareStored(a[f], b[f]);
        if (order != 0)
            return order < 0;
    }
    return storedA < storedB;
}

std::vector<int> ClientDataSet::shownRows() const {
    const bool linked = master_ != nullptr && !splitNames(masterFields_).isEmpty();
    if (!linked)
        return indexOrder_;
    std::vector<QVariant> key;
    if (!masterKey(key))
        return {};
    // The rows whose leading index fields equal the key lie together in the index order.
    const auto& stored = rows();
    const auto againstKey = [&](int row) {
        const Row& values = stored[static_cast<std::size_t>(row)];
        for (std::size_t k = 0; k < key.size(); ++k) {
            const int order = compareStored(values[static_cast<std::size_t>(indexFields_[k])], key[k]);
            if (order != 0)
                return order;
        }
        return 0;
    };
    // With leading values 3, 5, 5, 8 and the key 5, the first search stops at position 1 and the
    // second at 3, which leaves the two middle rows.
    const auto from = std::partition_point(indexOrder_.begin(), indexOrder_.end(),
                                           [&](int row) { return againstKey(row) < 0; });
    const auto to =
        std::partition_point(from, indexOrder_.end(), [&](int row) { return againstKey(row) == 0; });
    return std::vector<int>(from, to);
}

// The master's current values of the linked fields, stored as the detail's index fields; false
// when no detail row can match (master closed or empty, or a value the detail field cannot hold,
// which therefore equals none of its values).
bool ClientDataSet::masterKey(std::vector<QVariant>& key) const {
    const QStringList names = splitNames(masterFields_);
    // Tested before the master's state, so that a link with too few index fields is reported even
    // while the master is closed. With the index "X;Y;Z" and the master fields "A;B", X is paired
    // with A and Y with B, while Z only orders the rows.
    if (static_cast<std::size_t>(names.size()) > indexFields_.size()) {
        throw DataError(
            QStringLiteral("%1: the master fields \"%2\" need as many leading index fields (index "
                           "fields: \"%3\")")
                .arg(displayName(), masterFields_, indexFieldNames_));
    }
    if (!master_->isActive() || master_->recNo() < 0)
        return false;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const int masterField = master_->fieldIndex(names[i]);
        if (masterField < 0) {
            throw DataError(QStringLiteral("%1: the master %2 has no field \"%3\"")
                                .arg(displayName(), master_->displayName(), names[i]));
        }
        const FieldDef& detailField =
            fields()[static_cast<std::size_t>(indexFields_[static_cast<std::size_t>(i)])];
        try {
            // currentValue() is virtual, so a master being edited gives its pending value.
            key.push_back(storedValue(master_->currentValue(masterField), detailField));
        } catch (const DataError&) {
            return false;
        }
    }
    return true;
}

void ClientDataSet::openWith(std::vector<FieldDef> fields, std::vector<Row> rows) {
    // The fields must be active before sortRows() can look up their numbers. The view starts empty
    // and is filled by refresh() once the order is known.
    activate(std::move(fields), std::move(rows), {});
    try {
        sortRows();
        refresh();
    } catch (...) {
        // A dataset whose index or link does not fit its fields is not left half open; the
        // definitions and settings stay for another try.
        close();
        throw;
    }
}

void ClientDataSet::refresh() {
    if (isActive())
        showView(shownRows());
}

void ClientDataSet::followMaster() {
    if (!isActive())
        return;
    try {
        // Posted first, because the new view moves the cursor off the row being edited.
        checkBrowseMode();
        showView(shownRows());
    } catch (const DataError&) {
        // Only a master that lacks the linked fields gets here: the link is checked against a
        // master with a current row when it is set and when this dataset opens, so the master
        // was opened (again) with other fields since. A slot must not throw, so no row is shown;
        // the next open or link change of this dataset reports the fault.
        showView({});
    }
}

void ClientDataSet::requireClosed() const {
    if (isActive()) {
        throw DataError(
            QStringLiteral("%1: close the dataset before changing its field definitions").arg(displayName()));
    }
}

}  // namespace r10::data
