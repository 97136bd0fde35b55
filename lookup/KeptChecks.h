// The user's checks in the multi-selection grid, carried over a new search of the same Open: the
// checks are the user's data, and a search for other rows must not take them away from the rows it
// lists again. A row is known again by its values in every column but SEL, as the caller's statement
// need have no key; of several rows with the same values, as many stay checked as were checked.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QVariantList>

namespace r10::lookup {

class KeptChecks {
public:
    // Remembers a checked row by its values (SEL's left out).
    void remember(const QVariantList& values);

    // Whether a row of the new result with these values is checked; each row remembered checks one
    // row found again.
    bool take(const QVariantList& values);

    bool isEmpty() const { return checked_.isEmpty(); }

private:
    // The values as their streamed bytes: a value's type counts, as a new run of the statement gives
    // each column the type it gave before.
    static QByteArray keyOf(const QVariantList& values);

    QHash<QByteArray, int> checked_;
};

}  // namespace r10::lookup
