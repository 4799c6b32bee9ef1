#include "mapedit/subdivision_grid.h"

#include <cstdlib>

SubdivisionGrid::SubdivisionGrid(SubpixelPoint a, SubpixelPoint b, SubpixelPoint c, int depth)
{
    // A point p = a + (b - a) * u + (c - a) * v has i = n * u and j = n * v,
    // both as numerators over the cross product of the two edges.
    const std::int64_t e1x = b.X - a.X;
    const std::int64_t e1y = b.Y - a.Y;
    const std::int64_t e2x = c.X - a.X;
    const std::int64_t e2y = c.Y - a.Y;
    const std::int64_t cross = e1x * e2y - e1y * e2x;
    if (cross == 0) {
        return;
    }
    denominator_ = std::llabs(cross);
    reciprocal_ = 1.0 / static_cast<double>(denominator_);
    const std::int64_t scale = (cross > 0 ? 1 : -1) * (std::int64_t{1} << depth);
    const std::int64_t dx = SUBPIXELS / 2 - a.X; // from a to the centre of pixel (0, 0)
    const std::int64_t dy = SUBPIXELS / 2 - a.Y;
    i_ = form(scale * (dx * e2y - dy * e2x), scale * SUBPIXELS * e2y, -scale * SUBPIXELS * e2x);
    j_ = form(scale * (e1x * dy - e1y * dx), -scale * SUBPIXELS * e1y, scale * SUBPIXELS * e1x);
    // (i + j) + its tie shift = whole(i) + whole(j) + (remainders + shift
    // - the shifts of i and j) / denominator: it passes whole(i) + whole(j)
    // where the remainders reach the denominator less that difference.
    const Form sum = form(0, i_.PerColumn + j_.PerColumn, i_.PerRow + j_.PerRow);
    invertedFrom_ = denominator_ - (sum.TieShift - i_.TieShift - j_.TieShift);
}

// Rounding the form down counts a centre on a grid line to the cell right
// of it, or below it where the line is level, where the form grows that
// way; else the centre must count to the lower side, as if the numerator
// were one less.
SubdivisionGrid::Form SubdivisionGrid::form(std::int64_t atOrigin, std::int64_t perColumn,
                                            std::int64_t perRow) const
{
    const bool growsRightOrDown = perColumn > 0 || (perColumn == 0 && perRow > 0);
    return {atOrigin, perColumn, perRow, growsRightOrDown ? 0 : -1,
            SteppedFraction::StepOf(perColumn, denominator_)};
}
