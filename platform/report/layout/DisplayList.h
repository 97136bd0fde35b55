// The generated report: pages of text, box, rule and picture primitives, every position and size in
// millimetres from the top-left corner of the paper. Text is already broken into lines and placed, so a
// renderer only paints.
#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSharedDataPointer>
#include <QSizeF>
#include <QString>
#include <cstddef>
#include <iterator>
#include <optional>
#include <variant>
#include <vector>

#include "platform/report/template/Style.h"

namespace r10::report {

// One line of text; `clip` (when set) is the box outside of which nothing of the line shows.
struct TextRun {
    QPointF baseline;
    QString text;
    FontSpec font;
    QColor colour = Qt::black;
    std::optional<QRectF> clip;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct Box {
    QRectF rect;
    std::optional<QColor> fill;
    std::optional<QColor> outline;
    double penWidth = kThinPenMm;

    friend bool operator==(const Box&, const Box&) = default;
};

struct Rule {
    QLineF line;
    QColor colour = Qt::black;
    double penWidth = kThinPenMm;

    friend bool operator==(const Rule&, const Rule&) = default;
};

// A picture already scaled into `rect`; the image keeps its own pixels so any device resamples it at its
// resolution.
struct Picture {
    QRectF rect;
    QImage image;

    friend bool operator==(const Picture&, const Picture&) = default;
};

using Primitive = std::variant<TextRun, Box, Rule, Picture>;

// The primitives of a page, packed so that a long report's pages stay small in memory (a page of a dense
// detail holds some 800): colours as ARGB values, as the archive keeps them, fonts and pen widths in tables
// of the page, all text in one buffer. Copies share the packed items until one of them changes. Reading
// gives each primitive back by value: what points into one lives as long as the value read.
class PageItems {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Primitive;
        using difference_type = std::ptrdiff_t;
        using reference = Primitive;
        using pointer = void;

        Iterator() = default;
        Primitive operator*() const { return (*items_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        friend bool operator==(const Iterator&, const Iterator&) = default;

    private:
        friend class PageItems;
        Iterator(const PageItems* items, std::size_t index) : items_(items), index_(index) {}
        const PageItems* items_ = nullptr;
        std::size_t index_ = 0;
    };

    PageItems();
    // Packs `items` in their order.
    PageItems(const std::vector<Primitive>& items);
    PageItems(const PageItems&);
    PageItems& operator=(const PageItems&);
    ~PageItems();

    void push_back(const Primitive& item);
    // Packs `item` moved by `offset` millimetres: a band's primitives go onto the page at the band's place
    // without a moved copy of each one.
    void push_back(const Primitive& item, QPointF offset);
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    Primitive operator[](std::size_t index) const;
    // Throws std::out_of_range for an index beyond the last item.
    Primitive at(std::size_t index) const;
    Primitive front() const { return at(0); }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }
    // Gives back the room kept for items still to come, once the page is complete.
    void squeeze();

    friend bool operator==(const PageItems& a, const PageItems& b);

private:
    struct Packed;
    QSharedDataPointer<Packed> d_;
};

struct Page {
    QSizeF sizeMm;
    PageItems items;

    friend bool operator==(const Page&, const Page&) = default;
};

// A place in the report a reader can go to straight: a group where its header starts, or the summary.
struct OutlineEntry {
    QString title;
    int level = 0;       // 0 outermost; an entry belongs under the last entry before it one level up
    int page = 0;        // 0-based
    double topMm = 0.0;  // from the top of the paper

    friend bool operator==(const OutlineEntry&, const OutlineEntry&) = default;
};

// What a file of the report says it is; empty texts are left out.
struct DocumentProperties {
    QString title;
    QString subject;
    QString author;

    friend bool operator==(const DocumentProperties&, const DocumentProperties&) = default;
};

struct Document {
    QString name;
    std::vector<Page> pages;
    std::vector<OutlineEntry> outline;  // in page order
    DocumentProperties properties;

    friend bool operator==(const Document&, const Document&) = default;
};

}  // namespace r10::report
