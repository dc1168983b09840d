/*
 * Adds pass-through printing, stored data blocks and a timed delivery to the simulator's command
 * table. The handlers share one delivery state: an accepted preset sets its volume, "R" starts its
 * clock, "J" works out volume and flow from the time elapsed, and "N" ends it. "E", "J", "N" and
 * "X" build on handlers already in the table, so AddActionRows has to run first. The pulser
 * returned to the caller is the one the delivery reads, so changes to it act on later status
 * requests.
 */
#include "sim/SimHostModeRows.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned char kValvesOpen = 0x08;
constexpr unsigned char kProductFlowing = 0x10;
constexpr unsigned char kDeliveryActive = 0x20;
constexpr unsigned char kHostMode = 0x80;

struct Delivery {
    std::shared_ptr<SimPulser> pulser = std::make_shared<SimPulser>();
    bool active = false;
    SimTime startUs = 0;
    double presetVolume = 0;

    double VolumeAt(SimTime nowUs) const
    {
        // Rate times elapsed time, capped by the preset and the turn-off volume: at 2 units a
        // second, 3 seconds give 6, but a preset of 5 holds it at 5.
        const double limit = std::min(pulser->turnedOffAt, presetVolume);
        return std::min(limit, pulser->unitsPerSecond * static_cast<double>(nowUs - startUs) / 1e6);
    }
    bool FlowingAt(SimTime nowUs) const
    {
        // Flow ends exactly when the volume reaches the cap, since both sides then come from the
        // same minimum.
        return VolumeAt(nowUs) < std::min(pulser->turnedOffAt, presetVolume);
    }
};

void Set(SimRegister& r, unsigned char bits, bool on)
{
    r.statusByte = static_cast<unsigned char>(on ? r.statusByte | bits : r.statusByte & ~bits);
}

SimCommand Wrap(const SimCommand& inner, std::function<void(SimRegister&, const std::string&, std::string&)> after)
{
    // The inner command is copied, so the wrapper can replace it in the table without calling
    // itself, and its data length carries over. The callback runs after the inner handler and may
    // change the answer.
    SimCommand c = inner;
    c.answer = [inner, after](SimRegister& r, const std::string& data) {
        std::string answer = inner.answer(r, data);
        after(r, data, answer);
        return answer;
    };
    return c;
}

} // namespace

std::string SimVolumeBytes(double volume)
{
    // Eight decimal digits, two to a byte, highest pair first, counted in hundredths: 123.45
    // becomes 12345 and then the bytes 00 01 23 45 in hex. Rounding keeps a product such as
    // 28.999... from losing a hundredth.
    const long long hundredths = std::llround(volume * 100);
    std::string bytes;
    for (int pair = 3; pair >= 0; --pair) {
        long long two = hundredths;
        for (int i = 0; i < pair; ++i)
            two /= 100;
        two %= 100;
        bytes += static_cast<char>((two / 10) << 4 | (two % 10));
    }
    return bytes;
}

std::shared_ptr<SimPulser> AddHostModeRows(SimRegister& sim)
{
    // Held by the handlers that capture it, so the state outlives this function.
    auto d = std::make_shared<Delivery>();

    // Pass-through printing: each line printed ("1").
    for (auto [letter, length] : std::initializer_list<std::pair<unsigned char, int>>{{'o', 0}, {'q', 25}, {'r', 0}})
        sim.commands[letter] = {length, [](SimRegister&, const std::string&) { return std::string("1|"); }};
    // Buffers, quantities on board and the dispatch host's delivery setup: taken and kept.
    for (auto [letter, length] :
         std::initializer_list<std::pair<unsigned char, int>>{{'f', 594}, {'U', 501}, {'W', 1001}, {'D', 161}})
        sim.commands[letter] = SimRegister::Ack(length);
    // One product's label (as "L" left it, blanks when none was sent).
    sim.commands['p'] = {1, [](SimRegister& r, const std::string& data) {
                             // The product number is a raw byte counted from 1: product 2 takes
                             // characters 25 to 49 and needs at least 50 stored. Number 0 gets
                             // blanks.
                             const std::size_t p = static_cast<unsigned char>(data[0]);
                             std::string label = r.store['L'].size() >= p * 25 && p > 0
                                                     ? r.store['L'].substr((p - 1) * 25, 25)
                                                     : std::string(25, ' ');
                             return label + "|";
                         }};
    // The delivery setup block and made-up delivery values.
    sim.commands['Q'] = {0, [](SimRegister& r, const std::string&) {
                             // Padded with NULs to 41 characters, so the fields behind it keep
                             // their places even when no "D" block was sent.
                             std::string setup = r.store['D'].substr(0, 41);
                             setup.resize(41, '\0');
                             return setup + std::string(9 * 8, '1') + "0042" + "1234" + "000815" + r.registerSerial +
                                    "1" + "0315260742" + "0315260806" + "1" + r.softwareVersion + "|";
                         }};

    // A preset that the register takes puts it in host mode with that volume.
    sim.commands['E'] = Wrap(sim.commands['E'], [d](SimRegister& r, const std::string& data, std::string& answer) {
        // A refused preset changes nothing here. In an accepted one the volume follows the
        // two-digit product code, in tenths: "01500" is 150.0.
        if (answer != "1|")
            return;
        Set(r, kHostMode, true);
        d->presetVolume = std::stoi(data.substr(2, 5)) / 10.0;
    });
    // The dispatch host's reset starts the delivery; the operator's pulser starts the flow.
    sim.commands['R'] = {0, [d](SimRegister& r, const std::string&) {
                             d->active = true;
                             // Simulator line time, the same clock "J" reads, so the elapsed time
                             // is consistent.
                             d->startUs = r.lastByteUs();
                             Set(r, kDeliveryActive | kValvesOpen | kProductFlowing, true);
                             r.volumeBytes = SimVolumeBytes(0);
                             return std::string("|");
                         }};
    SimCommand status = sim.commands['J'];
    status.answer = [d, inner = status.answer](SimRegister& r, const std::string& data) {
        // Volume and flags are refreshed before the inner handler builds its reply. Reaching the
        // cap clears the valve bit along with the flow bit; after "N" the last computed volume
        // stays.
        if (d->active) {
            r.volumeBytes = SimVolumeBytes(d->VolumeAt(r.lastByteUs()));
            Set(r, kProductFlowing | kValvesOpen, d->FlowingAt(r.lastByteUs()));
        }
        return inner(r, data);
    };
    sim.commands['J'] = status;
    // Without this, the next "J" could raise the flow and valve bits again.
    sim.commands['N'] = Wrap(sim.commands['N'], [d](SimRegister&, const std::string&, std::string&) {
        d->active = false;
    });
    // The ticket printed ends host mode.
    sim.commands['X'] = Wrap(sim.commands['X'], [](SimRegister& r, const std::string&, std::string& answer) {
        // Other answers, such as "4|" with no ticket pending, leave host mode on.
        if (answer == "1|")
            Set(r, kHostMode, false);
    });
    return d->pulser;
}
