// The command line of r10-host. The login never comes from it: it is read from the file named by
// --login or from the environment variable R10_LOGIN, so that the password shows in no process list.
#pragma once

#include <optional>
#include <stdexcept>

#include <QByteArray>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace r10::host {

// A command line r10-host cannot run; the message never repeats an argument that might be a login.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct HostOptions {
    bool help = false;
    QString library;
    // The connection text exactly as the plug-in receives it: 8-bit text in the workstation's code page.
    QByteArray login;
    std::optional<double> company;
    bool modeless = false;
    bool batch = false;
};

class HostCommandLine {
public:
    static constexpr const char* loginVariable = "R10_LOGIN";

    HostCommandLine();

    // `arguments` with the program's name first; `defaultLibrary` when --library is not given.
    // Throws UsageError. With --help nothing else is read.
    HostOptions parse(const QStringList& arguments, const QString& defaultLibrary);

    QString helpText() const { return parser_.helpText(); }

private:
    QCommandLineParser parser_;
};

}  // namespace r10::host
