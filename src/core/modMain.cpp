/*
 * Sorts the start-up arguments into files, switches and leftover words, and reports computer,
 * drive and network facts to the output sink. ReadCommandLine tests a word as a file before trying
 * it as a switch through ParseCommandLine. WriteSystemInformation shares no state with that path
 * and gathers its facts through the system helpers.
 */
#include "core/modMain.h"

#include <filesystem>
#include <system_error>

#include "core/AppPaths.h"
#include "core/PathFs.h"
#include "core/PathText.h"
#include "core/Platform.h"
#include "core/modStrings.h"
#include "core/modSystem.h"

namespace {

// The file from the working folder, so that it names the same file later; a "./" in front
// adds nothing to the name shown.
Path Absolute(const Path& word)
{
    std::string_view rest = word.Bytes();
    if (rest.starts_with('/'))
        return word;
    // ".//./a.txt" becomes "./a.txt", then "a.txt". A bare "./" stays, since nothing follows its
    // slashes and the prefix length would be npos.
    while (rest.starts_with("./") && rest.find_first_not_of('/', 1) != std::string_view::npos)
        rest.remove_prefix(rest.find_first_not_of('/', 1));
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    // Without a readable working folder the word stays as given, still relative.
    return ec ? word : PathOf(folder / std::string(rest));
}

} // namespace

StartupSwitches ParseCommandLine(const std::string& commandLine)
{
    const std::string line = AsciiLower(commandLine);
    // A switch is found anywhere in the line, even inside a longer word.
    auto has = [&](const char* word) { return line.find(word) != std::string::npos; };
    StartupSwitches s;
    s.developer = has("/harpwind");
    s.testConsole = has("/vemp");
    s.quit = !s.testConsole && has("/usbserial");
    return s;
}

CommandLine ReadCommandLine(const std::vector<std::string>& words)
{
    CommandLine line;
    std::string switchWords;
    for (const std::string& word : words) {
        // The system's bytes name a file as they are.
        const Path path(word);
        // The file test comes first, so a file whose path contains a switch's text is still
        // opened.
        if (FileExists(path))
            line.files.push_back(Absolute(path));
        else if (const StartupSwitches s = ParseCommandLine(word); s.developer || s.testConsole || s.quit)
            switchWords += word + " ";
        else
            line.unknown.push_back(path);
    }
    // Parsed together because one switch can cancel another: "/usbserial" alone means quit, but
    // with "/vemp" in another word it must not.
    line.switches = ParseCommandLine(switchWords);
    return line;
}

void WriteSystemInformation(const Services& s)
{
    OutputSink& out = s.output;
    out.Output("System Information ==================================");
    out.Output("Computer Name ................. : " + GetThisComputerName(s.system));
    out.Output("");

    // A copy, because GetDriveInfo may replace it with the drive's root.
    Path drive = s.app.folder;
    std::string label, serial, typeText;
    int typeCode = 0;
    GetDriveInfo(s.system, drive, label, serial, typeText, typeCode);
    out.Output("Application Drive " + PathText(drive) + " Info:");
    out.Output("Volume ...................... : " + label);
    out.Output("Serial# ..................... : " + serial);
    out.Output("Type ........................ : " + std::to_string(typeCode));
    out.Output("Description ................. : " + typeText);

    out.Output("IP Information: ");
    out.Output("");
    out.Output("IP HostName ................. : " + GetIPHostName(s));
    out.Output("IP Address .................. : " + GetIPAddress(s));
    out.Output("");
}
