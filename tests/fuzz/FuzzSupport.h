#pragma once
// What every fuzz target shares: the platform fakes, a program folder of the process's own,
// the property check, and a reader that draws values from the input.
#include <cstdint>
#include <string>

#include "support/Fakes.h"

// Prints the failed property and aborts: libFuzzer keeps the input, the replay test fails.
[[noreturn]] void FuzzFailed(const char* what, const char* file, int line);
#define FUZZ_CHECK(cond)                                      \
    do {                                                      \
        if (!(cond))                                          \
            FuzzFailed(#cond, __FILE__, __LINE__);            \
    } while (0)

// Installed once per process: fakes for the platform, the program folder in a folder of its own (on a
// memory file system when there is one, since the targets write files), the ticket-line names.
// Each call starts an input afresh: the recorded boxes and traffic cleared, the clock at zero,
// developer mode off. Each target makes its own link context.
FakePlatform& FuzzEnvironment();
// The process's folder, with a trailing "/".
const std::string& FuzzFolder();

// Values drawn from the front of the input; past its end every value is 0 or empty.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() << 8 | Byte()); }
    // Up to n bytes.
    std::string Bytes(std::size_t n);
    // A text whose length is the next byte.
    std::string Text() { return Bytes(Byte()); }
    // Everything not yet drawn.
    std::string Rest() { return Bytes(size_ - pos_); }
    bool Empty() const { return pos_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};
