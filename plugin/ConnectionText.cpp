#include "plugin/ConnectionText.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include <QRegularExpression>
#include <QStringDecoder>

namespace r10::plugin {

ConnectionText::ConnectionText(const QString& text)
    : lines_(text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {}

QString ConnectionText::value(const QString& name) const {
    for (const QString& line : lines_) {
        const qsizetype separator = line.indexOf(QLatin1Char('='));
        // A line without "=" names nothing.
        if (separator >= 0 && QStringView(line).left(separator).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(separator + 1);
    }
    return {};
}

QByteArray connectionCodePage() {
    const QByteArray configured = qgetenv("R10PH_CODEPAGE");
    return configured.isEmpty() ? QByteArrayLiteral("Windows-1252") : configured;
}

QString decodeConnectionText(const char* text, const QByteArray& codePage) {
    QStringDecoder decoder(codePage.constData());
    if (!decoder.isValid()) {
        std::string message = "unknown code page for the connection text: ";
        message.append(codePage.constData());
        message.append(" (R10PH_CODEPAGE)");
        throw std::runtime_error(message);
    }
    const std::size_t length = text == nullptr ? 0 : std::strlen(text);
    QString decoded;
    // One byte at a time, so that the first byte that is not text in the code page can be named.
    for (std::size_t i = 0; i < length; ++i) {
        decoded += decoder.decode(QByteArrayView(text + i, 1));
        if (decoder.hasError()) {
            std::string message = "the connection text is not ";
            message.append(codePage.constData());
            message.append(" text at byte ");
            message.append(std::to_string(i + 1));
            throw std::runtime_error(message);
        }
    }
    return decoded;
}

}  // namespace r10::plugin
