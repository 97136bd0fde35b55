/*
 * Creates a group's optional bands. A second call for the same band destroys the earlier one, so
 * references to it become invalid.
 */
#include "platform/report/template/Group.h"

namespace r10::report {

Band& Group::addHeader(QString name, double heightMm) {
    header_ = std::make_unique<Band>(std::move(name), heightMm);
    return *header_;
}

Band& Group::addFooter(QString name, double heightMm) {
    footer_ = std::make_unique<Band>(std::move(name), heightMm);
    return *footer_;
}

}  // namespace r10::report
