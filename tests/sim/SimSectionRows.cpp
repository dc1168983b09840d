// The register's rows for the configuration sections and get all.
#include "sim/SimSectionRows.h"

#include <string>

namespace {

// Pads or cuts to the fixed length, so every section in the "Z" answer starts at a known offset.
std::string Stored(SimRegister& r, unsigned char letter, std::size_t length)
{
    std::string s = r.store[letter];
    s.resize(length, '\0');   // memory never written reads as NUL
    return s;
}

} // namespace

// Joins all digits in order: "R-177 " gives 177, and a version without digits gives 0.
long SimVersionNumber(const SimRegister& sim)
{
    long v = 0;
    for (char c : sim.softwareVersion)
        if (c >= '0' && c <= '9')
            v = v * 10 + (c - '0');
    return v;
}

void AddSectionRows(SimRegister& sim)
{
    // Settled when this runs, so the "b" and "c" row lengths follow the version at that moment,
    // while "Z" works it out for each answer.
    const bool wide = SimVersionNumber(sim) >= 147;
    for (auto [letter, length] : std::initializer_list<std::pair<unsigned char, int>>{
             {'F', 189}, {'H', 250}, {'B', 100}, {'a', 15}, {'L', 2475}, {'M', 3168},
             {'b', wide ? 198 : 99}, {'c', wide ? 2500 : 225}})
        sim.commands[letter] = SimRegister::Ack(length);

    // "M" brings 3168 bytes, and padding to 3200 adds the last 32. A wide answer is 8927 bytes
    // plus the end mark, a narrow one 6553 plus the mark.
    sim.commands['Z'] = {0, [](SimRegister& r, const std::string&) {
                             const bool wide = SimVersionNumber(r) >= 147;
                             // Pricing record 100 is never sent: it reads as NUL.
                             return Stored(r, 'M', 3200) + Stored(r, 'F', 189) + Stored(r, 'L', 2475) +
                                    Stored(r, 'H', 250) + Stored(r, 'B', 100) + Stored(r, 'a', 15) +
                                    (wide ? Stored(r, 'b', 198) + Stored(r, 'c', 2500)
                                          : Stored(r, 'b', 99) + Stored(r, 'c', 225)) +
                                    "|";
                         }};
}
