#pragma once

#include "mapedit/graph_view.h"

#include <limits>

// HoverItem of the on/off grid: X line i is GRID_X_LINE + i, Y line j
// GRID_Y_LINE + j.
constexpr int GRID_X_LINE = 50;
constexpr int GRID_Y_LINE = 100;

// The on/off cell grid: the break points of the two axes are lines that cut
// the plane into cells, each off (0), on (1) or on in its second state (more
// than 1). A click or a band toggles cells; in the proportional spacing the
// lines are dragged, and the wheel moves a hovered line by one raw unit.
//
// The cells lie in the sheet's 50 x 30 grid, one more per axis than there are
// lines, so the grid takes at most 49 X lines and 29 Y lines; lines beyond
// are not shown.
class CellGridView : public GraphView {
public:
    using GraphView::GraphView;

    static constexpr int NO_VALUE = std::numeric_limits<int>::max();

    void Layout() override;
    void Paint(GdiCanvas& canvas) override;
    void MouseMove() override;
    int MouseDown() override;
    int MouseUp() override;
    int RightDown() override;
    int Wheel(int step) override;

    // Lines shown along each axis: the sheet's item counts, capped to the grid.
    int XLines() const;
    int YLines() const;
    void StatusText();

private:
    struct CellBox {
        int Left;
        int Right;
        int Upper;
        int Lower;
    };
    CellBox cellBox(int column, int row) const;
    // The sheet's cell shown at (column, row) of the grid.
    std::int32_t& shownCell(int column, int row) const;
    bool overlapsBand(const CellBox& cell) const;
    void placeLines();
    std::string verticalLabel(double at) const;
    int rightLabelRoom() const;
    void paintCells(GdiCanvas& canvas);
    void paintScale(GdiCanvas& canvas);
    void paintLines(GdiCanvas& canvas);
    void hover();
    void dragLine();
    void snapCursor(int xValue, int yValue);
};
