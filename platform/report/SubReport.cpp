/*
 * Holds the bands of a child report and rejects uses that cannot print: being laid out like an
 * ordinary component, or owning a page header or footer.
 */
#include "SubReport.h"

#include "ReportError.h"

namespace report {

void SubReport::layout(const LayoutContext&, BandPrimitives&) {
    throw ReportError(
        QStringLiteral("subreport %1 must be placed directly in a band").arg(name()).toStdString());
}

Band& SubReport::addBand(BandKind kind, QString name, double heightMm) {
    if (kind == BandKind::PageHeader || kind == BandKind::PageFooter) {
        // The parameter hides the component's name(), hence this->.
        throw ReportError(QStringLiteral("subreport %1: a child report has no page header or footer")
                              .arg(this->name())
                              .toStdString());
    }
    return bands_.add(kind, std::move(name), heightMm);
}

}  // namespace report
