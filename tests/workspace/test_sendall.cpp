// Send all: warnings, order, tabs, the stop on failure, and the round trip through get all.
#include "TransferFixture.h"
#include "link/SectionCommands.h"
#include "link/test_sections_fixture.h"
#include "sim/SimSectionRows.h"

using namespace sections;

namespace {

const std::string kNoCalibration = "Warning: This function does not include the Calibration Data.\r\n\r\n"
                                   "To send or receive the Calibration data use the options on the Calibration Tab.";
const std::string kOverwrite = "Warning: Sending all data to the Dravin will overwrite all of the exisiting Dravin "
                               "settings.\r\n\r\nDo you want to send all data to the Dravin?";

// Each test gets a fresh host, simulated register and prompt fake, with the workspace filled
// beforehand. The helpers read the two records a send leaves behind: the frames the register
// received and the calls made on the host.
class SendAll : public TransferTest {
protected:
    void SetUp() override
    {
        FillFixture(host.Data());
        // Tab 5 is none of the tabs the senders show, so a final tab of 0 or 2 proves that the
        // send moved it.
        host.currentTab = 5;
    }
    std::string Letters() const { return FrameLetters(sim); }
    std::vector<std::string> Tabs() const { return TabSwitches(host.calls); }
    // The progress texts the senders showed, once each, in order.
    std::vector<std::string> ProgressTexts() const
    {
        std::vector<std::string> out;
        // Blanks are dropped before the comparison with the last kept text, so "A", "", "A" gives
        // one "A", while "A", "B", "A" keeps all three.
        for (const auto& p : host.link.progress)
            if (!p.empty() && (out.empty() || out.back() != p))
                out.push_back(p);
        return out;
    }
};

TEST_F(SendAll, DeveloperModeGoesStraightToTheEightSendersInOrder)
{
    fakes.app.developer = true;
    // No prompt answers are queued here, since developer mode has to get through without asking
    // anything.
    buttons.cmdSendDravin_Click();

    // Labels, flags and lines ask for the version; the header does again; the rest do not.
    EXPECT_EQ(Letters(), "VLVbVcMVHBaF");
    // The expected commands are built after the send, because the flags sender changes
    // ExtraLineCount[2] on the way; built earlier, they would come from the unclamped count.
    const VarnelData& d = host.Data();
    const std::vector<std::string> sent = {ProductLabelsCommand(d), ExtraLineFlagsCommand(d), ExtraLinesCommand(d),
                                           PricingCommand(d), TicketHeaderCommand(d, 5), TicketFooterCommand(d, 5),
                                           TicketConfigurationCommand(d), FeesAndLabelsCommand(d)};
    std::vector<std::string> frames;
    // Dropping the four version queries from the twelve frames leaves the eight data frames, which
    // must equal the built commands in full, not just by letter.
    for (const auto& f : sim.frames())
        if (f != "V")
            frames.push_back(f);
    EXPECT_EQ(frames, sent);
    EXPECT_EQ(ProgressTexts(), (std::vector<std::string>{"Sending Product Labels", "Sending Product Description Flags",
                                                         "Sending Product Descriptions", "Sending Product Pricing",
                                                         "Sending Ticket Header", "Sending Ticket Footer",
                                                         "Sending Ticket Configuration", "Sending Special Charges"}));
    // Eight senders share five tabs, since related sections sit on one tab. The closing "ShowTab
    // 0" goes to the first tab, not back to tab 5 where the test began.
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"ShowTab 0", "ShowTab 1", "ShowTab 2", "ShowTab 3", "ShowTab 4",
                                                "ShowTab 0"}));
    EXPECT_TRUE(fakes.prompts.calls.empty());
    // A skipped prompt still leaves its trace in the log, and the overwrite question is logged as
    // if it had been answered with yes.
    EXPECT_TRUE(Logged("Skipped above Prompt because gbOstrel = true"));
    EXPECT_TRUE(Logged("Skipped above Prompt because gbOstrel = true::WarnOverwriteDravin() = vbYes"));
    EXPECT_TRUE(Logged("<Yes>"));
    EXPECT_FALSE(host.GetWorking());
    EXPECT_EQ(host.Data().ExtraLineCount[2], 100);   // clamped by the flags sender
}

