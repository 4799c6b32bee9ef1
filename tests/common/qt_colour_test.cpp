/*
 * Checks the conversion of TColor values into Qt colours, both as a QColor and as a packed QRgb.
 * Plain colours are compared through a table, system colours are looked up in a palette handed in
 * by the test, and the last test hands in none, so that the application's own palette must be
 * used.
 */
#include "common/qt_colour.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(QtColour, PlainColoursComeOutAsTheirRgb)
{
    const struct {
        TColor colour;
        int r, g, b;
    } cases[] = {
        {clWhite, 255, 255, 255},
        {clBlack, 0, 0, 0},
        {clSilver, 192, 192, 192},
        {clGray, 128, 128, 128},
        {clCream, 255, 251, 240},
        {clLime, 0, 255, 0},
        {clGreen, 0, 128, 0},
        {clYellow, 255, 255, 0},
        {clRed, 255, 0, 0},
        {clBlue, 0, 0, 255},
        {clAqua, 0, 255, 255},
        {0x00332211, 0x11, 0x22, 0x33},
        // The high byte of a plain colour is ignored.
        {0x1F332211, 0x11, 0x22, 0x33},
    };
    for (const auto& c : cases) {
        // Red sits in the low byte of a TColor, so 0x00332211 has to give red 0x11, green 0x22 and
        // blue 0x33.
        EXPECT_EQ(QtColour(c.colour), QColor(c.r, c.g, c.b)) << std::hex << c.colour;
        EXPECT_EQ(QtRgb(c.colour), qRgb(c.r, c.g, c.b)) << std::hex << c.colour;
    }
}

TEST(QtColour, SystemColoursTakeThePalettesRoles)
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(10, 20, 30));
    palette.setColor(QPalette::Highlight, QColor(40, 50, 60));
    EXPECT_EQ(QtColour(clBtnFace, palette), QColor(10, 20, 30));
    EXPECT_EQ(QtColour(clBackground, palette), QColor(40, 50, 60));
    EXPECT_EQ(QtColour(SYSTEM_COLOR_FLAG | 8, palette), QColor(10, 20, 30)) << "any other";
    EXPECT_EQ(QtColour(clRed, palette), QColor(255, 0, 0));
}

TEST(QtColour, TheButtonFaceIsTheApplicationsWindowFace)
{
    int argc = 1;
    char name[] = "test_common";
    char* argv[] = {name, nullptr};
    // Qt keeps references to argc and argv, so both must outlive the application object.
    QGuiApplication application(argc, argv);
    const QPalette original = QGuiApplication::palette();
    QPalette palette = original;
    palette.setColor(QPalette::Window, QColor(1, 2, 3));
    QGuiApplication::setPalette(palette);
    EXPECT_EQ(QtColour(clBtnFace), QColor(1, 2, 3));
    EXPECT_EQ(QtRgb(clBtnFace), qRgb(1, 2, 3));
    QGuiApplication::setPalette(original);
}

} // namespace
