#pragma once

#include "common/colors.h"
#include "mapedit/axe.h"
#include "mapedit/selection.h"

#include <cstdint>
#include <string>
#include <string_view>

// Sheet flag bits; no other bit has an effect.
constexpr std::uint32_t SHEET_LIVE = 0x01;           // follows the live operating point
constexpr std::uint32_t SHEET_SWAP_XY = 0x02;        // graphs run along Y, one curve per column
constexpr std::uint32_t SHEET_CHECKBOX = 0x08;       // enable check box before the title
constexpr std::uint32_t SHEET_NO_LEAD_IN = 0x20;     // 2D curves begin at their first point
constexpr std::uint32_t SHEET_NO_LEAD_OUT = 0x80;    // 2D curves end at their last point
constexpr std::uint32_t SHEET_BASE_ADV = 0x100;      // Base advance belongs to this sheet
constexpr std::uint32_t SHEET_LIMITER = 0x200;       // the Limiter rpm line belongs to it
constexpr std::uint32_t SHEET_START_LIMITER = 0x400; // the Start limiter rpm line belongs to it

// LiveColumn / LiveRow when there is no live point, and the live column
// below the first rpm point of a Base advance sheet.
constexpr int LIVE_NONE = -2;
constexpr int LIVE_BELOW_FIRST = -1;

// One table of the map editor: a grid of raw values over two axes, with its
// name, flags, colours, the live operating point and the selection. The grid is always
// GRID_COLUMNS x GRID_ROWS with stride GRID_STRIDE; the item counts of the
// axes say how much of it is in use.
class CSheet {
public:
    static constexpr std::size_t NAME_LIMIT = 255;

    CSheet();

    // Sizes the axes' arrays, zero-filled: X and Y get break points with
    // their push state, Z the value grid.
    void AllocArrays();
    void FreeArrays();

    // Keeps NAME_LIMIT bytes at most. The tab width is the control's to measure.
    void SetName(std::string_view name);

    std::int32_t& Cell(int column, int row);
    std::int32_t Cell(int column, int row) const;
    // Whether the views show the cell: a collapsed axis shows its kept item alone.
    bool CellShown(int column, int row) const;

    std::uint32_t Flags = 0;
    int Enabled = 1;
    TColor CurveColour = 0x0000FF;
    TColor CompanionColour = 0x808080;
    TColor SelectionColour = 0xFF0000;
    std::string Name; // a MultiLanguageText
    int TabWidth = 0;
    int TitleFontSize = 13;
    int TableFontSize = 12;
    CAxe AxisX;
    CAxe AxisY;
    CAxe AxisZ;
    int LiveColumn = LIVE_NONE;
    int LiveRow = LIVE_NONE;
    int LiveState = 0; // 0 none, 1 map in use, 2 partly or not in use, -1 other load sensor
    TSel Selection;    // cells, columns or rows; starts empty
};
