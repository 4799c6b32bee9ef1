#include "common/language_text.h"
#include "mapedit/tab.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int CARET_PERIOD = 16;       // ticks; the caret shows in the first half
constexpr int GLYPH_REPEAT_DELAY = 16; // a held step glyph repeats from this tick on

} // namespace

// Whether a step is due this tick for a pointer this far beyond the cells
// along one axis: the further out, the faster (every tick from 81 pixels).
int TTab::autoscrollStep(int distance) const
{
    if (distance == 0) {
        return 0;
    }
    const int period = std::max(1, (100 - std::abs(distance)) / 10);
    return TickCounter % period == 0 ? (distance > 0 ? 1 : -1) : 0;
}

int TTab::beyondCells(bool horizontal) const
{
    const int pointer = horizontal ? MouseX : MouseY;
    const int start = horizontal ? CellLeft : CellTop;
    const double end = horizontal ? CellLeft + VisibleColumns * static_cast<double>(CellWidth)
                                  : CellTop + VisibleRows * static_cast<double>(CellHeight);
    if (pointer < start) {
        return pointer - start;
    }
    if (pointer > end) {
        return static_cast<int>(pointer - end);
    }
    return 0;
}

// While a band or a block drag runs with the pointer outside the cells,
// the table scrolls towards it and the band or drag follows.
void TTab::autoscrollTable()
{
    TSel& selection = CurrentSheet->Selection;
    const CAxe& x = CurrentSheet->AxisX;
    const CAxe& y = CurrentSheet->AxisY;
    const int oldColumn = x.FirstVisible, oldRow = y.FirstVisible;
    if ((selection.BandKind & SEL_TABLE_DRAG) != 0) {
        const int kind = selection.BandKind & SEL_KINDS;
        const bool alongColumns = (kind & (SEL_CELLS | SEL_COLUMNS | SEL_COLUMN_STRIP)) != 0;
        const bool alongRows = (kind & (SEL_CELLS | SEL_ROWS | SEL_ROW_STRIP)) != 0;
        const int sx = alongColumns ? autoscrollStep(beyondCells(true)) : 0;
        const int sy = alongRows ? autoscrollStep(beyondCells(false)) : 0;
        if (sx == 0 && sy == 0) {
            return;
        }
        ScrollBy(sx, sy);
        selection.AnchorX -= static_cast<int>((x.FirstVisible - oldColumn) * CellWidth);
        selection.AnchorY -= static_cast<int>((y.FirstVisible - oldRow) * CellHeight);
        const int right = static_cast<int>(CellLeft + VisibleColumns * CellWidth - 1);
        const int bottom = static_cast<int>(CellTop + VisibleRows * CellHeight - 1);
        const int px = MouseX <= CellLeft ? CellLeft + 1 : std::min(MouseX, right);
        const int py = MouseY <= CellTop ? CellTop + 1 : std::min(MouseY, bottom);
        if (selection.Extend(AllAreas, px, py, 1) != 0) {
            RepaintRequest |= REPAINT_REDRAW;
        }
    } else if (DragMode != 0) {
        const int sx =
            selection.MinColumn >= 0 && x.Collapsed == 0 ? autoscrollStep(beyondCells(true)) : 0;
        const int sy =
            selection.MinRow >= 0 && y.Collapsed == 0 ? autoscrollStep(beyondCells(false)) : 0;
        if (sx == 0 && sy == 0) {
            return;
        }
        ScrollBy(sx, sy);
        DragStartX -= static_cast<int>((x.FirstVisible - oldColumn) * CellWidth);
        DragStartY -= static_cast<int>((y.FirstVisible - oldRow) * CellHeight);
        MouseMoved();
    }
}

void TTab::Tick()
{
    ++TickCounter;
    if (CurrentSheet == nullptr || Active == 0) {
        return;
    }
    // Before the glyph repeat and the autoscroll would carry it on.
    endDragWithoutButton((QGuiApplication::mouseButtons() & Qt::LeftButton) != 0);
    if ((RequestedView & TAB_VIEW_2D) != 0 &&
        (ShiftDown != Graph.ShiftSeen || CtrlDown != Graph.CtrlSeen)) {
        RepaintRequest |= REPAINT_REDRAW; // the 2D hover marks follow Shift and Ctrl
    }
    Graph.ShiftSeen = ShiftDown;
    Graph.CtrlSeen = CtrlDown;

    if (HoverValid != 0 && HotGlyph != 0 && (PlusHeld != 0 || MinusHeld != 0) &&
        TickCounter - GlyphPressTick >= GLYPH_REPEAT_DELAY) {
        GlyphRepeated = 1;
        ApplyStep(PlusHeld != 0 ? 1 : -1);
    }
    if (EditorOpen != 0) {
        if (CaretBlink == 0 || CaretBlink == CARET_PERIOD / 2) {
            update();
        }
        CaretBlink = (CaretBlink + 1) % CARET_PERIOD;
    }
    if ((TickCounter & 2) != 0) {
        UpdateLiveCell();
        UpdateButtonStates(0);
    }
    autoscrollTable();
    for (const auto& [bar, command] :
         {std::pair{&HScroll, TAB_CMD_HSCROLL}, std::pair{&VScroll, TAB_CMD_VSCROLL}}) {
        const int result = bar->Tick();
        if ((result & SCROLL_MOVED) != 0) {
            ExecuteCommand(command);
        }
        if ((result & SCROLL_REDRAW) != 0) {
            RepaintRequest |= REPAINT_REDRAW;
        }
    }
    if (LanguageSeen != LanguageIndex()) {
        LanguageSeen = LanguageIndex();
        BuildButtonBar();
        RepaintRequest |= REPAINT_REDRAW;
    }
    CommitPendingChange();
    if (RepaintRequest != 0 && Rendering == 0) {
        RedrawWhenSeen();
    }
}
