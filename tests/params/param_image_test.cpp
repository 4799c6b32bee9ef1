/*
 * Checks that the byte and word accessors of ParamImage share one storage, where word n is byte 2n
 * (low) and byte 2n + 1 (high). The signed accessors read the same bits as two's complement.
 */
#include "params/param_image.h"

#include <gtest/gtest.h>

TEST(ParamImage, WordsAreLittleEndianPairsOfTheSameBytes)
{
    ParamImage image;
    image.setAdrw(1, 3790);
    // 3790 is 14 * 256 + 206, so word 1 puts 206 in byte 2 and 14 in byte 3.
    EXPECT_EQ(image.Adrb(2), 206);
    EXPECT_EQ(image.Adrb(3), 14);

    image.Adrb(139) = 0x12;
    image.Adrb(138) = 0x34;
    EXPECT_EQ(image.Adrw(69), 0x1234);
}

TEST(ParamImage, SignedFieldsKeepTheirBitPattern)
{
    ParamImage image;
    image.setAdrwSigned(61, -1);
    EXPECT_EQ(image.Adrb(122), 255);
    EXPECT_EQ(image.Adrb(123), 255);
    EXPECT_EQ(image.Adrw(61), 65535);
    EXPECT_EQ(image.AdrwSigned(61), -1);

    image.setAdrwSigned(62, -32768);
    EXPECT_EQ(image.Adrw(62), 0x8000);

    image.Adrb(152) = 254;
    EXPECT_EQ(image.AdrbSigned(152), -2);
    image.setAdrbSigned(152, -1);
    EXPECT_EQ(image.Adrb(152), 255);
}

TEST(ParamImage, CopiesCompareByEveryByte)
{
    ParamImage image;
    SavedImage saved = image;
    EXPECT_EQ(saved, image);
    // The last byte is changed, so a comparison that stopped short would miss it.
    image.Adrb(RS_LEN_EXE - 1) = 1;
    EXPECT_NE(saved, image);
}
