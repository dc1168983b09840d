// Get all: the "Z" reply into the lists, with the tabs, the warning, the clears and the busy flag.
#include "TransferFixture.h"
#include "core/Defaults.h"
#include "link/SectionCommands.h"
#include "link/test_sections_fixture.h"

using namespace sections;

namespace {

// Shared setup for the load tests. The sample set is filled first, so an assertion can tell
// refilled lists from those left alone. Each test then scripts the register's reply through Answer
// before it calls GetAllFromDravin, and reads the outcome from the host's data and its recorded
// calls.
class GetAll : public TransferTest {
protected:
    void SetUp() override
    {
        FillFixture(host.Data());
        // A tab the load never visits, so the first switch to tab 0 is a real change and shows up
        // in the recorded calls.
        host.currentTab = 8;
        // The ticket-line list's click, as the window installs it, records whether the flag was held.
        host.Data().lstTicketLines.onClick = [this] { clicksWhileBusy.push_back(host.GetWorking()); };
    }
    // The register answers "Z" with `reply` (its echo included).
    void Answer(const std::string& reply)
    {
        // The handler leaves off the first character, the echo, which the complete reply carries.
        // It captures the string by value because it runs long after Answer has returned.
        sim.commands['Z'] = {0, [reply](SimRegister&, const std::string&) { return reply.substr(1); }};
    }
    std::vector<std::string> Tabs() const { return TabSwitches(host.calls); }
    std::vector<bool> clicksWhileBusy;
};

// A product's first description line and count.
std::pair<int, int> Lines(const VarnelData& d, int p) { return {d.ExtraLineStart[p], d.ExtraLineCount[p]}; }

// Positions count from 1, with the echo at 1, so the data starts at 2. Repeated items step by
// their width: 32 for a money string, 6 for a charge amount, 25 for a label or text line. Some
// values are deliberately bad (a type of X, letters for an amount, embedded zero bytes) to
// exercise the load's replacements.
ZReply Reply147()
{
    ZReply z(147);
    z.Put(2, "012345000650X000000$000000%0012Y");
    z.Put(3202, "001250" "ABCDEF");
    z.Put(3256, "HAZMAT FEE");
    // The explicit length of 9 keeps the text after the zero byte; without it the string would end
    // at DIESEL. The list is expected to show a space in its place.
    z.Put(3391, std::string("DIESEL\0#2", 9));
    z.Put(5866, "ACME FUEL CO");
    z.Put(5866 + 25, std::string(1, '\0') + "SPRINGFIELD");
    // Optional lines 11 and 12 printed, the rest not.
    z.Put(6216, std::string(2, '\0') + std::string(13, '\x01'));
    z.Put(6231 + 2 * 6, "\x2C\x23");
    z.Put(6231 + 2 * 7, "\x2C\x7F");
    z.Put(6429 + 25 * 11, "TAX EXEMPT");
    return z;
}

TEST_F(GetAll, Version147FillsEveryListItCarries)
{
    sim.dataBlockVersion = "03";
    Answer(Reply147().Whole());
    fakes.app.developer = true;
    const std::string calBefore = host.Data().lstCalibrationFactors.entry(0);

    EXPECT_EQ(loads.GetAllFromDravin(), 0);

    const VarnelData& d = host.Data();
    EXPECT_EQ(d.lstProductLabels.count(), 99);
    EXPECT_EQ(d.lstProductLabels.entry(0), "01: DIESEL #2" + Blank(16));
    // The unknown type X becomes %, while the digits around it are kept.
    EXPECT_EQ(d.lstMoneyAmounts.entry(0), "01: 012345000650%000000$000000%0012Y");
    EXPECT_EQ(d.lstMoneyAmounts.entry(1), std::string("02: ") + kFactoryMoneyString);
    EXPECT_EQ(d.lstPricing.entry(0), "01: DIESEL #2" + Blank(16) + " Price = $ 01.2345");
    EXPECT_EQ(d.lstHeader.entry(0), "01: ACME FUEL CO" + Blank(13));
    EXPECT_TRUE(d.lstHeader.selected(0));
    EXPECT_EQ(d.lstHeader.entry(1), "02: " + Blank(25));
    EXPECT_FALSE(d.lstHeader.selected(1));
    EXPECT_EQ(d.lstFooter.count(), 4);
    // The amount's last two digits are cents, so 001250 reads 0012.50. The letters sent for charge
    // 2 load as zero, and the rejected text goes to the log, as checked below.
    EXPECT_EQ(d.lstFeeAmounts.entry(0), "01: 0012.50");
    EXPECT_EQ(d.lstFeeAmounts.entry(1), "02: 0000.00");
    EXPECT_EQ(d.lstFeeLabels.entry(0), "01: HAZMAT FEE     ");
    EXPECT_EQ(d.lstExtraLines.count(), 100);
    EXPECT_EQ(d.lstExtraLines.entry(11), "012: TAX EXEMPT" + Blank(15));
    EXPECT_EQ(Lines(d, 7), std::make_pair(12, 3));
    EXPECT_EQ(Lines(d, 8), std::make_pair(12, 1));
    EXPECT_EQ(d.lstProductExtraLineText.entry(6), d.ProductExtraLineEntry(7));
    // The optional ticket lines follow the reply; the fixed ones and the calibration stay.
    EXPECT_TRUE(d.lstTicketLines.selected(10));
    EXPECT_TRUE(d.lstTicketLines.selected(11));
    EXPECT_FALSE(d.lstTicketLines.selected(43));
    EXPECT_TRUE(d.lstTicketLines.selected(0));
    EXPECT_EQ(d.lstCalibrationFactors.entry(0), calBefore);
    EXPECT_EQ(d.tax1(), " GST ");

    // Each list is filled with its own tab in front, and the load ends on tab 0, not on tab 8
    // where it began.
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"ShowTab 0", "ShowTab 1", "ShowTab 2", "ShowTab 3", "ShowTab 4",
                                                "ShowTab 0"}));
    EXPECT_TRUE(host.modified);
    EXPECT_FALSE(host.GetWorking());
    EXPECT_TRUE(Logged("Loading Product Labels"));
    EXPECT_TRUE(Logged("02: ABCDEF"));
    EXPECT_TRUE(Logged("Loading Special Charge Labels"));
}

