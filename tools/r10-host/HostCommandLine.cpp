/*
 * Turns the program's arguments into HostOptions, or throws UsageError with the text to show. Help
 * is answered first, then stray words are refused, and only then is the login read, from the named
 * file or else from the environment; both ways end in the same check for zero bytes. The login
 * stays raw bytes throughout, as it is in the workstation's code page.
 */
#include "tools/r10-host/HostCommandLine.h"

#include <QFile>
#include <QLocale>
#include <cmath>
#include <cstdio>

#include "tools/common/SecretFile.h"

namespace r10::host {
namespace {

// The constructor registers these option objects and parse() asks for their values through the
// same objects, so a name is spelled in one place.
const QCommandLineOption libraryOption(
    QStringLiteral("library"), QStringLiteral("The plug-in to load (default: libr10ph.so next to r10-host)."),
    QStringLiteral("FILE"));
const QCommandLineOption loginOption(
    QStringLiteral("login"),
    QStringLiteral("File holding the login text: NAME=VALUE lines SERVER NAME, USER NAME, PASSWORD and "
                   "DEFAULT COMPANY, in the workstation's code page (default: the variable R10_LOGIN)."),
    QStringLiteral("FILE"));
const QCommandLineOption companyOption(QStringLiteral("company"),
                                       QStringLiteral("Switch the session to company N after the login."),
                                       QStringLiteral("N"));
const QCommandLineOption modelessOption(
    QStringLiteral("modeless"),
    QStringLiteral("Show the report form modeless and run until the last window closes (default: modal)."));
const QCommandLineOption batchOption(
    QStringLiteral("batch"),
    QStringLiteral(
        "Write errors to standard error instead of a message box; without a display, run off screen."));

// The text ends at its first zero byte when the plug-in reads it: anything after would be dropped
// without a word.
QByteArray checkedLogin(QByteArray login, const QString& source) {
    // The byte is reported counting from 1: a zero right after one letter is at index 1 and is
    // called byte 2.
    const qsizetype zero = login.indexOf('\0');
    if (zero >= 0)
        throw UsageError(
            QStringLiteral("%1 holds a zero byte at byte %2").arg(source).arg(zero + 1).toStdString());
    return login;
}

QByteArray readLogin(const std::optional<QString>& file) {
    if (file) {
        QFile login(*file);
        if (!login.open(QIODevice::ReadOnly))
            throw UsageError(QStringLiteral("cannot read the login file %1: %2")
                                 .arg(*file, login.errorString())
                                 .toStdString());
        // Only a warning, given once the file has opened; the login is used all the same.
        if (const auto warning = tools::othersMayReadWarning(file->toStdString(), "the login file"))
            std::fprintf(stderr, "r10-host: %s\n", warning->c_str());
        // One byte more than the limit is asked for, which tells a full file from a longer one:
        // 65,536 bytes pass, 65,537 are refused, and an endless device is read no further.
        const QByteArray bytes = login.read(tools::kMaxSecretFileBytes + 1);
        if (bytes.size() > qsizetype(tools::kMaxSecretFileBytes))
            throw UsageError(
                QStringLiteral("the login file %1 holds more than %2 KiB, more than a login holds")
                    .arg(*file)
                    .arg(tools::kMaxSecretFileBytes / 1024)
                    .toStdString());
        // A file saved by Notepad starts with the UTF-8 byte-order mark, which is no part of the text.
        const std::string_view text =
            tools::withoutByteOrderMark(std::string_view(bytes.data(), bytes.size()));
        // The bytes are copied, as the view points into a buffer that is gone on return.
        return checkedLogin(QByteArray(text.data(), qsizetype(text.size())),
                            QStringLiteral("the login file ") + *file);
    }
    // A variable that is not set and one set to nothing both come back empty and are refused
    // alike.
    const QByteArray fromEnvironment = qgetenv(HostCommandLine::loginVariable);
    if (fromEnvironment.isEmpty())
        throw UsageError("no login: name a file with --login FILE or set the variable R10_LOGIN");
    return checkedLogin(fromEnvironment, QStringLiteral("R10_LOGIN"));
}

double readCompany(const QString& text) {
    bool ok = false;
    // The C locale reads the number the same way on every workstation, with a point for decimals.
    // Words such as inf and nan convert without an error, so isfinite() has to turn them away.
    const double company = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(company))
        throw UsageError(QStringLiteral("--company: not a number: %1").arg(text).toStdString());
    return company;
}

}  // namespace

HostCommandLine::HostCommandLine() {
    parser_.setApplicationDescription(
        QStringLiteral("Loads the R10 pH record plug-in, logs in and opens its report form."));
    parser_.addHelpOption();
    parser_.addOptions({libraryOption, loginOption, companyOption, modelessOption, batchOption});
}

HostOptions HostCommandLine::parse(const QStringList& arguments, const QString& defaultLibrary) {
    // parse() only reports a bad option, where process() would print the message and end the
    // program itself.
    if (!parser_.parse(arguments))
        throw UsageError(parser_.errorText().toStdString());
    HostOptions options;
    // Answered before the login is looked for, so --help works where none is set up.
    if (parser_.isSet(QStringLiteral("help"))) {
        options.help = true;
        return options;
    }
    if (!parser_.positionalArguments().isEmpty())
        throw UsageError(
            "r10-host takes no arguments besides its options; the login is read from --login FILE or "
            "R10_LOGIN");
    options.library = parser_.isSet(libraryOption) ? parser_.value(libraryOption) : defaultLibrary;
    // A file named with --login is used even when the variable is set; if it cannot be read, that
    // is an error and the variable is not tried.
    options.login =
        readLogin(parser_.isSet(loginOption) ? std::optional(parser_.value(loginOption)) : std::nullopt);
    if (parser_.isSet(companyOption))
        options.company = readCompany(parser_.value(companyOption));
    options.modeless = parser_.isSet(modelessOption);
    options.batch = parser_.isSet(batchOption);
    return options;
}

}  // namespace r10::host
