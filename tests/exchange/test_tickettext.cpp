// Ticket text files: the line cleaner, and whole files from the simulated register's replies
// with the documents folder in a folder of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PathFs.h"
#include "core/TempAppFolder.h"
#include "core/Version.h"
#include "exchange/TicketText.h"
#include "exchange/TicketTextFiles.h"
#include "link/LinkFixture.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

// One table covers both ticket kinds, so a change to the cleaner that helps one kind and harms the
// other shows up here. The expected value is compared whole, blanks included.
TEST(TicketTextLine, CleaningRules)
{
    // An empty optional is not equal to an optional holding "". That lets the table tell a line
    // that leaves nothing in the file from one that leaves an empty line there.
    const std::optional<std::string> dropped;
    struct Case {
        std::string line;
        TicketText which;
        std::optional<std::string> expected;
    };
    // The echo letter goes only from its own ticket's heading: j for calibration, k for shift.
    // Blank lines are dropped, but a lone end mark becomes an empty line. Code 248 turns into a
    // blank for calibration and into " {248}" for shift, while control characters vanish, so A, 1,
    // B, tab, C, 27, D gives "ABCD". The literals are split after a hex escape because a following
    // F, B or D would otherwise be read as another hex digit.
    const Case cases[] = {
        {"jCAL TICKET 17\r", TicketText::Calibration, "CAL TICKET 17"},
        {"  jcal ticket", TicketText::Calibration, " jcal ticket"},   // the line's own first character goes
        {"jCAL TICKET", TicketText::Shift, "jCAL TICKET"},
        {"k*** SHIFT ***\r", TicketText::Shift, "*** SHIFT ***"},
        {"k*** SHIFT ***", TicketText::Calibration, "k*** SHIFT ***"},
        {"", TicketText::Calibration, dropped},
        {"    ", TicketText::Shift, dropped},
        {"\r", TicketText::Calibration, dropped},
        {"  \r", TicketText::Shift, dropped},
        {"|", TicketText::Calibration, ""},
        {"|\r", TicketText::Shift, ""},
        {"|x|", TicketText::Shift, "|x|"},
        {"TEMP 60.0\xF8" "F", TicketText::Calibration, "TEMP 60.0 F"},
        {"TEMP 60.0\xF8" "F", TicketText::Shift, "TEMP 60.0 {248}F"},
        {"\xB0", TicketText::Calibration, " {176}"},
        {"\xB0", TicketText::Shift, " {176}"},
        {"A\x01" "B\tC\x1B" "D\x7F\xFF", TicketText::Shift, "ABCD {127} {255}"},
    };
    // The raw line is added to the failure message, since the loop gives no other hint of which
    // case failed.
    for (const auto& c : cases)
        EXPECT_EQ(CleanTicketLine(c.line, c.which), c.expected) << c.line;
}

TEST(TicketTextLine, FileNamesAndGeneralDates)
{
    // Month, day and time are padded to two digits, so 3:04:05 on January 2 gives "20260102
    // 030405" and names of one kind sort by time.
    EXPECT_EQ(TicketTextFileName(TicketText::Calibration, {2026, 1, 2, 3, 4, 5}), Path("Varnel CalData 20260102 030405.txt"));
    EXPECT_EQ(TicketTextFileName(TicketText::Shift, {2026, 12, 17, 23, 59, 0}), Path("Varnel ShiftData 20261217 235900.txt"));
    // The general date is not padded and runs on a 12-hour clock: hour 9 stays "9" with AM, and
    // hour 12 is PM. At exactly midnight the time part is left out altogether.
    EXPECT_EQ(GeneralDateTime({2026, 12, 17, 9, 30, 5}), "12/17/2026 9:30:05 AM");
    EXPECT_EQ(GeneralDateTime({2026, 1, 2, 12, 0, 0}), "1/2/2026 12:00:00 PM");
    EXPECT_EQ(GeneralDateTime({2026, 1, 2, 0, 0, 0}), "1/2/2026");
}

class TicketTextFile : public LinkTest {
protected:
    Path documents = fakes.app.folder + "home/Documents";
    Path home = fakes.app.folder + "home";
    // Members are initialized in the order they are declared, so both folders must stay above the
    // services built from them.
    TicketTextServices services{link, host, documents, home};

    // Only the home folder is made. The documents folder stays missing, so a test can tell whether
    // the code under test created it.
    TicketTextFile() { fs::create_directories(home.Fs()); }

