#pragma once

#include "mapedit/hit_area_table.h"
#include "mapedit/kept_picture.h"
#include "mapedit/map_grid.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CAxe;
class TSel;

// The 3D view's finest shading and its richest value labels; the popup menu
// offers every level from 0 up.
constexpr int QUALITY_MAX = 5;
constexpr int VALUE_LABELS_MAX = 3;

// GraphKind: which axes of the current sheet are open.
constexpr int GRAPH_Y_COLLAPSED = 1;
constexpr int GRAPH_X_COLLAPSED = 2;
constexpr int GRAPH_BOTH_OPEN = 3;

// HoverItem when the pointer is on nothing of a graph.
constexpr int HOVER_NONE = -100;

// The state the graph views of a map editor share: which axis runs which
// way, where every point lies on screen, the 3D angles and drawing quality,
// and the stacking of curves. The shown ranges live in the axes.
class TTabGraph {
public:
    int GraphKind = 0;
    CAxe* GraphAxisX = nullptr; // the sheet's X and Y, exchanged by SHEET_SWAP_XY
    CAxe* GraphAxisY = nullptr;
    CAxe* GraphAxisZ = nullptr;
    CAxe* HorizontalAxis = nullptr; // the axis the 2D curves run along
    CAxe* CurveAxis = nullptr;      // each of its items gives one curve
    HitAreaTable HitAreas;
    TSel* SheetSelection = nullptr;
    // Pixel position of point p of curve c at c * GRID_COLUMNS + p; a sheet
    // drawn along Y has up to GRID_COLUMNS curves, so the room is square.
    static constexpr int POINT_ROOM = GRID_COLUMNS * GRID_COLUMNS;
    std::vector<std::int32_t> PointX = std::vector<std::int32_t>(POINT_ROOM);
    std::vector<std::int32_t> PointY = std::vector<std::int32_t>(POINT_ROOM);
    std::vector<std::int32_t> CompanionX; // installed by the owner; empty when none
    std::vector<std::int32_t> CompanionY;
    // Pixel base line of each curve.
    std::vector<std::int32_t> CurveBaseY = std::vector<std::int32_t>(GRID_COLUMNS);
    double ScaleH = 0;
    double ScaleZ = 0;
    double ScaleY = 0;
    int MarginLeft = 0; // the graph area's distances from the control's edges
    int MarginRight = 0;
    int MarginTop = 0;
    int MarginBottom = 0;
    int PlotLeft = 0;
    int OriginX = 0;
    int PlotBottom = 0;
    int PlotWidth = 0;
    int PlotHeight = 0;
    int AngleX = -5; // 3D angles in steps of 5 degrees; these are the ISO2 view
    int AngleXY = 24;
    int AngleXYZ = 0;
    std::array<std::array<double, 3>, 3> Basis{};
    std::array<std::array<double, 3>, 3> Projection{};
    double Aspect = 0;
    int Quality = QUALITY_MAX; // 0 wire model, 1 one colour, 2..5 height colours
    int ValueLabels = 0;       // 0 none, 1 active value, 2 interesting values, 3 all
    int LeftZone = 140;
    int HelpTips = 2; // 2: the 3D actual-value help still shows as a tooltip
    int GridProportional = 0;
    std::int32_t CurveOffset = 0;  // raw lift between stacked curves
    std::int32_t BaseCurveTop = 0; // raw top of the lowest stacked curve
    std::int32_t ZTop = 0;         // raw value at the top of the value scale
    int PointStride = 0;
    int CurveStride = 0;
    int CurveIndexBase = 0;
    int Dragging = 0;
    int DragCurve = 0;
    int DragOffsetX = 0;
    int DragOffsetY = 0;
    int DragStartH = 0;
    int DragStartZ = 0;
    int HoverItem = HOVER_NONE;
    // The 2D point the wheel stepped last: it stays hovered, however far its
    // steps moved it, until the pointer moves or another sheet is shown.
    int WheelItem = HOVER_NONE;
    int ShiftSeen = 0;
    int CtrlSeen = 0;
    int ActiveCurve = 0;
    int CurveCount = 0;
    std::string StatusText;
    KeptPicture KeptSurface; // the 3D view without its live point
};
