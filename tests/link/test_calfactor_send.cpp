// Calibration factors the codec cannot store are never sent as 1.0 behind the operator's back.
#include "CommandFixture.h"
#include "test_sections_fixture.h"
#include "core/modStrings.h"
#include "support/BoxBounds.h"

namespace {

// Starts from the filled lists of the fixture, which send without complaint as they stand, so a
// refusal comes from the entries a test overwrites.
class CalibrationFactorSend : public CommandTest {
protected:
    void SetUp() override { sections::FillFixture(host.Data()); }
};

TEST_F(CalibrationFactorSend, AFactorOutsideTheRangeOrNoNumberIsRefusedNamingTheProduct)
{
    VarnelList& factors = host.Data().lstCalibrationFactors;
    VarnelList& dwells = host.Data().lstDwellFactors;
    const struct {
        VarnelList& list;
        std::string factor, named;
    } cases[] = {
        {factors, "02.0000", "Product 05: calibration factor 02.0000 is outside 00.0000 to 01.9999."},
        {factors, "-0.5000", "Product 05: calibration factor -0.5000 is outside 00.0000 to 01.9999."},
        {factors, "ab.cdef", "Product 05: calibration factor 'ab.cdef' is no number."},
        {factors, "??.0137", "Product 05: calibration factor ??.0137 was read from a byte that is not BCD (shown as ?\?)."},
        {dwells, "??5.6", "Product 05: dwell factor ??5.6 was read from a byte that is not BCD (shown as ?\?)."},
        {dwells, "20?.?", "Product 05: dwell factor 20?.? was read from a byte that is not BCD (shown as ?\?)."},
        {dwells, "-12.5", "Product 05: dwell factor -12.5 is outside 000.0 to 999.9."},
        {dwells, "ab.cd", "Product 05: dwell factor 'ab.cd' is no number."},
    };
    for (const auto& [list, factor, named] : cases) {
        SCOPED_TRACE(factor);
        // The prompts keep their calls from one row to the next; without the clearing, BoxTexts()
        // would also return the boxes of earlier rows.
        fakes.prompts.calls.clear();
        const std::string before = list.entry(4);
        list.setText(4, "05: " + factor);
        fakes.prompts.AnswerOk();
        EXPECT_EQ(commands.SendCalibrationData({.progress = "Sending Product Calibration Data"}), 5);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{named + "\r\n\r\nCorrect it on the Calibration tab; "
                                                               "the calibration data were not sent."});
        EXPECT_TRUE(sim.Written().empty());
        // The refusal has to give the working flag back. If it stayed set, the next row would meet
        // the busy path, which returns 0 instead of 5.
        EXPECT_FALSE(host.GetWorking());
        list.setText(4, before);
    }
    // Corrected, it goes.
    fakes.prompts.calls.clear();
    host.Data().lstCalibrationFactors.setText(4, "05: 01.9999");
    EXPECT_EQ(commands.SendCalibrationData({.progress = "Sending Product Calibration Data"}), 0);
    EXPECT_TRUE(BoxTexts().empty());
    ASSERT_FALSE(sim.frames().empty());
    // Skips the command letter and four products of three bytes, so offset 13 is product 05. The
    // largest storable factor, 01.9999, goes out as the BCD bytes 01 99 99.
    EXPECT_EQ(sim.frames().back().substr(1 + 4 * 3, 3), std::string("\x01\x99\x99", 3));
}

// Both factors of all 99 products are damaged, which gives 198 refusals: ten are named in the box
// and 188 are left to the log. The box must stay small enough for the screen however many there
// are.
TEST_F(CalibrationFactorSend, EveryProductRefusedIsNamedInTheLogAndTheFirstTenInTheBox)
{
    for (int p = 1; p <= 99; ++p) {
        host.Data().lstCalibrationFactors.setText(p - 1, EntryPrefix(p) + "02.0000");
        host.Data().lstDwellFactors.setText(p - 1, EntryPrefix(p) + "??5.6");
    }
    fakes.prompts.AnswerOk();
    EXPECT_EQ(commands.SendCalibrationData({.progress = "Sending Product Calibration Data"}), 5);
    ASSERT_EQ(BoxTexts().size(), 1u);
    const std::string box = BoxTexts()[0];
    EXPECT_TRUE(FitsOnScreen(box, 100)) << box;
    // rfind with position 0 matches at the start of the text or nowhere, so this is a test for the
    // prefix.
    EXPECT_EQ(box.rfind("The set holds calibration and dwell factors that cannot be sent:\r\n"
                        "Product 01: calibration factor 02.0000 is outside 00.0000 to 01.9999.\r\n", 0),
              0u);
    EXPECT_NE(box.find("\r\n... and 188 more, listed in the log file.\r\n\r\nCorrect them on the Calibration tab; "
                       "the calibration data were not sent."),
              std::string::npos);
    for (int p = 1; p <= 99; ++p) {
        EXPECT_TRUE(Logged("Product " + PadWithZeros(p, 2) + ": calibration factor 02.0000 is outside 00.0000 to 01.9999."));
        EXPECT_TRUE(Logged("Product " + PadWithZeros(p, 2) +
                           ": dwell factor ??5.6 was read from a byte that is not BCD (shown as ?\?)."));
    }
    EXPECT_TRUE(sim.Written().empty());
}

// The busy check comes before the factors are judged: product 05 is out of range here, yet no box
// appears. The return is 0, as after a completed send, so the log line is what tells the two
// apart.
TEST_F(CalibrationFactorSend, WhileAnotherCommandRunsTheSenderStaysSilent)
{
    host.Data().lstCalibrationFactors.setText(4, "05: 02.0000");
    host.SetWorking();
    EXPECT_EQ(commands.SendCalibrationData({.progress = "Sending Product Calibration Data"}), 0);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(Logged("System busy in SendCalibrationData()"));
}

} // namespace
