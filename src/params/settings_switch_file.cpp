/*
 * Reads the service switches from a small text file word by word, passing over words it does not
 * know. Switches not mentioned, or a file that cannot be read, leave the defaults, and of several
 * TEST_COM numbers the last one counts.
 */
#include "params/settings_switch_file.h"

#include "params/settings_file_io.h"
#include "params/settings_words.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

constexpr std::size_t MAX_SWITCH_FILE_BYTES = 64 * 1024;

// The whole word must be a number that fits an int: 5 passes, 5x and 99999999999 do not.
std::optional<int> wordAsNumber(std::string_view word)
{
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

TestSwitches ReadTestSwitchFile(const std::string& path)
{
    TestSwitches switches;
    const auto text = ReadFileBounded(path, MAX_SWITCH_FILE_BYTES);
    if (!text) {
        return switches;
    }
    SettingsWords words(*text);
    while (const auto word = words.peek()) {
        words.skip();
        if (*word == "TEST_ENABLE") {
            switches.testMode = true;
        } else if (*word == "TEST_COM") {
            // A word that is not a number is left to be read as a word.
            if (const auto next = words.peek()) {
                if (const auto port = wordAsNumber(*next)) {
                    switches.testComPort = *port;
                    words.skip();
                }
            }
        }
    }
    return switches;
}
