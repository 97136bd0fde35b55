// A break of the master data on one field: a header printed when the field's value changes (and, when asked,
// again at the top of each further page of the group) and a footer printed after the group's last row.
#pragma once

#include <memory>
#include <vector>

#include "platform/report/template/Band.h"

namespace r10::report {

class Group {
public:
    Group(QString name, QString breakField) : name_(std::move(name)), breakField_(std::move(breakField)) {}
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    const QString& name() const { return name_; }
    const QString& breakField() const { return breakField_; }

    Band& addHeader(QString name, double heightMm);
    Band& addFooter(QString name, double heightMm);
    Band* header() const { return header_.get(); }
    Band* footer() const { return footer_.get(); }

    bool startOnNewPage = false;
    bool reprintHeaderOnNewPage = false;
    // Components of the header whose texts, as they print where the group begins, joined by spaces in
    // this order, title the group's entry in the report's outline; none: the group has no entry. Not owned:
    // the header owns them.
    std::vector<const Component*> outlineTitle;

private:
    QString name_;
    QString breakField_;
    std::unique_ptr<Band> header_;
    std::unique_ptr<Band> footer_;
};

}  // namespace r10::report
