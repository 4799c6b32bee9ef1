#pragma once

#include "mapedit/direct_raster.h"
#include "mapedit/stepped_fraction.h"

#include <array>

// The cell of a subdivided triangle (see FillSubdividedTriangle) under each
// pixel centre of a row in turn. A centre on a grid line counts to the cell
// right of the line, or below a level line: the cell FillTriangle would
// paint it in.
class GridCell {
public:
    // i and j at the first centre; the inverted cells are those where
    // i + j, whole on the third family of lines, passes the whole parts of
    // i and j: where the remainders of i and j add up to at least
    // `invertedFrom`.
    GridCell(SteppedFraction i, SteppedFraction j, std::int64_t invertedFrom)
        : i_(i), j_(j), invertedFrom_(invertedFrom)
    {
    }

    // The cell's index, SubdividedCell(i, j, inverted); a centre inside the
    // triangle is always on the grid, and the mask keeps any other within
    // the table.
    int slot() const
    {
        const bool inverted = i_.remainder() + j_.remainder() >= invertedFrom_;
        return SubdividedCell(static_cast<int>(i_.floor()), static_cast<int>(j_.floor()),
                              inverted) &
               (SUBDIVIDED_CELL_SLOTS - 1);
    }

    void nextColumn()
    {
        i_.advance();
        j_.advance();
    }

    // Moves i and j on by these numerators where that changes their whole
    // parts by at most one each; false otherwise, the cell then unusable.
    bool moveBy(std::int64_t iNumerator, std::int64_t jNumerator)
    {
        return i_.addNear(iNumerator) && j_.addNear(jNumerator);
    }

private:
    SteppedFraction i_;
    SteppedFraction j_;
    std::int64_t invertedFrom_;
};

// The grid of a triangle a, b, c split 2^depth times along each edge, as
// linear forms of the pixel position: i and j, each whole on one family of
// grid lines, and i + j on the third.
class SubdivisionGrid {
public:
    SubdivisionGrid(SubpixelPoint a, SubpixelPoint b, SubpixelPoint c, int depth);

    bool hasArea() const { return denominator_ != 0; }

    GridCell cellAt(int column, int row) const
    {
        return {valueAt(i_, column, row), valueAt(j_, column, row), invertedFrom_};
    }

    // The same, from `near`, the cell at (nearColumn, nearRow): from one
    // row's first centre to the next's mostly a few additions.
    GridCell cellAt(int column, int row, GridCell near, int nearColumn, int nearRow) const
    {
        const std::int64_t columns = column - nearColumn;
        const std::int64_t rows = row - nearRow;
        if (near.moveBy(columns * i_.PerColumn + rows * i_.PerRow,
                        columns * j_.PerColumn + rows * j_.PerRow)) {
            return near;
        }
        return cellAt(column, row);
    }

private:
    struct Form {
        std::int64_t AtOrigin; // numerator at the centre of pixel (0, 0)
        std::int64_t PerColumn;
        std::int64_t PerRow;
        std::int64_t TieShift; // 0, or -1 where a centre on a line counts below it
        SteppedFraction::Step ColumnStep;
    };

    Form form(std::int64_t atOrigin, std::int64_t perColumn, std::int64_t perRow) const;

    // Once a row: inside the triangle the value is within the grid's few
    // cells, so a floating-point estimate, put right exactly, spares the
    // 64-bit division.
    SteppedFraction valueAt(const Form& form, int column, int row) const
    {
        const std::int64_t numerator =
            form.AtOrigin + form.TieShift + column * form.PerColumn + row * form.PerRow;
        const double estimate = static_cast<double>(numerator) * reciprocal_;
        auto whole = static_cast<std::int64_t>(estimate); // towards zero; floor() is a call
        whole -= static_cast<double>(whole) > estimate ? 1 : 0;
        std::int64_t remainder = numerator - whole * denominator_;
        if (remainder < 0 || remainder >= denominator_) {
            whole = FloorDivide(numerator, denominator_);
            remainder = numerator - whole * denominator_;
        }
        return SteppedFraction::FromParts(whole, remainder, denominator_, form.ColumnStep);
    }

    std::int64_t denominator_ = 0; // |twice the triangle's area|, in subpixels squared
    double reciprocal_ = 0;
    Form i_{};
    Form j_{};
    std::int64_t invertedFrom_ = 0;
};
