#pragma once

// The maths functions whose failures the program logs to IGN.err (see
// error_log.h) instead of going on silently with NaN or infinity. Use these
// wherever an argument can fall outside the function's domain.

// A negative argument is logged and gives 1.0.
double CheckedSqrt(double x);
// Zero (minus infinity) and negative arguments (NaN) are logged.
double CheckedLog10(double x);
// An infinite argument is logged (NaN).
double CheckedSin(double x);
double CheckedCos(double x);
