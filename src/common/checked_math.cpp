/*
 * Tests the argument before calling the standard function, so that a failing call goes through
 * MathErrHandler and the handler's return value replaces the raw result.
 */
#include "common/checked_math.h"

#include "common/error_log.h"

#include <cmath>

double CheckedSqrt(double x)
{
    // NaN compares false here, so it passes through unlogged.
    if (x < 0.0) {
        return MathErrHandler(MathErrorKind::Domain, "sqrt", std::sqrt(x));
    }
    return std::sqrt(x);
}

double CheckedLog10(double x)
{
    // -0.0 equals 0.0, so both zeros take this branch.
    if (x == 0.0) {
        return MathErrHandler(MathErrorKind::Singularity, "log10", std::log10(x));
    }
    if (x < 0.0) {
        return MathErrHandler(MathErrorKind::Domain, "log10", std::log10(x));
    }
    return std::log10(x);
}

double CheckedSin(double x)
{
    if (std::isinf(x)) {
        return MathErrHandler(MathErrorKind::Domain, "sin", std::sin(x));
    }
    return std::sin(x);
}

double CheckedCos(double x)
{
    if (std::isinf(x)) {
        return MathErrHandler(MathErrorKind::Domain, "cos", std::cos(x));
    }
    return std::cos(x);
}
