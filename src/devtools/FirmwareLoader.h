#pragma once
// "Send dvx.hex": loads a program into a register one character at a time. "u" opens the
// transfer and its answer acknowledges the first character; every further character goes only
// after a "!" for the one before; "|" ends the transfer.
#include <string>

#include "devtools/FirmwareImage.h"

class PortLine;

enum class LoadOutcome {
    Loaded,            // every record in the window sent, then "|"; kLoadedLine says so
    NothingToLoad,     // an empty image: nothing sent, nothing written
    BadImage,          // an image that is not sound: nothing sent, nothing written
    Refused,           // a transfer was already running
    NoAnswerToU,
    NoAcknowledgement, // no answer before a character
    NoExclamation,     // an answer without "!"
    Cancelled,         // by the operator, or because the console is closing
    NotEnded,          // the send path did not take "|" (its box said why)
};

class FirmwareLoader {
public:
    // Acknowledgement waits: the answer to "u" and the answer before each further character.
    static constexpr int kAnswerToUMs = 1000;
    static constexpr int kAcknowledgementMs = 100;

    // The whole transfer of a sound image; every step and failure is a line of the traffic list.
    // A press while a transfer runs is refused with a line of its own.
    LoadOutcome Send(PortLine& line, const FirmwareImage& image);
    // Stops a running transfer before its next character; "|" is not sent. The line's stop
    // request (the operator's cancel button, the console closing) does the same.
    void Cancel() { cancel_ = true; }
    bool Running() const { return running_; }

private:
    LoadOutcome Transfer(PortLine& line, const FirmwareImage& image);
    bool Stopping(PortLine& line) const;
    bool running_ = false;
    bool cancel_ = false;
};

inline const std::string kLoadedLine = "The new program was successfully loaded.";
inline const std::string kNotLoadedLine = "The new program was not successfully loaded.";
inline const std::string kOperatorCancelLine = "Cancelled by the operator ====> Transmit Cancelled";
inline const std::string kClosingCancelLine = "Cancelled: the console is closing ====> Transmit Cancelled";
inline const std::string kLoaderBusyLine = "Send dvx.hex refused: a transfer is already running.";
