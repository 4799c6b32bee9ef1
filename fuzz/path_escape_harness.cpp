#include "fuzz_harness.h"

#include "params/path_escape.h"

#include <string>

// Path escaping: every path, taken from the bytes as 16-bit characters or as
// what a stored text unescapes to, comes back exactly after escape and
// unescape; an escaped path never holds a line end.
void FuzzPathEscape(FuzzInput input)
{
    auto roundTrips = [](const std::u16string& path) {
        const std::string stored = EscapePathText(path);
        FuzzExpect(stored.find_first_of("\r\n") == std::string::npos, "no line end is stored");
        FuzzExpect(UnescapePathText(stored) == path, "a path reads back exactly");
    };
    roundTrips(UnescapePathText(FuzzText(input)));

    std::u16string wide;
    for (std::size_t i = 0; i + 1 < input.size(); i += 2) {
        wide += static_cast<char16_t>(input[i] | input[i + 1] << 8);
    }
    roundTrips(wide);
}
