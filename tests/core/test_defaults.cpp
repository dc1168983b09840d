/*
 * Drives RunDefaultsCommand against a fake window and real lists, then checks what is left in
 * both. A command prints its name, stops there if the host is busy, and otherwise asks the save
 * question before it refills lists, applies a ticket-line mask or runs an action handed in by the
 * window. The host keeps its calls as text in one record, so tests can compare their order, and
 * they empty that record between commands to see one command's share. One test outside the fixture
 * ties tabs to report sections.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FakeWorkspaceHost.h"
#include "TempAppFolder.h"
#include "core/Defaults.h"
#include "core/ReportSection.h"
#include "core/TicketLineNames.h"
#include "support/Fakes.h"

namespace {

// The order of the members matters: the temporary folder is built on the app settings inside
// fakes, so fakes has to be declared before it and is destroyed after it.
struct Defaults : ::testing::Test {
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    FakeWorkspaceHost host;

    // This runs after the members are built, so the temporary folder is already in place when
    // InitTicketLineNames writes its starting line to the log.
    Defaults() { InitTicketLineNames(fakes.services); }

    int SelectedTicketLines() const
    {
        int n = 0;
        // A selection flag adds 0 or 1, so the sum is the number of selected lines.
        for (int i = 0; i < host.data.lstTicketLines.count(); ++i)
            n += host.data.lstTicketLines.selected(i);
        return n;
    }
    std::string TicketMask() const
    {
        // Letter i of the mask stands for ticket line i + 1, the same layout as the preset masks,
        // so the two can be compared as whole strings.
        std::string m;
        for (int i = 0; i < host.data.lstTicketLines.count(); ++i)
            m += host.data.lstTicketLines.selected(i) ? 'Y' : 'N';
        return m;
    }
};

// List texts have a fixed width, and the expected entries spell out their padding: "PRODUCT
// PROPANE" has 15 characters and takes 10 blanks to reach 25, "PRODUCT NUMBER 10" has 17 and takes
// 8.
std::string Blanks(int n) { return std::string(n, ' '); }

// "Print Current Tab" prints the section numbered after the tab in front; four tabs have none.
TEST(ReportSections, EachDataTabPrintsItsSection)
{
    const std::pair<Tab, std::optional<ReportSection>> table[] = {
        {Tab::ProductLabels, ReportSection::ProductLabels}, {Tab::Prices, ReportSection::Prices},
        {Tab::HeaderFooter, ReportSection::HeaderFooter},   {Tab::TicketPrint, ReportSection::TicketPrint},
        {Tab::SpecialCharges, ReportSection::SpecialCharges}, {Tab::Calibration, ReportSection::Calibration},
        {Tab::Debug, std::nullopt},                         {Tab::Ostrel, std::nullopt},
        {Tab::Taxes, ReportSection::Taxes},                 {Tab::Totalizer, std::nullopt},
        {Tab::Kivo, std::nullopt},
    };
    for (const auto& [tab, section] : table) {
        EXPECT_EQ(ReportSectionOfTab(tab), section) << int(tab);
        if (section) {
            // This ties the two enums together by number, so a tab or section inserted in only one
            // of them breaks the rule even where the table's names still pair up.
            EXPECT_EQ(int(*section), int(tab) + 1);
        }
    }
}

} // namespace

TEST_F(Defaults, LoadAllDefaultsWithoutChangesAsksNothing)
{
    RunDefaultsCommand(fakes.services, host, host.data, DefaultsSection::All, "cmdDefaults_Click", true, DefaultsAction::LoadDefaults);
    const VarnelData& d = host.data;

    // The question is put to the host even for an unmodified set; it is the host that finds
    // nothing to ask, so no prompt appears.
    EXPECT_EQ(host.count("IsModified"), 1);
    EXPECT_TRUE(fakes.prompts.calls.empty());
    EXPECT_FALSE(host.working);
    // Loading defaults counts as a change to the set, although it was unmodified before.
    EXPECT_TRUE(host.modified);
    EXPECT_EQ(fakes.output.texts(), (std::vector<std::string>{"cmdDefaults_Click", "Loading defaults"}));

    EXPECT_EQ(d.lstProductLabels.count(), 99);
    EXPECT_EQ(d.lstMoneyAmounts.count(), 99);
    EXPECT_EQ(d.lstPricing.count(), 99);
    EXPECT_EQ(d.lstHeader.count(), 10);
    EXPECT_EQ(d.lstFooter.count(), 4);
    EXPECT_EQ(d.lstTicketLines.count(), 50);
    EXPECT_EQ(d.lstFeeLabels.count(), 9);
    EXPECT_EQ(d.lstFeeAmounts.count(), 9);
    EXPECT_EQ(d.lstCalibrationFactors.count(), 99);
    EXPECT_EQ(d.lstDwellFactors.count(), 99);
    EXPECT_EQ(d.lstCompensationTables.count(), 99);
    EXPECT_EQ(d.lstExtraLines.count(), 100);
    EXPECT_EQ(d.lstProductExtraLineText.count(), 99);

    // Entry positions start at 0 while the printed numbers start at 1, so entry(8) is product 09.
    EXPECT_EQ(d.lstProductLabels.entry(0), "01: PRODUCT PROPANE" + Blanks(10));
    EXPECT_EQ(d.lstProductLabels.entry(8), "09: PRODUCT ETHANOL" + Blanks(10));
    EXPECT_EQ(d.lstProductLabels.entry(9), "10: PRODUCT NUMBER 10" + Blanks(8));
    EXPECT_EQ(d.lstProductLabels.entry(98), "99: PRODUCT NUMBER 99" + Blanks(8));
    EXPECT_EQ(d.lstMoneyAmounts.entry(41), "42: 000000000000%000000%000000%0000N");
    // The price comes from the first six digits of the money entry, two before the point and four
    // after it, so an entry of zeros shows as 00.0000.
    EXPECT_EQ(d.lstPricing.entry(0), "01: PRODUCT PROPANE" + Blanks(10) + " Price = $ 00.0000");
    EXPECT_EQ(d.lstHeader.entry(9), "10: " + Blanks(25));
    EXPECT_FALSE(d.lstHeader.selected(0));
    EXPECT_FALSE(d.lstFooter.selected(3));
    EXPECT_EQ(d.lstTicketLines.entry(34), "35: AMOUNT DUE   &     xxx.xx");
    EXPECT_EQ(TicketMask(), std::string(50, 'Y'));
    EXPECT_EQ(d.lstFeeLabels.entry(8), "09: " + Blanks(15));
    EXPECT_EQ(d.lstFeeAmounts.entry(0), "01: 0000.00");
    EXPECT_EQ(d.lstCalibrationFactors.entry(98), "99: 00.0000");
    EXPECT_EQ(d.lstDwellFactors.entry(0), "01: 000.0");
    EXPECT_EQ(d.lstCompensationTables.entry(0), "01: 0");
    // This list runs to 100, so its number takes three digits, where the other lists get by with
    // two.
    EXPECT_EQ(d.lstExtraLines.entry(98), "099: " + Blanks(25));
    EXPECT_EQ(d.lstExtraLines.entry(99), "100: " + Blanks(25));
    EXPECT_EQ(d.lstProductExtraLineText.entry(0), "01: " + Blanks(25) + " : 000");
    EXPECT_EQ(d.tax1(), "TAX #1");
    EXPECT_EQ(d.tax2(), "TAX #2");
    EXPECT_EQ(d.taxOnTax(), 0);
    EXPECT_EQ(host.count("UpdateSampleHeaderFooter"), 1);
    // Every ticket line's selection clicked the list with the busy flag clear.
    EXPECT_EQ(host.count("click lstTicketLines"), 50);
}

TEST_F(Defaults, ASectionAloneLeavesTheOthers)
{
    RunDefaultsCommand(fakes.services, host, host.data, DefaultsSection::All, "cmdDefaults_Click", true, DefaultsAction::LoadDefaults);
    // The replacement keeps the 25-character width (8 + 17), so the pricing entry built from it
    // keeps its columns.
    host.data.lstProductLabels.setText(0, "01: OLD NAME" + Blanks(17));
    host.data.lstFeeLabels.setText(0, "01: FUEL SURCHARGE ");
    // Emptied so that the comparison below sees only the calls of the next command.
    host.calls.clear();

    RunDefaultsCommand(fakes.services, host, host.data, DefaultsSection::Pricing, "cmdDefaultMoneyAmount_Click", true, DefaultsAction::LoadDefaults);
    // Pricing takes the label entry as it reads now; fee labels and the rest stay.
    EXPECT_EQ(host.data.lstPricing.entry(0), "01: OLD NAME" + Blanks(17) + " Price = $ 00.0000");
    EXPECT_EQ(host.data.lstFeeLabels.entry(0), "01: FUEL SURCHARGE ");
    // The list is exact: the header and footer sample is not rebuilt, because pricing does not
    // appear in it.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"IsModified", "ClearPricingEdit"}));

    host.calls.clear();
    RunDefaultsCommand(fakes.services, host, host.data, DefaultsSection::ProductLabels, "cmdDefaultProductLabels_Click", true, DefaultsAction::LoadDefaults);
    EXPECT_EQ(host.data.lstProductLabels.entry(0), "01: PRODUCT PROPANE" + Blanks(10));
    // Resetting the labels does not rebuild pricing, which keeps the name it was built with until
    // its own section is loaded again.
    EXPECT_EQ(host.data.lstPricing.entry(0), "01: OLD NAME" + Blanks(17) + " Price = $ 00.0000");

    host.calls.clear();
    RunDefaultsCommand(fakes.services, host, host.data, DefaultsSection::Footer, "cmdDefaultTicketFooter_Click", true, DefaultsAction::LoadDefaults);
    // The footer is part of the sample, so here the rebuild follows the closing of the edit pane.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"IsModified", "ClearFooterEdit", "UpdateSampleHeaderFooter"}));
}

TEST_F(Defaults, PresetsLeaveTheirMasks)
{
    // The presets need a full list of 50 lines, and this load supplies it with every line
    // selected.
    RunDefaultsCommand(fakes.services, host, host.data, DefaultsSection::All, "cmdDefaults_Click", true, DefaultsAction::LoadDefaults);
    host.calls.clear();
    RunDefaultsCommand(fakes.services, host, host.data, DefaultsSection::All, "cmdLinesMinimize_Click", true, DefaultsAction::Minimize);
    // 50 selected lines less the 15 that the mask clears leaves 35; only those 15 changes click.
    EXPECT_EQ(SelectedTicketLines(), 35);
    EXPECT_EQ(TicketMask(), std::string(FixedTicketLineMask));
    // Each change clicked with the list being filled and the flag held; then one full click.
    EXPECT_EQ(host.count("click lstTicketLines busy filling"), 15);
    EXPECT_EQ(host.calls.back(), "click lstTicketLines");

    RunDefaultsCommand(fakes.services, host, host.data, DefaultsSection::All, "cmdLinesNoBlanks_Click", true, DefaultsAction::RemoveBlankLines);
    // Going from 35 to 41 means selecting lines again, so a preset sets the list to its mask and
    // does not merely clear more lines from the state before it.
    EXPECT_EQ(SelectedTicketLines(), 41);
    EXPECT_EQ(TicketMask(), std::string(NoBlankTicketLineMask));
    // Both flags must be down again afterwards, or the next command would be kept out and later
    // clicks taken for part of a refill.
    EXPECT_FALSE(host.data.gbFillingLists());
    EXPECT_FALSE(host.working);
}

TEST_F(Defaults, PresetOnAnIncompleteListChangesNothing)
{
    // One line short of the 50 that a mask describes; the entries are added directly, because
    // loading defaults would give the full number.
    for (int i = 1; i <= 49; ++i)
        host.data.lstTicketLines.add(EntryPrefix(i) + std::string(TicketLineName(i)), true);
    RunDefaultsCommand(fakes.services, host, host.data, DefaultsSection::All, "cmdLinesMinimize_Click", true, DefaultsAction::Minimize);
    EXPECT_EQ(SelectedTicketLines(), 49);
    // The set is marked modified before the preset looks at the list, so the mark is there
    // although no line changed.
    EXPECT_TRUE(host.modified);
    // Even the closing click that follows a completed preset is left out.
    EXPECT_EQ(host.count("click lstTicketLines"), 0);
    EXPECT_FALSE(host.working);
}

TEST_F(Defaults, SaveQuestionAnswers)
{
    struct Case {
        const char* name;
        // The host's answer to the save question. Yes goes through the export and continues only
        // if that succeeds, No continues without it, and Cancel stops.
        int answer;
        bool exportResult;
        bool goesOn;
        int exports;
    };
    const Case cases[] = {
        {"Yes, saved", vbYes, true, true, 1},
        {"Yes, save cancelled", vbYes, false, false, 1},
        {"No", vbNo, true, true, 0},
        {"Cancel", vbCancel, true, false, 0},
    };
    for (const auto& c : cases) {
        // A fresh host for each case, since the taxes loaded by one case would make the next look
        // as if it had gone on.
        FakeWorkspaceHost h;
        h.modified = true;
        h.isModifiedAnswer = c.answer;
        h.exportResult = c.exportResult;
        RunDefaultsCommand(fakes.services, h, h.data, DefaultsSection::Taxes, "cmdTaxDefaults_Click", true, DefaultsAction::LoadDefaults);
        // Compares two truth values, so the row fails both when the defaults are missing and when
        // they were loaded despite a stop.
        EXPECT_EQ(h.data.tax1() == "TAX #1", c.goesOn) << c.name;
        EXPECT_EQ(h.count("ExportVRNFile"), c.exports) << c.name;
        // Checked for the stopped cases too: leaving early must also release the busy flag.
        EXPECT_FALSE(h.working) << c.name;
        if (c.goesOn) {
            EXPECT_TRUE(h.modified) << c.name;
        }
    }
}

TEST_F(Defaults, BusyFlagKeepsTheCommandOut)
{
    host.working = true;
    RunDefaultsCommand(fakes.services, host, host.data, DefaultsSection::All, "cmdDefaults_Click", true, DefaultsAction::LoadDefaults);
    // The name is printed before the busy flag is tested, so a command that is kept out still
    // leaves this one text.
    EXPECT_EQ(fakes.output.texts(), (std::vector<std::string>{"cmdDefaults_Click"}));
    EXPECT_TRUE(host.calls.empty());
    // The flag belongs to whoever raised it, so the command that is turned away must leave it up.
    EXPECT_TRUE(host.working);
    EXPECT_EQ(host.data.lstProductLabels.count(), 0);
}

// The window hands the command its register and clone actions; each runs once, after the save
// question, with the busy flag held and the set marked modified.
TEST_F(Defaults, RegisterActionsRunUnderTheFlagAndMarkModified)
{
    // Builds the three actions around the given host, which they hold by reference, so it must
    // outlive them.
    auto handed = [](FakeWorkspaceHost& h) {
        auto record = [&h](const char* name) {
            // The flags are read when the action runs, not when it is built, so the text shows the
            // state the command had set up by then.
            return [&h, name] { h.calls.push_back(std::string(name) + (h.working ? " busy" : "") + (h.modified ? " modified" : "")); };
        };
        return DefaultsActions{record("GetAllFromDravin"), record("GetCalibrationInfo"), record("CloneACalibratedProduct")};
    };
    const std::pair<DefaultsAction, const char*> actions[] = {
        {DefaultsAction::GetAll, "GetAllFromDravin busy modified"},
        {DefaultsAction::GetCalibration, "GetCalibrationInfo busy modified"},
        {DefaultsAction::CloneProduct, "CloneACalibratedProduct busy modified"},
    };
    for (const auto& [action, call] : actions) {
        FakeWorkspaceHost h;
        RunDefaultsCommand(fakes.services, h, h.data, DefaultsSection::All, "cmdGetCal_Click", true, action, handed(h));
        EXPECT_EQ(h.calls, (std::vector<std::string>{"IsModified", call}));
        EXPECT_TRUE(h.modified) << call;
        EXPECT_FALSE(h.working) << call;
    }
    FakeWorkspaceHost h;
    // A value that matches no action still passes through the save question, then runs nothing.
    RunDefaultsCommand(fakes.services, h, h.data, DefaultsSection::All, "x", true, DefaultsAction(9), handed(h));
    EXPECT_EQ(h.calls, (std::vector<std::string>{"IsModified"}));
    // Without the window's actions the register buttons do nothing beyond the question.
    FakeWorkspaceHost bare;
    // The actions argument is left out here, so the command has to cope with having no callback to
    // call.
    RunDefaultsCommand(fakes.services, bare, bare.data, DefaultsSection::All, "cmdGetDravin_Click", true, DefaultsAction::GetAll);
    EXPECT_EQ(bare.calls, (std::vector<std::string>{"IsModified"}));
}
