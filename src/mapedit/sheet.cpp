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
    AxisX.MaxItems = MAP_COLUMNS;
    AxisX.ItemCount = MAP_COLUMNS;
    AxisY.MaxItems = MAP_ROWS;
    AxisY.ItemCount = MAP_ROWS;
}

void CSheet::AllocArrays()
{
    allocBreakPoints(AxisX, MAP_COLUMNS);
    allocBreakPoints(AxisY, MAP_ROWS);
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
    return AxisZ.Values.at(static_cast<std::size_t>(GridIndex(column, row)));
}
