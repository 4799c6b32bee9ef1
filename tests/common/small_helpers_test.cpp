/*
 * Checks three small helpers that share no state: a bounded text copy, the scaling of a colour's
 * parts, and the display name made from a Qt class name. The copy returns the place of the
 * terminator it wrote, so calls can be chained.
 */
#include "common/class_name_text.h"
#include "common/colors.h"
#include "common/copy_text_range.h"

#include <QApplication>
#include <QLabel>
#include <QObject>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(CopyTextRange, CutsToLeaveRoomForTheTerminator)
{
    const std::string source(60, 's');
    char buffer[53];
    std::memset(buffer, 'x', sizeof buffer);
    char* end = CopyTextRange(buffer, buffer + sizeof buffer, source.c_str());
    // 53 bytes hold 52 characters and the terminator, and the returned pointer is at that
    // terminator.
    EXPECT_EQ(end, buffer + 52);
    EXPECT_EQ(std::string(buffer), std::string(52, 's'));
}

TEST(CopyTextRange, ChainsAndHonoursTheSourceEnd)
{
    char buffer[16];
    const char* text = "abcdef";
    char* end = CopyTextRange(buffer, buffer + sizeof buffer, text, text + 3);
    // Starting at the last returned end overwrites the terminator there, which joins the pieces.
    end = CopyTextRange(end, buffer + sizeof buffer, "-");
    end = CopyTextRange(end, buffer + sizeof buffer, text);
    EXPECT_EQ(std::string(buffer), "abc-abcdef");
    EXPECT_EQ(end, buffer + 10);

    // A source range that is longer than the room is cut as well.
    const std::string longSource(40, 'q');
    end = CopyTextRange(buffer, buffer + sizeof buffer, longSource.data(),
                        longSource.data() + longSource.size());
    EXPECT_EQ(end, buffer + 15);
    EXPECT_EQ(std::string(buffer), std::string(15, 'q'));
}

TEST(CopyTextRange, WritesNothingWithoutRoomOrInput)
{
    char buffer[4] = {'k', 'k', 'k', 'k'};
    EXPECT_EQ(CopyTextRange(buffer, buffer + 4, nullptr), buffer);
    EXPECT_EQ(CopyTextRange(buffer, buffer, "abc"), buffer);
    EXPECT_EQ(CopyTextRange(buffer, nullptr, "abc"), buffer);
    EXPECT_EQ(CopyTextRange(nullptr, buffer, "abc"), nullptr);
    // The four bytes have no terminator, so the length must be given.
    EXPECT_EQ(std::string(buffer, 4), "kkkk");

    // Room for one byte still takes the terminator.
    EXPECT_EQ(CopyTextRange(buffer, buffer + 1, "abc"), buffer);
    EXPECT_EQ(buffer[0], '\0');
}

TEST(ScaleColor, ScalesEachPartAndTruncates)
{
    struct Case {
        TColor color;
        double r, g, b;
        TColor expected;
    };
    // Red is the low byte: for 0xE0F0F0, 240 * 0.9 gives 216 (0xD8) for red and green, and 224 *
    // 0.98 = 219.52 is cut to 219 (0xDB) for blue.
    const Case cases[] = {
        {0x008000, 0.5, 0.5, 0.5, 0x004000},
        {0xE0F0F0, 0.9, 0.9, 0.98, 0xDBD8D8},
        {0x0000FF, 0.5, 1.0, 1.0, 0x00007F},
        {0xFFFFFF, 2.0, 1.0, -1.0, 0x00FFFF}, // held inside each part
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleColor(c.color, c.r, c.g, c.b), c.expected) << std::hex << c.color;
    }
}

TEST(ClassNameText, DropsTheLeadingLetter)
{
    QObject object;
    EXPECT_EQ(ClassNameText(object), "Object");
    int argc = 1;
    char name[] = "test_common";
    char* argv[] = {name, nullptr};
    // A QLabel is a widget and needs a QApplication first; the plain QObject above does not.
    QApplication application(argc, argv);
    QLabel label;
    EXPECT_EQ(ClassNameText(label), "Label");
}

} // namespace
