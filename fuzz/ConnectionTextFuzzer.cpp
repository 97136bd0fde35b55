// The connection text the host hands to the plug-in: decoded from its code page, then read for the four
// values the connection takes. The first byte picks the code page; the rest is the host's zero-terminated
// text. A std::runtime_error is the answer to text that is not in the code page; text that decodes must
// encode back to the same bytes (apart from a UTF-8 byte-order mark), or bytes were lost or made up.
#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

#include "plugin/ConnectionText.h"

namespace {

void checkRoundTrip(const QString& decoded, const QByteArray& codePage, QByteArrayView bytes) {
    QStringEncoder encoder(codePage.constData());
    const QByteArray encoded = encoder.encode(decoded);
    const QByteArrayView withoutMark =
        codePage == "UTF-8" && bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
    if (encoded != withoutMark) {
        std::cerr << "the connection text decoded from " << codePage.constData()
                  << " does not encode back to its " << bytes.size() << " bytes\n";
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static const std::array<QByteArray, 3> codePages = {
        QByteArrayLiteral("Windows-1252"), QByteArrayLiteral("UTF-8"), QByteArrayLiteral("ISO-8859-1")};
    const QByteArray& codePage = codePages[data[0] % codePages.size()];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        const QString decoded = r10::plugin::decodeConnectionText(text.c_str(), codePage);
        checkRoundTrip(decoded, codePage, QByteArrayView(text.c_str()));
        const r10::plugin::ConnectionText connection(decoded);
        for (const char* name : {"SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY"}) {
            connection.value(QString::fromLatin1(name));
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
