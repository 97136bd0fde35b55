// A group of components printed or hidden together. Its children keep positions relative to the band, and
// since a band's own components are always placed whole on one page, a region's content is never split.
#pragma once

#include <memory>
#include <vector>

#include "platform/report/template/Component.h"

namespace r10::report {

class Region : public Component {
public:
    using Component::Component;

    void layout(const LayoutContext& context, BandPrimitives& out) override;

    // The region owns the child; the reference stays valid as long as the region.
    template <class T>
    T& add(QString name) {
        auto child = std::make_unique<T>(std::move(name));
        T& ref = *child;
        children_.push_back(std::move(child));
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& children() const { return children_; }

private:
    std::vector<std::unique_ptr<Component>> children_;
};

}  // namespace r10::report
