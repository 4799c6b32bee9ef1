#pragma once

#include <ctime>
#include <string>
#include <string_view>

// Maths errors are not shown to the user; they are appended to this file in
// the working folder, one line each.
constexpr const char* ERROR_LOG_FILE = "IGN.err";

enum class MathErrorKind { Domain, Singularity, Overflow, Underflow };

// "<LOG TIME=d.m.yyyy h:m:s KRT2008_v96: MATHERR name>\n" in local time.
std::string MathErrLogLine(const std::tm& localTime, std::string_view function);

// Logs a failed maths function and returns the result to go on with: 1.0
// for the square root of a negative number, `result` otherwise. A log file
// that cannot be opened loses the line, nothing more.
double MathErrHandler(MathErrorKind kind, std::string_view function, double result);
