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
    cancel_ = false;
    const LoadOutcome outcome = Transfer(line, image);
    running_ = false;
    return outcome;
}

bool FirmwareLoader::Stopping(PortLine& line) const { return cancel_ || line.StopRequested(); }

LoadOutcome FirmwareLoader::Transfer(PortLine& line, const FirmwareImage& image)
{
    const auto fail = [&](const std::string& why, LoadOutcome outcome) {
        line.Log(why);
        line.Log(kNotLoadedLine);
        return outcome;
    };

    line.Open();
    line.ReadWaiting();
    line.Write("u");
    // The answer stays waiting: it acknowledges the first character.
    if (!line.WaitForBytes(1, kAnswerToUMs))
        return fail("No response to 'u' ====> Transmit Cancelled", LoadOutcome::NoAnswerToU);

    for (std::size_t n = 1; n <= image.lines.size(); ++n) {
        for (char c : image.lines[n - 1]) {
            if (Stopping(line))
                return fail("Cancelled by the operator ====> Transmit Cancelled", LoadOutcome::Cancelled);
            if (!line.WaitForBytes(1, kAcknowledgementMs))
                return fail("No response ====> Transmit Cancelled", LoadOutcome::NoAcknowledgement);
            const std::string answer = line.ReadWaiting();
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
    if (Stopping(line))
        return fail("Cancelled by the operator ====> Transmit Cancelled", LoadOutcome::Cancelled);
    line.Send("|");
    return LoadOutcome::Loaded;
}
