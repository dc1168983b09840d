// The section senders and the tabs' send buttons against the simulator.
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

TEST(SectionSenders, EachSendsItsSectionInOneFrameAndReleasesTheFlag)
{
    for (const auto& c : kSenders) {
        SCOPED_TRACE(c.name);
        CommandRig t;
        FillFixture(t.host.Data());
        // Without a version read the header and footer go as their texts.
        EXPECT_EQ((t.commands.*c.send)({.checkVersion = false, .progress = "Sending"}), 0);
        ASSERT_EQ(t.sim.frames().size(), 1u);
        EXPECT_EQ(t.sim.frames()[0], c.expected(t.host.Data()));
        EXPECT_FALSE(t.host.GetWorking());
        EXPECT_EQ(t.host.link.progress.front(), "");
        EXPECT_EQ(t.host.link.progress.back(), "");
        EXPECT_TRUE(t.fakes.prompts.calls.empty());
    }
}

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
    EXPECT_EQ(Frames().back().substr(3, 2), "\x25\x84");
    EXPECT_EQ(host.Data().ExtraLineCount[2], 100);
    EXPECT_FALSE(host.modified);
}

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
    EXPECT_EQ(box.title, fakes.app.title);
}

TEST_F(SectionSend, HeaderButtonReadsTheVersionFirstAndSendsUnprintedLinesAsNul)
{
    sim.dataBlockVersion = "03";
    commands.cmdSendHeader_Click();
    // The footer asks for no version of its own.
    EXPECT_EQ(FrameLetters(sim), "VVHB");
    EXPECT_EQ(Frames()[2], TicketHeaderCommand(host.Data(), 3));
    EXPECT_EQ(Frames()[2].substr(26, 2), std::string("\0 ", 2));
    EXPECT_EQ(Frames()[3], TicketFooterCommand(host.Data(), 3));
    EXPECT_FALSE(host.GetWorking());
}

TEST(SectionSenders, ChainsStopAtTheFirstFailingStep)
{
    struct Case {
        std::function<void(RegisterCommands&)> press;
        char failing;
        std::string letters;
    } cases[] = {
        // A silent register echoes nothing, so the failing section's data never go out.
        {[](RegisterCommands& c) { c.cmdSendHeader_Click(); }, 'V', "V"},
        {[](RegisterCommands& c) { c.cmdSendHeader_Click(); }, 'H', "VV"},
        {[](RegisterCommands& c) { c.cmdSendProductLabels_Click(); }, 'L', "V"},
        {[](RegisterCommands& c) { c.cmdSendProductLabels_Click(); }, 'b', "VLV"},
        {[](RegisterCommands& c) { c.cmdSendProductLabels_Click(); }, 0, "VLVbVc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        CommandRig t;
        FillFixture(t.host.Data());
        if (c.failing) {
            t.sim.AddFault({SimFault::NoReply, c.failing, 1});
            t.fakes.prompts.AnswerOk();
        }
        c.press(t.commands);
        EXPECT_EQ(FrameLetters(t.sim), c.letters);
        EXPECT_EQ(t.fakes.prompts.calls.size(), c.failing ? 1u : 0u);   // the exchange's no-reply box
        EXPECT_FALSE(t.host.GetWorking());
    }
}

TEST_F(SectionSend, LabelsButtonWhileBusyRefusesEachSenderInTurn)
{
    host.SetWorking();
    commands.cmdSendProductLabels_Click();
    for (const char* name : {"SendProductLabels", "SendProductExtraLineFlags", "SendProductExtraLines"})
        EXPECT_EQ(globals.CountLogged(std::string("System busy in ") + name + "()"), 1) << name;
    EXPECT_TRUE(sim.Written().empty());
}

TEST_F(SectionSend, LabelsButtonOf3400SystemSendsTheLabelsAloneWithoutVersion)
{
    ctx.b3400Mode = true;
    sim.mode3400 = true;
    commands.cmdSendProductLabels_Click();
    EXPECT_EQ(Frames(), std::vector<std::string>{ProductLabelsCommand(host.Data())});
}

TEST_F(SectionSend, TaxButtonTrimsAndCutsTheBoxesToWhatItSends)
{
    commands.cmdSendTaxLabels_Click();
    EXPECT_EQ(host.Data().tax1(), "GST" + Blank(13));
    EXPECT_EQ(host.Data().tax2(), "PROVINCIAL SALES");
    EXPECT_EQ(FrameLetters(sim), "Vh");
    EXPECT_EQ(Frames().back(), "hGST" + Blank(13) + "PROVINCIAL SALES" + "Y");
    EXPECT_FALSE(host.modified);
}

TEST(SectionSenders, EveryButtonSendsItsSectionsWithTheirProgressTexts)
{
    struct Case {
        std::function<void(RegisterCommands&)> press;
        std::string letters;
        std::vector<std::string> progress;
    } cases[] = {
        {[](RegisterCommands& c) { c.cmdSendCal_Click(); }, "VS", {"Sending Product Calibration Data"}},
        {[](RegisterCommands& c) { c.cmdSendFees_Click(); }, "VF", {"Sending Special Charges"}},
        {[](RegisterCommands& c) { c.cmdSendHeader_Click(); }, "VVHB",
         {"Retrieving Dravin Version", "Sending Ticket Header", "Sending Ticket Footer"}},
        {[](RegisterCommands& c) { c.cmdSendLines_Click(); }, "Va", {"Sending Ticket Configuration"}},
        {[](RegisterCommands& c) { c.cmdSendProductLabels_Click(); }, "VLVbVc",
         {"Sending Product Labels", "Sending Product Description Flags", "Sending Product Descriptions"}},
        {[](RegisterCommands& c) { c.cmdSendProductPricing_Click(); }, "VM", {"Sending Product Pricing"}},
        {[](RegisterCommands& c) { c.cmdSendTaxLabels_Click(); }, "Vh", {"Sending Tax Labels"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        CommandRig t;
        FillFixture(t.host.Data());
        c.press(t.commands);
        EXPECT_EQ(FrameLetters(t.sim), c.letters);
        // Each text once, in order; the label is cleared in between.
        std::vector<std::string> shown;
        for (const auto& p : t.host.link.progress)
            if (!p.empty() && (shown.empty() || shown.back() != p))
                shown.push_back(p);
        EXPECT_EQ(shown, c.progress);
        EXPECT_EQ(t.host.link.progress.back(), "");
    }
}

} // namespace
