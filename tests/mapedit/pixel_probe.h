/*
 * Gives each test a freshly filled image and pixel checks that return an AssertionResult, so a
 * failure reports the position and both colours.
 */
#pragma once

#include "common/colors.h"
#include "common/qt_colour.h"

#include <QImage>
#include <gtest/gtest.h>

// A small Format_RGB32 image in a background colour, probed pixel by pixel.
class PixelProbeTest : public ::testing::Test {
protected:
    // Its three colour bytes all differ, so swapped red and blue would be noticed.
    static constexpr TColor BACKGROUND_COLOUR = 0x123456;

    QImage image{40, 30, QImage::Format_RGB32};

    void SetUp() override { image.fill(QtColour(BACKGROUND_COLOUR)); }

    ::testing::AssertionResult Is(int x, int y, TColor colour) const
    {
        const QRgb found = image.pixel(x, y);
        // Alpha is compared too, although the message below masks it out.
        if (found == QtRgb(colour)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << std::hex << (found & 0xFFFFFF)
               << " (Qt order), expected " << (QtRgb(colour) & 0xFFFFFF);
    }

    ::testing::AssertionResult IsBackground(int x, int y) const
    {
        return Is(x, y, BACKGROUND_COLOUR);
    }
};
