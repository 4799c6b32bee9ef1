/*
 * Formats into a stack buffer, then returns a copy.
 */
#include "link/printf_text.h"

#include <cstdarg>
#include <cstdio>

std::string PrintfText(const char* format, ...)
{
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    // The size bound cuts longer text but keeps the terminator.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}
