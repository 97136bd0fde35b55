#include "platform/report/layout/DisplayList.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace r10::report {

namespace {

enum class Kind : quint8 { Text, Box, Rule, Picture };

enum Flag : quint8 { kFilled = 1, kOutlined = 2 };

// One primitive in 48 bytes. `geometry` is the baseline of a text (x, y), the rectangle of a box or picture
// (x, y, width, height) or the end points of a rule; a text's clip, when it has one, is kept beside. A
// text's characters run from its first to the next text's first.
struct Item {
    std::array<double, 4> geometry{};
    quint32 first = 0;   // a text's first character in the page's text, a picture's image
    QRgb colour = 0;     // of a text or rule; a box's fill
    quint32 second = 0;  // a text's clip counted from 1 (0 for none), a box's outline
    quint16 style = 0;   // a text's font, the pen width of a box or rule
    Kind kind = Kind::Text;
    quint8 flags = 0;
};
static_assert(sizeof(Item) == 48);

QRectF rectOf(const std::array<double, 4>& geometry) {
    return {geometry[0], geometry[1], geometry[2], geometry[3]};
}

// `rect` moved by `offset` when there is one: an item packed as it is keeps its coordinates to the bit.
QRectF moved(const QRectF& rect, const QPointF* offset) {
    return offset ? rect.translated(*offset) : rect;
}

QPointF moved(QPointF point, const QPointF* offset) {
    return offset ? point + *offset : point;
}

std::array<double, 4> geometryOf(const QRectF& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// The index of `value` in `table`, added when missing; pages hold a handful of fonts and pens.
template <typename T>
quint16 indexIn(std::vector<T>& table, const T& value) {
    const auto found = std::find(table.begin(), table.end(), value);
    if (found != table.end())
        return static_cast<quint16>(found - table.begin());
    if (table.size() > std::numeric_limits<quint16>::max())
        throw std::length_error("more fonts or pen widths on one page than a page can hold");
    table.push_back(value);
    return static_cast<quint16>(table.size() - 1);
}

}  // namespace

struct PageItems::Packed : QSharedData {
    std::vector<Item> items;
    std::vector<QRectF> clips;
    QString text;
    std::vector<FontSpec> fonts;
    std::vector<double> pens;
    std::vector<QImage> images;

    // Each adds its primitive moved by `offset`, or as it is without one.
    void add(const TextRun& run, const QPointF* offset) {
        Item item;
        item.kind = Kind::Text;
        const QPointF baseline = moved(run.baseline, offset);
        item.geometry = {baseline.x(), baseline.y(), 0, 0};
        if (run.clip) {
            clips.push_back(moved(*run.clip, offset));
            item.second = static_cast<quint32>(clips.size());
        }
        if (text.size() + run.text.size() > std::numeric_limits<quint32>::max())
            throw std::length_error("more text on one page than a page can hold");
        item.first = static_cast<quint32>(text.size());
        text.append(run.text);
        item.colour = run.colour.rgba();
        item.style = indexIn(fonts, run.font);
        items.push_back(item);
    }
    void add(const Box& box, const QPointF* offset) {
        Item item;
        item.kind = Kind::Box;
        item.geometry = geometryOf(moved(box.rect, offset));
        if (box.fill) {
            item.flags |= kFilled;
            item.colour = box.fill->rgba();
        }
        if (box.outline) {
            item.flags |= kOutlined;
            item.second = box.outline->rgba();
        }
        item.style = indexIn(pens, box.penWidth);
        items.push_back(item);
    }
    void add(const Rule& rule, const QPointF* offset) {
        Item item;
        item.kind = Kind::Rule;
        const QPointF from = moved(rule.line.p1(), offset);
        const QPointF to = moved(rule.line.p2(), offset);
        item.geometry = {from.x(), from.y(), to.x(), to.y()};
        item.colour = rule.colour.rgba();
        item.style = indexIn(pens, rule.penWidth);
        items.push_back(item);
    }
    void add(const Picture& picture, const QPointF* offset) {
        Item item;
        item.kind = Kind::Picture;
        item.geometry = geometryOf(moved(picture.rect, offset));
        const auto same = std::find_if(images.begin(), images.end(), [&](const QImage& image) {
            return image.cacheKey() == picture.image.cacheKey();
        });
        item.first = static_cast<quint32>(same - images.begin());
        if (same == images.end())
            images.push_back(picture.image);
        items.push_back(item);
    }

    qsizetype textEnd(std::size_t index) const {
        for (std::size_t next = index + 1; next < items.size(); ++next) {
            if (items[next].kind == Kind::Text)
                return items[next].first;
        }
        return text.size();
    }

    Primitive unpacked(std::size_t index) const {
        const Item& item = items[index];
        const auto& g = item.geometry;
        switch (item.kind) {
            case Kind::Text: {
                TextRun run{QPointF(g[0], g[1]), text.mid(item.first, textEnd(index) - item.first),
                            fonts[item.style], QColor::fromRgba(item.colour), std::nullopt};
                if (item.second != 0)
                    run.clip = clips[item.second - 1];
                return run;
            }
            case Kind::Box: {
                Box box{rectOf(g), std::nullopt, std::nullopt, pens[item.style]};
                if (item.flags & kFilled)
                    box.fill = QColor::fromRgba(item.colour);
                if (item.flags & kOutlined)
                    box.outline = QColor::fromRgba(item.second);
                return box;
            }
            case Kind::Rule:
                return Rule{QLineF(g[0], g[1], g[2], g[3]), QColor::fromRgba(item.colour), pens[item.style]};
            case Kind::Picture:
                break;
        }
        return Picture{rectOf(g), images[item.first]};
    }
};

PageItems::PageItems() : d_(new Packed) {}

PageItems::PageItems(const std::vector<Primitive>& items) : PageItems() {
    d_->items.reserve(items.size());
    for (const Primitive& item : items)
        push_back(item);
}

PageItems::PageItems(const PageItems&) = default;
PageItems& PageItems::operator=(const PageItems&) = default;
PageItems::~PageItems() = default;

void PageItems::push_back(const Primitive& item) {
    std::visit([this](const auto& primitive) { d_->add(primitive, nullptr); }, item);
}

void PageItems::push_back(const Primitive& item, QPointF offset) {
    std::visit([&](const auto& primitive) { d_->add(primitive, &offset); }, item);
}

std::size_t PageItems::size() const {
    return d_->items.size();
}

Primitive PageItems::operator[](std::size_t index) const {
    return d_->unpacked(index);
}

Primitive PageItems::at(std::size_t index) const {
    if (index >= size())
        throw std::out_of_range("no such item on the page");
    return d_->unpacked(index);
}

void PageItems::squeeze() {
    d_->items.shrink_to_fit();
    d_->clips.shrink_to_fit();
    d_->text.squeeze();
}

bool operator==(const PageItems& a, const PageItems& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace r10::report
