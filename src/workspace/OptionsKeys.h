#pragma once
// The options dialog's keys: each choice is kept twice, as text for the main window and as a
// list index for the test console.
#include <array>
#include <optional>
#include <string>

#include "core/Path.h"
#include "link/PortDevice.h"

class SettingsWriter;

inline constexpr int kPortCount = kComPortCount;
inline constexpr auto kSpeeds = kComSpeeds;

struct StoredOptions {
    std::optional<int> portIndex;    // nullopt: the stored index is not in the list
    std::optional<int> speedIndex;
    bool b3400 = false;
};

// A stored list index taken to the nearest entry (halves to even); nullopt outside 0..count-1.
std::optional<int> NearestIndex(const std::string& stored, int count);

StoredOptions ReadStoredOptions(const Path& iniFile);
// SavePort: writes what is chosen; a list without a choice writes nothing for it.
void WriteOptions(SettingsWriter& settings, std::optional<int> portIndex, std::optional<int> speedIndex, bool b3400);
