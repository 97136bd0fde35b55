// A program run to its end as a test runs it: exit status and what it wrote.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace r10::test {

struct ProgramRun {
    int exitCode;
    QString standardOutput;
    QString standardError;
};

// Runs program with arguments, feeding it standardInput; throws when it does not end normally.
ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                      const QByteArray& standardInput = {});

}  // namespace r10::test
