/*
 * Pins the full version text, so a version change updates it.
 */
#include <gtest/gtest.h>

#include "core/Version.h"

TEST(Version, TextHasTwoDigitMinorAndFourDigitRevision)
{
    EXPECT_EQ(GetAppVersionString(), "2.00.0674");
}
