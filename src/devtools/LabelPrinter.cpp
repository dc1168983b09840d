/*
 * Composes every label-printer button as a ConsoleScript of sends, log lines, pauses and yields.
 * Small builders make single labels, Group puts the switch module's codes around them, and
 * FontTest strings the groups together. LabelPrinterButtons builds all the scripts at once, so the
 * random blanks are drawn at that moment and stay fixed until the list is built again.
 */
#include "devtools/LabelPrinter.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "core/modStrings.h"

RandomBlanks ClockSeededBlanks()
{
    // The generator is shared because a std::function may be copied: all copies then advance one
    // sequence instead of each repeating the same numbers.
    auto gen = std::make_shared<std::mt19937>(
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    return [gen] {
        const double u = std::uniform_real_distribution<double>(0.0, 1.0)(*gen);
        // u lies in 0 to 1, so the rounded value runs from 1 to 10: 0.05 gives 1.45 and so 1, 0.5
        // gives 5.5 and so 6. The two end values come up half as often as the others.
        return static_cast<int>(std::lround(1.0 + 9.0 * u));
    };
}

namespace {

std::string Header(int height) { return "! 0 100 " + std::to_string(height) + " 1" + CRLF; }

const std::string kDeg = "\xF8";   // the printer's degree sign

// A label of the runs: the font record and the line are separate sends.
ConsoleScript RunLabel(int height, const std::string& font, const std::string& line)
{
    // The font text ends in a blank and has no line end, so it and the line that follows reach the
    // printer as one record.
    return ConsoleScript()
        .Send(Header(height))
        .Send("NOINDEX" + CRLF)
        .Send("W 440" + CRLF)
        .Send("P 200" + CRLF)
        .Send(font)
        .Send(line + CRLF)
        .Send("END" + CRLF);
}

// Unlike RunLabel, each entry here is a whole record with its own font, so one label can mix
// fonts: the "FNL TEMP" note has its text in S 18X23 and two more records in T 2.
ConsoleScript NoteLabel(const std::vector<std::string>& lines)
{
    ConsoleScript s;
    s.Send(Header(24)).Send("NOINDEX" + CRLF).Send("W 440" + CRLF).Send("P 200" + CRLF);
    for (const auto& l : lines)
        s.Send(l + CRLF);
    return s.Send("END" + CRLF);
}

ConsoleScript LogoLabel()
{
    return ConsoleScript()
        .Send(Header(250))
        .Send("NOINDEX" + CRLF)
        .Send("GRAPHIC RECALL Ostrel_L 0 0" + CRLF)
        .Send("END" + CRLF);
}

// Sends INDEX where the other labels send NOINDEX, on a label of height 1 with no text.
ConsoleScript FormFeedLabel() { return ConsoleScript().Send(Header(1)).Send("INDEX" + CRLF).Send("END" + CRLF); }

// The switch module's printer port around the group's labels, as the console's own buttons do it.
ConsoleScript Group(const ConsoleScript& labels)
{
    return ConsoleScript()
        .Send("\x1F\x01")
        .Log("1Fh 01h sent")
        .Pause(5)
        .Append(labels)
        .Send("\xFF")
        .Log("FFh sent")
        .Pause(5);
}

struct FontBlock {
    std::string font;
    int height;
    std::vector<std::string> lines;   // label 4 on
};

// The order is the logo, then for each of the four fonts ten text labels and ten character labels,
// then the notes and the form feed. Each of these sets is a group of its own, and so is each note.
ConsoleScript FontTest(const RandomBlanks& blanks)
{
    const std::string noSym = "NO TEMP SYM 0xF8 Ch(248):" + kDeg;
    const FontBlock blocks[] = {
        {"S 18X23 30 0 ", 26, {"BLAST V0, 'STRING 18X23' FIXED BUT ...", noSym}},
        {"T 2 30 0 ", 26, {"BLAST V1, 'T 2' PROP=BAD", "OK TEMP SYM 0xF8 Ch(248):" + kDeg}},
        {"U C40 30 0 ", 35, {"BLAST ULTRA FONT C, BAD ...", noSym}},
        {"S 18X23(2,9,1,1) 60 5 ", 24,
         {"LBLHT FRM 26->24=DECR SPCING", "'STRING 18X23(2,9,1,1)' FIXED BUT ...", noSym}},
    };
    ConsoleScript s;
    s.Append(Group(LogoLabel()));
    for (size_t b = 0; b < 4; ++b) {
        const FontBlock& fb = blocks[b];
        ConsoleScript text;
        // Labels 1 to 3 are the same for each font, then come the block's own lines, and random
        // lines fill up to ten. A block with two lines has labels 4 and 5 fixed and draws blanks
        // for 6 to 10. The earlier branches keep k - 4 from going below zero before it is cast to
        // size_t.
        for (int k = 1; k <= 10; ++k) {
            std::string line;
            if (k == 1)
                line = "(" + fb.font + ")";
            else if (k == 2)
                line = "1234567890123456789012345";
            else if (k == 3)
                line = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
            else if (size_t(k - 4) < fb.lines.size())
                line = fb.lines[size_t(k - 4)];
            else
                line = std::string(size_t(blanks()), ' ') + "LINE " + std::to_string(k);
            text.Append(RunLabel(fb.height, fb.font, line));
        }
        s.Append(Group(text));
        ConsoleScript chars;
        for (int m = 0; m <= 9; ++m) {
            std::string line = " ";
            // Each label takes the next 16 codes: m = 0 covers 31 to 46 and m = 9 covers 175 to
            // 190, with no gap or overlap between labels.
            for (int c = 31 + 16 * m; c <= 31 + 16 * m + 15; ++c)
                line += std::string(" ") + char(c);
            chars.Append(RunLabel(fb.height, fb.font, line));
        }
        s.Append(Group(chars));
        // Only the second font, T 2, is followed by three blank labels.
        if (b == 1) {
            ConsoleScript blank;
            for (int i = 0; i < 3; ++i)
                blank.Append(RunLabel(fb.height, fb.font, " "));
            s.Append(Group(blank));
        }
    }
    const std::string f = "S 18X23(2,9,1,1) 60 5 ";
    const std::vector<std::vector<std::string>> notes = {
        {f + "VOL. CORRECTED TO 60" + kDeg + "F", "T 2 610 0 " + kDeg},
        {f + "FNL TEMP 55.3" + kDeg + "F  13.1" + kDeg + "C", "T 2 420 0 " + kDeg, "T 2 635 0 " + kDeg},
        {f + "V0 FONT (FIXED, NO SYMBOL) FOR TEXT"},
        {f + "V1 FONT (PROP, SYMBOL OK) FOR SYMBOL"},
        {f + "LEFT MARGIN 30->60 CNTR"},
        {f + "LABEL HT/LINE 26->24 CLSR"},
        {f + "TEXT YPOS 0->5 SYMALIGN"},
        {f + "BOARD LP-2 REV 3 OF 2008/02/01"},
    };
    for (const auto& n : notes)
        s.Append(Group(NoteLabel(n)));
    return s.Append(Group(FormFeedLabel()));
}

// Ten labels of 25 characters DBh (219) make the 250 in the button's caption. These labels go out
// without Group's codes, and there is a yield after each send and each pause.
ConsoleScript BlockCharacterLabels()
{
    ConsoleScript s;
    for (int label = 0; label < 10; ++label) {
        s.Send(Header(26)).Yield();
        s.Send("NOINDEX" + CRLF).Yield();
        s.Send("W 440" + CRLF).Yield();
        s.Send("P 200" + CRLF).Yield();
        s.Send("T 2 30 000 ").Yield();
        s.Send(std::string(25, '\xDB') + CRLF).Yield();
        s.Send("END" + CRLF).Yield();
        s.Pause(10).Yield();
    }
    return s.Yield();
}

} // namespace

std::vector<ConsoleButton> LabelPrinterButtons(const RandomBlanks& blanks)
{
    return {
        {"Command118", "Zebra Line",
         ConsoleScript()
             .Send("! U1 JOURNAL")
             .Send("! U1 SETLP 0 3 20")
             .Send("! U1 LMARGIN 50")
             .Send("! U1 CHAR-SET CP850 THIS IS A TEST" + CRLF)},
        {"Command69", "Blast Logo", LogoLabel()},
        {"Command70", "Blast FF", FormFeedLabel()},
        {"Command72", "Blast Status", ConsoleScript().Send("!QS")},
        {"Command31", "Blast250xCh219", BlockCharacterLabels()},
        {"Command28", "Blast Test", FontTest(blanks)},
    };
}
