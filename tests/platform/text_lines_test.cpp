/*
 * Splits whole texts with TakeLine and compares the pieces for each kind of line end.
 */
#include "platform/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> lines(std::string_view text)
{
    std::vector<std::string> taken;
    while (!text.empty()) {
        // TakeLine must shorten text on each call, or the loop would not end.
        taken.emplace_back(platform::TakeLine(text));
    }
    return taken;
}

// No line end of any kind reaches a line.
TEST(TakeLine, EndsLinesAtEveryKindOfLineEnd)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(lines("a\nb"), (Lines{"a", "b"}));
    EXPECT_EQ(lines("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(lines("a\rb\r"), (Lines{"a", "b"}));
    // The first CR ends "a"; the CR LF after it counts once and ends an empty line.
    EXPECT_EQ(lines("a\r\r\nb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(lines("\n\na"), (Lines{"", "", "a"}));
}

} // namespace
