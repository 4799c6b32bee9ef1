/*
 * Checks a two-way table of port numbers and device paths that is read from text, one number and
 * path a line, and written back in the same form. The tests cover which number add picks, which
 * lines are dropped on reading and when add refuses by returning 0.
 */
#include "platform/com_number_map.h"

#include <gtest/gtest.h>

namespace {

using platform::ComNumberMap;

TEST(ComNumberMapTest, GivesTheLowestFreeNumberAndKeepsItThroughTheText)
{
    ComNumberMap map = ComNumberMap::FromText("2 /dev/ttyUSB0\n5 /dev/ttyS0\n");
    // With 2 and 5 taken, the first free number is 1 and the next one is 3.
    EXPECT_EQ(map.add("/dev/ttyACM0"), 1);
    EXPECT_EQ(map.add("/dev/pts/7"), 3);

    const ComNumberMap again = ComNumberMap::FromText(map.ToText());
    EXPECT_EQ(again.find("/dev/ttyUSB0"), 2);
    EXPECT_EQ(again.find("/dev/ttyACM0"), 1);
    EXPECT_EQ(again.find("/dev/pts/7"), 3);
    EXPECT_EQ(again.pathOf(5), "/dev/ttyS0");
    EXPECT_EQ(again.pathOf(4), "");
    EXPECT_FALSE(again.find("/dev/ttyUSB9"));
}

TEST(ComNumberMapTest, SkipsLinesItCannotUse)
{
    const ComNumberMap map = ComNumberMap::FromText("0 /dev/zero-is-no-port\n"
                                                    "256 /dev/too-high\n"
                                                    "x /dev/no-number\n"
                                                    "7\n"
                                                    "7 /dev/ttyUSB1\r\n"
                                                    "7 /dev/second-for-seven\n"
                                                    "8 /dev/ttyUSB1\n"
                                                    "9 /dev/with space");
    // The first usable line for 7 wins, and the line for 8 is dropped because its path already has
    // a number. The carriage return is cut off, but a space inside a path stays.
    EXPECT_EQ(map.ToText(), "7 /dev/ttyUSB1\n9 /dev/with space\n");
}

TEST(ComNumberMapTest, RefusesWhenEveryNumberIsTakenOrThePathBreaksTheLine)
{
    ComNumberMap map;
    for (int number = ComNumberMap::FIRST_NUMBER; number <= ComNumberMap::LAST_NUMBER; ++number) {
        ASSERT_EQ(map.add("/dev/port" + std::to_string(number)), number);
    }
    EXPECT_EQ(map.add("/dev/one-too-many"), 0);
    EXPECT_EQ(ComNumberMap().add("/dev/a\nb"), 0);
    EXPECT_EQ(ComNumberMap().add(""), 0);
}

} // namespace
