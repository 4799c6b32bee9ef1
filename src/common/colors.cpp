/*
 * Scales the three 8-bit parts of a colour separately and puts each back in its old place.
 */
#include "common/colors.h"

#include <algorithm>

namespace {

TColor scaledPart(TColor color, int shift, double factor)
{
    const double part = static_cast<double>((color >> shift) & 0xFF) * factor;
    // 200 * 1.5 = 300 is held at 255; 101 * 0.5 = 50.5 becomes 50.
    return static_cast<TColor>(std::clamp(part, 0.0, 255.0)) << shift;
}

} // namespace

TColor ScaleColor(TColor color, double redFactor, double greenFactor, double blueFactor)
{
    return scaledPart(color, 0, redFactor) | scaledPart(color, 8, greenFactor) |
           scaledPart(color, 16, blueFactor);
}
