// Serial sending of a 1,000,000-line program through a pseudo-terminal whose
// reader takes everything as fast as it can: the sender's own cost per line
// against a plain loop of write calls on the same device, and how the
// progress dialog's event loop fares meanwhile.
#include "BenchTable.h"
#include "HeadlessApplication.h"
#include "ProgramGenerator.h"

#include "geometry/Projector.h"
#include "document/CTarvikDoc.h"
#include "res/ResourceIds.h"
#include "serial/CSendDlg.h"
#include "serial/SerialSender.h"
#include "widgets/DialogTemplate.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The machine: a pseudo-terminal whose master side is read flat out.
class Machine {
public:
    Machine() {
        char name[256] = {};
        openpty(&m_nMaster, &m_nSlave, name, nullptr, nullptr); // the slave keeps it open
        m_strPath = name;
    }
    ~Machine() {
        ::close(m_nMaster);
        ::close(m_nSlave);
    }
    const std::string& path() const { return m_strPath; }

    // Reads until total bytes have arrived, on a thread of its own.
    std::thread readAll(size_t total) {
        return std::thread([this, total] {
            std::vector<char> buffer(1 << 16);
            for (size_t got = 0; got < total;) {
                const ssize_t n = ::read(m_nMaster, buffer.data(), buffer.size());
                if (n <= 0)
                    return;
                got += size_t(n);
            }
        });
    }

private:
    int m_nMaster = -1;
    int m_nSlave = -1;
    std::string m_strPath;
};

size_t wireBytes(const CTarvikDoc& doc) {
    size_t total = 1;
    for (std::string_view line : doc.m_lines)
        total += line.size() + 2;
    return total;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// The floor: each line and its CR LF as two blocking writes, then 0x1A.
double plainLoopSeconds(Machine& machine, const CTarvikDoc& doc) {
    const int fd = ::open(machine.path().c_str(), O_WRONLY | O_NOCTTY);
    termios raw{};
    tcgetattr(fd, &raw);
    cfmakeraw(&raw);
    tcsetattr(fd, TCSANOW, &raw);
    std::thread reader = machine.readAll(wireBytes(doc));
    const auto start = Clock::now();
    for (std::string_view line : doc.m_lines) {
        writeAll(fd, line.data(), line.size());
        writeAll(fd, "\r\n", 2);
    }
    writeAll(fd, "\x1A", 1);
    reader.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ::close(fd);
    return seconds;
}

double senderSeconds(Machine& machine, const CTarvikDoc& doc) {
    PortSettings settings;
    settings.m_nBaudRate = 115200;
    SerialSender sender(doc.m_lines);
    std::thread reader = machine.readAll(wireBytes(doc));
    const auto start = Clock::now();
    const SendOutcome outcome = sender.run(QString::fromStdString(machine.path()), settings);
    reader.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return outcome == SendOutcome::Complete ? seconds : -1;
}

struct DialogFigures {
    double seconds = 0;
    double longestStallMs = 0;
    int barUpdates = 0;
};

// The whole send from the dialog, with a 5 ms timer standing for the user
// interface: the longest gap between its ticks is how long the loop was deaf.
DialogFigures dialogSend(Machine& machine, const CTarvikDoc& doc) {
    PortSettings settings;
    settings.m_nBaudRate = 115200;
    settings.m_strDevice = QString::fromStdString(machine.path());
    CSendDlg dlg(doc, QStringLiteral("bench.ncd"), 0, settings.toRecord(), nullptr);
    DialogFigures figures;
    QObject::connect(findControl<QProgressBar>(&dlg, Res::kCtlProgress),
                     &QProgressBar::valueChanged, [&figures] { ++figures.barUpdates; });
    QElapsedTimer sinceTick;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        figures.longestStallMs = std::max(figures.longestStallMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    std::thread reader = machine.readAll(wireBytes(doc));
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    tick.start(5);
    dlg.exec();
    figures.seconds = clock.nsecsElapsed() / 1e9;
    reader.join();
    return figures;
}

} // namespace

int main(int argc, char* argv[]) {
    HeadlessApplication app(argc, argv);
    constexpr size_t kLines = 1'000'000;
    const std::unique_ptr<CTarvikDoc> owned =
        CTarvikDoc::fromBytes(generateProgram(kLines, 11), Projector::standard());
    CTarvikDoc& doc = *owned;
    Machine machine;

    // Alternate the two, best of three each, so both meet the same machine.
    double plain = 1e9;
    double sender = 1e9;
    for (int round = 0; round < 3; ++round) {
        plain = std::min(plain, plainLoopSeconds(machine, doc));
        const double s = senderSeconds(machine, doc);
        if (s < 0)
            return 1;
        sender = std::min(sender, s);
    }
    const DialogFigures dialog = dialogSend(machine, doc);

    BenchTable table("Serial send, 1,000,000 lines through a pseudo-terminal");
    table.row("plain write loop, per line", plain / kLines * 1e6, "us", "floor");
    table.row("sender, per line", sender / kLines * 1e6, "us", "");
    table.row("sender's own cost per line", (sender - plain) / kLines * 1e6, "us", "<= 10 us");
    table.row("progress dialog, whole send", dialog.seconds, "s", "");
    table.row("progress dialog, longest event-loop stall", dialog.longestStallMs, "ms", "< 50 ms");
    table.row("progress dialog, bar updates", dialog.barUpdates, "", "coalesced");
    return 0;
}