    // Builds the complete file, header and ticket, so a test compares every byte. The byte count
    // comes in as text because the header groups thousands, as in "2,430".
    std::string Expected(const std::string& title, const std::string& registerDigit, const std::string& bytes,
                         const Lines& ticket) const
    {
        std::string file = title + "\r\n" + "Varnel Version .............. : " + GetAppVersionString() + "\r\n" +
                           "Computer Name ............... : SHOP1\r\n" +
                           "IP Address .................. : 192.0.2.7\r\n" +
                           "Created ..................... : " + GeneralDateTime(fakes.clock.Now()) + "\r\n" +
                           "Dravin ..................... : Register # " + registerDigit + "\r\n" +
                           "Bytes ....................... : " + bytes + "\r\n\r\n";
        for (const auto& line : ticket)
            file += line + "\r\n";
        return file;
    }
    // Virtual time stands still after the exchange, so the clock still reads the file's time.
    Path CalFile() const { return documents + "/" + TicketTextFileName(TicketText::Calibration, fakes.clock.Now()); }
    Path ShiftFile() const { return documents + "/" + TicketTextFileName(TicketText::Shift, fakes.clock.Now()); }
};

TEST_F(TicketTextFile, CalibrationTicketFromTheRegister)
{
    EXPECT_EQ(GetCalTktText(services, true, true, true), 0);

    // Echo, CR LF lines, a blank line dropped, the end mark an empty line, 248 a blank.
    const std::string reply = "jCAL TICKET  REGISTER 123456\r\n\r\nPRODUCT 01  CAL 1.0875\r\nTEMP 60.0\xF8" "F\r\n|";
    // The byte count is that of the raw reply: echo, line ends, the dropped blank line and the end
    // mark all count, 70 bytes here, though the ticket text below the header is shorter.
    EXPECT_EQ(TempAppFolder::Read(CalFile()),
              Expected("--== Ostrel Varnel - Dravin Calibration Ticket ==--", "1", std::to_string(reply.size()),
                       {"CAL TICKET  REGISTER 123456", "PRODUCT 01  CAL 1.0875", "TEMP 60.0 F", ""}));
    // Comparing the whole list also proves that the file was opened just once.
    EXPECT_EQ(fakes.shell.opened, Lines{CalFile().Bytes()});
    EXPECT_EQ(Frames(), (Lines{"V", "j"}));
    // Every reply line went to the traffic log as it came, with a CR.
    EXPECT_EQ(fakes.output.texts().back(), "|\r");
    EXPECT_FALSE(host.working);
    EXPECT_EQ(host.progress.back(), "");
}

TEST_F(TicketTextFile, ShiftTicketKeepsCode248BracedAndIsNotOpenedUnlessAsked)
{
    // The host counts registers from zero and the file from one, so index 1 must appear as
    // "Register # 2". The simulated register is moved to the matching route so that it is the one
    // to answer.
    host.registerIndex = 1;
    sim.registerAt = SimRoute::Register2;
    std::string reply = "k*** SHIFT \xF8\xB0 ***\r\n";
    for (int i = 0; i < 120; ++i)
        reply += "LINE " + std::to_string(i) + "      \r\n   \r\n";
    reply += "|";
    // The handler leaves off the leading k, which the simulator's echo supplies; the expected
    // total of 2,430 bytes includes it. The lambda holds the reply by reference, so the string
    // must outlive the exchange.
    sim.commands['k'] = {0, [&](SimRegister&, const std::string&) { return reply.substr(1); }};

    EXPECT_EQ(GetShiftTktText(services, true, false, false), 0);

    // The blank before the first code is the reply's own and each braced code brings one more,
    // hence two blanks before {248}.
    Lines ticket = {"*** SHIFT  {248} {176} ***"};
    // Trailing blanks of a line with text are kept; only the lines made of nothing but blanks are
    // gone.
    for (int i = 0; i < 120; ++i)
        ticket.push_back("LINE " + std::to_string(i) + "      ");
    ticket.push_back("");
    // Guards the literal "2,430" below: 19 bytes for the heading, 2,410 for the 120 pairs of lines
    // and 1 for the end mark.
    EXPECT_EQ(reply.size(), 2430u);
    EXPECT_EQ(TempAppFolder::Read(ShiftFile()),
              Expected("--== Ostrel Varnel - Dravin Shift Ticket ==--", "2", "2,430", ticket));
    EXPECT_TRUE(fakes.shell.opened.empty());
    EXPECT_EQ(Frames(), Lines{"k"});
}

