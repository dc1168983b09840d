/*
 * Runs the simulator behind a pseudo-terminal. One thread loops over taking the PC's bytes from
 * the terminal, holding them back to line speed, giving them to the simulator and writing its due
 * answers back. The mutex guards the simulator and the terminal's opening and closing during
 * service; the queue of inbound bytes belongs to the serving thread alone. Each pass publishes its
 * own start time, which is what WaitServed waits for.
 */
#include "sim/PtySim.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

PtySim::PtySim(SimRegister& sim, int baud) : sim_(sim)
{
    // Ten bits a byte, in microseconds: 9600 baud gives 10'000'000 / 9600 = 1041. With 0 the
    // simulator keeps its own byte time and inbound bytes are due as soon as they are read.
    if (baud > 0)
        sim_.byteUs = byteUs_ = 10'000'000 / baud;
    if (OpenPty())
        thread_ = std::thread([this] { Serve(); });
}

PtySim::~PtySim()
{
    // Join before closing: the thread polls, reads and writes the master without holding the
    // mutex.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    ClosePty();
}

bool OpenRawPty(int& master, int& slave, std::string& path)
{
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return false;
    // Raw mode stops the terminal from echoing, translating line ends or acting on control
    // characters, so all 256 byte values pass.
    termios t{};
    tcgetattr(slave, &t);
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
    // A full terminal then makes write return at once instead of stalling the serving thread.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    path = name;
    return true;
}

bool PtySim::OpenPty() { return OpenRawPty(master_, slave_, path_); }

void PtySim::ClosePty()
{
    if (slave_ >= 0)
        close(slave_);
    if (master_ >= 0)
        close(master_);
    slave_ = master_ = -1;
}

bool PtySim::Reconnect()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Still open means the serving thread has not yet closed the removed device; the caller tries
    // again later.
    if (master_ >= 0)
        return false;
    if (!OpenPty())
        return false;
    sim_.Reconnect();
    return true;
}

void PtySim::With(const std::function<void(SimRegister&)>& f)
{
    std::lock_guard<std::mutex> lock(mutex_);
    f(sim_);
}

bool PtySim::WaitUntil(const std::function<bool(SimRegister&)>& done, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        {
            // The lock is dropped before the sleep, or the serving thread could not bring about
            // what is awaited. The condition is tested before the deadline, so it runs at least
            // once even with a zero timeout.
            std::lock_guard<std::mutex> lock(mutex_);
            if (done(sim_))
                return true;
        }
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void PtySim::WaitServed(int timeoutMs)
{
    if (!thread_.joinable())
        return;
    // Only a pass begun at or after this moment counts: with now = 1200, a pass that started at
    // 1000 and ends at 1500 publishes 1000 and the wait goes on.
    const SimTime now = NowUs();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (servedUs_ < now && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LinePump::Sleep(int ms)
{
    real_.Sleep(ms);
    pty_.WaitServed();
}

SimTime PtySim::NowUs() const
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_)
        .count();
}

void PtySim::Serve()
{
    std::string pending;   // taken from the simulator, not yet accepted by the terminal
    while (!stop_) {
        const SimTime passUs = NowUs();
        int waitMs = 5;
        int master = -1;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The device is gone once the PC has read what it sent before (closing the terminal
            // earlier would drop those bytes), or half a second after; only Reconnect opens a new one.
            if (master_ >= 0 && pending.empty() && sim_.NextAt() < 0 && sim_.DeviceRemoved(NowUs())) {
                int unread = 0;
                if (ioctl(slave_, TIOCINQ, &unread) != 0)
                    unread = 0;
                if (removingSinceUs_ < 0)
                    removingSinceUs_ = NowUs();
                // The terminal hands written bytes on to its reader a moment later: give it that.
                const SimTime since = NowUs() - removingSinceUs_;
                if ((unread == 0 && since > 20'000) || since > 500'000) {
                    ClosePty();
                    inbound_.clear();
                    removingSinceUs_ = -1;
                }
            }
            // Copied under the lock for use without it below; while this thread runs, nothing else
            // closes the descriptor.
            master = master_;
        }
        if (master < 0) {
            servedUs_ = passUs;
            std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            const SimTime next = sim_.NextAt();
            // Sleeps in poll no longer than until the next answer is due: 2300 us ahead gives 2
            // ms, an overdue one gives 0, a distant one 5.
            if (next >= 0)
                waitMs = static_cast<int>(std::clamp<SimTime>((next - NowUs()) / 1000, 0, 5));
        }
        if (!pending.empty() || !inbound_.empty())
            waitMs = std::min(waitMs, 1);
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, waitMs) > 0 && (p.revents & POLLIN)) {
            char buf[4096];
            const ssize_t n = read(master, buf, sizeof buf);
            const SimTime now = NowUs();
            for (ssize_t i = 0; i < n; ++i) {
                // Bytes queue behind one another as on a wire: three read together at 5000 on an
                // idle line with 1041 us a byte arrive at 6041, 7082 and 8123. The max keeps a
                // later read behind bytes still crossing.
                lastInUs_ = std::max(now, lastInUs_) + byteUs_;
                inbound_.push_back({lastInUs_, buf[i]});
            }
        }
        {
            const SimTime now = NowUs();
            std::string arrived;
            SimTime at = now;
            while (!inbound_.empty() && inbound_.front().atUs <= now) {
                arrived += inbound_.front().byte;
                // The simulator is told when the last byte crossed the line, not when this thread
                // got round to it.
                at = inbound_.front().atUs;
                inbound_.pop_front();
            }
            std::lock_guard<std::mutex> lock(mutex_);
            if (!arrived.empty())
                sim_.Receive(arrived, at);
            pending += sim_.Take(NowUs());
        }
        if (!pending.empty()) {
            // The write may take only part; the rest stays at the front, so later answers cannot
            // overtake it.
            const ssize_t n = write(master, pending.data(), pending.size());
            if (n > 0)
                pending.erase(0, static_cast<std::size_t>(n));
        }
        // What the terminal has not taken yet waits for the program to read.
        servedUs_ = passUs;
    }
}
