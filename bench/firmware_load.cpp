// "Send dvx.hex" through the real console window: a 4 KB program image (about 11,000 characters
// in the program window) over a pseudo-terminal with the real QSerialPort, into the register
// simulator's boot loader, which acknowledges each character at once, both ways paced at
// 9600 baud. Prints the elapsed time over the wire time of the characters and their
// acknowledgements (target 1.25 or less), and whether the register received the image unchanged.
//   build/bench/bench_firmware_load [kilobytes]
//   build/bench/bench_firmware_load --short     # a 256-byte image
// Runs offscreen unless a display is set.
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/modINI.h"
#include "core/AppPaths.h"
#include "core/PathFs.h"
#include "platform/QtText.h"
#include "devtools/FirmwareImage.h"
#include "devtools/frmMain.h"
#include "platform/QtPlatform.h"
#include "sim/PtySim.h"

#include "ShortForm.h"

namespace {

constexpr int kBaud = 9600;

std::string Hex2(unsigned v)
{
    char buf[3];
    std::snprintf(buf, sizeof buf, "%02X", v & 0xFF);
    return buf;
}

// An Intel HEX image of `size` bytes at 0800, sixteen bytes a record, and its end record.
std::string Image(std::size_t size)
{
    std::string file;
    for (std::size_t at = 0; at < size; at += 16) {
        const unsigned address = 0x0800 + unsigned(at);
        const unsigned count = unsigned(std::min<std::size_t>(16, size - at));
        std::string record = ":" + Hex2(count) + Hex2(address >> 8) + Hex2(address) + "00";
        unsigned sum = count + (address >> 8) + (address & 0xFF);
        for (unsigned i = 0; i < count; ++i) {
            const unsigned b = unsigned((at + i) * 7 + 3) & 0xFF;
            record += Hex2(b);
            sum += b;
        }
        file += record + Hex2(0x100 - (sum & 0xFF)) + "\r\n";
    }
    return file + ":00000001FF\r\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool shortForm = TakeShortForm(argc, argv);
    QApplication app(argc, argv);
    const std::size_t bytes = shortForm ? 256 : static_cast<std::size_t>(argc > 1 ? std::atol(argv[1]) : 4) * 1024;

    QtPlatform platform;
    const Services services = platform.services();
    QTemporaryDir dir;
    services.app.folder = PathFromQt(dir.path()) + "/";
    MakeINIFileName(services.app, services.system);

    const std::string file = Image(bytes);
    const Path imagePath = services.app.folder + "dvx.hex";
    std::ofstream(imagePath.Fs(), std::ios::binary) << file;
    const std::string characters = FirmwareCharacters(ReadFirmwareImage(file));

    SimRegister sim;
    sim.behindSwitchModule = false;
    sim.bootLoader = true;
    PtySim pty(sim, kBaud);
    if (pty.DevicePath().empty()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    WriteINIString("Ports", "COM1", pty.DevicePath(), services.app.iniFileName);
    WriteINIString("Main", "COMPort", "0", services.app.iniFileName);
    WriteINIString("Main", "COMSpeed", "3", services.app.iniFileName);   // 9600
    WriteINIString("Main", "FirmwareFile", imagePath.Bytes(), services.app.iniFileName);

    frmMain* console = CreateConsole(services);
    console->show();
    app.processEvents();
    auto* list = console->findChild<QListWidget*>("lstRx");

    QElapsedTimer clock;
    clock.start();
    console->findChild<QPushButton*>("Command6")->click();
    // The press runs its command on the loop's next turn; the load runs within that turn to its end.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    const double elapsedMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;

    pty.WaitUntil([&](SimRegister& s) { return s.Written().size() >= characters.size() + 2; }, 2000);
    bool loaded = false;
    pty.With([&](SimRegister& s) { loaded = s.firmwareLoaded == characters && s.Written() == "u" + characters + "|"; });

    // Each character and its "!" cross the line, and "u" with its "!".
    const double byteMs = 10'000.0 / kBaud;
    const double wireMs = static_cast<double>(2 * (characters.size() + 1)) * byteMs;
    std::printf("image                  %zu bytes, %zu characters in the program window\n", bytes, characters.size());
    std::printf("loaded unchanged       %s\n", loaded ? "yes" : "NO");
    std::printf("list lines at the end  %d, last: %s\n", list->count(),
                list->count() ? qPrintable(list->item(list->count() - 1)->text()) : "");
    std::printf("elapsed                %.0f ms\n", elapsedMs);
    std::printf("wire time              %.0f ms\n", wireMs);
    std::printf("elapsed / wire time    %.3f (%s)\n", elapsedMs / wireMs,
                TargetNote(shortForm, "target 1.25 or less"));
    delete console;
    return loaded ? 0 : 2;
}
