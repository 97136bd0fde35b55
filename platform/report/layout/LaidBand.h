// Bands and subreports after layout, before they are placed on pages: every hook has fired and every text is
// measured, so placing (or measuring where something would fit) never touches the template or the data again.
#pragma once

#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "platform/report/layout/LayoutContext.h"
#include "platform/report/template/SubReport.h"

namespace r10::report {

struct LaidSubReport;

struct LaidBand {
    double designHeight = 0.0;
    QString title;                          // the texts of the components asked for as its title
    BandPrimitives primitives;              // relative to the band's top-left corner
    std::vector<LaidSubReport> subReports;  // in the order of their tops
};

struct LaidSubReport {
    QRectF design;  // the subreport's box in the band that holds it
    bool keepTogether = false;
    std::vector<double> columnLefts;
    SubReport::FillOrder fillOrder = SubReport::FillOrder::DownThenAcross;
    std::optional<LaidBand> title;
    std::optional<LaidBand> columnHeader;
    std::vector<LaidBand> rows;
    std::optional<LaidBand> columnFooter;
    std::optional<LaidBand> summary;
};

}  // namespace r10::report
