/*
 * Totals one field in a double as rows are added, and prints the total held when its band is laid
 * out. Layout does not read the pipeline, so the sum still prints once the rows have run out.
 */
#include "platform/report/template/DBCalc.h"

#include "platform/report/template/ReportError.h"

namespace r10::report {

void DBCalc::accumulate() {
    if (pipeline == nullptr) {
        throw ReportError(QStringLiteral("sum %1 has no pipeline").arg(name()).toStdString());
    }
    // Needs the cursor still on the row being added: past the last row this read throws instead of
    // giving null.
    const QVariant value = pipeline->value(field);
    if (value.isNull()) {
        return;
    }
    if (!ValueFormatter::isNumber(value)) {
        throw ReportError(QStringLiteral("sum %1: field %2 holds \"%3\", not a number")
                              .arg(name(), field, value.toString())
                              .toStdString());
    }
    sum_ += value.toDouble();
}

void DBCalc::layout(const LayoutContext& context, BandPrimitives& out) {
    if (!visible) {
        return;
    }
    const QString text = context.formatter.format(sum_, displayFormat);
    if (shrinkToFit) {
        placeShrunkLine(text, geometry, style, context.metrics, out.fixed);
        return;
    }
    placeLines({text}, geometry, style, true, context.metrics, out.fixed);
}

}  // namespace r10::report
