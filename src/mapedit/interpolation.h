#pragma once

#include <cstdint>
#include <span>

// Refills the rectangle of columns c1..c2 and rows r1..r2 (inclusive) of a
// grid with the given row stride from its four corners, bilinearly. The
// positions of the columns and rows are the weights (an axis's break
// points) when given, else their indexes. Results are rounded half away
// from zero; the corners keep their values. Nothing happens for a negative
// index or a rectangle or weight list that does not fit.
void InterpolateRegion(std::span<std::int32_t> grid, int stride,
                       std::span<const std::int32_t> columnWeights,
                       std::span<const std::int32_t> rowWeights, int c1, int r1, int c2, int r2);

// The value at (x, y) between a at (x0, y0), b at (x0, y1), c at (x1, y0)
// and d at (x1, y1), rounded half away from zero. Points outside the cell
// take the value at its edge; a cell of no width or height takes the mean.
std::int32_t BilinearInterpolate(double x, double y, double x0, double y0, double x1, double y1,
                                 std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
