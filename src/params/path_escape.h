#pragma once

#include <string>
#include <string_view>

// Paths in application.ini are 8-bit texts. A 16-bit character above 255 is
// written as "\x" and four upper-case hex digits, a backslash as two
// backslashes; control characters are escaped the same way so that a path
// can never break its line of the INI file.
std::string EscapePathText(std::u16string_view path);

// The reverse of EscapePathText. A text in the older form (a drive or network
// path with single backslashes) is taken literally. A backslash that does not
// start a complete escape stands for itself.
std::u16string UnescapePathText(std::string_view text);
