#pragma once
// The options dialog's keys: each choice is kept twice, as text for the main window and as a
// list index for the test console.
#include <array>
#include <optional>
#include <string>

inline constexpr int kPortCount = 100;
inline constexpr std::array<const char*, 13> kSpeeds = {"1200",  "2400",  "4800",   "9600",   "14400",
                                                        "19200", "28800", "38400",  "56000",  "57600",
                                                        "115200", "128000", "256000"};

struct StoredOptions {
    std::optional<int> portIndex;    // nullopt: the stored index is not in the list
    std::optional<int> speedIndex;
    bool b3400 = false;
};

// A stored list index taken to the nearest entry (halves to even); nullopt outside 0..count-1.
std::optional<int> NearestIndex(const std::string& stored, int count);

StoredOptions ReadStoredOptions();
// SavePort: writes what is chosen; a list without a choice writes nothing for it.
void WriteOptions(std::optional<int> portIndex, std::optional<int> speedIndex, bool b3400);
