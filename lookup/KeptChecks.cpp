/*
 * Counts checked rows by the bytes of their values and hands each check back once.
 */
#include "lookup/KeptChecks.h"

#include <QDataStream>
#include <QIODevice>

namespace r10::lookup {

void KeptChecks::remember(const QVariantList& values) {
    ++checked_[keyOf(values)];
}

bool KeptChecks::take(const QVariantList& values) {
    const auto found = checked_.find(keyOf(values));
    if (found == checked_.end())
        return false;
    // Two equal rows remembered give a count of 2: two calls succeed, the third finds nothing.
    if (--found.value() == 0)
        checked_.erase(found);
    return true;
}

QByteArray KeptChecks::keyOf(const QVariantList& values) {
    QByteArray key;
    QDataStream stream(&key, QIODevice::WriteOnly);
    stream << values;
    return key;
}

}  // namespace r10::lookup
