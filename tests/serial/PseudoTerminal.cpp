#include "PseudoTerminal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

PseudoTerminal::PseudoTerminal() {
    char name[256] = {};
    if (openpty(&m_nMaster, &m_nSlave, name, nullptr, nullptr) != 0)
        return;
    fcntl(m_nMaster, F_SETFL, fcntl(m_nMaster, F_GETFL) | O_NONBLOCK);
    // A program the test starts must not hold the machine's end open.
    fcntl(m_nMaster, F_SETFD, FD_CLOEXEC);
    fcntl(m_nSlave, F_SETFD, FD_CLOEXEC);
    m_strPath = QString::fromLocal8Bit(name);
}

PseudoTerminal::~PseudoTerminal() {
    closeMaster();
    if (m_nSlave >= 0)
        ::close(m_nSlave);
}

QByteArray PseudoTerminal::readAvailable(qsizetype limit) {
    QByteArray data;
    std::vector<char> buffer(65536);
    while (data.size() < limit) {
        const size_t wanted = std::min<size_t>(buffer.size(), limit - data.size());
        const ssize_t n = m_nMaster < 0 ? -1 : ::read(m_nMaster, buffer.data(), wanted);
        if (n <= 0)
            return data;
        data.append(buffer.data(), n);
    }
    return data;
}

QByteArray PseudoTerminal::readFirst(qsizetype count, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    QByteArray data;
    while (data.size() < count && !timer.hasExpired(timeoutMs)) {
        data += readAvailable(count - data.size());
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::msleep(1);
    }
    return data;
}

QByteArray PseudoTerminal::readUntil(const std::function<bool()>& done, int chunk, int pauseMs) {
    QByteArray data;
    std::vector<char> buffer(chunk);
    while (!done()) {
        const ssize_t n = ::read(m_nMaster, buffer.data(), buffer.size());
        if (n > 0)
            data.append(buffer.data(), n);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::msleep(n > 0 ? pauseMs : 1);
    }
    return data + readAvailable();
}

bool PseudoTerminal::write(const QByteArray& data) {
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(m_nMaster, data.constData() + written, data.size() - written);
        if (n < 0 && errno != EAGAIN)
            return false;
        if (n > 0) {
            written += n;
            continue;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
    return true;
}

termios PseudoTerminal::settings() const {
    termios tio{};
    tcgetattr(m_nSlave, &tio);
    return tio;
}

void PseudoTerminal::closeMaster() {
    if (m_nMaster >= 0)
        ::close(m_nMaster);
    m_nMaster = -1;
}
