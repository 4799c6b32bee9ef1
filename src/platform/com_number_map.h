#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The COM numbers (1..255) the user sees for device paths. A path keeps its
// number once given, so that an adapter answers to the same COMn every time;
// a new path takes the lowest free number. Kept as text, one "<number> <path>"
// a line.
class ComNumberMap {
public:
    static constexpr int FIRST_NUMBER = 1;
    static constexpr int LAST_NUMBER = 255;

    // Lines that do not parse, numbers out of range and a second line for a
    // number or a path already read are skipped.
    static ComNumberMap FromText(std::string_view text);
    std::string ToText() const;

    std::optional<int> find(const std::string& path) const;

    // Gives `path` the lowest free number and returns it; 0 when every number
    // is taken or the path cannot be kept on one line.
    int add(const std::string& path);

    // Empty for a number not given out.
    std::string pathOf(int number) const;

private:
    static bool isNumber(int number) { return number >= FIRST_NUMBER && number <= LAST_NUMBER; }

    std::array<std::string, LAST_NUMBER + 1> paths_{}; // index = number; 0 unused
};

} // namespace platform
