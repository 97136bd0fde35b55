#include "platform/ui/DateEdit.h"

#include "platform/ui/UiError.h"

namespace r10::ui {
namespace {

const QString kQtFormat = QStringLiteral("dd/MM/yyyy");

}  // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("99/99/9999;_"));
}

bool DateEdit::isEmpty() const {
    // text() drops the mask's blanks but keeps its slashes, so an untouched field reads as "//".
    return text().remove(QLatin1Char('/')).trimmed().isEmpty();
}

QDate DateEdit::date() const {
    if (isEmpty())
        return {};
    const QDate parsed = QDate::fromString(text(), kQtFormat);
    if (!parsed.isValid())
        throw UiError(QStringLiteral("'%1' não é uma data válida").arg(displayText()));
    return parsed;
}

void DateEdit::setDate(const QDate& date) {
    if (date.isNull())
        clear();
    else
        setText(date.toString(kQtFormat));
}

}  // namespace r10::ui
