#include "fuzz_harness.h"

#include "params/param_image.h"
#include "params/settings_image_file.h"

// default.ini: any text fills a prefix of the image; the image written out
// reads back whole and the same.
void FuzzDefaultIni(FuzzInput input)
{
    ParamImage read{};
    const std::size_t filled = ParseImageSnapshot(FuzzText(input), read.bytes);
    FuzzExpect(filled <= read.bytes.size(), "no more numbers than bytes");

    ParamImage again{};
    FuzzExpect(ParseImageSnapshot(FormatImageSnapshot(read.bytes), again.bytes) ==
                   read.bytes.size(),
               "a written image is read whole");
    FuzzExpect(again == read, "a written image reads back the same");
}
