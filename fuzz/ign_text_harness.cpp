#include "fuzz_harness.h"

#include "params/param_file_reader.h"
#include "params/param_file_writer.h"
#include "params/param_validation.h"

// A .ign text: whatever the reader accepts, written out and read again,
// gives the same image.
void FuzzIgnText(FuzzInput input)
{
    if (input.empty()) {
        return;
    }
    const ParamFileReadOptions options{.messages = (input[0] & 1) != 0,
                                       .serviceMode = (input[0] & 2) != 0};
    const std::string_view text = FuzzText(input.subspan(1));
    ParamState start;
    ValidateParams(start);

    ParamState read = start;
    if (!ParseParamText(read, text, options).accepted()) {
        FuzzExpect(read.image == start.image, "a rejected file changes nothing");
        return;
    }
    ParamState again = start;
    const std::string written = WriteParamFile(read.image, ParamFileContext{});
    FuzzExpect(ParseParamText(again, written, options).accepted(), "what is written is read");
    FuzzExpect(again.image == read.image, "what is written reads back the same");
}
