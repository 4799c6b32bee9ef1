/*
 * Checks that ColourFromRgbValue swaps red and blue and leaves green in place.
 */
#include "common/qt_colour.h"
#include "mapedit/rgb_value_colour.h"

#include <gtest/gtest.h>

TEST(RgbValueColour, PaletteValuesAreReadAsRgb)
{
    EXPECT_EQ(ColourFromRgbValue(0x112233), 0x332211u);
    EXPECT_EQ(QtColour(ColourFromRgbValue(0xFF8000)), QColor(255, 128, 0));
}
