/*
 * Fills in values between four corners by blending along the rows first and then across the
 * columns. InterpolateRegion rewrites a block of a grid in place, after checks that leave the grid
 * untouched when the block does not fit, while BilinearInterpolate works out a single point. Both
 * round through RoundHalfAwayToInt32, so results beyond int32 are held at its ends.
 */
#include "mapedit/interpolation.h"

#include "mapedit/int32_conversion.h"

#include <algorithm>

namespace {

// Where item i lies along an axis: its weight, or its index without weights.
double position(std::span<const std::int32_t> weights, int i)
{
    return weights.empty() ? i : weights[static_cast<std::size_t>(i)];
}

// Fraction of the way from `from` to `from + span`; the middle when span is 0.
double fraction(double at, double from, double span)
{
    // Equal end points would otherwise divide by zero.
    return span == 0 ? 0.5 : (at - from) / span;
}

bool weightsCover(std::span<const std::int32_t> weights, int last)
{
    return weights.empty() || static_cast<std::size_t>(last) < weights.size();
}

} // namespace

void InterpolateRegion(std::span<std::int32_t> grid, int stride,
                       std::span<const std::int32_t> columnWeights,
                       std::span<const std::int32_t> rowWeights, int c1, int r1, int c2, int r2)
{
    if (c1 < 0 || r1 < 0 || c2 < 0 || r2 < 0 || c1 > c2 || r1 > r2) {
        return;
    }
    // A c2 past the stride would run into the next row; the 64-bit product keeps a large r2 from
    // overflowing.
    if (c2 >= stride || static_cast<std::int64_t>(r2) * stride + c2 >= std::ssize(grid)) {
        return;
    }
    if (!weightsCover(columnWeights, c2) || !weightsCover(rowWeights, r2)) {
        return;
    }

    const auto at = [&](int c, int r) -> std::int32_t& {
        return grid[static_cast<std::size_t>(r) * static_cast<std::size_t>(stride) +
                    static_cast<std::size_t>(c)];
    };
    // The corners are copied out first because the loops below overwrite them in the grid.
    const double topLeft = at(c1, r1);
    const double topRight = at(c2, r1);
    const double bottomLeft = at(c1, r2);
    const double bottomRight = at(c2, r2);
    const double x0 = position(columnWeights, c1);
    const double y0 = position(rowWeights, r1);
    const double dx = position(columnWeights, c2) - x0;
    const double dy = position(rowWeights, r2) - y0;

    for (int c = c1; c <= c2; ++c) {
        const double tx = fraction(position(columnWeights, c), x0, dx);
        for (int r = r1; r <= r2; ++r) {
            const double ty = fraction(position(rowWeights, r), y0, dy);
            // With corners 0 and 20 on the left, 10 and 30 on the right and both fractions 0.5,
            // left is 10, right is 20 and the cell gets 15.
            const double left = (1 - ty) * topLeft + ty * bottomLeft;
            const double right = (1 - ty) * topRight + ty * bottomRight;
            at(c, r) = RoundHalfAwayToInt32((1 - tx) * left + tx * right);
        }
    }
}

std::int32_t BilinearInterpolate(double x, double y, double x0, double y0, double x1, double y1,
                                 std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
{
    // For x 25 between 10 and 20 the fraction 1.5 is cut to 1, which gives the value at x1.
    const double tx = std::clamp(fraction(x, x0, x1 - x0), 0.0, 1.0);
    const double ty = std::clamp(fraction(y, y0, y1 - y0), 0.0, 1.0);
    const double atX0 = (1 - ty) * a + ty * b;
    const double atX1 = (1 - ty) * c + ty * d;
    return RoundHalfAwayToInt32((1 - tx) * atX0 + tx * atX1);
}
