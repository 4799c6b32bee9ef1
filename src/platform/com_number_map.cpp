/*
 * Maps COM numbers to device paths in an array indexed by the number, where an empty string marks
 * a free one. FromText and ToText carry the map to and from lines of text, and reading applies the
 * same keepable test as add, so a stored path fits on one line.
 */
#include "platform/com_number_map.h"

#include "platform/text_lines.h"

#include <charconv>

namespace platform {
namespace {

bool keepable(std::string_view path)
{
    return !path.empty() && path.find_first_of("\r\n") == std::string_view::npos;
}

} // namespace

ComNumberMap ComNumberMap::FromText(std::string_view text)
{
    ComNumberMap map;
    while (!text.empty()) {
        const std::string_view line = TakeLine(text);
        int number = 0;
        const auto [next, error] = std::from_chars(line.data(), line.data() + line.size(), number);
        // The end check comes before *next is read, as a line such as "12" stops right at its end.
        if (error != std::errc{} || next == line.data() + line.size() || *next != ' ') {
            continue;
        }
        const std::string path(next + 1, line.data() + line.size());
        // isNumber has to pass before paths_ is indexed, and keepable before find, because an
        // empty path would match the first free number.
        if (isNumber(number) && keepable(path) && map.paths_[number].empty() && !map.find(path)) {
            map.paths_[number] = path;
        }
    }
    return map;
}

std::string ComNumberMap::ToText() const
{
    std::string text;
    for (int number = FIRST_NUMBER; number <= LAST_NUMBER; ++number) {
        if (!paths_[number].empty()) {
            text += std::to_string(number) + ' ' + paths_[number] + '\n';
        }
    }
    return text;
}

std::optional<int> ComNumberMap::find(const std::string& path) const
{
    for (int number = FIRST_NUMBER; number <= LAST_NUMBER; ++number) {
        if (paths_[number] == path) {
            return number;
        }
    }
    return std::nullopt;
}

// Does not look whether the path already has a number; find answers that beforehand.
int ComNumberMap::add(const std::string& path)
{
    if (!keepable(path)) {
        return 0;
    }
    for (int number = FIRST_NUMBER; number <= LAST_NUMBER; ++number) {
        if (paths_[number].empty()) {
            paths_[number] = path;
            return number;
        }
    }
    return 0;
}

std::string ComNumberMap::pathOf(int number) const
{
    return isNumber(number) ? paths_[number] : std::string();
}

} // namespace platform