TEST_F(SendAll, WarnsOnceAndAsksBeforeOverwriting)
{
    // The answers are used up across both clicks: OK for the calibration warning and No for the
    // overwrite, then Yes for the second click's single question.
    fakes.prompts.answers = {vbOK, vbNo, vbYes};
    buttons.cmdSendDravin_Click();
    // A No has to stop the run before the first version query, so not one byte may reach the port.
    EXPECT_TRUE(sim.Written().empty());
    EXPECT_TRUE(Logged("<No>"));
    EXPECT_FALSE(host.GetWorking());
    // The size is asserted first because the checks below index into the list.
    ASSERT_EQ(fakes.prompts.calls.size(), 2u);
    EXPECT_EQ(fakes.prompts.calls[0].text, kNoCalibration);
    EXPECT_EQ(fakes.prompts.calls[0].icon, MsgIcon::Information);
    EXPECT_EQ(fakes.prompts.calls[1].text, kOverwrite);
    EXPECT_EQ(fakes.prompts.calls[1].icon, MsgIcon::Question);
    EXPECT_EQ(fakes.prompts.calls[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(fakes.prompts.calls[1].title, fakes.app.title);

    // The second send all of the run only asks.
    buttons.cmdSendDravin_Click();
    // The list keeps growing over both clicks: two prompts from the first and one from the second.
    // The calibration warning counts as given even though the first send was declined.
    ASSERT_EQ(fakes.prompts.calls.size(), 3u);
    EXPECT_EQ(fakes.prompts.calls[2].text, kOverwrite);
    EXPECT_EQ(Letters(), "VLVbVcMVHBaF");
}

TEST_F(SendAll, FailingHeaderStopsTheRestAndKeepsItsTab)
{
    fakes.app.developer = true;
    // With the header command unanswered, labels, flags, lines and pricing have already gone out
    // when the chain breaks.
    sim.AddFault({SimFault::NoReply, 'H', 1});
    fakes.prompts.AnswerOk();   // the header's no-reply box
    buttons.cmdSendDravin_Click();
    EXPECT_EQ(Letters(), "VLVbVcMV");   // the header's data never went: no echo
    EXPECT_TRUE(Logged("*** PREVIOUS COMMAND FAILED ***"));
    // A completed run ends on tab 0; a failed one skips that step and stays on the header's tab.
    EXPECT_EQ(host.currentTab, 2);
    // The failure path has to release the busy flag too, or later sends would be refused.
    EXPECT_FALSE(host.GetWorking());
}

TEST_F(SendAll, BusyDoesNothingButItsFirstLogLine)
{
    // The flag is set by the test, as if another operation were under way.
    host.SetWorking();
    buttons.cmdSendDravin_Click();
    EXPECT_TRUE(Logged("cmdSendDravin_Click"));
    EXPECT_FALSE(Logged(kNoCalibration));
    EXPECT_TRUE(sim.Written().empty());
    // The flag belongs to whoever set it. A refused click that cleared it would let a second
    // command in beside the running one.
    EXPECT_TRUE(host.GetWorking());
}

// Every section that both carry comes back as it was sent. A header or footer line that is not
// printed travels without its text, so the fixture's such lines are made printed here, and the
// description-line runs are made to fit within line 100.
TEST(SendAllGetAll, RoundTripLeavesEverySectionUnchanged)
{
    // Both register versions go through the same steps, each with its own rig, so nothing carries
    // over from one to the other.
    for (const char* version : {"R-177 ", "R-146 "}) {
        SCOPED_TRACE(version);
        TransferRig t;
        t.fakes.app.developer = true;
        t.sim.softwareVersion = version;
        AddSectionRows(t.sim);
        VarnelData& d = t.host.Data();
        FillFixture(d);
        d.lstHeader.setSelected(1, true);
        d.lstFooter.setSelected(1, true);
        // The snapshot is taken before the send, so a run that the flags sender clamps would come
        // back different from it.
        d.ExtraLineCount[2] = 2;
        const bool wide = std::string(version) == "R-177 ";
        if (!wide) {   // nine lines, one a product
            d.ExtraLineCount[2] = 1;
            d.ExtraLineStart[7] = 9;
            d.ExtraLineCount[7] = 1;
        }
        // Entry numbers start at 1 and list indexes at 0, so filling begins at count + 1 and ends
        // with entry 100.
        for (int n = d.lstExtraLines.count() + 1; n <= 100; ++n)
            d.lstExtraLines.add(EntryPrefix(n, 3) + Blank(25));
        // Only nine lines are in use for this version, so entries 10 to 14 (indexes 9 to 13) are
        // blanked and hold no text the comparison could miss.
        if (!wide)
            for (int n = 10; n <= 14; ++n)
                d.lstExtraLines.setText(n - 1, EntryPrefix(n, 3) + Blank(25));
        // The per-product list is derived from the starts, counts and lines edited above. It is
        // part of the snapshot, so it must be rebuilt first.
        d.RebuildProductExtraLineList();

        // The lists are copied, texts and check marks both, so later changes to the workspace do
        // not reach an earlier snapshot.
        auto snapshot = [&d] {
            std::vector<std::vector<ListEntry>> lists;
            for (VarnelList* l : {&d.lstProductLabels, &d.lstMoneyAmounts, &d.lstPricing, &d.lstHeader, &d.lstFooter,
                                  &d.lstTicketLines, &d.lstFeeLabels, &d.lstFeeAmounts, &d.lstExtraLines,
                                  &d.lstProductExtraLineText})
                lists.push_back(l->entries());
            return std::make_tuple(lists, d.ExtraLineStart, d.ExtraLineCount);
        };
        const auto before = snapshot();

        t.buttons.cmdSendDravin_Click();
        // After a failed send the comparison below would say nothing about the round trip, so the
        // test stops here.
        ASSERT_FALSE(t.Logged("*** PREVIOUS COMMAND FAILED ***"));
        // Spoil the workspace so that only the register's copy can put it back.
        FillFixture(d);
        for (int n = 0; n < 99; ++n)
            d.lstProductLabels.setText(n, EntryPrefix(n + 1) + Blank(25));
        d.lstTicketLines.setSelected(10, true);

        ASSERT_EQ(t.loads.GetAllFromDravin(), 0);
        const auto after = snapshot();
        const auto& [listsBefore, startBefore, countBefore] = before;
        const auto& [listsAfter, startAfter, countAfter] = after;
        for (std::size_t i = 0; i < listsBefore.size(); ++i) {
            // Equal sizes are asserted before the entries are compared one by one, which keeps the
            // index within both lists.
            ASSERT_EQ(listsAfter[i].size(), listsBefore[i].size()) << "list " << i;
            for (std::size_t e = 0; e < listsBefore[i].size(); ++e) {
                EXPECT_EQ(listsAfter[i][e].text, listsBefore[i][e].text) << "list " << i << " entry " << e;
                EXPECT_EQ(listsAfter[i][e].selected, listsBefore[i][e].selected) << "list " << i << " entry " << e;
            }
        }
        EXPECT_EQ(startAfter, startBefore);
        EXPECT_EQ(countAfter, countBefore);
    }
}

} // namespace
