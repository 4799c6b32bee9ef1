/*
 * Tests the lookup of button pictures by name: known names give a drawn picture, others give null.
 * The pixel checks take the bottom right corner as a sample of the background, so a picture must
 * leave that corner undrawn for them to hold.
 */
#include "common/button_pictures.h"
#include "common/named_bitmaps.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(GetNamedBitmap, DrawsEveryButtonPictureOnceAndKeepsIt)
{
    const char* names[] = {"CLBRD_COPY",
                           "CLBRD_PAST",
                           "CLBRD_COPY0",
                           "CLBRD_PAST0",
                           "CLBRD_COPYSHEET",
                           "CLBRD_PASTSHEET",
                           "BTTAB",
                           "BT2D",
                           "BT3D",
                           "BTCHK0",
                           "BTCHK1",
                           "BTCHK",
                           "BT_G",
                           "BT_T",
                           "BT_P",
                           "BT_nP"};
    for (const char* name : names) {
        const QImage* picture = GetNamedBitmap(name);
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_FALSE(picture->isNull()) << name;
        // Compares addresses, not contents: a second lookup must return the very same image, so
        // callers can hold on to the pointer.
        EXPECT_EQ(GetNamedBitmap(name), picture) << name;
    }
}

TEST(GetNamedBitmap, UnknownOrMiscasedNameGivesNull)
{
    EXPECT_EQ(GetNamedBitmap("NO_SUCH_PICTURE"), nullptr);
    // Differs from the known "BTTAB" only in case, so names must match exactly.
    EXPECT_EQ(GetNamedBitmap("bttab"), nullptr);
    EXPECT_EQ(GetNamedBitmap(""), nullptr);
}

TEST(GetNamedBitmap, ButtonBarPicturesSitOnTheSwappableBackground)
{
    // The constant keeps red in its lowest byte, then green, then blue, the reverse of QRgb;
    // 0x030201 would unpack to red 1, green 2, blue 3.
    const QRgb background =
        qRgb(BUTTON_PICTURE_BACKGROUND & 0xFF, (BUTTON_PICTURE_BACKGROUND >> 8) & 0xFF,
             (BUTTON_PICTURE_BACKGROUND >> 16) & 0xFF);
    for (const char* name : {"CLBRD_COPY", "CLBRD_PASTSHEET", "BTTAB", "BT2D", "BT3D"}) {
        const QImage* picture = GetNamedBitmap(name);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->pixel(picture->width() - 1, picture->height() - 1), background) << name;
    }
}

TEST(GetNamedBitmap, DisabledClipboardPicturesAreGrey)
{
    for (const char* name : {"CLBRD_COPY0", "CLBRD_PAST0"}) {
        const QImage* picture = GetNamedBitmap(name);
        ASSERT_NE(picture, nullptr);
        // Background pixels are left out of the grey check, since the background may itself be
        // coloured.
        const QRgb background = picture->pixel(picture->width() - 1, picture->height() - 1);
        for (int y = 0; y < picture->height(); ++y) {
            for (int x = 0; x < picture->width(); ++x) {
                const QRgb pixel = picture->pixel(x, y);
                if (pixel != background) {
                    EXPECT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel))
                        << name << " at " << x << "," << y;
                }
            }
        }
    }
    // Dereferenced to compare the images themselves; the pointers could differ even if both
    // pictures looked the same.
    EXPECT_NE(*GetNamedBitmap("CLBRD_COPY"), *GetNamedBitmap("CLBRD_COPY0"));
}

TEST(GetNamedBitmap, CheckedBoxDiffersFromEmptyBox)
{
    // Each pair must differ in its pixels, or the two states would look alike on screen.
    EXPECT_NE(*GetNamedBitmap("BTCHK0"), *GetNamedBitmap("BTCHK1"));
    EXPECT_NE(*GetNamedBitmap("BT_P"), *GetNamedBitmap("BT_nP"));
}

} // namespace
