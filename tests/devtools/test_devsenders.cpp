/*
 * Drives the development-tab senders, button handlers, test-data fillers and host-mode presets
 * against a simulated register, and checks the frames it receives, the log, the message boxes and
 * the busy flag. A call passes through the shared context to the port, where the simulator records
 * it and either answers or plays an injected fault. Faults, stored settings and box answers
 * therefore have to be set up before the call, and the records are read after it. Several tests
 * hold the busy flag in host.link themselves to see work refused, and others check that it is free
 * again afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "DevTabFixture.h"
#include "devtools/DevTabButtons.h"
#include "devtools/DevTabFrames.h"
#include "devtools/DispatchHostSenders.h"
#include "devtools/HostModePresets.h"
#include "devtools/TestDataFillers.h"
#include "devtools/TestSenders.h"
#include "link/RegisterActions.h"

using namespace std::string_literals;
using Frames = std::vector<std::string>;

namespace {

// Both senders work on the ctx of the base fixture, which C++ constructs before these members.
// What either one sends therefore lands in the same simulator, log and busy flag that the tests
// read.
class DevSenders : public DevTabTest {
protected:
    TestSenders senders{ctx};
    DispatchHostSenders wb{ctx};
};

} // namespace

// Each sender's command as the register takes it in, with the version request where the sender
// asks for one, and what it writes to the traffic log.
TEST(DevSendersTable, FramesReachTheRegister)
{
    struct Case {
        const char* name;
        // One signature serves both classes: each row's lambda receives both senders and uses the
        // one it needs.
        std::function<int(TestSenders&, DispatchHostSenders&)> call;
        Frames frames;
        // An empty message means that the row makes no claim about the log, not that nothing was
        // logged.
        std::string message;
    };
    // For senders that ask for the version, the second argument decides whether "V" goes first:
    // SendQOBs(true, true) gives "V" and the command, SendQOBs(true, false) the command alone.
    // SendWBProductLabels repeats the request before each of its three commands, so its row
    // expects six frames.
    const std::vector<Case> cases = {
        {"SendQOBs", [](auto& s, auto&) { return s.SendQOBs(true, true); }, {"V", QOBsCommand()}, ""},
        {"SendQOBs no version", [](auto& s, auto&) { return s.SendQOBs(true, false); }, {QOBsCommand()}, ""},
        {"SendExtraLineFlags", [](auto& s, auto&) { return s.SendExtraLineFlags(true, true); },
         {"V", SampleExtraLineFlagsCommand()}, ""},
        // These three never ask for the version.
        {"SendExtraLines", [](auto& s, auto&) { return s.SendExtraLines(true, true); }, {SampleExtraLinesCommand()},
         "SendExtraLines::c|"},
        {"SendBeforeBytes", [](auto& s, auto&) { return s.SendBeforeBytes(true, true); }, {BeforeBytesCommand()}, ""},
        {"SendAfterBytes", [](auto& s, auto&) { return s.SendAfterBytes(true, true); }, {AfterBytesCommand()}, ""},
        {"GetSingleProductDescription",
         [](auto& s, auto&) {
             // Pins the product that would otherwise be picked at random. With 0.0737 it is
             // product 7, seen as the raw byte \x07 in the frame and as the digits 07 in the
             // message.
             s.Random = [] { return 0.0737; };
             return s.GetSingleProductDescription(true, false);
         },
         {"p\x07"}, "Product 07 description = " + std::string(25, ' ')},
        {"SendWBHeaderLines", [](auto&, auto& w) { return w.SendWBHeaderLines(true, false); },
         {WBHeaderLinesCommand()}, "SendWBHeaderLines::H|"},
        {"SendWBFooterLines", [](auto&, auto& w) { return w.SendWBFooterLines(true, true); },
         {"V", WBFooterLinesCommand()}, "SendWBFooterLines::B|"},
        {"SendWBDeliveryValues", [](auto&, auto& w) { return w.SendWBDeliveryValues(true, false); },
         {WBDeliveryValuesCommand()}, "SendWBDeliveryValues::D|"},
        {"SendWBGetDeliveryValues", [](auto&, auto& w) { return w.SendWBGetDeliveryValues(true, false); }, {"Q"},
         ""},
        {"SendWBResetRegister", [](auto&, auto& w) { return w.SendWBResetRegister(true, false); }, {"J", "R"},
         "SendWBResetRegister::R|"},
        {"SendWBProductLabels", [](auto&, auto& w) { return w.SendWBProductLabels(true, true); },
         {"V", WBProductLabelsCommand(), "V", WBAdditionalLabelsCommand(), "V", WBLabelIndexCountCommand()},
         "SendTestAdditional Index and Count ::b|"},
    };
    for (const auto& c : cases) {
        // A new rig per row keeps frames, messages and boxes of one sender out of the next row's
        // comparison, which looks at the complete frame list.
        DevRig rig;
        TestSenders senders(rig.ctx);
        DispatchHostSenders wb(rig.ctx);
        EXPECT_EQ(c.call(senders, wb), 0) << c.name;
        // The whole list is compared, so a surplus or missing version request fails the row just
        // as wrong command bytes do.
        EXPECT_EQ(rig.sim.frames(), c.frames) << c.name;
        if (!c.message.empty()) {
            EXPECT_EQ(rig.Messages().back(), c.message) << c.name;
        }
        EXPECT_TRUE(rig.BoxTexts().empty()) << c.name;
        // The sender has to give the busy flag back, or the next action in the window would be
        // refused.
        EXPECT_FALSE(rig.host.GetWorking()) << c.name;
    }
}

TEST_F(DevSenders, BusyRefusalSendsNothing)
{
    // Setting the flag by hand stands for another exchange already in progress.
    host.link.working = true;
    EXPECT_EQ(senders.SendQOBs(true, true), 0);
    // A refusal is reported in the sender's own return type: false here, 0 from the two calls
    // around it. That 0 is also the success value in the table above, so the log is what tells the
    // two apart.
    EXPECT_FALSE(senders.SendoCommand(true, false));
    EXPECT_EQ(wb.SendWBProductLabels(true, true), 0);
    EXPECT_TRUE(sim.frames().empty());
    // A refused call must leave the flag set, because it belongs to whoever set it. Clearing it
    // here would let a second exchange start in the middle of the first.
    EXPECT_TRUE(host.link.working);
    EXPECT_TRUE(Logged("System busy in SendQOBs()"));
    EXPECT_TRUE(Logged("System busy in SendoCommand()"));
    EXPECT_TRUE(Logged("System busy in SendWBProductLabels()"));
}

TEST_F(DevSenders, PassThroughPrintsTenLinesBetweenStartAndFinish)
{
    // The click runs a complete sequence: one "o" to start, ten "q" lines and one "r" to finish,
    // which makes 12 frames.
    senders.Command12_Click();
    const Frames f = sim.frames();
    // An assertion that stops the test, since the lines below index up to f[10].
    ASSERT_EQ(f.size(), 12u);
    EXPECT_EQ(f.front(), "o");
    EXPECT_EQ(f[1].substr(0, 12), "q1 PT Line# ");
    EXPECT_EQ(f[10].substr(0, 13), "q10 PT Line# ");
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(f[n].size(), 26u);
    EXPECT_EQ(f.back(), "r");
    const auto m = Messages();
    EXPECT_TRUE(HasMessage("Pass-Through Start " + std::string(32, '=')));
    EXPECT_TRUE(HasMessage("START: RETURN=1: Start Successful"));
    EXPECT_TRUE(HasMessage("Line #10: RETURN=1: Line Printed Successfully"));
    EXPECT_EQ(m.back(), "FINISH: RETURN=1: Finish Successful");
}

TEST_F(DevSenders, PassThroughStopsWhenStartFails)
{
    // Replaces the simulator's own handling of "o" with a fixed reply of "0|", the return digit
    // that the log below reports as a paper error.
    sim.commands['o'] = {0, [](SimRegister&, const std::string&) { return std::string("0|"); }};
    senders.Command12_Click();
    // A failed start ends the sequence: neither a "q" line nor the closing "r" may follow.
    EXPECT_EQ(sim.frames(), Frames{"o"});
    EXPECT_EQ(Messages().back(), "START: RETURN=0: ERROR: Paper Error");
}

TEST_F(DevSenders, PassThroughGoesOnAfterALineWithoutReply)
{
    sim.AddFault(Fault(SimFault::NoReply, 'q', 1));   // not even the echo: line 1's text is not sent
    fakes.prompts.AnswerOk();                          // its no-reply box
    EXPECT_TRUE(senders.SendqCommand(true, false));
    // Ten lines less the first, whose text was held back for want of an echo.
    EXPECT_EQ(sim.frames().size(), 9u);
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_FALSE(HasMessage("Line #1: RETURN=1: Line Printed Successfully"));
    EXPECT_TRUE(HasMessage("Line #2: RETURN=1: Line Printed Successfully"));
}

TEST_F(DevSenders, ResetRefusedWhileADeliveryIsUnderWay)
{
    // The two bits combine to 0x50, a register in the middle of a delivery.
    sim.statusByte = 0x10 | 0x40;   // product flowing, ticket pending
    EXPECT_EQ(wb.SendWBResetRegister(true, false), 0);
    // The status is asked for with "J" before the reset. In the table above "R" follows it; here
    // the status forbids that, so "J" stays the last frame.
    EXPECT_EQ(sim.frames(), Frames{"J"});
    EXPECT_EQ(Messages().back(), "SendWBResetRegister: Product Flowing - Cannot Start Delivery");
}

TEST_F(DevSenders, ProductLabelsStopAtTheFirstFailure)
{
    // The labels go out as "L", "c" and "b". Failing the middle one shows both that the first was
    // sent and that the third is not attempted.
    sim.AddFault(Fault(SimFault::NoReply, 'c', 1));
    fakes.prompts.AnswerOk();   // the no-reply box
    // The failure code of the inner exchange is handed on to the caller, unlike the busy refusal,
    // which returns 0.
    EXPECT_EQ(wb.SendWBProductLabels(true, false), kNoCompleteReply);
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(Letters(), "L");   // "c" got no echo, so its text was not sent
    EXPECT_FALSE(HasMessage("SendTestAdditionalLabels::c|"));
}

TEST_F(DevSenders, FakeTicketPausesLetTheWindowRun)
{
    int longest = 0;
    // Records the longest single sleep. One long sleep would freeze the window, so the pause has
    // to be cut into slices of at most 50 ms.
    fakes.clock.onSleep = [&](int ms) { longest = std::max(longest, ms); };
    // The counter may already have moved before this call, so the check below uses the difference.
    const int runsBefore = fakes.clock.doEventsCalls;
    EXPECT_EQ(senders.SendFakeTicket(true), 0);
    EXPECT_LE(longest, 50);
    // Half a second after each line, the window running at least every 50 ms of it.
    EXPECT_GE(fakes.clock.doEventsCalls - runsBefore, int(FakeTicketLines().size()) * 10);
}

TEST_F(DevSenders, FakeTicketGoesToThePrinterPort)
{
    EXPECT_EQ(senders.SendFakeTicket(true), 0);
    // The expected text is joined from the same line list the sender uses, so a change to the
    // ticket's wording does not break this test; the framing bytes around it are spelled out.
    std::string lines;
    for (const auto& l : FakeTicketLines())
        lines += l;
    // The select bytes go out before the first line and \xFF after the last. Without that closing
    // byte the route would stay on the printer.
    EXPECT_EQ(sim.Written(), "\x1F\x01" + lines + "\xFF");
    // The printer receives the lines alone: the select and release bytes are used up on the way.
    EXPECT_EQ(sim.printerBytes, lines);
    EXPECT_EQ(sim.route(), SimRoute::None);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(host.link.working);
}

TEST_F(DevSenders, FakeTicketWritesNothingWhenThePortWillNotOpen)
{
    // Makes the attempt to open the port fail, so the sender has to give up before its first byte.
    sim.AddFault(Fault(SimFault::PortInUse, 0, 1));
    fakes.prompts.AnswerOk();   // the link's port error
    // The result is 0 here as well, so a caller cannot tell from it whether a ticket was printed;
    // the log line below records the reason.
    EXPECT_EQ(senders.SendFakeTicket(true), 0);
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(sim.Written(), "");
    EXPECT_TRUE(Logged("Unable to Set COM port, exiting SendFakeTicket()"));
    // The early exit must release the busy flag too, not just the normal end.
    EXPECT_FALSE(host.link.working);
}

TEST_F(DevSenders, DisconnectReleasesTheSwitchModule)
{
    cmdDisconnect_Click(ctx);
    // The single release byte is written while the port is open, and the port is closed after it.
    EXPECT_EQ(sim.Written(), "\xFF");
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(host.link.working);
}

TEST_F(DevSenders, DisconnectWritesNothingWhenThePortWillNotOpenOrTheWindowIsBusy)
{
    sim.AddFault(Fault(SimFault::PortInUse, 0, 1));
    fakes.prompts.AnswerOk();   // the link's port error
    cmdDisconnect_Click(ctx);
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_TRUE(HasMessage("cmdDisconnect_Click: Unable to Set COM port, FF not sent"));
    EXPECT_FALSE(host.link.working);

    // Second half: the port is no longer the obstacle, the busy flag is.
    host.link.working = true;
    cmdDisconnect_Click(ctx);
    EXPECT_EQ(sim.Written(), "");
    EXPECT_TRUE(port.writesWhileClosed.empty());
    // The one recorded attempt is the failed one from the first click. The busy click must return
    // before it tries to open the port.
    EXPECT_EQ(port.opens.size(), 1u);
}

TEST_F(DevSenders, EscapeGoesOnlyToAnOpenPort)
{
    // This handler takes the port itself rather than the context and does not open it. With the
    // port closed it logs a message and writes nothing.
    cmdEscape_Click(port, fakes.services);
    EXPECT_TRUE(port.writesWhileClosed.empty());
    EXPECT_TRUE(HasMessage("cmdEscape_Click: COM port not open, <esc> not sent"));

    // The test opens the port on its own, because the handler relies on somebody else having done
    // so.
    ASSERT_TRUE(port.Open(Path("/dev/ttyS0"), 9600));
    cmdEscape_Click(port, fakes.services);
    EXPECT_EQ(sim.Written(), "\x1B");
}

TEST_F(DevSenders, FleetTimeoutButtonHoldsTheBusyFlag)
{
    // With the flag already set the button must send nothing, not even the version request.
    host.link.working = true;
    FleetTimeoutButton(ctx, 5, false);
    EXPECT_TRUE(sim.frames().empty());

    host.link.working = false;
    bool heldDuringExchange = false;
    // The window runs while the exchange waits, which is the moment another click could get in.
    // The result is kept with an "or", so a later run with the flag down cannot erase an earlier
    // sighting.
    fakes.clock.onDoEvents = [&] { heldDuringExchange = heldDuringExchange || host.link.working; };
    FleetTimeoutButton(ctx, 5, true);
    // The version request precedes the command, and both run under one hold of the flag.
    EXPECT_EQ(sim.frames(), (Frames{"V", FleetTimeoutCommand(5, true)}));
    EXPECT_TRUE(heldDuringExchange);
    EXPECT_FALSE(host.link.working);
}

// ---------------------------------------------------------------------------------------------
// Test-data fillers

TEST_F(DevSenders, TestCalibrationValues)
{
    // The host is passed twice because it fills two roles for the filler; its Data() receives the
    // values.
    cmdSetTestCalFacs_Click(fakes.services, host, host, host.Data());
    const VarnelData& d = host.Data();
    ASSERT_EQ(d.lstCalibrationFactors.count(), 99);
    // List entries count from 0 and products from 1, so entry 9 is product 10. The checked values
    // follow the last digit of the product number: 1 gives 01.0100 and 0 gives 01.0000, 9 gives a
    // dwell of 000.9 and 0 gives 000.0.
    EXPECT_EQ(d.lstCalibrationFactors.entry(0), "01: 01.0100");
    EXPECT_EQ(d.lstCalibrationFactors.entry(9), "10: 01.0000");
    EXPECT_EQ(d.lstDwellFactors.entry(8), "09: 000.9");
    EXPECT_EQ(d.lstDwellFactors.entry(9), "10: 000.0");
    EXPECT_EQ(d.lstCompensationTables.entry(98), "99: 9");
    // The order matters to this comparison: the three edit fields are cleared first, then the tab
    // is shown.
    EXPECT_EQ(host.calls, (Frames{"ClearCompensationTableEdit", "ClearCalibrationFactorEdit", "ClearDwellFactorEdit",
                                  "ShowTab 5"}));
    // Filled values count as unsaved changes, just like typed ones.
    EXPECT_TRUE(host.modified);
    EXPECT_FALSE(host.link.working);
}

TEST_F(DevSenders, TestExtraLines)
{
    // Starting on another tab makes the expected "ShowTab 0" an actual move.
    host.currentTab = 3;
    cmdSetTestLabels_Click(fakes.services, host, host, host.Data());
    const VarnelData& d = host.Data();
    // There are 100 extra lines but 99 products, so the two lists differ in length.
    ASSERT_EQ(d.lstExtraLines.count(), 100);
    EXPECT_EQ(d.lstExtraLines.entry(0), "001: EXTRA-LINE-#001..........");
    EXPECT_EQ(d.lstExtraLines.entry(99), "100: EXTRA-LINE-#100..........");
    EXPECT_EQ(d.lstProductExtraLineText.count(), 99);
    // What one product prints: p is the product number, start its first extra line and count how
    // many follow from there, with 0 and 0 for none.
    struct Pair {
        int p, start, count;
    };
    for (auto [p, start, count] : std::vector<Pair>{{1, 1, 1}, {3, 3, 3}, {4, 0, 0}, {96, 0, 0}, {98, 98, 2},
                                                    {99, 100, 1}}) {
        EXPECT_EQ(d.ExtraLineStart[p], start) << p;
        EXPECT_EQ(d.ExtraLineCount[p], count) << p;
    }
    EXPECT_EQ(host.calls, (Frames{"ClearExtraLineEdit", "ClearExtraProductLineEdit", "ClearProductLabelEdit",
                                  "ShowTab 0"}));
    EXPECT_TRUE(host.modified);
}

TEST_F(DevSenders, FillersWaitForTheBusyFlag)
{
    host.link.working = true;
    cmdSetTestCalFacs_Click(fakes.services, host, host, host.Data());
    cmdSetTestLabels_Click(fakes.services, host, host, host.Data());
    EXPECT_EQ(host.Data().lstCalibrationFactors.count(), 0);
    EXPECT_EQ(host.Data().lstExtraLines.count(), 0);
    // The refusal comes before the edit fields are cleared, so a busy click does not cost the user
    // any typed input.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(Logged("System busy in cmdSetTestCalFacs_Click()"));
    EXPECT_TRUE(Logged("System busy in cmdSetTestLabels_Click()"));
}

// ---------------------------------------------------------------------------------------------
// Host-mode presets

TEST_F(DevSenders, FixedPresetThenRePresets)
{
    // One below 177, the version from which the wide format applies, so the narrow "E" command is
    // expected.
    sim.softwareVersion = "R-176 ";
    // The store holds a setting without its command letter, hence substr(1).
    sim.store['S'] = MoneyTestCalibrationCommand().substr(1);   // product 01 calibrated
    HostModePresets presets(commands, fakes.services);

    fakes.prompts.AnswerOk();
    // A re-preset builds on the last preset. With none sent yet it shows a box and does not even
    // ask for the version.
    presets.cmdPresety_Click();
    EXPECT_EQ(BoxTexts(), Frames{"You must send the initial preset before you may RE-Preset!"});
    EXPECT_TRUE(sim.frames().empty());

    presets.cmdPresetx_Click();
    fakes.prompts.AnswerOk(2);   // each re-preset shows the old and new volume
    presets.cmdPresety_Click();
    presets.cmdPresety_Click();
    // One box from the refusal and one from each of the two re-presets.
    EXPECT_EQ(BoxTexts().size(), 3u);
    // The command is "E", two digits of product, five of volume in tenths and a tail of 111. 01000
    // is 100.0, and each re-preset adds 50.0: 01500, then 02000.
    EXPECT_EQ(Commands(), (Frames{"E0101000111", "E0101500111", "E0102000111"}));
    EXPECT_EQ(BoxTexts().at(1), "Original Volume: 0100.0\r\nNew Volume: 0150.0");
    EXPECT_EQ(presets.LastPreset(), "E0102000111");
    EXPECT_FALSE(presets.NewPresetFormat());
}

TEST_F(DevSenders, FixedPresetInTheWideFormatFromVersion177)
{
    sim.softwareVersion = "R-177 ";
    HostModePresets presets(commands, fakes.services);
    // Product 01 without calibration: the register says so in the reply's second position.
    fakes.prompts.AnswerOk();
    presets.cmdPresetx_Click();
    EXPECT_EQ(BoxTexts(), Frames{"SendPreset Error:\r\n\r\nProduct Code 01 is invalid.\r\n\r\n"
                                 "Select another product code or configure product 01 correctly."});
    sim.store['S'] = MoneyTestCalibrationCommand().substr(1);
    // Forgets the error box, so that the check for no boxes covers the second click alone.
    fakes.prompts.calls.clear();
    presets.cmdPresetx_Click();
    EXPECT_TRUE(BoxTexts().empty());
    // The refused attempt reached the register as well, so the last command is the one to look at.
    EXPECT_EQ(Commands().back(), "A01100000000");
    EXPECT_EQ(presets.LastPreset(), "A01100000000");
    EXPECT_TRUE(presets.NewPresetFormat());
}

TEST_F(DevSenders, HostModeForATypedCodeAndARePresetThatWouldOverflow)
{
    sim.store['S'] = MoneyTestCalibrationCommand().substr(1);
    HostModePresets presets(commands, fakes.services);

    // Answering No ends the click before anything is sent or a product code is asked for.
    fakes.prompts.answers = {vbNo};
    presets.Command21_Click();
    EXPECT_TRUE(sim.frames().empty());

    fakes.prompts.answers = {vbYes};
    // A typed 7.4 ends up as product 07, with a volume of 00000 in the command.
    fakes.prompts.inputs = {"7.4"};
    presets.Command21_Click();
    EXPECT_EQ(Commands(), Frames{"E0700000001"});

    // 199 re-presets raise it by 50.0 each to 9950.0; the next would need a fifth digit.
    fakes.prompts.AnswerOk(199);   // each shows the old and new volume
    for (int i = 0; i < 199; ++i)
        presets.cmdPresety_Click();
    EXPECT_EQ(presets.LastPreset(), "E0799500001");
    // Taken after the 199 re-presets, so that an equal count later proves the last click sent
    // nothing.
    const std::size_t sent = Commands().size();
    fakes.prompts.AnswerOk();
    presets.cmdPresety_Click();
    EXPECT_EQ(Commands().size(), sent);
    // The refused volume must not be remembered. Otherwise the next re-preset would start from
    // 10000.0, which the register never received.
    EXPECT_EQ(presets.LastPreset(), "E0799500001");
    EXPECT_EQ(BoxTexts().back(), "Original Volume: 9950.0\r\nNew Volume: 10000.0\r\n\r\n"
                                 "The new volume does not fit the preset command; nothing was sent.");
}

// ---------------------------------------------------------------------------------------------
// The callers that ask for the version before their own exchange

// A device gone before the click or during the version request, or a register that does not
// answer it, is told once: the caller stops after the failed request and does not open the port
// again.
TEST(VersionFirstCallers, FailedVersionRequestIsTheOnlyBox)
{
    // Three callers and three moments of failure are crossed, giving nine runs with the same
    // expectations.
    struct Caller {
        const char* name;
        std::function<void(DevRig&)> click;
    };
    const std::vector<Caller> callers = {
        {"Get PC & Preset", [](DevRig& r) { r.commands.GetPreviousProductAndPresetVolume(); }},
        {"hose labels",
         [](DevRig& r) { r.commands.SendHoseSelectionLabels({}, "ab", "tank"); }},
        {"host-mode preset", [](DevRig& r) { HostModePresets(r.commands, r.fakes.services).cmdPresetx_Click(); }},
    };
    struct Moment {
        const char* name;
        // Prepares the simulator before the click. The failure itself may come later, as with the
        // faults tied to the "V" request.
        std::function<void(SimRegister&)> unplug;
        // Just the beginning of the box text is compared, so the rest of the message may change
        // freely.
        std::string boxStart;
    };
    const std::vector<Moment> moments = {
        {"gone before the click", [](SimRegister& s) { s.Unplug(0); },
         "frmTabs::SetPort() Error Initializing COM Port\r\nPort=1, Speed=9600\r\n\r\n"
         "Error #8002: Unable to open /dev/ttyS0: no such device"},
        {"gone during the version request",
         [](SimRegister& s) { s.AddFault(Fault(SimFault::DeviceRemoved, 'V', 1, 1)); },
         "GetDravinVersion() Error: THE SERIAL DEVICE /dev/ttyS0 IS GONE"},
        {"silent", [](SimRegister& s) { s.AddFault(Fault(SimFault::NoReply, 'V')); },
         "GetDravinVersion() Error: NO RESPONSE FROM DRAVIN"},
    };
    for (const auto& moment : moments)
        for (const auto& caller : callers) {
            SCOPED_TRACE(std::string(caller.name) + ", " + moment.name);
            DevRig rig;
            moment.unplug(rig.sim);
            // One answer is prepared, to match the one box that may appear.
            rig.fakes.prompts.AnswerOk();
            caller.click(rig);
            const auto boxes = rig.BoxTexts();
            EXPECT_EQ(boxes.size(), 1u);
            // The count check above does not stop the test, so this guard keeps boxes[0] from
            // being read on an empty list.
            if (!boxes.empty()) {
                // rfind with position 0 finds the text at the very start or not at all, which
                // makes it a test for a prefix.
                EXPECT_EQ(boxes[0].rfind(moment.boxStart, 0), 0u) << boxes[0];
            }
            // A failed attempt to open counts too. A second entry would mean that the caller went
            // on to its own exchange after the version request had failed.
            EXPECT_EQ(rig.port.opens.size(), 1u);
            EXPECT_TRUE(rig.Commands().empty());
            EXPECT_FALSE(rig.host.GetWorking());
        }
}
