/*
 * Enforces the rules for setting up a subreport, reporting a breach as a ReportError with its
 * name. It draws nothing itself: layout always throws, addBand refuses page bands, and
 * checkColumns tests the column positions.
 */
#include "platform/report/template/SubReport.h"

#include <cmath>

#include "platform/report/template/ReportError.h"

namespace r10::report {

void SubReport::layout(const LayoutContext&, BandPrimitives&) {
    throw ReportError(
        QStringLiteral("subreport %1 must be placed directly in a band").arg(name()).toStdString());
}

void SubReport::checkColumns() const {
    if (columnLefts.empty()) {
        throw ReportError(QStringLiteral("subreport %1 has no column positions").arg(name()).toStdString());
    }
    // The loop stops at the first NaN or infinite position; the message counts columns from 1, so
    // index 0 is reported as column 1.
    for (std::size_t column = 0; column < columnLefts.size(); ++column) {
        if (!std::isfinite(columnLefts[column])) {
            throw ReportError(QStringLiteral("subreport %1: the position of column %2 is not a finite number")
                                  .arg(name())
                                  .arg(column + 1)
                                  .toStdString());
        }
    }
}

Band& SubReport::addBand(BandKind kind, QString name, double heightMm) {
    if (kind == BandKind::PageHeader || kind == BandKind::PageFooter) {
        // The parameter hides the method of the same name, so this-> is needed to get the
        // subreport's name.
        throw ReportError(QStringLiteral("subreport %1: a child report has no page header or footer")
                              .arg(this->name())
                              .toStdString());
    }
    return bands_.add(kind, std::move(name), heightMm);
}

}  // namespace r10::report
