// Get all at the link: the decoded "Z" reply comes back as its record; the set, the tabs and the
// modified flag are left to the caller, who shows the record while the command's frame stands.
#include "CommandFixture.h"
#include "test_sections_fixture.h"

using namespace sections;

namespace {

class GetAllRecord : public CommandTest {
protected:
    void SetUp() override
    {
        FillFixture(host.Data());
        host.currentTab = 8;
        fakes.app.developer = true;
        ZReply z(147);
        z.Put(3391, "TANK WAGON");
        const std::string reply = z.Whole();
        sim.commands['Z'] = {0, [reply](SimRegister&, const std::string&) { return reply.substr(1); }};
    }
};

TEST_F(GetAllRecord, ReturnsTheDecodedReplyWithoutTouchingTheSetTheTabsOrTheModifiedFlag)
{
    const std::string labelBefore = host.Data().lstProductLabels.entry(0);

    const auto result = commands.GetAllFromDravin();

    EXPECT_EQ(result.code, 0);
    ASSERT_TRUE(result.record);
    EXPECT_EQ(result.record->productLabels[0], "TANK WAGON" + Blank(15));
    EXPECT_EQ(host.Data().lstProductLabels.entry(0), labelBefore);
    EXPECT_EQ(host.currentTab, 8);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(host.modified);
    EXPECT_FALSE(host.GetWorking());
    EXPECT_FALSE(Logged("Loading Product Labels"));
}

TEST_F(GetAllRecord, ShowsTheRecordWhileTheBusyFlagAndTheProgressLabelStand)
{
    bool busyWhenShown = false;
    std::string progressWhenShown;
    const auto result = commands.GetAllFromDravin({}, [&](const AllDataReply& r) {
        EXPECT_EQ(r.productLabels[0], "TANK WAGON" + Blank(15));
        busyWhenShown = host.GetWorking();
        progressWhenShown = host.link.progress.back();
    });
    EXPECT_EQ(result.code, 0);
    EXPECT_TRUE(busyWhenShown);
    EXPECT_EQ(progressWhenShown, "Retrieving All Data");
    EXPECT_EQ(host.link.progress.back(), "");
    EXPECT_FALSE(host.GetWorking());
}

} // namespace