// The list's click handler runs on each change of a flag and samples the busy flag at that moment.
// A single false entry would mean that a click ran as if the user had made it.
TEST_F(GetAll, HoldsTheBusyFlagWhileSettingTheTicketLineFlags)
{
    Answer(Reply147().Whole());
    fakes.app.developer = true;
    loads.GetAllFromDravin();
    // Line 11 goes on and line 44 off (12 stays on): two changes, each refreshed in full.
    EXPECT_EQ(clicksWhileBusy, std::vector<bool>(2, true));
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "RefreshTicketLinesHoldingBusy"), 2);
}

TEST_F(GetAll, ClosesThePanesInOrderAfterTheSampleIsRebuilt)
{
    Answer(Reply147().Whole());
    fakes.app.developer = true;
    loads.GetAllFromDravin();
    std::vector<std::string> others;
    // Tab switches and ticket-line refreshes have their own tests; dropping them here leaves just
    // the order of the sample and edit-pane calls.
    for (const auto& c : host.calls)
        if (c.rfind("ShowTab", 0) != 0 && c != "RefreshTicketLinesHoldingBusy")
            others.push_back(c);
    EXPECT_EQ(others, (std::vector<std::string>{"ClearSampleHeaderFooter", "UpdateSampleHeaderFooter",
                                                "ClearProductLabelEdit", "ClearExtraProductLineEdit",
                                                "ClearExtraLineEdit", "ClearPricingEdit", "ClearHeaderEdit",
                                                "ClearFooterEdit", "ClearFeeLabelEdit", "ClearFeeAmountEdit"}));
}

// This version sends one byte per product, the start line itself, and the count becomes 1. The
// description texts therefore begin at 6231 + 99 = 6330 instead of 6231 + 198 = 6429. Product 6's
// byte 0x35 (53) is expected to load as no lines at all.
TEST_F(GetAll, Version146TakesTheShortTail)
{
    sim.softwareVersion = "R-146 ";
    sim.dataBlockVersion = "02";
    ZReply z(146);
    z.Put(5866 + 25, std::string(1, '\0') + "SPRINGFIELD");
    z.Put(6231 + 4, "\x05");
    z.Put(6231 + 5, "\x35");
    z.Put(6330 + 25 * 4, "FIFTH LINE");
    Answer(z.Whole());
    fakes.app.developer = true;

    EXPECT_EQ(loads.GetAllFromDravin(), 0);
    const VarnelData& d = host.Data();
    EXPECT_EQ(Lines(d, 5), std::make_pair(5, 1));
    EXPECT_EQ(Lines(d, 6), std::make_pair(0, 0));
    EXPECT_EQ(d.lstExtraLines.entry(4), "005: FIFTH LINE" + Blank(15));
    EXPECT_EQ(d.lstExtraLines.entry(99), "100: " + Blank(25));
    // The leading zero byte turns into a space and the line stays selected, whereas the same bytes
    // in the 147 reply give a blank, unselected line.
    EXPECT_EQ(d.lstHeader.entry(1), "02:  SPRINGFIELD" + Blank(13));
    EXPECT_TRUE(d.lstHeader.selected(1));
    EXPECT_FALSE(d.lstHeader.selected(2));
}

