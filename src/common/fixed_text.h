#pragma once

#include <string>

// printf's "%.*f" in the C locale: a decimal point whatever the user's
// locale. Any finite double with any number of decimals fits.
std::string FixedText(double value, int decimals);
