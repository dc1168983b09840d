// Send all and get all through the real serial code over a pseudo-terminal, against the register
// simulator paced at 9600 baud both ways. Prints, for each, the elapsed time, the wire time of the
// bytes that crossed the line (960 bytes a second at 9600 baud) and their ratio, then each
// exchange's share, and whether every exchange ended well:
//   build/bench/bench_sendall_getall [runs]
//   build/bench/bench_sendall_getall --short     # one run at 115200 baud
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/modINI.h"
#include "core/modLogging.h"
#include "core/PathFs.h"
#include "link/DravinLink.h"
#include "link/FakeCommandHost.h"
#include "link/RegisterCommands.h"
#include "link/RegisterReplies.h"
#include "link/test_sections_fixture.h"
#include "platform/QtPlatform.h"
#include "platform/QtSerialPort.h"
#include "sim/PtySim.h"
#include "workspace/RegisterLoads.h"
#include "workspace/SendButtons.h"

#include "ShortForm.h"

namespace {

struct Measure {
    double elapsedS = 0;
    std::size_t bytes = 0;
    std::vector<SimLogEntry> log;   // what crossed, with the simulator's times
    std::vector<std::string> frames;
};

// One exchange as the line saw it: from the PC's switch-module select to the next one (or the
// end), named by the letters of the frames the register answered in it.
struct ExchangeShare {
    std::string letters;
    std::size_t bytes = 0;
    SimTime startUs = 0, spanUs = 0;
};

std::vector<ExchangeShare> Exchanges(const Measure& m, SimTime endUs)
{
    std::vector<ExchangeShare> out;
    std::size_t frame = 0;
    for (const auto& e : m.log) {
        for (char c : e.bytes) {
            if (e.dir == SimDir::ToSim && c == '\x1F')
                out.push_back({"", 0, e.atUs, 0});
            if (out.empty())
                continue;
            ++out.back().bytes;
            // Every frame of these two operations is answered with one end mark.
            if (e.dir == SimDir::FromSim && c == '|' && frame < m.frames.size())
                out.back().letters += m.frames[frame++].substr(0, 1);
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].spanUs = (i + 1 < out.size() ? out[i + 1].startUs : endUs) - out[i].startUs;
    return out;
}

template <class Run>
Measure Time(PtySim& pty, Run run)
{
    Measure m;
    std::size_t logFrom = 0, framesFrom = 0;
    pty.With([&](SimRegister& s) {
        logFrom = s.log().size();
        framesFrom = s.frames().size();
    });
    const auto t0 = std::chrono::steady_clock::now();
    run();
    const auto t1 = std::chrono::steady_clock::now();
    m.elapsedS = std::chrono::duration<double>(t1 - t0).count();
    // The release byte is still on its way when the PC is done.
    pty.WaitUntil([&](SimRegister& s) {
        return !s.log().empty() && s.log().back().dir == SimDir::ToSim && s.log().back().bytes.back() == '\xFF';
    });
    pty.With([&](SimRegister& s) {
        m.log.assign(s.log().begin() + static_cast<std::ptrdiff_t>(logFrom), s.log().end());
        m.frames.assign(s.frames().begin() + static_cast<std::ptrdiff_t>(framesFrom), s.frames().end());
    });
    for (const auto& e : m.log)
        m.bytes += e.bytes.size();
    return m;
}

// A byte is 10 bits on the line.
double BytesPerSecond(int baud)
{
    return baud / 10.0;
}

bool FileHas(const std::string& path, const std::string& text)
{
    std::ifstream f(path, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(f)), {});
    return all.find(text) != std::string::npos;
}

void Report(const char* what, const Measure& m, int baud)
{
    const double wire = m.bytes / BytesPerSecond(baud);
    std::printf("%-9s elapsed %6.2f s   bytes %5zu   wire %6.2f s   ratio %.3f\n", what, m.elapsedS, m.bytes, wire,
                m.elapsedS / wire);
}

void Shares(const Measure& m, int baud)
{
    if (m.log.empty())
        return;
    const SimTime end = m.log.back().atUs;
    for (const auto& x : Exchanges(m, end)) {
        const double wireMs = x.bytes / BytesPerSecond(baud) * 1000;
        std::printf("    %-3s bytes %5zu  wire %7.1f ms  span %7.1f ms  beyond the wire %6.1f ms\n",
                    x.letters.c_str(), x.bytes, wireMs, x.spanUs / 1000.0, x.spanUs / 1000.0 - wireMs);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool shortForm = TakeShortForm(argc, argv);
    QApplication app(argc, argv);
    const int runs = !shortForm && argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const int baud = shortForm ? 115200 : 9600;

    const auto folder = std::filesystem::temp_directory_path() / ("varnel-bench-sendall-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    // Real time and the real event loop; developer mode shows no boxes, so the prompts stay idle.
    QtPlatform platform;
    AppContext& context = platform.app;
    context.folder = PathOf(folder) + "/";
    context.iniFileName = context.folder + "bench.ini";
    context.developer = true;   // developer mode: no warning boxes to answer

    SimRegister sim;
    sim.softwareVersion = "R-177 ";
    PtySim pty(sim, baud);
    if (pty.DevicePath().empty()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    WriteINIString("Ports", "COM1", pty.DevicePath(), context.iniFileName);

    QtSerialPort port;
    FakeCommandHost host;
    host.link.comSpeed = std::to_string(baud);
    LinkContext ctx(platform.services());
    DravinLink link(ctx, port, host, host.Data());
    RegisterCommands commands(link, host, host.Data());
    SendButtons buttons(commands, ctx, host, host, host.Data());
    RegisterLoads loads(commands, ctx, host, host, host.Data());
    sections::FillFixture(host.Data());

    bool complete = true;
    for (int run = 1; run <= runs; ++run) {
        const Measure send = Time(pty, [&] { buttons.cmdSendDravin_Click(); });
        Report("send all", send, baud);
        Shares(send, baud);
        int result = -1;
        const Measure get = Time(pty, [&] { result = loads.GetAllFromDravin(); });
        Report("get all", get, baud);
        Shares(get, baud);
        // A run whose exchanges did not all end well measures nothing: send all logs a failed step.
        const bool stepFailed = FileHas(GetLogFileName(platform.services()).Bytes(), "*** PREVIOUS COMMAND FAILED ***");
        complete = complete && !send.frames.empty() && !stepFailed && result == kExchangeComplete;
    }
    std::printf("every exchange complete  %s\n", complete ? "yes" : "NO");
    std::filesystem::remove_all(folder);
    return complete ? 0 : 2;
}
