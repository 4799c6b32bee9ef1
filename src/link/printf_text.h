#pragma once

#include <string>

// A printf-style caption of up to 255 bytes. Meant for %s, %i and %d, which
// read the same in every locale; numbers with a fraction go through
// std::to_chars instead.
[[gnu::format(printf, 1, 2)]] std::string PrintfText(const char* format, ...);