// Each ticket text is a file of its own time, so what killed writes of earlier ones left goes with
// the next one: files of the program's shape for ticket texts of any time, and nothing else.
TEST_F(TicketTextFile, WhatKilledWritesOfEarlierTicketTextsLeftGoesWithTheNext)
{
    fs::create_directories(documents.Fs());
    const std::vector<std::string> leftovers = {".Varnel CalData 20250101 120000.txt.varnel-tmp-Ab12Cd",
                                                ".Varnel ShiftData 20261216 235959.txt.varnel-tmp-000000"};
    // Each name misses the pattern in one way: a date of seven digits, a letter in the time, text
    // after ".txt", another file's name, a finished ticket, and a temp name without its leading
    // dot.
    std::vector<std::string> others = {".Varnel CalData 2025010 120000.txt.varnel-tmp-Ab12Cd",
                                       ".Varnel CalData 20250101 12000x.txt.varnel-tmp-Ab12Cd",
                                       ".Varnel CalData 20250101 120000.txt2.varnel-tmp-Ab12Cd",
                                       ".notes.txt.varnel-tmp-Ab12Cd", "Varnel CalData 20250101 120000.txt",
                                       "Varnel CalData 20250101 120000.txt.varnel-tmp-Ab12Cd"};
    for (const auto& n : leftovers)
        TempAppFolder::Write(documents + "/" + Path(n), "torn");
    for (const auto& n : others)
        TempAppFolder::Write(documents + "/" + Path(n), "not ours");

    EXPECT_EQ(GetCalTktText(services, true, true, false), 0);

    // The ticket just written belongs in the folder too. Both lists are sorted because a directory
    // is listed in no particular order.
    others.push_back(CalFile().Name().Bytes());
    std::sort(others.begin(), others.end());
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(documents.Fs()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, others);
}

TEST_F(TicketTextFile, NoRegisterChosenIn3400SystemSaysRegisterZero)
{
    ctx.b3400Mode = true;
    sim.mode3400 = true;
    // Index -1 means no register is chosen, and the same add-one rule turns it into 0.
    host.registerIndex = -1;

    EXPECT_EQ(GetCalTktText(services, true, true, false), 0);

    EXPECT_NE(TempAppFolder::Read(CalFile()).find("Dravin ..................... : Register # 0\r\n"),
              std::string::npos);
}

TEST_F(TicketTextFile, BusyWindowSendsAndWritesNothing)
{
    host.working = true;

    // A refused call still returns 0, so only the log line tells it from a success.
    EXPECT_EQ(GetShiftTktText(services, true, true, true), 0);

    EXPECT_TRUE(Logged("System busy in GetShiftTktText()"));
    EXPECT_TRUE(sim.Written().empty());
    EXPECT_FALSE(fs::exists(documents.Fs()));
    // The flag was raised before the call, so the refused call must leave it up.
    EXPECT_TRUE(host.working);
}

TEST_F(TicketTextFile, NoReplyWritesNoFile)
{
    sim.AddFault(Fault(SimFault::NoReply, 'j'));
    fakes.prompts.AnswerOk();

    EXPECT_EQ(GetCalTktText(services, true, false, true), kNoCompleteReply);

    EXPECT_FALSE(fs::exists(CalFile().Fs()));
    EXPECT_TRUE(fakes.shell.opened.empty());
    ASSERT_EQ(Boxes().size(), 1u);
    // rfind with position 0 tests for a prefix, leaving the rest of the message open.
    EXPECT_EQ(Boxes()[0].text.rfind("GetCalTktText() Error: NO RESPONSE FROM DRAVIN", 0), 0u);
    EXPECT_FALSE(host.working);
}

TEST_F(TicketTextFile, ADocumentsFolderThatCannotBeMadeSendsTheFileHome)
{
    // A plain file at the folder's path makes creating the folder fail while the home folder stays
    // usable.
    TempAppFolder::Write(home + "/Documents", "a file where the folder should be");

    EXPECT_EQ(GetCalTktText(services, true, false, true), 0);

    const Path file = home + "/" + TicketTextFileName(TicketText::Calibration, fakes.clock.Now());
    EXPECT_TRUE(fs::exists(file.Fs()));
    EXPECT_EQ(fakes.shell.opened, Lines{file.Bytes()});
}

TEST_F(TicketTextFile, AFileThatCannotBeWrittenIsReportedOnceAndLeavesNothing)
{
    // Neither folder can hold a file: the home folder is a plain file.
    fs::remove_all(home.Fs());
    // The documents path lies below home, so this one plain file blocks the first choice and the
    // fallback alike.
    TempAppFolder::Write(home, "not a folder");

    EXPECT_EQ(GetCalTktText(services, true, false, true), kTicketFileNotWritten);

    const Lines texts = fakes.output.texts();
    const Lines tail(texts.end() - 3, texts.end());
    EXPECT_EQ(tail, (Lines{"GetCalTktText() ERROR: -----------------------", "Error # ...: 76",
                           "Description: Path not found"}));
    // Two folders are ruled out but the heading may be logged once only, so a failure in the first
    // must not be reported by itself.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), tail[0]), 1);
    EXPECT_TRUE(fakes.shell.opened.empty());
    EXPECT_FALSE(host.working);
    EXPECT_EQ(TempAppFolder::Read(home), "not a folder");
}

} // namespace
