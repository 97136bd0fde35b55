#include "platform/report/template/SystemVariable.h"

namespace r10::report {

namespace {

// The engine's own word for "page", in the language of the reports it prints.
const QString kPageWord = QStringLiteral("Página");

}  // namespace

void SystemVariable::layout(const LayoutContext& context, BandPrimitives& out) {
    if (!visible) {
        return;
    }
    const QString text = kind == Kind::DateTime
                             ? context.formatter.formatDateTime(context.now, displayFormat)
                             : kPageWord + QLatin1Char(' ') + QString::number(context.pageNumber);
    const QRectF box = fixedWidth ? geometry : fittedBox(geometry, text, style, context.metrics);
    placeLines({text}, box, style, fixedWidth, context.metrics, out.fixed);
}

}  // namespace r10::report
