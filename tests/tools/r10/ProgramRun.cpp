/*
 * Starts a child process with the given environment, feeds it its input, waits for its end and
 * hands back exit code and both output streams decoded as UTF-8.
 */
#include "tests/tools/r10/ProgramRun.h"

#include <QProcess>
#include <stdexcept>

namespace r10::test {

ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment, const QByteArray& standardInput) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.write(standardInput);
    // Without this a program that reads its input to the end would wait forever.
    process.closeWriteChannel();
    // The -1 waits without a time limit. A program that cannot be started also lands here, while a
    // nonzero exit code is an ordinary result.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error(program.toStdString() + " did not end normally");
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace r10::test
