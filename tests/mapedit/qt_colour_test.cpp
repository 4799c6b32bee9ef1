/*
 * Pins down how a TColor turns into a Qt colour: red is the low byte, then green, then blue.
 * System colours take another path, and ColourFromRgbValue converts numbers that hold red in the
 * high place.
 */
#include "mapedit/qt_colour.h"

#include <gtest/gtest.h>

TEST(QtColour, NamedColoursComeOutAsTheirRgb)
{
    struct Named {
        TColor colour;
        int r, g, b;
    };
    const Named named[] = {
        {clWhite, 255, 255, 255}, {clBlack, 0, 0, 0},       {clSilver, 192, 192, 192},
        {clGray, 128, 128, 128},  {clCream, 255, 251, 240}, {clLime, 0, 255, 0},
        {clGreen, 0, 128, 0},     {clYellow, 255, 255, 0},  {clRed, 255, 0, 0},
        {clBlue, 0, 0, 255},      {clAqua, 0, 255, 255},
    };
    for (const Named& n : named) {
        EXPECT_EQ(QtColour(n.colour), QColor(n.r, n.g, n.b)) << std::hex << n.colour;
        EXPECT_EQ(QtRgb(n.colour), qRgb(n.r, n.g, n.b)) << std::hex << n.colour;
    }
}

TEST(QtColour, ByteOrderAndTheIgnoredHighByte)
{
    EXPECT_EQ(QtColour(0x00332211), QColor(0x11, 0x22, 0x33));
    // The 0x1F in the top byte changes nothing.
    EXPECT_EQ(QtColour(0x1F332211), QColor(0x11, 0x22, 0x33));
}

TEST(QtColour, PaletteValuesAreReadAsRgb)
{
    // The outer bytes change places and the middle one stays.
    EXPECT_EQ(ColourFromRgbValue(0x112233), 0x332211u);
    EXPECT_EQ(QtColour(ColourFromRgbValue(0xFF8000)), QColor(255, 128, 0));
}

TEST(QtColour, SystemColoursComeFromTheStyle)
{
    // The top bit marks an index into the system colours, so the low byte is not red here.
    constexpr TColor buttonFace = 0x8000000F;
    EXPECT_EQ(QtColour(buttonFace), QColor(0xF0, 0xF0, 0xF0)) << "no application: the usual face";
}
