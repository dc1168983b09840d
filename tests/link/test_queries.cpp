// The query methods against the simulated register: what they send, what they refill, what they
// log, and what a bad or refused exchange leaves alone.
#include <functional>
#include <string>
#include <vector>

#include "QueryFixture.h"
#include "sim/SimQueryRows.h"

namespace {

using QueryTest = QueryTestOf<CommandRig>;

// The decoded lists come back only in the record. The host's own lists and its modified flag stay
// as they were, so a caller that wants them refilled has to do that from the record.
TEST_F(QueryTest, CalibrationInfoReturnsTheListsAndLeavesTheSetAndTabsToItsCaller)
{
    KeepOldLists();
    // The simulator answers 'G' from what is stored under 'S', so the data is planted under a
    // letter that does not show up in the frames below.
    sim.store['S'] = CalibrationData();

    const auto result = commands.GetCalibrationInfo({.progress = "Getting Calibration", .step = 2, .steps = 3});

    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(Frames(), (Strings{"V", "G"}));
    ASSERT_TRUE(result.record);
    ASSERT_EQ(result.record->factors.size(), 99u);
    ASSERT_EQ(result.record->dwells.size(), 99u);
    ASSERT_EQ(result.record->tables.size(), 99u);
    // Entry 0 is product 1 and entry 98 is product 99. The sizes are asserted first because
    // indexing a shorter vector would be undefined.
    EXPECT_EQ(result.record->factors[0], "01: 01.0875");
    EXPECT_EQ(result.record->dwells[0], "01: 205.6");
    EXPECT_EQ(result.record->tables[0], "01: 3");
    EXPECT_EQ(result.record->factors[98], "99: 00.0000");
    ExpectOldListsAndUnmodified();
    ExpectFrameClosed();
}

TEST_F(QueryTest, CalibrationInfoShowsItsRecordInsideTheFrame)
{
    sim.store['S'] = CalibrationData();
    std::vector<std::string> progressWhenShown;
    bool busyWhenShown = false;
    // The busy flag is copied inside the callback because it is up only while the exchange is
    // open; read after the return it would already be down.
    const auto result = commands.GetCalibrationInfo({.progress = "x"}, [&](const CalibrationLists& lists) {
        EXPECT_EQ(lists.factors[0], "01: 01.0875");
        progressWhenShown = host.link.progress;
        busyWhenShown = host.link.working;
    });
    EXPECT_EQ(result.code, 0);
    EXPECT_TRUE(busyWhenShown);
    ASSERT_FALSE(progressWhenShown.empty());
    EXPECT_EQ(progressWhenShown.back(), "x");
    ExpectFrameClosed();
}

// Three outcomes a caller must tell apart: a full reply gives code 0 and a record, an overlong one
// gives code 0 without a record, and one that never ends gives kNoCompleteReply without a record.
TEST_F(QueryTest, MultiPointCalibrationGoodLongAndShort)
{
    sim.softwareVersion = "R-180 ";
    std::string values;
    // The bytes run from 201 to 240, all above 127, so a value read through a signed char would
    // show up as negative: 201 would become -55.
    for (int k = 1; k <= 40; ++k)
        values += static_cast<char>(200 + k);
    sim.store['^'] = values;

    const auto good = commands.GetMultiPointCalibration({.progress = "x"});
    EXPECT_EQ(good.code, 0);
    ASSERT_TRUE(good.record);
    // Forty values make 41 entries because value k is kept at index k; index 0 is not one of the
    // points.
    ASSERT_EQ(good.record->size(), 41u);
    EXPECT_EQ((*good.record)[1], 201);
    EXPECT_EQ((*good.record)[40], 240);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(host.modified);

    sim.store['^'] = std::string(40, '\x05');
    // A good reply is the letter, 40 values and the closing bar, 42 bytes; the extra '#' makes it
    // 43.
    sim.AddFault({SimFault::JunkBeforeReply, '%', 1, 0, 0, "#"});
    const auto longer = commands.GetMultiPointCalibration({.progress = "x"});
    EXPECT_EQ(longer.code, 0);
    EXPECT_TRUE(HasMessage("GetMultipointCalibration: Invalid response length: 43"));
    EXPECT_FALSE(longer.record);

    // 41 bytes are the letter and all 40 values but not the closing bar, so the exchange does not
    // count as complete even though the data is there.
    sim.AddFault({SimFault::PartialReply, '%', 1, 41});
    fakes.prompts.AnswerOk();
    const auto shorter = commands.GetMultiPointCalibration({.progress = "x"});
    EXPECT_EQ(shorter.code, kNoCompleteReply);
    EXPECT_FALSE(shorter.record);
    EXPECT_TRUE(host.calls.empty());
}

// Unlike the calibration queries, this one refills the host's label list itself, has the label
// edit cleared and marks the host modified, but only once the reply length has been accepted.
TEST_F(QueryTest, ProductLabelsOf3400SystemGoodAndLong)
{
    KeepOldLists();
    // 99 labels of 25 bytes make 2475, so offset 25 is where product 2 starts.
    std::string labels(2475, '\0');
    labels.replace(25, 11, "HEATING OIL");
    sim.store['L'] = labels;
    sim.AddFault({SimFault::JunkBeforeReply, 'p', 1, 0, 0, "#"});

    EXPECT_EQ(commands.Get3400ProductLabels({.checkVersion = false, .progress = "Get Product Labels", .steps = 3}), 0);
    ExpectOldListsAndUnmodified();
    // Letter, 2475 label bytes and bar make 2477, and the '#' makes 2478. The call still returns
    // 0, so this message and the untouched lists are what tell the rejection from a success.
    EXPECT_TRUE(HasMessage("Get3400ProductLabels: Invalid response length: 2478"));

    // The fault was used up by the first call, so the same request now gets a well-formed reply.
    EXPECT_EQ(commands.Get3400ProductLabels({.checkVersion = false, .progress = "Get Product Labels", .steps = 3}), 0);
    ASSERT_EQ(data().lstProductLabels.count(), 99);
    EXPECT_EQ(data().lstProductLabels.entry(0), "01: " + std::string(25, ' '));
    EXPECT_EQ(data().lstProductLabels.entry(1), "02: HEATING OIL" + std::string(14, ' '));
    EXPECT_EQ(host.calls, (Strings{"ClearProductLabelEdit"}));
    EXPECT_TRUE(host.modified);
}

TEST_F(QueryTest, PreviousProductAsksTheVersionAndPicksMOrN)
{
    const struct {
        const char* version;
        const char* command;
        const char* preset;
    } cases[] = {{"R-176 ", "m", "PRESET  =  1234.5   [0.0-9999.9]"},
                 {"R-177 ", "n", "PRESET  =  01234.5   [0.0-99999.9]"}};
    for (const auto& c : cases) {
        sim.softwareVersion = c.version;
        // The PRODUCT line is the same in both rounds, so output left over from the first would
        // let the second pass without logging it.
        fakes.output.lines.clear();
        EXPECT_EQ(commands.GetPreviousProductAndPresetVolume(), 0);
        EXPECT_EQ(Frames().back(), c.command) << c.version;
        EXPECT_TRUE(HasMessage("VERSION =  " + std::string(c.version)));
        EXPECT_TRUE(HasMessage("PRODUCT =  05"));
        EXPECT_TRUE(HasMessage(c.preset)) << c.version;
        EXPECT_FALSE(host.link.working);
    }
}

// The held flag makes the nested version query refuse, so no version reaches the choice between
// the two commands and it falls back to "m", although the register reports R-177 and would
// otherwise be asked with "n". The "V" frame is still on the line, so its presence does not mean
// that the version query ran.
TEST_F(QueryTest, PreviousProductInsideAHeldBusyFlagSendsM)
{
    host.link.working = true;
    EXPECT_EQ(commands.GetPreviousProductAndPresetVolume({.checkAndClearWorking = false}), 0);
    EXPECT_TRUE(Logged("System busy in GetDravinVersion()"));
    EXPECT_EQ(Frames(), (Strings{"V", "m"}));
    EXPECT_FALSE(HasMessage("VERSION =  R-177 "));
    EXPECT_TRUE(host.link.working);   // the caller's flag stays
}

// Code 0 does not promise a record: the old layout is only logged. The length error is checked for
// its absence because it would appear if this reply went through the 04 parser.
TEST_F(QueryTest, DeliveryDataOfDataBlock03UsesTheOldLayoutAndReturnsNoRecord)
{
    sim.dataBlockVersion = "03";

    const auto result = commands.GetDravinDeliveryData();

    EXPECT_EQ(result.code, 0);
    EXPECT_FALSE(result.record);
    EXPECT_TRUE(HasMessage("Dravin Delivery Data:"));
    EXPECT_FALSE(HasMessage("ParseDravinDeliveryData04 Error: Len(sLocal) = 93"));
}

TEST_F(QueryTest, DeliveryDataOfDataBlock05IsReturned)
{
    const auto result = commands.GetDravinDeliveryData();
    EXPECT_EQ(result.code, 0);
    ASSERT_TRUE(result.record);
    EXPECT_EQ(result.record->ProductCode, "07");
    EXPECT_EQ(result.record->SaleNumber, "000815");
    EXPECT_DOUBLE_EQ(result.record->NetVolume, 1234.5);
    // The length is given because the last byte is a NUL, at which a plain literal would end after
    // two bytes.
    EXPECT_EQ(result.record->StatusBytes, std::string("\x21\x01\x00", 3));
}

// A failed status query is reported in the log and by its code alone. No answer is queued for a
// prompt, and the box list must stay empty.
TEST_F(QueryTest, StatusIsReturnedOnlyWhenItParses)
{
    sim.AddFault({SimFault::NoReply, 'J', 6});
    const auto failed = commands.GetDravinStatus();
    EXPECT_EQ(failed.code, kNoCompleteReply);
    EXPECT_TRUE(HasMessage("GetDravinStatus: Check the return value for the J command: iReturned = 3"));
    EXPECT_FALSE(failed.record);
    EXPECT_TRUE(BoxTexts().empty());

    sim.statusByte = 0x20;   // delivery active
    const auto parsed = commands.GetDravinStatus();
    EXPECT_EQ(parsed.code, 0);
    ASSERT_TRUE(parsed.record);
    EXPECT_EQ(parsed.record->State, 200);
    EXPECT_TRUE(parsed.record->DeliveryActive);
}

// The record, not the code, tells whether there is a version: a refused call returns 0 just like a
// good one, and only the lost reply has a code of its own.
TEST_F(QueryTest, VersionIsReturnedOnlyByACompleteReply)
{
    const auto good = commands.GetDravinVersion();
    EXPECT_EQ(good.code, 0);
    EXPECT_EQ(good.record, "R-177 ");

    sim.AddFault({SimFault::NoReply, 'V', 1});
    fakes.prompts.AnswerOk();
    const auto failed = commands.GetDravinVersion();
    EXPECT_EQ(failed.code, kNoCompleteReply);
    EXPECT_FALSE(failed.record);

    host.link.working = true;
    const auto refused = commands.GetDravinVersion();
    EXPECT_EQ(refused.code, 0);
    EXPECT_FALSE(refused.record);
}

// Queries that only log: what goes over the line and a line of what comes back.
TEST_F(QueryTest, LoggingQueriesOverTheSimulator)
{
    // Ten header lines of 25 bytes are kept under 'H' and four footer lines under 'B', 250 and 100
    // bytes. Only the first header line has text; the other nine are NULs.
    sim.store['H'] = std::string(25, 'H') + std::string(225, '\0');
    sim.store['B'] = std::string(100, 'F');
    // The calls are wrapped in lambdas so that each runs inside the loop, after its frame count
    // has been taken and the output cleared. An empty line means that no message is checked for
    // that query.
    const struct {
        const char* what;
        std::function<int()> call;
        Strings frames;
        std::string line;
    } cases[] = {
        {"clock", [&] { return commands.GetDravinDateTime(); }, {"V", "v"},
         "Dravin Date/Time: 12/17/2026 09:30 AM"},
        {"ticket lines", [&] { return commands.GetTicketLines({.checkVersion = false}); }, {"l"},
         "The previous ticket printed 12 lines"},
        {"quantities", [&] { return commands.GetQOBs({.checkVersion = false}); }, {"g"}, ""},
        {"products", [&] { return commands.GetProductStatus({.checkVersion = false}); }, {"P"}, "Product # 07"},
        {"printer status", [&] { return commands.GetPrinterStatus({.checkVersion = false}); }, {"V", "I"},
         "Status = 1, Printer is ready"},
        {"printer type", [&] { return commands.GetPrinterType({.checkVersion = false}); }, {"V", "u"},
         "Printer Type = 1, Epson TM-295"},
        {"hostfix", [&] { return commands.GetHostFixSetting({.checkVersion = false}); }, {"x"}, "HOSTFIX = 0, HostFix Disabled"},
        {"header", [&] { return commands.GetHeaderFooter({.checkVersion = false}); }, {"V", "z"},
         "Header Line #1: " + std::string(25, 'H') + " (PRINTED)"},
    };
    for (const auto& c : cases) {
        // Frames pile up over the whole test, so only those added after this count belong to the
        // current case.
        const std::size_t before = Frames().size();
        fakes.output.lines.clear();
        EXPECT_EQ(c.call(), 0) << c.what;
        // Both ends of the slice must come from one container, hence a single named copy.
        const Strings all = Frames();
        EXPECT_EQ(Strings(all.begin() + before, all.end()), c.frames) << c.what;
        if (!c.line.empty()) {
            EXPECT_TRUE(HasMessage(c.line)) << c.what;
        }
        EXPECT_FALSE(host.link.working) << c.what;
    }
    // This relies on the header case being the last in the table: output is cleared at the start
    // of each pass, so a case added after it would wipe the footer lines.
    EXPECT_TRUE(HasMessage("Footer Line #4: " + std::string(25, 'F') + " (PRINTED)"));
}

TEST_F(QueryTest, BusyRefusalsLogTheirLineAndSendNothing)
{
    // The name is the one the log line carries, which can differ from the method's in its
    // capitals, as with GetMultiPointCalibration() and GetHostFixSetting().
    const struct {
        const char* name;
        std::function<int()> call;
    } cases[] = {
        {"GetCalibrationInfo", [&] { return commands.GetCalibrationInfo({.progress = "x"}).code; }},
        {"GetMultipointCalibration", [&] { return commands.GetMultiPointCalibration({.progress = "x"}).code; }},
        {"Get3400ProductLabels", [&] { return commands.Get3400ProductLabels({.progress = "x"}); }},
        {"GetDravinVersion", [&] { return commands.GetDravinVersion().code; }},
        {"GetDravinDateTime", [&] { return commands.GetDravinDateTime(); }},
        {"GetDravinStatus", [&] { return commands.GetDravinStatus().code; }},
        {"GetDravinDeliveryData", [&] { return commands.GetDravinDeliveryData().code; }},
        {"GetPreviousProductAndPresetVolume", [&] { return commands.GetPreviousProductAndPresetVolume(); }},
        {"GetTicketLines", [&] { return commands.GetTicketLines(); }},
        {"GetQOBs", [&] { return commands.GetQOBs(); }},
        {"GetProductStatus", [&] { return commands.GetProductStatus(); }},
        {"GetPrinterStatus", [&] { return commands.GetPrinterStatus(); }},
        {"GetPrinterType", [&] { return commands.GetPrinterType(); }},
        {"GetHostfixSetting", [&] { return commands.GetHostFixSetting(); }},
        {"GetHeaderFooter", [&] { return commands.GetHeaderFooter(); }},
    };
    KeepOldLists();
    // Setting the flag by hand stands in for another command in progress. It is set once for all
    // the cases, so a query that wrongly cleared it would let the next one through.
    host.link.working = true;
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), 0) << c.name;
        EXPECT_TRUE(Logged("System busy in " + std::string(c.name) + "()")) << c.name;
    }
    // Checked once after the loop, this covers every case: not even a version request may go out
    // while the flag is held.
    EXPECT_EQ(sim.Written(), "");
    EXPECT_TRUE(host.link.progress.empty());
    EXPECT_TRUE(host.link.working);
    ExpectOldListsAndUnmodified();
}

} // namespace
