// The section senders against the simulator.
#include "CommandFixture.h"
#include "link/SectionCommands.h"
#include "test_sections_fixture.h"

using namespace sections;

namespace {

class SectionSend : public CommandTest {
protected:
    void SetUp() override { FillFixture(host.Data()); }

    std::vector<std::string> Frames() const { return sim.frames(); }
};

using Sender = int (RegisterCommands::*)(CommandCall);

// Pairs a sender with a function that builds the frame it should send from the same model. The
// name must equal the method's name, because the busy test looks for it in the log line.
struct SenderCase {
    const char* name;
    Sender send;
    std::function<std::string(const VarnelData&)> expected;
};

const SenderCase kSenders[] = {
    {"SendCalibrationData", &RegisterCommands::SendCalibrationData, [](const VarnelData& d) {
         NoOutput out;
         return CalibrationCommand(d, out);
     }},
    {"SendFeesAndLabels", &RegisterCommands::SendFeesAndLabels, [](const VarnelData& d) { return FeesAndLabelsCommand(d); }},
    {"SendTicketHeader", &RegisterCommands::SendTicketHeader, [](const VarnelData& d) { return TicketHeaderCommand(d, 0); }},
    {"SendTicketFooter", &RegisterCommands::SendTicketFooter, [](const VarnelData& d) { return TicketFooterCommand(d, 0); }},
    {"SendTicketConfiguration", &RegisterCommands::SendTicketConfiguration,
     [](const VarnelData& d) { return TicketConfigurationCommand(d); }},
    {"SendProductLabels", &RegisterCommands::SendProductLabels, [](const VarnelData& d) { return ProductLabelsCommand(d); }},
    {"SendProductExtraLineFlags", &RegisterCommands::SendProductExtraLineFlags,
     [](const VarnelData& d) { return ExtraLineFlagsCommand(d); }},
    {"SendProductExtraLines", &RegisterCommands::SendProductExtraLines, [](const VarnelData& d) { return ExtraLinesCommand(d); }},
    {"SendProductPricing", &RegisterCommands::SendProductPricing, [](const VarnelData& d) { return PricingCommand(d); }},
    {"SendTaxLabels", &RegisterCommands::SendTaxLabels, [](const VarnelData& d) { return TaxLabelsCommand(d); }},
};

// A new rig for each sender starts the frame list empty, so the count of one belongs to this call
// alone.
TEST(SectionSenders, EachSendsItsSectionInOneFrameAndReleasesTheFlag)
{
    for (const auto& c : kSenders) {
        SCOPED_TRACE(c.name);
        CommandRig t;
        FillFixture(t.host.Data());
        // Without a version read the header and footer go as their texts.
        EXPECT_EQ((t.commands.*c.send)({.checkVersion = false, .progress = "Sending"}), 0);
        ASSERT_EQ(t.sim.frames().size(), 1u);
        // The expected frame is built after the send on purpose. Sending the extra line flags cuts
        // product 2's count from 120 to 100 in the model, and a frame built beforehand would hold
        // the uncut count.
        EXPECT_EQ(t.sim.frames()[0], c.expected(t.host.Data()));
        EXPECT_FALSE(t.host.GetWorking());
        // Progress starts and ends with an empty text, so no "Sending" remains on show once the
        // command is done.
        EXPECT_EQ(t.host.link.progress.front(), "");
        EXPECT_EQ(t.host.link.progress.back(), "");
        EXPECT_TRUE(t.fakes.prompts.calls.empty());
    }
}

// A refused call also returns 0, so the result alone does not tell a caller whether anything was
// sent; the log line does. The working flag must still be set afterwards, because it belongs to
// whoever set it and the refused call may not release it. The count of 120 shows that the busy
// check comes before the clamp.
TEST(SectionSenders, BusyRefusalLogsSendsNothingAndLeavesTheModel)
{
    for (const auto& c : kSenders) {
        SCOPED_TRACE(c.name);
        CommandRig t;
        FillFixture(t.host.Data());
        t.host.SetWorking();
        EXPECT_EQ((t.commands.*c.send)({.progress = "Sending"}), 0);
        EXPECT_TRUE(t.Logged(std::string("System busy in ") + c.name + "()"));
        EXPECT_TRUE(t.sim.Written().empty());
        EXPECT_TRUE(t.host.link.progress.empty());
        EXPECT_TRUE(t.host.GetWorking());
        EXPECT_EQ(t.host.Data().ExtraLineCount[2], 120);   // not clamped either
    }
}

TEST_F(SectionSend, ExtraLineFlagsKeepTheClampedCountInTheModel)
{
    EXPECT_EQ(commands.SendProductExtraLineFlags({.progress = "Sending Product Description Flags", .step = 2, .steps = 3}), 0);
    // Offset 3 skips the command letter and product 1's two characters, which leaves product 2:
    // start 5 as 0x25 and the clamped count 100 as 0x84.
    EXPECT_EQ(Frames().back().substr(3, 2), "\x25\x84");
    EXPECT_EQ(host.Data().ExtraLineCount[2], 100);
    // The clamp changes the model without marking the configuration as modified.
    EXPECT_FALSE(host.modified);
}

// A refused S frame gets its own message about the bolt, shown once with the exclamation icon. The
// sender still returns 0, so callers cannot detect this failure from the result.
TEST_F(SectionSend, RefusedCalibrationBlockShowsTheBoltMessageAndStillAnswersZero)
{
    sim.AddFault({SimFault::Refusal, 'S', 1});
    fakes.prompts.AnswerOk();
    EXPECT_EQ(commands.SendCalibrationData({.progress = "Sending Product Calibration Data"}), 0);
    ASSERT_EQ(fakes.prompts.calls.size(), 1u);
    const PromptCall& box = fakes.prompts.calls[0];
    EXPECT_EQ(box.text, "Transmit failed:\r\n\r\nYou must first loosen and then tighten the 'Calibration Bolt'\r\n"
                        "on the Dravin in order to send Calibration Data.");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(LogText(box.title), fakes.app.title);
}

} // namespace
