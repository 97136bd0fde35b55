// A horizontal strip of a report or subreport: a design height, components drawn in the order they were
// added, and a hook that fires before each occurrence is laid out. A band grows to hold its subreports.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/report/template/Component.h"

namespace r10::report {

class Band {
public:
    Band(QString name, double heightMm) : height(heightMm), name_(std::move(name)) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    const QString& name() const { return name_; }

    // The band owns the component; the reference stays valid as long as the band.
    template <class T>
    T& add(QString name) {
        auto component = std::make_unique<T>(std::move(name));
        T& ref = *component;
        components_.push_back(std::move(component));
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    double height;
    std::function<void()> beforePrint;

private:
    QString name_;
    std::vector<std::unique_ptr<Component>> components_;
};

// The kinds of band a report or a subreport has, at most one of each.
enum class BandKind { PageHeader, Title, ColumnHeader, Detail, ColumnFooter, Summary, PageFooter };

class BandSet {
public:
    // Creates the band of `kind`. Throws ReportError when that band already exists.
    Band& add(BandKind kind, QString name, double heightMm);
    // The band of `kind`, or nullptr when the template has none.
    Band* find(BandKind kind) const;

private:
    std::vector<std::pair<BandKind, std::unique_ptr<Band>>> bands_;
};

}  // namespace r10::report
