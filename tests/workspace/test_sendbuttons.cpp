// The tabs' send buttons: the sections each sends, in order, with their progress texts, and the
// stop at the first sender that fails.
#include "TransferFixture.h"
#include "link/SectionCommands.h"
#include "link/test_sections_fixture.h"

using namespace sections;

namespace {

class SendButtonsTest : public TransferTest {
protected:
    void SetUp() override { FillFixture(host.Data()); }

    std::vector<std::string> Frames() const { return sim.frames(); }
};

TEST_F(SendButtonsTest, HeaderButtonReadsTheVersionFirstAndSendsUnprintedLinesAsNul)
{
    // The simulated register reports "03" here, and the header and footer commands are expected to
    // be built with 3; the send-all test expects 5.
    sim.dataBlockVersion = "03";
    buttons.cmdSendHeader_Click();
    // The footer asks for no version of its own.
    EXPECT_EQ(FrameLetters(sim), "VVHB");
    EXPECT_EQ(Frames()[2], TicketHeaderCommand(host.Data(), 3));
    // Offset 26 is the command letter plus the 25 characters of the first line, so the second line
    // starts there. The length 2 is passed explicitly because a string built from the bare literal
    // would end at its leading NUL.
    EXPECT_EQ(Frames()[2].substr(26, 2), std::string("\0 ", 2));
    EXPECT_EQ(Frames()[3], TicketFooterCommand(host.Data(), 3));
    EXPECT_FALSE(host.GetWorking());
}

// Each row names a button, the command that gets no reply and the frames that still arrive. With
// 'b' failing, "VLV" shows labels sent, the version read for the flags, then neither flags nor
// lines.
TEST(SendButtonsTable, ChainsStopAtTheFirstFailingStep)
{
    struct Case {
        std::function<void(SendButtons&)> press;
        char failing;
        std::string letters;
    } cases[] = {
        // A silent register echoes nothing, so the failing section's data never go out.
        {[](SendButtons& b) { b.cmdSendHeader_Click(); }, 'V', "V"},
        {[](SendButtons& b) { b.cmdSendHeader_Click(); }, 'H', "VV"},
        {[](SendButtons& b) { b.cmdSendProductLabels_Click(); }, 'L', "V"},
        {[](SendButtons& b) { b.cmdSendProductLabels_Click(); }, 'b', "VLV"},
        {[](SendButtons& b) { b.cmdSendProductLabels_Click(); }, 0, "VLVbVc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        TransferRig t;
        FillFixture(t.host.Data());
        // A zero in the row means no fault, and then no answer is queued either, because no box is
        // expected.
        if (c.failing) {
            t.sim.AddFault({SimFault::NoReply, c.failing, 1});
            t.fakes.prompts.AnswerOk();
        }
        c.press(t.buttons);
        EXPECT_EQ(FrameLetters(t.sim), c.letters);
        // One failure gives one box: the steps after it are not tried, so they cannot add boxes of
        // their own.
        EXPECT_EQ(t.fakes.prompts.calls.size(), c.failing ? 1u : 0u);   // the exchange's no-reply box
        EXPECT_FALSE(t.host.GetWorking());
    }
}

// A busy refusal does not break the chain as a failed exchange does: all three senders are
// entered, and each logs its own refusal once.
TEST_F(SendButtonsTest, LabelsButtonWhileBusyRefusesEachSenderInTurn)
{
    host.SetWorking();
    buttons.cmdSendProductLabels_Click();
    for (const char* name : {"SendProductLabels", "SendProductExtraLineFlags", "SendProductExtraLines"})
        EXPECT_EQ(globals.CountLogged(std::string("System busy in ") + name + "()"), 1) << name;
    EXPECT_TRUE(sim.Written().empty());
}

TEST_F(SendButtonsTest, LabelsButtonOf3400SystemSendsTheLabelsAloneWithoutVersion)
{
    // The program and the simulated register are switched separately, and both have to be in this
    // mode to understand each other.
    ctx.b3400Mode = true;
    sim.mode3400 = true;
    buttons.cmdSendProductLabels_Click();
    // Comparing the whole list rules out a version query before the labels as well as flags or
    // lines after them.
    EXPECT_EQ(Frames(), std::vector<std::string>{ProductLabelsCommand(host.Data())});
}

TEST_F(SendButtonsTest, TaxButtonTrimsAndCutsTheBoxesToWhatItSends)
{
    buttons.cmdSendTaxLabels_Click();
    // The boxes are rewritten with exactly what was sent: "GST" is padded with 13 blanks to 16
    // characters, and the second text is cut to its first 16.
    EXPECT_EQ(host.Data().tax1(), "GST" + Blank(13));
    EXPECT_EQ(host.Data().tax2(), "PROVINCIAL SALES");
    EXPECT_EQ(FrameLetters(sim), "Vh");
    // The frame is the letter, two fields of 16 characters and a closing "Y", 34 characters in
    // all.
    EXPECT_EQ(Frames().back(), "hGST" + Blank(13) + "PROVINCIAL SALES" + "Y");
    // Rewriting the boxes must not count as an edit by the operator.
    EXPECT_FALSE(host.modified);
}

// No faults here: each row gives the full chain of one button, and the progress texts must match
// the data sections in number and order. The header button adds a text for the version it reads
// itself.
TEST(SendButtonsTable, EveryButtonSendsItsSectionsWithTheirProgressTexts)
{
    struct Case {
        std::function<void(SendButtons&)> press;
        std::string letters;
        std::vector<std::string> progress;
    } cases[] = {
        {[](SendButtons& b) { b.cmdSendCal_Click(); }, "VS", {"Sending Product Calibration Data"}},
        {[](SendButtons& b) { b.cmdSendFees_Click(); }, "VF", {"Sending Special Charges"}},
        {[](SendButtons& b) { b.cmdSendHeader_Click(); }, "VVHB",
         {"Retrieving Dravin Version", "Sending Ticket Header", "Sending Ticket Footer"}},
        {[](SendButtons& b) { b.cmdSendLines_Click(); }, "Va", {"Sending Ticket Configuration"}},
        {[](SendButtons& b) { b.cmdSendProductLabels_Click(); }, "VLVbVc",
         {"Sending Product Labels", "Sending Product Description Flags", "Sending Product Descriptions"}},
        {[](SendButtons& b) { b.cmdSendProductPricing_Click(); }, "VM", {"Sending Product Pricing"}},
        {[](SendButtons& b) { b.cmdSendTaxLabels_Click(); }, "Vh", {"Sending Tax Labels"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        TransferRig t;
        FillFixture(t.host.Data());
        c.press(t.buttons);
        EXPECT_EQ(FrameLetters(t.sim), c.letters);
        // Each text once, in order; the label is cleared in between.
        std::vector<std::string> shown;
        for (const auto& p : t.host.link.progress)
            if (!p.empty() && (shown.empty() || shown.back() != p))
                shown.push_back(p);
        EXPECT_EQ(shown, c.progress);
        // The last thing shown has to be an empty text, or the label would go on announcing a send
        // that has ended.
        EXPECT_EQ(t.host.link.progress.back(), "");
    }
}

} // namespace
