// The register's answers to the action commands and the Kivo's hose-selection label command.
#include "sim/SimActionRows.h"

#include "link/RegisterReplies.h"

namespace {

constexpr unsigned char kPresetPending = 0x04;
constexpr unsigned char kValvesOpen = 0x08;
constexpr unsigned char kProductFlowing = 0x10;
constexpr unsigned char kDeliveryActive = 0x20;
constexpr unsigned char kTicketPending = 0x40;

// The number in characters 3 to 5 of the software version ("R-177 " -> 177).
int MiddleNumber(const std::string& version)
{
    int n = 0;
    for (std::size_t i = 2; i < 5 && i < version.size() && version[i] >= '0' && version[i] <= '9'; ++i)
        n = n * 10 + (version[i] - '0');
    return n;
}

// A product is configured when the calibration block sent to the register gives it a factor.
bool ProductConfigured(SimRegister& r, const std::string& code)
{
    if (code.size() != 2 || code < "01" || code > "99")
        return false;
    const int p = (code[0] - '0') * 10 + (code[1] - '0');
    const std::string& cal = r.store['S'];
    if (cal.size() < std::size_t(3 * p))
        return false;
    return cal.substr(3 * (p - 1), 3) != std::string(3, '\0');
}

}  // namespace

void AddActionRows(SimRegister& sim)
{
    // Tickets: printed at once, answered by the end mark.
    sim.commands['Y'] = SimRegister::Ack(0);
    sim.commands['d'] = SimRegister::Ack(0);

    // Fleet time-out: time, valve flag, four NULs and the XorChecksumA5 of the frame; a frame
    // with a wrong check byte is refused.
    sim.commands['O'] = {7, [](SimRegister&, const std::string& data) {
                             const bool good = XorChecksumA5("O" + data.substr(0, 6)) == data.substr(6, 1);
                             return std::string(good ? "|" : "X|");
                         }};

    // Presets: the "E" format (letter, product code, volume, three flags; 11 characters) and,
    // from version 177, the wide "A" format (a sixth volume digit; 12 characters). Position 2
    // of the reply is "0" for a product without calibration, "1" once preset.
    auto preset = [](SimRegister& r, const std::string& data) {
        if (!ProductConfigured(r, data.substr(0, 2)))
            return std::string("0|");
        r.statusByte |= kPresetPending;
        return std::string("1|");
    };
    sim.commands['E'] = {10, preset};

    // Finalize: one copies digit. Registers up to version 141 give no code.
    sim.commands['X'] = {1, [](SimRegister& r, const std::string&) {
                             if (MiddleNumber(r.softwareVersion) <= 141)
                                 return std::string("|");
                             if (!(r.statusByte & kTicketPending))
                                 return std::string("4|");
                             r.statusByte &= static_cast<unsigned char>(~kTicketPending);
                             return std::string("1|");
                         }};

    // Open the valves (below version 177: from there "A" is the wide preset), end the delivery
    // (its ticket then pends).
    sim.commands['A'] = {0, [preset](SimRegister& r, const std::string& data) {
                             if (!data.empty())
                                 return preset(r, data);
                             r.statusByte |= kValvesOpen;
                             return std::string("|");
                         }};
    sim.dataLengthAt['A'] = [](const SimRegister& r) { return MiddleNumber(r.softwareVersion) >= 177 ? 11 : 0; };
    sim.commands['N'] = {0, [](SimRegister& r, const std::string&) {
                             r.statusByte &= static_cast<unsigned char>(~(kValvesOpen | kProductFlowing |
                                                                          kDeliveryActive | kPresetPending));
                             r.statusByte |= kTicketPending;
                             return std::string("|");
                         }};

    // The Kivo's label command: "s" at once, then the 12 label characters it took, read back
    // with the end mark.
    sim.commands['s'] = {12, [](SimRegister&, const std::string& data) { return data + "|"; }};
}

void KivoMissesLabelCommand(SimRegister& sim)
{
    sim.AddFault({SimFault::NoEcho, 's', 1, 0, 0, {}});
    sim.AddFault({SimFault::JunkBeforeReply, 's', 1, 0, 0, "s!"});
}
