#pragma once

#include <QString>
#include <string>
#include <string_view>

// The character of one byte of Windows code page 1250, the 8-bit code page
// of the program's German and Czech texts; U+FFFD for the five bytes the code
// page leaves unassigned.
char16_t Cp1250ToUnicode(unsigned char byte);

// UTF-8 text as bytes of code page 1250, one a character, for the files
// whose texts are in that code page; a character it lacks becomes '?'.
std::string Utf8ToCp1250(std::string_view utf8);

// Text that arrives as bytes of unknown encoding: UTF-8 when the bytes are
// valid UTF-8, else code page 1250.
QString DecodeUtf8OrCp1250(std::string_view bytes);
