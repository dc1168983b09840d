// The register's answers to the query commands.
#include "sim/SimQueryRows.h"

#include <string>

namespace {

std::string StoredOr(SimRegister& r, unsigned char letter, std::size_t length)
{
    std::string s = r.store[letter];
    s.resize(length, '\0');
    return s;
}

} // namespace

std::string SimDeliveryReply(const std::string& dataBlockVersion)
{
    // Fields at their positions, two blanks between them, the echo "T" counted as position 1.
    std::string r = "T";
    r += "0315260742  ";   // 2-11 start 03/15/26 07:42
    r += "0315260806  ";   // 14-23 finish
    r += "07  ";           // 26-27 product
    r += "0042  ";         // 30-33 truck
    r += "1234  ";         // 36-39 driver
    r += "000815  ";       // 42-47 sale
    r += "00012345  ";     // 50-57 net 1234.5
    r += "00012500  ";     // 60-67 gross 1250.0
    r += "01234567  ";     // 70-77 net totalizer
    r += "01250000  ";     // 80-87 gross totalizer
    r += "1  ";            // 90 compensated
    if (dataBlockVersion.size() == 2 && dataBlockVersion >= "04")
        r += std::string("\x21\x01\x00", 3) + "  ";   // 93-95 status bytes
    return r + "|";
}

void AddQueryRows(SimRegister& sim)
{
    // Product labels of a 3400 system: what "L" left, 99 x 25.
    sim.commands['p'] = SimRegister::ReadBack('L', 99 * 25);
    // Header and footer as "H" (10 lines) and "B" (4 lines) left them; NUL where none was sent.
    sim.commands['z'] = {0, [](SimRegister& r, const std::string&) {
                             return StoredOr(r, 'H', 250) + StoredOr(r, 'B', 100) + "|";
                         }};
    sim.commands['T'] = {0, [](SimRegister& r, const std::string&) {
                             return SimDeliveryReply(r.dataBlockVersion).substr(1);
                         }};
    // Previous product 05 and preset 1234.5, in the narrow and the wide layout.
    sim.commands['m'] = {0, [](SimRegister&, const std::string&) { return std::string("0512345|"); }};
    sim.commands['n'] = {0, [](SimRegister&, const std::string&) { return std::string("05012345|"); }};
    // The last ticket printed 12 lines (a BCD byte).
    sim.commands['l'] = {0, [](SimRegister&, const std::string&) { return std::string("\x12|"); }};
    // Products 1 and 7 valid.
    sim.commands['P'] = {0, [](SimRegister&, const std::string&) {
                             std::string s;
                             for (int p = 1; p <= 99; ++p)
                                 s += p == 1 || p == 7 ? "01" : "00";
                             return s + "|";
                         }};
    sim.commands['I'] = {0, [](SimRegister&, const std::string&) { return std::string("1|"); }};
    // The calibration and shift ticket texts as the register prints them, CR LF lines after the
    // echo, the end mark on a line of its own; 0xF8 is the printer's degree sign.
    sim.commands['j'] = {0, [](SimRegister& r, const std::string&) {
                             return "CAL TICKET  REGISTER " + r.registerSerial + "\r\n\r\n" +
                                    "PRODUCT 01  CAL 1.0875\r\nTEMP 60.0\xF8" + "F\r\n|";
                         }};
    sim.commands['k'] = {0, [](SimRegister& r, const std::string&) {
                             return "*** SHIFT TICKET ***\r\nREGISTER " + r.registerSerial +
                                    "\r\nNET TOTAL     1234.5\r\n|";
                         }};
    sim.commands['x'] = {0, [](SimRegister&, const std::string&) { return std::string("0|"); }};
}

void Use3400CalibrationRow(SimRegister& sim)
{
    sim.commands['c'] = SimRegister::ReadBack('S', 600);
}
