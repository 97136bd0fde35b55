/*
 * Prints one field of the pipeline's current row, read afresh at each layout. The hook fires
 * before that read, and then one placement is chosen: auto-size wins over shrink-to-fit, which
 * wins over plain or wrapped lines.
 */
#include "platform/report/template/DBText.h"

#include "platform/report/template/ReportError.h"

namespace r10::report {

void DBText::layout(const LayoutContext& context, BandPrimitives& out) {
    if (!visible) {
        return;
    }
    // Runs before the pipeline and field are used, so the hook can still change them, or the
    // style, for this print. Changing visible here only affects the next layout.
    if (onPrint) {
        onPrint();
    }
    if (pipeline == nullptr) {
        throw ReportError(QStringLiteral("data text %1 has no pipeline").arg(name()).toStdString());
    }
    // An empty subreport's title and summary still print: a field of no row prints nothing there.
    if (pipeline->eof()) {
        return;
    }
    const QVariant value = pipeline->value(field);
    if (blankWhenZero && ValueFormatter::isNumber(value) && value.toDouble() == 0.0) {
        return;
    }
    const QString text = context.formatter.format(value, displayFormat);
    if (text.isEmpty()) {
        return;
    }
    if (autoSize) {
        placeLines({text}, fittedBox(geometry, text, style, context.metrics), style, false, context.metrics,
                   out.fixed);
        return;
    }
    if (shrinkToFit) {
        placeShrunkLine(text, geometry, style, context.metrics, out.fixed);
        return;
    }
    const QStringList lines =
        wordWrap ? context.metrics.wrap(text, style.font, geometry.width()) : QStringList{text};
    placeLines(lines, geometry, style, true, context.metrics, out.fixed);
}

}  // namespace r10::report