// The reply must be checked in full before anything is touched: no list, tab, pane or modified
// flag may change. A complete 147 reply is 8929 characters, so two extra at the end are reported
// as 8931.
TEST(GetAllFromDravin, FailedOrMisshapenReplyLeavesTheWorkspaceAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(TransferRig&)> arrange;
        int result;
        const char* logged = "";
    } cases[] = {
        {"no reply", [](TransferRig& t) { t.sim.AddFault({SimFault::NoReply, 'Z', 1}); }, 3},
        {"junk before", [](TransferRig& t) { t.sim.AddFault({SimFault::JunkBeforeReply, 'Z', 1}); }, 3,
         "GetAllFromDravin: Invalid response length: 8932"},
        {"bytes after the end mark",
         [](TransferRig& t) {
             const std::string reply = ZReply(147).Whole() + "ZZ";
             t.sim.commands['Z'] = {0, [reply](SimRegister&, const std::string&) { return reply.substr(1); }};
         },
         3, "GetAllFromDravin: Invalid response length: 8931"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TransferRig t;
        FillFixture(t.host.Data());
        t.host.currentTab = 8;
        t.fakes.app.developer = true;
        c.arrange(t);
        // The case without a log text is the one that raises a message box, so an answer has to be
        // queued for it.
        if (c.result == 3 && !*c.logged)
            t.fakes.prompts.AnswerOk();   // the no-reply box
        EXPECT_EQ(t.loads.GetAllFromDravin(), c.result);
        EXPECT_EQ(t.host.Data().lstProductLabels.entry(0), "01: DIESEL #2" + Blank(16));
        // The sample set's own count; a load that had gone through would have left 100 lines.
        EXPECT_EQ(t.host.Data().lstExtraLines.count(), 14);
        EXPECT_EQ(t.host.currentTab, 8);
        EXPECT_TRUE(t.host.calls.empty());
        EXPECT_FALSE(t.host.modified);
        EXPECT_FALSE(t.host.GetWorking());
        if (*c.logged) {
            EXPECT_TRUE(t.HasMessage(c.logged));
        }
    }
}

TEST_F(GetAll, BusyRefusalAndTheOnceOnlyWarning)
{
    host.SetWorking();
    // A refusal also returns 0, so the result cannot tell it from a completed load. The log, the
    // empty send record and the absence of a prompt do, and they show that the busy check comes
    // before the warning.
    EXPECT_EQ(loads.GetAllFromDravin(), 0);
    EXPECT_TRUE(Logged("System busy in GetAllFromDravin()"));
    EXPECT_TRUE(sim.Written().empty());
    EXPECT_TRUE(fakes.prompts.calls.empty());

    // A caller that holds the flag itself passes False; the warning comes once per run.
    Answer(Reply147().Whole());
    // One answer is queued for two loads, so the second must run without asking.
    fakes.prompts.AnswerOk();
    EXPECT_EQ(loads.GetAllFromDravin({.checkAndClearWorking = false}), 0);
    EXPECT_EQ(loads.GetAllFromDravin({.checkAndClearWorking = false}), 0);
    ASSERT_EQ(fakes.prompts.calls.size(), 1u);
    EXPECT_EQ(fakes.prompts.calls[0].text,
              "Warning: This function does not include the Calibration Data.\r\n\r\n"
              "To send or receive the Calibration data use the options on the Calibration Tab.");
    EXPECT_EQ(fakes.prompts.calls[0].icon, MsgIcon::Information);
    EXPECT_TRUE(Logged("<OK>"));
    EXPECT_TRUE(host.GetWorking());   // still the caller's
}

} // namespace
