#include "fuzz_harness.h"

#include "platform/com_number_map.h"

// com_numbers.txt: whatever is read is written back so that it reads the
// same, and every number read names a path that finds it again.
void FuzzComNumberMap(FuzzInput input)
{
    using platform::ComNumberMap;
    const ComNumberMap read = ComNumberMap::FromText(FuzzText(input));
    const std::string written = read.ToText();
    FuzzExpect(ComNumberMap::FromText(written).ToText() == written,
               "what is written reads back the same");
    for (int number = ComNumberMap::FIRST_NUMBER; number <= ComNumberMap::LAST_NUMBER; ++number) {
        const std::string path = read.pathOf(number);
        FuzzExpect(path.empty() || read.find(path) == number, "a path finds its number");
    }
}
