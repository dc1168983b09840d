/*
 * Builds the receipt-printer tests as ConsoleScript values: lists of sends, log lines, yields and
 * pauses that the console carries out later. Small builders for cuts, logos and page bodies are
 * used both as buttons of their own and as parts of longer tests. Two tables tie the scripts to
 * control names and captions, and the sample ticket script is built from a file's text on request.
 * Nothing here touches a port, so a change to a builder shows in each script that includes it.
 */
#include "devtools/ReceiptPrinter.h"

#include <filesystem>
#include <initializer_list>

#include "core/PathFs.h"
#include "core/Platform.h"
#include "core/modStrings.h"
#include "core/modSystem.h"

namespace {

// Builds a command byte by byte, so zero bytes inside it are kept; a plain string literal
// converted to std::string would end at the first one. Values have to fit in one byte, 0 to 255.
std::string B(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

std::string Times(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

const std::string LF = "\n";

// A printed test line: the text, then dashes up to 25 characters.
std::string Dashed(const std::string& text) { return text + std::string(text.size() < 25 ? 25 - text.size() : 0, '-'); }

ConsoleScript Single(const std::string& bytes) { return ConsoleScript().Send(bytes); }

ConsoleScript FullCut() { return Single(B({0x1B, 0x69})); }

ConsoleScript Q3BmFf()
{
    // Held in a variable so that the bytes dumped to the list are the same as those sent.
    const std::string cmd = B({0x1D, 0xF8});
    return ConsoleScript().Log("CUSTOM Q3 PRINTER BMFF").Dump(cmd).Send(cmd);
}

ConsoleScript Q3LogoPrint()
{
    // The final 0xC8 is 200, the line count given in the log text; change both together.
    const std::string cmd = B({0x1B, 0xFA, 0x01, 0x00, 0x01, 0x00, 0xC8});
    return ConsoleScript()
        .Log("CUSTOM Q3 LOGO PRINT")
        .Log("print starting at line 1, print 200 lines")
        .Dump(cmd)
        .Send(cmd)
        .Yield(2);
}

ConsoleScript Star700Logo() { return Single(B({0x1C, 0x70, 0x01, 0x00})); }

ConsoleScript Star700BmFf()
{
    const std::string cmd = B({0x0C});
    return ConsoleScript().Log("STAR TSP700II PRINTER BMFF").Dump(cmd).Send(cmd);
}

ConsoleScript ThermalCuts()
{
    ConsoleScript s;
    s.Send(B({0x1F, 0x01}));
    for (int i = 0; i < 10; ++i)
        s.Send(LF);
    s.Send("PARTIAL CUT").Send(B({0x1F, 0x09, 0x03})).Send(B({0x1D, 0x56, 0x31}));
    for (int i = 0; i < 10; ++i)
        s.Send(B({0x1F, 0x09, 0x01})).Send(LF);
    s.Send("PARTIAL CUT").Send(B({0x1F, 0x09, 0x03})).Send(B({0x1D, 0x56, 0x30})).Send(B({0xFF}));
    return s;
}

// Prints two identical lines at each left margin from 50 up to and including lastMargin in steps
// of 10. With 200 that is 16 margins and 32 lines, with 150 it is 11 margins and 22 lines.
ConsoleScript MarginRun(const std::string& title, int lastMargin)
{
    ConsoleScript s;
    s.Log(title);
    for (int m = 50; m <= lastMargin; m += 10) {
        // The margin travels in the low byte with the high byte fixed at 0, so lastMargin must not
        // go above 255.
        s.Send(B({0x1D, 0x4C, m, 0x00})).Yield().Pause(5);
        // The label is the margin itself: "50:" is followed by 22 dashes to make 25 characters.
        const std::string line = Dashed(std::to_string(m) + ":") + LF;
        s.Send(line).Send(line).Yield().Pause(5);
    }
    // Sets the margin back to 0, so what is printed after this test is not indented by the last
    // value.
    s.Send(B({0x1D, 0x4C, 0x00, 0x00})).Yield();
    s.Log("sending 3xLF and 1xFullCut").Send(LF).Send(LF).Send(LF);
    return s.Append(FullCut()).Yield();
}

ConsoleScript PrintBody()
{
    ConsoleScript s;
    // Rounds 5, 10, 15 and 20 send an empty line, which leaves 16 text lines. "LINE #1 " has 8
    // characters and gets 17 dashes.
    for (int i = 1; i <= 20; ++i)
        s.Send(i % 5 == 0 ? LF : Dashed("LINE #" + std::to_string(i) + " ") + LF).Yield();
    return s;
}

ConsoleScript Q3PrintTest()
{
    ConsoleScript s;
    s.Append(Q3LogoPrint());
    s.Send(B({0x1B, 0x20, 0x03})).Yield();
    // 0x46 sets a left margin of 70. It comes after the logo, so it applies to the body lines that
    // follow.
    s.Send(B({0x1D, 0x4C, 0x46, 0x00})).Yield();
    s.Append(PrintBody());
    s.Append(Q3BmFf()).Yield();
    return s.Append(FullCut()).Yield(2);
}

ConsoleScript Star700PrintTest()
{
    ConsoleScript s;
    // The margin goes to 0 before the logo, because this same script sets it to 70 further down
    // and a repeated run would otherwise start with that value.
    s.Send(B({0x1D, 0x4C, 0x00, 0x00})).Yield();
    // The one-second pause gives the printer time for the logo before more commands arrive.
    s.Append(Star700Logo()).Pause(1000).Yield();
    s.Send(B({0x1B, 0x20, 0x03})).Yield();
    s.Send(B({0x1D, 0x4C, 0x46, 0x00})).Yield();
    s.Append(PrintBody());
    s.Append(Star700BmFf()).Pause(1000).Yield();
    return s.Append(FullCut()).Yield();
}

ConsoleScript M4teTest()
{
    ConsoleScript s;
    for (int i = 1; i <= 25; ++i)
        s.Send(PadString("OSTREL TEST LINE " + std::to_string(i), 25) + CRLF);
    const char* notes[] = {
        "THIS IS THE DEFAULT FONT ...", "1. NEED TO TEST FOR PAPER", "2. NEED TO DETECT COVER STATUS",
        "3. NEED TO RE-WORK PRINTER DSUB", " ON XRM TO POWER +12VDC ON PIN6", "4. NEED TO SEND EXTRA CRLFS AT END",
        " TO FEED TICKET PAST TEAR BAR", "5. PRINTER WILL BE HARD WIRED TO XRM", " FOR COMMS",
        "6. COMM CABLE TO PC IS STRAIGHT,", " THEREFORE XRM WILL NEED ", " NULLED (2/3 SWAPPED) AS WELL ",
        " IN REWORKED DSUB ", "7. NEED TO SET LARGER FONT", "1", "2", "3", "4", "5", "6", "7",
    };
    // The bound must match the number of notes above. Entry 7, the one starting with "5.", is 36
    // characters long and does not fit the width of 35 used for the others, so it gets 50.
    for (int i = 0; i < 21; ++i)
        s.Send(PadString(notes[i], i == 7 ? 50 : 35) + CRLF);
    return s;
}

const std::string kRuler = "1234567890123456789012345";

// Sends one select command and a 25-digit ruler, then three blocks of ten lines that end in LF, CR
// and CR LF in turn, so the paper shows how the printer treats each ending. Six nearly empty lines
// follow as feed.
ConsoleScript M4teFont()
{
    ConsoleScript s;
    s.Send(B({0x1B, 0x21, 0x30}));
    s.Send(kRuler + LF);
    for (int i = 1; i <= 10; ++i)
        s.Send(PadString("OSTREL TEST LINE, lf only " + std::to_string(i), 25) + LF);
    for (int i = 1; i <= 10; ++i)
        s.Send(PadString("OSTREL TEST LINE, cr only " + std::to_string(i), 25) + "\r");
    for (int i = 1; i <= 10; ++i)
        s.Send(PadString("OSTREL TEST LINE, crlf " + std::to_string(i), 25) + CRLF);
    for (int i = 0; i < 6; ++i)
        s.Send(" " + LF);
    return s;
}

// The log text puts a 0 before n, so n has to be a single digit; the callers use 1 to 5.
ConsoleScript DleStatus(int n)
{
    return ConsoleScript().Send(B({0x10, 0x04, n})).Log("10h 04h 0" + std::to_string(n) + " sent");
}

// The "Printers" tab's buttons.
std::vector<ConsoleButton> MakePrintersButtons()
{
    std::vector<ConsoleButton> b;
    // Control indexes start at 0 and the status numbers at 1: cmdDLEStatus(0) sends 10 04 01 and
    // cmdDLEStatus(4) sends 10 04 05.
    for (int i = 0; i < 5; ++i)
        b.push_back({"cmdDLEStatus(" + std::to_string(i) + ")", "10 04 0" + std::to_string(i + 1), DleStatus(i + 1)});
    // The same bytes as cmdDLEStatus(3), but without the log line; likewise the next button
    // matches cmdDLEStatus(4).
    b.push_back({"Command42", "thr sts", Single(B({0x10, 0x04, 0x04}))});
    b.push_back({"Command3", "slip sts", Single(B({0x10, 0x04, 0x05}))});
    b.push_back({"cmdIssysRequest", "Send 1h EEh # 6h",
                 Single(B({0x01, 0xEE, 0x23, 0x06})).Log("01h EEh 23h 06h sent")});
    // The captions of these four count in decimal: 65 is 0x41, 66 is 0x42 and 200 is 0xC8.
    b.push_back({"cmdprntest1", "GS V 65 0", Single(B({0x1D, 0x56, 0x41, 0x00}))});
    b.push_back({"cmdprntest2", "GS V 65 200", Single(B({0x1D, 0x56, 0x41, 0xC8}))});
    b.push_back({"cmdprntest3", "GS V 66 0", Single(B({0x1D, 0x56, 0x42, 0x00}))});
    b.push_back({"cmdprntest4", "GS V 66 200", Single(B({0x1D, 0x56, 0x42, 0xC8}))});
    b.push_back({"Command38", "Partial Cut", Single(B({0x1B, 0x6D}))});
    b.push_back({"Command39", "Full Cut", FullCut()});
    b.push_back({"Command30", "295 Test Print", Single(B({0x1D, 0x28, 0x41, 0x02, 0x00, 0x00, 0x03}))});
    b.push_back({"Command33", "FS ( L 66 (end)", Single(B({0x1C, 0x28, 0x4C, 0x02, 0x00, 0x42, 0x30}))});
    b.push_back({"Command34", "FS ( L 67 (start)", Single(B({0x1C, 0x28, 0x4C, 0x04, 0x00, 0x43, 0x30}))});
    // 0xDB is the 219 of the caption, sent 250 times in one piece before the line end.
    b.push_back({"Command40", "Thrm250xCh219", Single(std::string(250, '\xDB') + "\r\n").Yield()});
    // Six line feeds move the paper on before the closing 1B 6D, the bytes that the "Partial Cut"
    // button sends.
    b.push_back({"Command43", "FP-460 L1",
                 Single(B({0x1D, 0x28, 0x4C, 0x06, 0x00, 0x30, 0x45, 0x20, 0x20, 0x01, 0x01}) + Times(LF, 6) +
                        B({0x1B, 0x6D}))});
    b.push_back({"Command44", "TM88/CTS-310 L1", Single(B({0x1C, 0x70, 0x01, 0x00}) + Times(LF, 6) + B({0x1B, 0x6D}))});
    b.push_back({"Command45", "cts4k L00",
                 Single(B({0x1D, 0x38, 0x4C, 0x06, 0x00, 0x00, 0x00, 0x30, 0x45, 0x30, 0x30, 0x01, 0x01, 0x0D, 0x0A}))});
    b.push_back({"Command49", "CTS-6x1 L00",
                 Single(B({0x1D, 0x38, 0x4C, 0x06, 0x00, 0x00, 0x00, 0x30, 0x45, 0x30, 0x30, 0x01, 0x01, 0x0D}) +
                        Times(LF, 5) + B({0x1B, 0x6D}))});
    b.push_back({"Command46", "fp460 bm ff", Single(B({0x1D, 0x56, 0x42, 0x00}))});
    b.push_back({"Command47", "cts4k bmff", Single(B({0x1D, 0x0C}))});
    b.push_back({"Command112", "700 II Logo1", Star700Logo()});
    b.push_back({"Command111", "700 II BMFF", Star700BmFf()});
    b.push_back({"Command104", "Q3 BM FF", Q3BmFf()});
    b.push_back({"Command105", "Q3 Logo 1 Print", Q3LogoPrint()});
    // PrintersPage.cpp holds these six bytes as text for the hex box, so a change here is needed
    // there too.
    b.push_back({"Command66", "M4te Sts", Single(B({0x1B, 0x7B, 0x53, 0x54, 0x3F, 0x7D})).Yield()});
    b.push_back({"Command7", "1F 10 02 01 16 68",
                 Single(B({0x1F, 0x0A})).Yield(9).Pause(10).Send(B({0x02, 0x01, 0x1B, 0x68}))});
    // Caption numbers are decimal again: 13 is 0x0D. The feeds and the repeated command go out as
    // one send after the pause.
    b.push_back({"Command91", "1F 09 13 then 13 LFs",
                 Single(B({0x1F, 0x09, 0x0D})).Yield().Pause(10).Send(Times(LF, 13) + B({0x1F, 0x09, 0x0D})).Yield()});
    b.push_back({"Command11", "Test Thermal Cuts", ThermalCuts()});
    b.push_back({"Command107", "Q3 L Margin Test", MarginRun("CUSTOM Q3 LEFT MARGIN TEST", 200)});
    b.push_back({"Command114", "700 II L Mrg Tst", MarginRun("STAR TSP700II LEFT MARGIN TEST", 150)});
    b.push_back({"Command109", "Q3 Print Test", Q3PrintTest()});
    b.push_back({"Command116", "700 II Print Test", Star700PrintTest()});
    b.push_back({"Command32", "M4te Tst", M4teTest()});
    b.push_back({"Command74", "M4te Font", M4teFont()});
    return b;
}

// The two on the "Misc" tab.
std::vector<ConsoleButton> MakeMiscButtons()
{
    return {{"Command1", "Send 1Dh 72h 49h -pst", Single(B({0x1D, 0x72, 0x31}))},
            {"Command4", "snd esc-v", Single(B({0x1B, 0x76}))}};
}

} // namespace

const std::vector<ConsoleButton>& ReceiptPrinterButtons(ReceiptPrinterTab tab)
{
    // Both tables are built at the first call, whichever tab asks, and live until the program
    // ends, so the returned reference stays valid.
    static const std::vector<ConsoleButton> printers = MakePrintersButtons();
    static const std::vector<ConsoleButton> misc = MakeMiscButtons();
    return tab == ReceiptPrinterTab::Printers ? printers : misc;
}

ConsoleScript M4teSampleScript(const std::string& fileText)
{
    ConsoleScript s;
    s.Send(B({0x1F, 0x01})).Yield();
    s.Send(B({0x1B, 0x21, 0x00})).Yield();
    // Lines end in CR LF, CR or LF; a last line without its end still counts.
    size_t i = 0;
    // For "A\r\nB" the first end is 1 and i moves to 3; then end is 4, the text size, and i
    // becomes 5, which ends the loop. An empty file skips the loop and leaves only the two opening
    // commands and the closing feeds.
    while (i < fileText.size()) {
        size_t end = fileText.find_first_of("\r\n", i);
        if (end == std::string::npos)
            end = fileText.size();
        // The file's own line ending is dropped and one LF sent instead, whichever form the file
        // uses. Each line costs a second, so 30 lines take at least half a minute.
        s.Send(Trim(fileText.substr(i, end - i))).Yield().Send(LF).Yield().Pause(1000);
        // Steps over CR LF as one ending, otherwise over one character. Comparing at the very end
        // of the text is allowed and simply does not match.
        i = end + (fileText.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return s.Send(LF).Yield().Send(LF).Yield();
}

std::optional<Path> ChooseM4teSampleFile(const Path& configuredPath, const Services& s)
{
    std::error_code ec;
    // With the error code argument, a path that cannot be examined counts as not found instead of
    // throwing, and the dialog opens.
    if (!configuredPath.empty() && std::filesystem::is_regular_file(configuredPath.Fs(), ec))
        return configuredPath;
    return s.prompts.OpenFileDialog("DM M4TE Sample", "Text Files (*.txt)|*.txt|All Files (*.*)|*.*",
                                    FileDialogStartFor(s, configuredPath).folder, Path());
}
