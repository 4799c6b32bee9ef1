#pragma once

#include "common/colors.h"
#include "mapedit/tab.h"
#include "mapedit/text_measure.h"

#include <QFont>
#include <QPoint>
#include <array>
#include <memory>
#include <string>

class GdiCanvas;

// The corner of a map editor's table, left of the column headers and above
// the row headers: each open axis's caption in its header corner, the box of
// a collapsed axis with the value caption, and the box of the whole table.
// Each part is shaded by how much of what it stands for is selected.
class TableCornerPainter {
public:
    // A printed corner is never shaded.
    TableCornerPainter(GdiCanvas& canvas, const TTab& tab, bool printing);

    void Paint();

private:
    // How a corner part shows its items' selection.
    struct StateFill {
        TColor colour;
        bool pressed;
        bool all;
    };
    StateFill fill(int selected, int total) const;
    void box(int left, int top, int width, int height, StateFill state);
    void caption(const std::string& text, int left, int top, bool allSelected);
    // A value caption wider than its box (a long German word) is drawn in a
    // font shrunk in proportion, so it stays inside the box.
    std::unique_ptr<TextMeasure> fittedValueCaption(int available);
    // Selected items of a column over the rows (column -1: the row headers).
    int selectedInColumn(int column) const;
    // Selected items of a row over the columns (row -1: the column headers).
    int selectedInRow(int row) const;
    void paintCollapsedXBox();
    void paintColumnCorner();
    void paintCollapsedYBox();
    void paintRowCorner();
    // The header corner of an open axis, outlined to look raised or, when
    // all its items are selected, sunken; the light edge runs on to the
    // second point when the other axis is collapsed.
    void paintHeaderCorner(const std::array<QPoint, 4>& corner, bool otherCollapsed,
                           StateFill state);
    void paintTableBox();

    GdiCanvas& canvas_;
    const TTab& tab_;
    const CSheet& sheet_;
    const CAxe& x_;
    const CAxe& y_;
    const TTab::TableGeometry table_;
    const bool printing_;
    const bool cellGrid_;
    const int width_;  // of a cell, whole pixels
    const int height_; // of a cell, whole pixels
    const int tableFont_;
    QFont captionFont_;
    std::unique_ptr<TextMeasure> measured_;
    std::string captionX_;
    std::string captionY_;
    std::string captionZ_;
};
