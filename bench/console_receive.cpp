// The test console's receive path under a steady stream: 200 KB from a pseudo-terminal peer at
// 115200 baud into the real console window (its QSerialPort, its 200 ms receive poll, the dump
// lines in lstRx with the 4001-line cap, one log-file record per line). Reports the bytes lost,
// the time from the last byte on the wire to its dump line, and the elapsed time over the wire
// time (target 1.10 or less).
//   build/bench/bench_console_receive [kilobytes]
//   build/bench/bench_console_receive --short     # 8 KB
// Runs offscreen unless a display is set.
#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "core/modINI.h"
#include "core/modLogging.h"
#include "core/AppPaths.h"
#include "platform/QtText.h"
#include "devtools/frmMain.h"
#include "platform/QtPlatform.h"
#include "sim/PtySim.h"

#include "ShortForm.h"

namespace {

constexpr int kBaud = 115200;

// The bytes a "DEC: 065 066 " line shows.
std::string DecodeDecLine(const QString& line)
{
    std::string bytes;
    const QStringList parts = line.mid(5).split(' ', Qt::SkipEmptyParts);
    for (const QString& p : parts)
        bytes += static_cast<char>(p.toInt());
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool shortForm = TakeShortForm(argc, argv);
    QApplication app(argc, argv);
    const long kilobytes = shortForm ? 8 : argc > 1 ? std::atol(argv[1]) : 200;
    const std::size_t total = static_cast<std::size_t>(kilobytes) * 1024;

    QtPlatform platform;
    const Services services = platform.services();
    QTemporaryDir dir;
    services.app.folder = PathFromQt(dir.path()) + "/";
    MakeINIFileName(services.app, services.system);

    // The simulator's time starts with it: bytes injected at its time 0 are on the wire from here.
    QElapsedTimer clock;
    clock.start();
    SimRegister sim;
    PtySim pty(sim, kBaud);
    if (pty.DevicePath().empty()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    WriteINIString("Ports", "COM1", pty.DevicePath(), services.app.iniFileName);
    WriteINIString("Main", "COMPort", "0", services.app.iniFileName);
    WriteINIString("Main", "COMSpeed", "10", services.app.iniFileName);   // 115200

    frmMain* console = CreateConsole(services);
    console->show();
    auto* list = console->findChild<QListWidget*>("lstRx");

    std::string data(total, '\0');
    std::mt19937 random(1234);
    for (char& c : data)
        c = static_cast<char>(random() & 0xFF);

    std::string received;
    qint64 lastShownMs = -1;
    long lines = 0;
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row) {
            ++lines;
            const QString text = list->item(row)->text();
            if (text.startsWith("DEC: ")) {
                received += DecodeDecLine(text);
                if (received.size() >= total && lastShownMs < 0) {
                    lastShownMs = clock.elapsed();
                    QTimer::singleShot(0, &app, &QCoreApplication::quit);
                }
            }
        }
    });

    // PtySim paces the bytes at the line's speed from its time 0 on.
    const double byteUs = static_cast<double>(10'000'000 / kBaud);
    const double wireMs = static_cast<double>(total) * byteUs / 1000.0;
    pty.With([&](SimRegister& s) { s.Inject(data, 0); });
    QTimer::singleShot(static_cast<int>(wireMs * 2) + 5000, &app, &QCoreApplication::quit);
    app.exec();

    const double elapsedMs = lastShownMs >= 0 ? static_cast<double>(lastShownMs) : static_cast<double>(clock.elapsed());
    std::size_t same = 0;
    while (same < received.size() && same < total && received[same] == data[same])
        ++same;
    const std::size_t lost = total - same;

    std::printf("bytes sent             %zu (%ld KB) at %d baud\n", total, kilobytes, kBaud);
    std::printf("bytes shown            %zu, in order and unchanged: %zu\n", received.size(), same);
    std::printf("bytes lost             %zu\n", lost);
    std::printf("list lines written     %ld (list holds %d at the end)\n", lines, list->count());
    std::printf("wire time              %.0f ms\n", wireMs);
    std::printf("last byte to its line  %.0f ms\n", elapsedMs - wireMs);
    std::printf("elapsed / wire time    %.3f (%s)\n", elapsedMs / wireMs,
                TargetNote(shortForm, "target 1.10 or less"));
    delete console;
    return lost == 0 ? 0 : 2;
}
