/*
 * Stores each group on the heap, so a returned reference outlives later growth of the vector.
 */
#include "platform/report/template/Report.h"

namespace r10::report {

Group& Report::addGroup(QString name, QString breakField) {
    groups_.push_back(std::make_unique<Group>(std::move(name), std::move(breakField)));
    return *groups_.back();
}

}  // namespace r10::report
