// Paints one page of a generated report with QPainter on any device: it draws exactly the display list, at
// the positions and in the lines already decided, so screen, printer, PDF and PNG show the same page.
#pragma once

#include <QPageLayout>
#include <QPainter>

#include "platform/report/layout/DisplayList.h"

namespace r10::report {

class PageRenderer {
public:
    // Paints `page` with the paper's top-left corner at the painter's origin, at `dotsPerMm` device pixels
    // per millimetre (the device's own resolution for true size, more or less for a zoom).
    static void paint(QPainter& painter, const Page& page, double dotsPerMm);

    // The paper of `page` for a printer or PDF device, landscape when wider than tall, without margins.
    static QPageLayout pageLayout(const Page& page);
};

}  // namespace r10::report
