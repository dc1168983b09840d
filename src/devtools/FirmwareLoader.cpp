/*
 * Feeds a checked image to the register character by character, each one released by a "!" in the
 * bytes that came back before it. Send turns away what cannot be started and guards against a
 * second run, and Transfer holds the conversation. Every early way out of Transfer logs the
 * not-loaded line and returns its own outcome. A stop request is looked at before each character
 * and once more before the closing "|".
 */
#include "devtools/FirmwareLoader.h"

#include "devtools/PortLine.h"

LoadOutcome FirmwareLoader::Send(PortLine& line, const FirmwareImage& image)
{
    if (running_) {
        line.Log(kLoaderBusyLine);
        return LoadOutcome::Refused;
    }
    if (!image.sound())
        return LoadOutcome::BadImage;
    if (image.lines.empty())
        return LoadOutcome::NothingToLoad;
    running_ = true;
    // Cleared at the start, so a Cancel from before this run does not end it.
    cancel_ = false;
    const LoadOutcome outcome = Transfer(line, image);
    running_ = false;
    return outcome;
}

// Three sources count as a stop: Cancel on this object, the line's own stop request and a closing
// console.
bool FirmwareLoader::Stopping(PortLine& line) const { return cancel_ || line.StopRequested() || line.Closing(); }

LoadOutcome FirmwareLoader::Transfer(PortLine& line, const FirmwareImage& image)
{
    const auto fail = [&](const std::string& why, LoadOutcome outcome) {
        line.Log(why);
        line.Log(kNotLoadedLine);
        return outcome;
    };
    // A wait cut short by the closing console is no silence of the register.
    const auto cancelled = [&] {
        return fail(line.Closing() ? kClosingCancelLine : kOperatorCancelLine, LoadOutcome::Cancelled);
    };

    line.Open();
    // Discards bytes left from earlier traffic, which could otherwise pass for the answer to "u".
    line.ReadWaiting();
    line.Write("u");
    // The answer stays waiting: it acknowledges the first character.
    if (!line.WaitForBytes(1, kAnswerToUMs))
        return line.Closing() ? cancelled() : fail("No response to 'u' ====> Transmit Cancelled", LoadOutcome::NoAnswerToU);

    for (std::size_t n = 1; n <= image.lines.size(); ++n) {
        // A skipped line is empty and sends nothing, but it still counts in n, so the progress
        // lines at 50, 100 and so on match the file's line numbers.
        for (char c : image.lines[n - 1]) {
            if (Stopping(line))
                return cancelled();
            if (!line.WaitForBytes(1, kAcknowledgementMs))
                return line.Closing() ? cancelled()
                                      : fail("No response ====> Transmit Cancelled", LoadOutcome::NoAcknowledgement);
            const std::string answer = line.ReadWaiting();
            // The "!" may stand anywhere in the answer, so other bytes around it do no harm.
            if (answer.find('!') == std::string::npos) {
                line.Log("No ! found, Response = " + answer);
                line.Log(kNotLoadedLine);
                return LoadOutcome::NoExclamation;
            }
            // The character goes out first: its line is written while it crosses the wire.
            line.Write(std::string(1, c));
            line.Log(std::string("TX ") + c);
        }
        if (n % 50 == 0)
            line.Log("Working .. processing line #" + std::to_string(n));
        line.Yield();
    }
    // A stop that arrives after the last character must still keep the "|" from going out.
    if (Stopping(line))
        return cancelled();
    if (!line.Send("|")) {
        if (line.Closing())
            return cancelled();
        line.Log(kNotLoadedLine);
        return LoadOutcome::NotEnded;
    }
    line.Log(kLoadedLine);
    return LoadOutcome::Loaded;
}
