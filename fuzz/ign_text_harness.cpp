#include "fuzz_harness.h"

#include "params/param_file_reader.h"
#include "params/param_file_writer.h"
#include "params/param_validation.h"

// A .ign text: a rejected file changes nothing; whatever the reader accepts,
// written out and read again, is written out the same. (The images may still
// differ in bytes the file does not carry, such as the hidden outputs 3 and 4
// that some records fill, and the input inversion bits.)
void FuzzIgnText(FuzzInput input)
{
    if (input.empty()) {
        return;
    }
    const ParamFileReadOptions options{.messages = (input[0] & 1) != 0,
                                       .serviceMode = (input[0] & 2) != 0};
    ParamState start;
    ValidateParams(start);

    ParamState read = start;
    if (!ParseParamText(read, FuzzText(input.subspan(1)), options).accepted()) {
        FuzzExpect(read.image == start.image, "a rejected file changes nothing");
        return;
    }
    const std::string written = WriteParamFile(read.image, ParamFileContext{});
    ParamState again = start;
    FuzzExpect(ParseParamText(again, written, options).accepted(), "what is written is read");
    FuzzExpect(WriteParamFile(again.image, ParamFileContext{}) == written,
               "what is written reads back the same");
}
