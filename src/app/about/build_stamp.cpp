/*
 * Hands out the compiler's date and time stamps and turns a date into year_month_day by picking
 * numbers from fixed positions. "Apr 16 2019" becomes "2019_04_16".
 */
#include "app/about/build_stamp.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace {

constexpr std::array<std::string_view, 12> MONTHS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::size_t DAY_POSITION = 4;
constexpr std::size_t YEAR_POSITION = 6;

int monthOf(std::string_view date)
{
    for (std::size_t index = 0; index < MONTHS.size(); ++index) {
        if (date.starts_with(MONTHS[index])) {
            return static_cast<int>(index) + 1;
        }
    }
    // No real month has this number, so an unknown name stays visible in the result as 00.
    return 0;
}

// The number at `position`, leading blanks skipped.
int numberAt(std::string_view text, std::size_t position)
{
    if (position >= text.size()) {
        return 0;
    }
    text.remove_prefix(position);
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    int number = 0;
    // Reading stops at the first character that is no digit, so "16 2019" gives 16; text without a
    // leading number leaves the 0.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

} // namespace

std::string BuildDate()
{
    return __DATE__;
}

std::string BuildTime()
{
    return __TIME__;
}

std::string CompileDateFrom(std::string_view buildDate)
{
    const int month = monthOf(buildDate);
    const int day = numberAt(buildDate, DAY_POSITION);
    // A two-digit day pushes the year one character on.
    const int year = numberAt(buildDate, day >= 10 ? YEAR_POSITION + 1 : YEAR_POSITION);
    char text[48];
    std::snprintf(text, sizeof text, "%i_%02i_%02i", year, month, day);
    return text;
}

std::string CompileDate()
{
    return CompileDateFrom(BuildDate());
}
