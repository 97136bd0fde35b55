// The connection text the host hands to the plug-in: decoded from its code page, then read for the four
// values the connection takes. The first byte picks the code page; the rest is the host's zero-terminated
// text. A std::runtime_error is the answer to text that is not in the code page.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "plugin/ConnectionText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static const std::array<QByteArray, 3> codePages = {
        QByteArrayLiteral("Windows-1252"), QByteArrayLiteral("UTF-8"), QByteArrayLiteral("ISO-8859-1")};
    const QByteArray& codePage = codePages[data[0] % codePages.size()];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        const r10::plugin::ConnectionText connection(
            r10::plugin::decodeConnectionText(text.c_str(), codePage));
        for (const char* name : {"SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY"}) {
            connection.value(QString::fromLatin1(name));
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
