// A printable object of a band: a name, a box in millimetres from the band's top-left corner, and visibility.
// Each kind of component lays itself out into display primitives; subreports are laid out by the generator.
#pragma once

#include <QRectF>
#include <QString>

#include "platform/report/layout/LayoutContext.h"

namespace r10::report {

class Component {
public:
    explicit Component(QString name) : name_(std::move(name)) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const QString& name() const { return name_; }

    // Fires the component's print hook (if any) and appends its primitives to `out`; nothing when hidden.
    virtual void layout(const LayoutContext& context, BandPrimitives& out) = 0;

    QRectF geometry;
    bool visible = true;

private:
    QString name_;
};

}  // namespace r10::report
