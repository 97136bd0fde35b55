#include "core/PluginConfiguration.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "core/CoreError.h"

namespace r10::core {
namespace {

const QString driverKey = QStringLiteral("database/driver");
const QString rolePasswordKey = QStringLiteral("database/rolePassword");

// Why a file cannot be used, or an empty string.
QString fileProblem(const QString& path, bool named) {
    const QFileInfo file(path);
    // A missing default file gives no problem text, so load() has to test for existence again
    // before it reads.
    if (!file.exists()) {
        return named ? QStringLiteral("the configuration file %1 named by %2 does not exist")
                           .arg(path, QLatin1String(PluginConfiguration::fileVariable))
                     : QString();
    }
    if (!file.isFile() || !file.isReadable())
        return QStringLiteral("the configuration file %1 cannot be read").arg(path);
    return {};
}

// A value QSettings read as text; an unquoted comma makes it a list, which has no meaning here.
QString textValue(const QSettings& settings, const QString& key, QString& problem) {
    const QVariant value = settings.value(key);
    // The first problem wins: a comma in the driver is not overwritten by one in the password.
    if (value.typeId() == QMetaType::QStringList && problem.isEmpty()) {
        problem =
            QStringLiteral("%1 in the configuration file %2 holds a comma: write the value in double quotes")
                .arg(key, settings.fileName());
    }
    return value.typeId() == QMetaType::QStringList ? QString() : value.toString();
}

// The first key, as section/name, whose value holds a semicolon outside double quotes, or an empty string:
// QSettings takes such a semicolon for the start of a comment and drops the rest of the value without a word.
QString keyCutBySemicolon(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString section;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            section = trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed();
            continue;
        }
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')) || equals < 0)
            continue;
        bool quoted = false;
        for (qsizetype i = equals + 1; i < trimmed.size(); ++i) {
            const QChar c = trimmed.at(i);
            if (c == QLatin1Char('\\') && quoted) {
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = !quoted;
            } else if (c == QLatin1Char(';') && !quoted) {
                const QString key = trimmed.left(equals).trimmed();
                return section.isEmpty() ? key : section + QLatin1Char('/') + key;
            }
        }
    }
    return {};
}

// The first key other than the two known ones, or an empty string.
QString unknownKey(const QSettings& settings) {
    // allKeys() gives full names, so drivr under [database] comes back as database/drivr and is
    // refused.
    for (const QString& key : settings.allKeys()) {
        if (key != driverKey && key != rolePasswordKey)
            return key;
    }
    return {};
}

}  // namespace

QString PluginConfiguration::filePath() {
    const QString named = qEnvironmentVariable(fileVariable);
    if (!named.isEmpty())
        return named;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/r10ph/r10ph.ini");
}

PluginConfiguration PluginConfiguration::load() {
    PluginConfiguration configuration;
    configuration.source_ = filePath();
    configuration.problem_ = fileProblem(configuration.source_, !qEnvironmentVariableIsEmpty(fileVariable));
    if (configuration.problem_.isEmpty() && QFileInfo::exists(configuration.source_))
        configuration.readFile();
    // Runs after the file is read, so the environment wins. It leaves problem_ alone: with an
    // unusable file, rolePassword() still throws even when the variable is set.
    if (!qEnvironmentVariableIsEmpty(rolePasswordVariable))
        configuration.rolePassword_ = qEnvironmentVariable(rolePasswordVariable);
    return configuration;
}

void PluginConfiguration::readFile() {
    const QSettings settings(source_, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        problem_ = QStringLiteral("the configuration file %1 is not a valid INI file").arg(source_);
        return;
    }
    // The driver is taken from a file that holds a problem too: the login then goes to the engine the file
    // names, and the problem is raised as the session is set up (rolePassword()). Otherwise the login would
    // go to the embedded database with a database setting written for the server, and its error ("no such
    // file") would hide the problem.
    const QString driver = textValue(settings, driverKey, problem_);
    if (!driver.isEmpty())
        driverName_ = driver;
    const QString cut = keyCutBySemicolon(source_);
    if (!cut.isEmpty()) {
        problem_ = QStringLiteral(
                       "%1 in the configuration file %2 holds a semicolon, which starts a comment "
                       "there: write the value in double quotes")
                       .arg(cut, source_);
        return;
    }
    const QString unknown = unknownKey(settings);
    if (!unknown.isEmpty()) {
        problem_ = QStringLiteral("the configuration file %1 holds the unknown key %2").arg(source_, unknown);
        return;
    }
    rolePassword_ = textValue(settings, rolePasswordKey, problem_);
}

const QString& PluginConfiguration::rolePassword() const {
    // Tested before the empty password, which would otherwise hide the real cause, as a refused
    // file also leaves the password empty.
    if (!problem_.isEmpty())
        throw CoreError(QStringLiteral("Plug-in configuration: %1").arg(problem_));
    if (rolePassword_.isEmpty()) {
        // source_ is empty when the object was not made by load(); the message then names the file
        // load() would read.
        throw CoreError(
            QStringLiteral("Plug-in configuration: the role password is not configured; set "
                           "rolePassword in the [database] section of %1 or the environment "
                           "variable %2")
                .arg(source_.isEmpty() ? filePath() : source_, QLatin1String(rolePasswordVariable)));
    }
    return rolePassword_;
}

}  // namespace r10::core
