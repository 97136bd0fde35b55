// The connection parameter text that the host hands to DBSyncXE: 8-bit text in the workstation's
// code page, read as lines of NAME=VALUE.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace r10::plugin {

class ConnectionText {
public:
    // Lines end at CR LF, LF or CR.
    explicit ConnectionText(const QString& text);

    // Everything after the first "=" of the first line whose part before that "=" is `name`,
    // compared without regard to case; empty when no line has the name.
    QString value(const QString& name) const;

private:
    QStringList lines_;
};

// The code page of the host's text: the environment variable R10PH_CODEPAGE when set and not empty,
// otherwise "Windows-1252", the plant workstations' code page.
QByteArray connectionCodePage();

// Decodes the host's zero-terminated text (a null pointer is empty text). Throws std::runtime_error
// for a code page Qt does not know and for bytes that are not text in it, a multi-byte sequence cut
// short by the end of the text included; the message names the position of the first such byte (of
// a sequence, its first byte) and never shows the text, which holds the password.
QString decodeConnectionText(const char* text, const QByteArray& codePage);

}  // namespace r10::plugin
