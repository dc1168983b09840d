#pragma once
// The fuzz targets: each takes one input, runs it through the code it aims at and checks
// properties of the result, aborting with a message when one fails. libFuzzer drives them in
// the clang build; the ordinary test suite replays every file of their corpora through them.
#include <cstddef>
#include <cstdint>

using FuzzTarget = int (*)(const std::uint8_t* data, std::size_t size);

// Data-file loader: an image of each of the four lengths, loaded, saved, loaded and saved again.
int FuzzDataFile(const std::uint8_t* data, std::size_t size);
// Settings file: reading any file, and a write that keeps every other setting.
int FuzzSettingsFile(const std::uint8_t* data, std::size_t size);
// Every decoder of a register reply.
int FuzzReplies(const std::uint8_t* data, std::size_t size);
// One command exchange against a port that answers in fuzzed chunks.
int FuzzExchange(const std::uint8_t* data, std::size_t size);
// Typed-text parsers: numbers, the BCD codecs, the totalizer check.
int FuzzTypedText(const std::uint8_t* data, std::size_t size);

struct FuzzTargetEntry {
    const char* name;   // also the corpus folder under tests/fixtures/fuzz
    FuzzTarget run;
};
inline constexpr FuzzTargetEntry kFuzzTargets[] = {
    {"datafile", FuzzDataFile}, {"settings", FuzzSettingsFile}, {"replies", FuzzReplies},
    {"exchange", FuzzExchange}, {"text", FuzzTypedText},
};
