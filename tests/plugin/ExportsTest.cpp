// The library's dynamic symbol table: the four exports and nothing else of ours, so the static
// libraries linked into it cannot clash with a host's own symbols.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSet>
#include <QStringList>

namespace {

// The names `nm -D --defined-only` lists for the library.
QSet<QString> definedDynamicSymbols(const QString& library) {
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), library});
    if (!nm.waitForFinished() || nm.exitStatus() != QProcess::NormalExit || nm.exitCode() != 0)
        throw std::runtime_error("nm failed: " + nm.readAllStandardError().toStdString());
    QSet<QString> names;
    for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!fields.isEmpty())
            names.insert(fields.last());
    }
    return names;
}

TEST(Exports, ExactlyTheFourFunctions) {
    const QSet<QString> expected{QStringLiteral("DBSyncXE"), QStringLiteral("SetEmpresa"),
                                 QStringLiteral("Ex_F_RMapaRegistroPHV6"), QStringLiteral("LibExit")};
    EXPECT_EQ(definedDynamicSymbols(QStringLiteral(R10PH_LIBRARY)), expected);
}

}  // namespace
