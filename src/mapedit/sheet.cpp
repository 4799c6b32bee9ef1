/*
 * Keeps one table's values in three axis arrays: X and Y hold break points, Z the grid addressed
 * through GridIndex. The constructor only sets the item counts to the full grid, so AllocArrays
 * must run before cells are read or written.
 */
#include "mapedit/sheet.h"

#include "mapedit/map_grid.h"
#include "mapedit/utf8_cut.h"

namespace {

void allocBreakPoints(CAxe& axis, int capacity)
{
    const auto size = static_cast<std::size_t>(capacity);
    axis.Values.assign(size, 0);
    axis.PreviousValues.assign(size, 0);
    axis.PushOrigin.assign(size, 0);
    axis.PushedFlags.assign(size, 0);
}

} // namespace

CSheet::CSheet()
{
    AxisX.MaxItems = GRID_COLUMNS;
    AxisX.ItemCount = GRID_COLUMNS;
    AxisY.MaxItems = GRID_ROWS;
    AxisY.ItemCount = GRID_ROWS;
}

void CSheet::AllocArrays()
{
    allocBreakPoints(AxisX, GRID_COLUMNS);
    allocBreakPoints(AxisY, GRID_ROWS);
    // Sized for the whole grid whatever the item counts say; Z gets no push state.
    AxisZ.Values.assign(GRID_CELLS, 0);
}

void CSheet::FreeArrays()
{
    AxisX.FreeArrays();
    AxisY.FreeArrays();
    AxisZ.FreeArrays();
}

void CSheet::SetName(std::string_view name)
{
    Name = CutUtf8(name, NAME_LIMIT);
}

std::int32_t& CSheet::Cell(int column, int row)
{
    return AxisZ.Values.at(static_cast<std::size_t>(GridIndex(column, row)));
}

std::int32_t CSheet::Cell(int column, int row) const
{
    // at() checks the flat index against the whole array, not column and row separately.
    return AxisZ.Values.at(static_cast<std::size_t>(GridIndex(column, row)));
}

bool CSheet::CellShown(int column, int row) const
{
    return (AxisX.Collapsed == 0 || column == AxisX.KeptIndex) &&
           (AxisY.Collapsed == 0 || row == AxisY.KeptIndex);
}
