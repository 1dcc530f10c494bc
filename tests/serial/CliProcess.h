#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <csignal>

// How a run of dovrelin-cli ended.
struct Run {
    int exitCode;
    QByteArray err;
};

// dovrelin-cli (DOVRELIN_CLI, set by the test's build) running while the
// test acts as the machine on the other end of its device.
class CliProcess {
public:
    void setErrorTerminal(const QString& device) { m_process.setStandardErrorFile(device); }
    void start(const QStringList& args) {
        m_process.start(QStringLiteral(DOVRELIN_CLI), args);
        m_process.waitForStarted();
    }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    void interrupt() const { ::kill(m_process.processId(), SIGINT); }
    Run finish() {
        m_process.waitForFinished(30000);
        return {m_process.exitCode(), m_process.readAllStandardError()};
    }

private:
    QProcess m_process;
};
