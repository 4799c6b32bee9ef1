#include "fuzz_harness.h"

#include "params/ini_file.h"

// application.ini as text: whatever is read and written out reads back as
// the same sections, keys and values, so it is written the same again.
void FuzzApplicationIni(FuzzInput input)
{
    IniFile read;
    read.parse(FuzzText(input));
    const std::string written = read.text();
    IniFile again;
    again.parse(written);
    FuzzExpect(again.text() == written, "what is written reads back the same");
}
