/*
 * Checks the log file byte by byte, along with the boxes, list dumps and busy pointer that go with
 * it. Log_Error splits a message at its line ends and writes each piece as a stamped record of 120
 * bytes, whose place is worked out from the file's length. When the log cannot be written or is
 * locked, the message about that goes to a box or to standard error, which the tests catch by
 * swapping the buffer of std::cerr.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>
#include <iostream>
#include <sstream>

#include "TempAppFolder.h"
#include "core/PathFs.h"
#include "core/PathText.h"
#include "core/TrafficLog.h"
#include "core/modLogging.h"
#include "support/Fakes.h"

namespace {

struct Logging : ::testing::Test {
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    Path log = dir.file("SHOP1-varnel.txt");

    // One record: stamp, blank, text, cut or filled to 118, CR LF.
    static std::string Record(const std::string& text, const std::string& stamp = "12/17/26 09:30:00")
    {
        // The stamp has 17 characters and the blank one more, which leaves 100 for the text: 150
        // letters z are logged as 100.
        std::string r = (stamp + " " + text).substr(0, 118);
        r.resize(118, ' ');
        return r + "\r\n";
    }
};

} // namespace

TEST_F(Logging, FileNameKeepsTheCaseOfComputerAndProgram)
{
    EXPECT_EQ(GetLogFileName(fakes.services), dir.folder() + "SHOP1-varnel.txt");
}

TEST_F(Logging, EmptyMessagesTouchNothing)
{
    for (const char* m : {"", "\r\n", "\r", "\n\n\r"})
        Log_Error(fakes.services, m);
    EXPECT_FALSE(std::filesystem::exists(log.Fs()));
}

TEST_F(Logging, RecordsAreFixed120BytesOnePerCrPiece)
{
    // Cutting at the line ends gives empty pieces between the two words, and these produce no
    // records.
    Log_Error(fakes.services, "first\r\n\r\rsecond");
    Log_Error(fakes.services, std::string(150, 'z'));
    // 61000 ms is one minute and one second, which moves the stamp from 09:30:00 to 09:31:01.
    fakes.clock.ms = 61000;
    Log_Error(fakes.services, "later");
    EXPECT_EQ(TempAppFolder::Read(log), Record("first") + Record("second") + Record(std::string(100, 'z')) +
                                            Record("later", "12/17/26 09:31:01"));
}

TEST_F(Logging, OversizedFileIsStartedAfresh)
{
    // Exactly 16 MiB is still within the limit; the file further down, one byte longer, is the
    // first to be started afresh.
    TempAppFolder::Write(log, std::string(16777216, 'x'));
    Log_Error(fakes.services, "stays");
    // 16777216 / 120 leaves a partial record of 16 bytes, which the new record overwrites.
    EXPECT_EQ(std::filesystem::file_size(log.Fs()), 16777200u + 120u);
    EXPECT_EQ(TempAppFolder::Read(log).substr(16777200), Record("stays"));

    TempAppFolder::Write(log, std::string(16777217, 'x'));
    Log_Error(fakes.services, "fresh");
    EXPECT_EQ(TempAppFolder::Read(log), Record("fresh"));
}

TEST_F(Logging, PartialRecordsPlaceTheNextRecordByRounding)
{
    // length / 120 + 1, to the nearest whole number, halves to even.
    struct Case {
        size_t length;
        // The rounded result counts records from 1. A length of 250 gives 3.08, so record 3 at
        // 240; 300 gives 3.5 and goes up to 4, at 360; 420 gives 4.5 and goes down to 4, also at
        // 360.
        size_t offset;
    } cases[] = {{250, 240}, {240, 240}, {290, 240}, {300, 360}, {420, 360}, {310, 360}, {59, 0}, {61, 120}};
    for (const auto& c : cases) {
        TempAppFolder::Write(log, std::string(c.length, 'o'));
        Log_Error(fakes.services, "new");
        std::string bytes = TempAppFolder::Read(log);
        // Must stop on a wrong size, because substr throws when the offset lies past the end.
        ASSERT_EQ(bytes.size(), c.offset + 120) << c.length;
        EXPECT_EQ(bytes.substr(c.offset), Record("new")) << c.length;
    }
}

TEST_F(Logging, ShowErrorInfoLogsTwoRecordsAndShowsOneBox)
{
    fakes.app.title = "/opt/varnel/varnel  - Version 2.00.0674";
    fakes.prompts.answers = {vbOK};
    ShowErrorInfo(fakes.services, "frmTabs:Form_Load()", Errors::FileNotFound);
    EXPECT_EQ(TempAppFolder::Read(log), Record("frmTabs:Form_Load()") + Record("Error #53: File not found"));
    ASSERT_EQ(fakes.prompts.calls.size(), 1u);
    const auto& box = fakes.prompts.calls[0];
    EXPECT_EQ(box.text, "frmTabs:Form_Load()\r\nError #53: File not found");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, MsgButtons::OkOnly);
    EXPECT_EQ(LogText(box.title), fakes.app.title);

    LogErrorInfo(fakes.services, "GetParentFolder Error", Errors::PathNotFound);
    // The two records before this one take up 240 bytes. LogErrorInfo puts place and error into a
    // single record and shows no box.
    EXPECT_EQ(TempAppFolder::Read(log).substr(240), Record("GetParentFolder Error Error #76: Path not found"));
    EXPECT_EQ(fakes.prompts.calls.size(), 1u);
}

// Later failures of the run go to standard error, in the log's Windows-1252 with the log's path.
TEST_F(Logging, UnwritableLogShowsItsBoxOncePerRun)
{
    // The folder does not exist, and its name has letters past ASCII: UTF-8 here, one Windows-1252
    // byte each in the message below.
    fakes.app.folder = dir.folder() + "missing f\xC3\xBCr M\xC3\xA4rz/";
    fakes.prompts.answers = {vbOK};
    Log_Error(fakes.services, "one");
    std::ostringstream err;
    std::streambuf* const cerr = std::cerr.rdbuf(err.rdbuf());
    Log_Error(fakes.services, "two");
    // The old buffer has to go back before err is destroyed, or std::cerr would keep pointing at a
    // dead object.
    std::cerr.rdbuf(cerr);
    ASSERT_EQ(fakes.prompts.calls.size(), 1u);
    EXPECT_EQ(fakes.prompts.calls[0].text, "Log_Error()\r\n76: Path not found");
    EXPECT_EQ(fakes.prompts.calls[0].icon, MsgIcon::None);
    EXPECT_TRUE(err.str().starts_with("Log_Error(): 76: Path not found (")) << err.str();
    EXPECT_TRUE(err.str().ends_with("/missing f\xFCr M\xE4rz/SHOP1-varnel.txt)\n")) << err.str();
}

// Another program that keeps the log locked holds a message back for 3 seconds: then it is
// written all the same, and standard error says so once a run.
TEST_F(Logging, ALogLockedPastItsWaitIsWrittenAllTheSameAndSaysSoOnce)
{
    TempAppFolder::Write(log, Record("before"));
    const int held = ::open(log.c_str(), O_RDONLY);
    // An flock lock belongs to the open file, not to the process, so this one also blocks the
    // log's own opening of the file within the same test.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::ostringstream err;
    std::streambuf* const cerr = std::cerr.rdbuf(err.rdbuf());
    Log_Error(fakes.services, "one");
    Log_Error(fakes.services, "two");
    std::cerr.rdbuf(cerr);
    ::close(held);
    EXPECT_EQ(TempAppFolder::Read(log), Record("before") + Record("one") + Record("two"));
    EXPECT_EQ(err.str(), "Log_Error(): another program kept the log file locked for 3 seconds; written without "
                         "the lock (" + PathText(log) + ")\n");
}

TEST_F(Logging, ListDumps)
{
    MemoryList list;
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    LogHexAndAsciiToList(fakes.services, std::string("A\0B", 3), list);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0], "ASC: 065 000 066 ");
    EXPECT_EQ(list.items[1], "HEX:  41   0  42 ");
    // The zero byte shows in both number rows but is left out of the text row.
    EXPECT_EQ(list.items[2], "AB");
    EXPECT_EQ(list.selected, 2);

    LogHexAndAsciiToList(fakes.services, "", list);
    EXPECT_EQ(list.items[3], "ASC: ");
    EXPECT_EQ(list.items[4], "HEX: ");
    EXPECT_EQ(list.items[5], "");
    // The list takes the empty text as a sixth entry, but the log skips empty messages, so it has
    // five records.
    EXPECT_EQ(TempAppFolder::Read(log), Record("ASC: 065 000 066 ") + Record("HEX:  41   0  42 ") + Record("AB") +
                                            Record("ASC: ") + Record("HEX: "));
}

TEST_F(Logging, BusyPointerNestsAndViewLogOpensOnlyAnExistingFile)
{
    SetBusyPointer(fakes.clock);
    SetBusyPointer(fakes.clock);
    RestorePointer(fakes.clock);
    // The second busy call adds no entry of its own, and a single restore is enough to record the
    // pointer's return.
    EXPECT_EQ(fakes.clock.pointerLog, (std::vector<std::string>{"busy", "restore"}));

    ViewLogFile(fakes.services);
    EXPECT_TRUE(fakes.shell.opened.empty());
    Log_Error(fakes.services, "x");
    ViewLogFile(fakes.services);
    EXPECT_EQ(fakes.shell.opened, std::vector<std::string>{log.Bytes()});
}
