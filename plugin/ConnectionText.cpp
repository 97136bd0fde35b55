#include "plugin/ConnectionText.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include <QRegularExpression>
#include <QStringDecoder>

namespace r10::plugin {

namespace {

// `position` counts from 0; the message counts bytes from 1.
std::runtime_error notText(const QByteArray& codePage, std::size_t position) {
    std::string message = "the connection text is not ";
    message.append(codePage.constData());
    message.append(" text at byte ");
    message.append(std::to_string(position + 1));
    return std::runtime_error(message);
}

}  // namespace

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
    // One byte at a time, so that the first byte of a sequence that is not text in the code page can
    // be named: a byte that yields no character opens a sequence the next bytes must complete.
    std::size_t sequenceStart = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const QString characters = decoder.decode(QByteArrayView(text + i, 1));
        if (decoder.hasError())
            throw notText(codePage, sequenceStart);
        if (!characters.isEmpty()) {
            decoded += characters;
            sequenceStart = i + 1;
        }
    }
    // The terminating zero byte completes no sequence: one cut short by the end of the text fails
    // here. What the zero byte decodes to is not part of the text, but decoding happens only when
    // the result is read.
    constexpr char terminator = '\0';
    [[maybe_unused]] const QString end = decoder.decode(QByteArrayView(&terminator, 1));
    if (decoder.hasError())
        throw notText(codePage, sequenceStart);
    return decoded;
}

}  // namespace r10::plugin
