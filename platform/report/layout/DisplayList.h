// The generated report: pages of text, box, rule and picture primitives, every position and size in
// millimetres from the top-left corner of the paper. Text is already broken into lines and placed, so a
// renderer only paints.
#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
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

// The same primitive moved by `offset` millimetres.
Primitive translated(const Primitive& item, QPointF offset);

struct Page {
    QSizeF sizeMm;
    std::vector<Primitive> items;

    friend bool operator==(const Page&, const Page&) = default;
};

struct Document {
    QString name;
    std::vector<Page> pages;

    friend bool operator==(const Document&, const Document&) = default;
};

}  // namespace r10::report
