/*
 * Fixes the text form of the 1050-byte parameter image and the tolerance of its reader. Formatting
 * is checked by column and line arithmetic, then by a round trip. The table of bad texts shows
 * that reading stops at the first word that is not a plain number, returns how many bytes it
 * filled and leaves the others alone.
 */
#include "params/settings_image_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr std::size_t IMAGE_BYTES = 1050;
using Image = std::array<std::uint8_t, IMAGE_BYTES>;

// Neighbouring bytes differ and values repeat only after 256 bytes, so a shifted byte shows. The
// last one is 1049 * 7 = 7343, whose low eight bits are 175.
Image countingImage()
{
    Image image{};
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>(i * 7);
    }
    return image;
}

// Lines end in CR LF, as in every file this tool has always written.
TEST(ImageSnapshot, IsTenNumbersALineWithABlankLineAfterEveryHundred)
{
    const std::string text = FormatImageSnapshot(countingImage());
    EXPECT_EQ(text.substr(0, 62),
              "    0     7    14    21    28    35    42    49    56    63 \r\n");
    // 1050 numbers make 105 lines; a blank line follows each of the ten full hundreds, none the
    // last fifty.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 105 + 10);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 105 + 10);
    // Ten lines of ten six-character numbers, each line with its CR LF, end at offset 620.
    const std::size_t hundredth = 100 * 6 + 10 * 2;
    EXPECT_EQ(text.substr(hundredth - 3, 5), " \r\n\r\n");
    EXPECT_TRUE(text.ends_with("  175 \r\n"));
    EXPECT_EQ(text.size(), IMAGE_BYTES * 6 + (105 + 10) * 2);
}

TEST(ImageSnapshot, RoundTrips)
{
    const Image image = countingImage();
    Image back{};
    EXPECT_EQ(ParseImageSnapshot(FormatImageSnapshot(image), back), IMAGE_BYTES);
    EXPECT_EQ(back, image);
}

// The image starts out filled with 9, so a 9 in firstBytes marks a byte that must stay untouched.
struct BadSnapshotCase {
    const char* name;
    std::string text;
    std::size_t filled;
    std::array<std::uint8_t, 3> firstBytes;
    // Keeps test names stable: the case prints as its name.
    friend void PrintTo(const BadSnapshotCase& c, std::ostream* os) { *os << c.name; }
};

class BadSnapshot : public testing::TestWithParam<BadSnapshotCase> {};

TEST_P(BadSnapshot, FillsWhatItCanAndKeepsTheRest)
{
    Image image;
    image.fill(9);
    EXPECT_EQ(ParseImageSnapshot(GetParam().text, image), GetParam().filled);
    EXPECT_EQ(image[0], GetParam().firstBytes[0]);
    EXPECT_EQ(image[1], GetParam().firstBytes[1]);
    EXPECT_EQ(image[2], GetParam().firstBytes[2]);
    // Starts at 3 at the earliest, as the first three bytes are checked above.
    for (std::size_t i = std::max<std::size_t>(GetParam().filled, 3); i < IMAGE_BYTES; ++i) {
        ASSERT_EQ(image[i], 9) << "byte " << i;
    }
}

std::string numbers(std::size_t count, const char* separator)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += "1" + std::string(separator);
    }
    return text;
}

// Large numbers keep their low eight bits: 300 is 256 + 44 and gives 44. A run of 100000 nines
// gives 255, because a high power of ten is a multiple of 256.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadSnapshot,
    testing::Values(
        BadSnapshotCase{"Empty", "", 0, {9, 9, 9}},
        BadSnapshotCase{"WordNotANumberStops", "1 2 abc 4 5", 2, {1, 2, 9}},
        BadSnapshotCase{"NumberWithTrailingJunkStops", "1 2x 3", 1, {1, 9, 9}},
        BadSnapshotCase{"SignIsNotANumber", "-1 2", 0, {9, 9, 9}},
        BadSnapshotCase{
            "LowEightBitsOfLargeNumbers", "300 65535 12345678901234567890", 3, {44, 255, 210}},
        BadSnapshotCase{"HugeDigitRun", std::string(100000, '9') + " 7", 2, {255, 7, 9}},
        BadSnapshotCase{"FiveHundredNumbers", numbers(500, "\n"), 500, {1, 1, 1}},
        BadSnapshotCase{
            "OneOverlongLineStopsWhenFull", numbers(3000, " "), IMAGE_BYTES, {1, 1, 1}}),
    [](const testing::TestParamInfo<BadSnapshotCase>& info) { return info.param.name; });

} // namespace
