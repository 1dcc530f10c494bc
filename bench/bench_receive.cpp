// Serial reception through a pseudo-terminal: how fast the receiver takes a
// 1,000,000-line program poured in flat out (against the 11,520 bytes a
// second of 115,200 baud, with every byte checked), and what the receive
// dialog costs its thread while a program comes at 115,200 baud.
#include "BenchTable.h"
#include "HeadlessApplication.h"
#include "ProgramGenerator.h"

#include "serial/CReceiveDlg.h"
#include "serial/PortSettingsStore.h"
#include "serial/SerialReceiver.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kBytesPerSecondAt115200 = 115200.0 / 10; // 8N1: ten bits a byte

// The control: a pseudo-terminal whose master side the benchmark writes.
class Control {
public:
    Control() {
        char name[256] = {};
        openpty(&m_nMaster, &m_nSlave, name, nullptr, nullptr); // the slave keeps it open
        m_strPath = name;
    }
    ~Control() {
        ::close(m_nMaster);
        ::close(m_nSlave);
    }
    const std::string& path() const { return m_strPath; }
    // Once the receiver has set the device up (it asks for marked errors).
    void waitForReceiver() const {
        termios tio{};
        while (tcgetattr(m_nSlave, &tio) == 0 && !(tio.c_iflag & PARMRK))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Writes text, at most bytesPerSecond (0: as fast as the device takes it).
    std::thread punch(const std::string& text, double bytesPerSecond) {
        return std::thread([this, &text, bytesPerSecond] {
            waitForReceiver();
            const auto start = Clock::now();
            constexpr size_t kChunk = 64;
            for (size_t sent = 0; sent < text.size();) {
                if (bytesPerSecond > 0) {
                    std::this_thread::sleep_until(
                        start + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(sent / bytesPerSecond)));
                }
                const size_t n =
                    std::min(kChunk * (bytesPerSecond > 0 ? 1 : 1024), text.size() - sent);
                const ssize_t written = ::write(m_nMaster, text.data() + sent, n);
                if (written <= 0)
                    return;
                sent += size_t(written);
            }
        });
    }

private:
    int m_nMaster = -1;
    int m_nSlave = -1;
    std::string m_strPath;
};

PortSettings fastPort() {
    PortSettings settings;
    settings.m_nBaudRate = 115200;
    return settings;
}

struct Poured {
    double seconds = -1;
    size_t lost = 0; // bytes that differ or are missing
};

Poured receiveFlatOut(Control& control, const std::string& tape) {
    SerialReceiver receiver;
    std::thread punch = control.punch(tape, 0);
    const auto start = Clock::now();
    const ReceiveOutcome outcome = receiver.run(QString::fromStdString(control.path()), fastPort());
    Poured poured;
    poured.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    punch.join();
    const std::string program = receiver.takeProgram();
    if (outcome != ReceiveOutcome::TapeEnd)
        poured.lost = tape.size();
    for (size_t i = 0; i < tape.size(); ++i)
        poured.lost += i >= program.size() || program[i] != tape[i];
    return poured;
}

double threadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The dialog's share of one core on its own thread while a program comes at line speed.
double dialogCpuShare(Control& control, const std::string& tape) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("Dovrelin.ini"), QSettings::IniFormat);
    PortSettingsStore ports(settings);
    PortSettings port = fastPort();
    port.m_strDevice = QString::fromStdString(control.path());
    CReceiveDlg dlg(0, port.toRecord(), ports, nullptr);
    std::thread punch = control.punch(tape, kBytesPerSecondAt115200);
    const double cpuBefore = threadCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    dlg.exec();
    const double share = (threadCpuSeconds() - cpuBefore) / (clock.nsecsElapsed() / 1e9);
    punch.join();
    return dlg.takeProgram() == tape ? share : -1;
}

} // namespace

int main(int argc, char* argv[]) {
    HeadlessApplication app(argc, argv);
    constexpr size_t kLines = 1'000'000;
    const std::string tape = "%\n" + generateProgram(kLines, 11) + "%";
    Control control;

    Poured best;
    for (int round = 0; round < 3; ++round) {
        const Poured poured = receiveFlatOut(control, tape);
        if (best.seconds < 0 || poured.seconds < best.seconds)
            best = poured;
        best.lost = std::max(best.lost, poured.lost);
    }
    // About eight seconds of a program at line speed.
    std::string lines = generateProgram(20000, 13);
    lines.resize(lines.find('\n', 90000) + 1);
    const double share = dialogCpuShare(control, "%\n" + lines + "%");

    BenchTable table("Serial reception through a pseudo-terminal");
    table.row("receiver, 1,000,000 lines flat out", tape.size() / best.seconds / 1e6, "MB/s", "");
    table.row("  against 115,200 baud", tape.size() / best.seconds / kBytesPerSecondAt115200,
              "times", ">= 1");
    table.row("  bytes lost or changed (3 runs)", double(best.lost), "", "0");
    table.row("receive dialog at 115,200 baud, its thread", share * 100, "% of a core", "< 5 %");
    return 0;
}
