#pragma once

#include <string>
#include <string_view>

// When this program was built, in the compiler's forms: "Apr 16 2019" (a day
// below 10 padded with a blank) and "10:52:00".
std::string BuildDate();
std::string BuildTime();

// A build date in the compiler's form as "%i_%02i_%02i" (year, month, day),
// the form the status bar and the update list use. An unknown month counts
// as 0, a missing number as 0.
std::string CompileDateFrom(std::string_view buildDate);

// CompileDate of this build.
std::string CompileDate();
