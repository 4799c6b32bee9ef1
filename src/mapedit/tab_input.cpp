#include "common/language_text.h"
#include "mapedit/tab.h"

#include <QCoreApplication>
#include <QStatusTipEvent>
#include <QToolTip>
#include <algorithm>

namespace {

constexpr int TAB_STRIP_BOTTOM = 20; // the tabs take the mouse above this
constexpr int CURRENT_TAB_REACH = 2; // the current tab is this much wider
constexpr int CHECK_BOX_SIZE = 15;
constexpr const char* INTERPOLATION_HINT = "###Interpolation####Interpolace";

} // namespace

void TTab::takeModifiers(Qt::KeyboardModifiers modifiers)
{
    ShiftDown = (modifiers & Qt::ShiftModifier) != 0 ? 1 : 0;
    CtrlDown = (modifiers & Qt::ControlModifier) != 0 ? 1 : 0;
}

int TTab::tabUnder(int x, int y) const
{
    if (SheetCount <= 1 || x <= 1 || y < 0 || y >= TAB_STRIP_BOTTOM) {
        return -1;
    }
    int left = 2;
    for (int i = 0; i < SheetCount; ++i) {
        const int right =
            left + Sheets[i].TabWidth + (i == CurrentSheetIndex ? CURRENT_TAB_REACH : 0);
        if (x < right) {
            return i;
        }
        left += Sheets[i].TabWidth + 1;
    }
    return -1;
}

// The enable box of a single sheet sits before its title, further left
// when the table is narrow.
int TTab::sheetCheckLeft() const
{
    return MaxVisibleColumns * CellWidth < 200 ? 0 : 10;
}

void TTab::SetMousePos(int x, int y)
{
    if (x == MouseX && y == MouseY) {
        IgnoreNextMove = 0; // the echo of a cursor warp lands where the warp put MouseX, MouseY
        return;
    }
    // A move anywhere else is the user's own, also when the platform ignored
    // a warp and no echo comes.
    IgnoreNextMove = 0;
    Graph.WheelItem = HOVER_NONE;
    MouseX = x;
    MouseY = y;
    MouseMoved();
}

void TTab::MouseMoved()
{
    if (IgnoreNextMove != 0) {
        IgnoreNextMove = 0;
        return;
    }
    if (Active == 0 || CurrentSheet == nullptr) {
        return;
    }
    EdgeHot = FillHandleHot = HotGlyph = OverEditorText = 0;
    HotSheetTab = 0;
    OverTable = 0;
    OverGraph = 0;
    Graph.StatusText.clear();
    PreviousInterpolationHot = InterpolationHot;
    InterpolationHot = 0;
    if (CurrentSheet->Enabled != 0) {
        const bool tableShown = (View & TAB_VIEW_TABLE) != 0;
        const bool graphShown = (View & (TAB_VIEW_2D | TAB_VIEW_3D | TAB_VIEW_GRID)) != 0;
        OverTable = tableShown && TableLeft <= MouseX &&
                    MouseX <= CellLeft + VisibleColumns * CellWidth + 15 && TableTop <= MouseY &&
                    MouseY <= CellTop + VisibleRows * CellHeight + 15;
        if ((Options & TAB_OPT_CELL_GRID) != 0 && MouseX > CellLeft - CellWidth * 0.5 &&
            MouseY > TableTop + ColumnHeaderHeight) {
            OverTable = 0;
        }
        OverGraph = graphShown && Graph.MarginLeft <= MouseX &&
                    MouseX < width() - Graph.MarginRight && Graph.MarginTop <= MouseY &&
                    MouseY < height() - Graph.MarginBottom;
        // A drag or band of one view takes the mouse alone.
        if (tableShown && tableDragRunning()) {
            MouseMoveTable();
            return;
        }
        if (graphShown && graphBusy()) {
            mouseMoveGraph();
            if (Graph.Dragging != 0 && (View & TAB_VIEW_3D) == 0) {
                UpdateHint(); // the 2D and grid drags say where they are
            }
            return;
        }
        if (tableShown) {
            MouseMoveTable();
        }
        if (graphShown) {
            mouseMoveGraph();
        }
    }
    HotSheetTab = tabUnder(MouseX, MouseY) + 1;
    if (CurrentSheet->Enabled != 0) {
        bool hotFound = false;
        for (int i = 0; i < ButtonCount; ++i) {
            TTabButton& button = Buttons[i];
            button.Hot =
                !hotFound && button.Usable() && button.Rect.Contains(MouseX, MouseY) ? 1 : 0;
            hotFound = hotFound || button.Hot != 0;
            // A push button let go of by the mouse does nothing on release.
            if ((button.Kind & BUTTON_TOGGLE) == 0 && button.Down != 0 && button.Hot == 0) {
                button.Down = 0;
                RepaintRequest |= REPAINT_REDRAW;
            }
        }
    }
    UpdateHint();
    UpdateCursor();
}

void TTab::UpdateCursor()
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (OverEditorText != 0) {
        shape = Qt::IBeamCursor;
    } else if (EdgeHot != 0) {
        shape = Qt::SizeAllCursor;
    } else if (FillHandleHot != 0) {
        shape = Qt::CrossCursor;
    }
    if (cursor().shape() != shape) {
        setCursor(shape);
    }
}

void TTab::UpdateHint()
{
    QString hint = hint_;
    const TTabButton* hot = nullptr;
    for (int i = 0; i < ButtonCount; ++i) {
        if (Buttons[i].Hot != 0) {
            hot = &Buttons[i];
        }
    }
    if (Graph.StatusText.empty() && hot == nullptr && InterpolationHot == 0) {
        hint.clear();
    }
    if (hot != nullptr && !hot->HintText.empty()) {
        hint = QString::fromStdString(SelectLanguageText(hot->HintText));
    }
    // Said once on entering a corner, and kept while the mouse stays there.
    if (InterpolationHot != 0 && PreviousInterpolationHot == 0) {
        hint = QString::fromStdString(SelectLanguageText(INTERPOLATION_HINT));
    }
    if (!Graph.StatusText.empty()) {
        hint = QString::fromStdString(Graph.StatusText);
    }
    if (hint == hint_) {
        return;
    }
    hint_ = hint;
    // A hint "tip|status" shows its first part as the tooltip and its
    // second in the status bar; a hint without "|" shows whole in both.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    const QString tip = bar < 0 ? hint : hint.left(bar);
    const QString status = bar < 0 ? hint : hint.mid(bar + 1);
    setToolTip(tip);
    setStatusTip(status);
    // The window's status bar shows the hint as it changes, not only when
    // the mouse enters the control; a tip already shown follows it too.
    QStatusTipEvent statusEvent(status);
    QCoreApplication::sendEvent(this, &statusEvent);
    if (QToolTip::isVisible()) {
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(mapToGlobal(QPoint(MouseX, MouseY)), tip, this);
        }
    }
}

void TTab::LeftButtonDown()
{
    if (CurrentSheet == nullptr) {
        return;
    }
    if (HotSheetTab != 0) {
        SelectSheet(HotSheetTab - 1);
        MouseMoved();
        Q_EMIT MapEditorChanged(this);
        return;
    }
    if (SheetCount == 1 && (Options & TAB_OPT_SHEET_CHECK) != 0 &&
        (CurrentSheet->Flags & SHEET_CHECKBOX) != 0) {
        const bool withBar = (Options & TAB_OPT_BUTTONS) != 0;
        const int left = sheetCheckLeft();
        const int top = withBar ? 5 : 1;
        const int boxWidth = withBar ? CHECK_BOX_SIZE : width() - left;
        if (left <= MouseX && MouseX <= left + boxWidth && top <= MouseY &&
            MouseY <= top + CHECK_BOX_SIZE) {
            ExecuteCommand(TAB_CMD_ENABLE);
            MouseMoved();
            return;
        }
    }
    if (CurrentSheet->Enabled == 0) {
        return;
    }
    for (int i = 0; i < ButtonCount; ++i) {
        TTabButton& button = Buttons[i];
        if (button.Hot == 0 || !button.Usable()) {
            continue;
        }
        RepaintRequest |= REPAINT_REDRAW;
        if ((button.Kind & BUTTON_TOGGLE) != 0) {
            button.Down = button.Down != 0 ? 0 : 1;
            ExecuteCommand(i);
        } else {
            button.Down = 1; // runs on the release
        }
        return;
    }
    if (tableSwitchPressed() || gridSwitchPressed()) {
        return;
    }
    const bool tableShown = (View & TAB_VIEW_TABLE) != 0;
    const bool graphShown = (View & (TAB_VIEW_2D | TAB_VIEW_3D | TAB_VIEW_GRID)) != 0;
    if (tableShown && tableDragRunning()) {
        LeftDownTable();
        return;
    }
    if (graphShown && graphBusy()) {
        leftDownGraph();
        return;
    }
    if (OverTable != 0 && LeftDownTable() != 0) {
        return;
    }
    if (leftDownGraph() != 0) {
        UpdateHint();
        return;
    }
    TSel& selection = CurrentSheet->Selection;
    if (selection.Mode != 0 || selection.BandKind != 0) {
        selection.Clear();
        MouseMoved();
        RepaintRequest |= REPAINT_REDRAW;
    }
}

// Without a button bar a small picture below the row headers switches
// between the table and the 2D graph.
bool TTab::tableSwitchPressed()
{
    if ((Options & TAB_OPT_BUTTONS) != 0) {
        return false;
    }
    const CAxe& y = CurrentSheet->AxisY;
    const int rows = y.Collapsed != 0 ? 1 : std::min(y.ItemCount, MaxVisibleRows);
    const int top = static_cast<int>(CellTop + rows * CellHeight - 2);
    if (TableLeft - 10 <= MouseX && MouseX < TableLeft + 2 && top <= MouseY && MouseY <= top + 12) {
        if (View == TAB_VIEW_TABLE) {
            SetViewMode(TAB_VIEW_2D);
            return true;
        }
        if (View == TAB_VIEW_2D) {
            SetViewMode(TAB_VIEW_TABLE);
            return true;
        }
    }
    return false;
}

// In the cell-grid layout a small box below the row headers spaces the
// grid lines by value or evenly.
bool TTab::gridSwitchPressed()
{
    if ((Options & TAB_OPT_CELL_GRID) == 0) {
        return false;
    }
    const CAxe& y = CurrentSheet->AxisY;
    const int rows = y.Collapsed != 0 ? 0 : std::min(y.ItemCount, MaxVisibleRows);
    const int top = static_cast<int>(CellTop + rows * CellHeight + 5);
    const int right = TableLeft + RowHeaderWidth;
    if (right - 10 <= MouseX && MouseX < right + 6 && top <= MouseY && MouseY <= top + 16) {
        Graph.GridProportional = Graph.GridProportional != 0 ? 0 : 1;
        Graph.HoverItem = -100;
        RepaintRequest |= REPAINT_LAYOUT;
        return true;
    }
    return false;
}

void TTab::DoubleClicked()
{
    if (CurrentSheet == nullptr || CurrentSheet->Enabled == 0) {
        return;
    }
    for (int i = 0; i < ButtonCount; ++i) {
        TTabButton& button = Buttons[i];
        if (button.Hot != 0 && button.Usable()) {
            RepaintRequest |= REPAINT_REDRAW;
            if ((button.Kind & BUTTON_TOGGLE) != 0) {
                button.Down = button.Down != 0 ? 0 : 1;
                ExecuteCommand(i);
            } else {
                button.Down = 1;
            }
            return;
        }
    }
    if (OverTable != 0) {
        DoubleClickTable();
    }
}

void TTab::RightButtonDown()
{
    if (CurrentSheet == nullptr) {
        return;
    }
    if (HotSheetTab != 0) {
        SelectSheet(HotSheetTab - 1);
        RepaintRequest |= REPAINT_REDRAW;
    } else if (CurrentSheet->Enabled != 0) {
        if (OverTable != 0 && RightDownTable() != 0) {
            return;
        }
        // The graph also ends a drag or band of its own that the press cut short.
        if (rightDownGraph() != 0) {
            return;
        }
    }
    ShowPopupMenuAtMouse();
}

void TTab::LeftButtonUp()
{
    if (CurrentSheet == nullptr || CurrentSheet->Enabled == 0) {
        return;
    }
    for (int i = 0; i < ButtonCount; ++i) {
        TTabButton& button = Buttons[i];
        if ((button.Kind & BUTTON_TOGGLE) == 0 && button.Down != 0) {
            button.Down = 0;
            ExecuteCommand(i);
            RepaintRequest |= REPAINT_REDRAW;
            return;
        }
    }
    if ((View & TAB_VIEW_TABLE) != 0 && tableDragRunning()) {
        LeftUpTable();
        return;
    }
    if ((View & (TAB_VIEW_2D | TAB_VIEW_3D | TAB_VIEW_GRID)) != 0 && graphBusy()) {
        leftUpGraph();
        UpdateHint();
        return;
    }
    if (OverTable != 0 && LeftUpTable() != 0) {
        return;
    }
    leftUpGraph();
}

// A drag still running with the left button up lost its release to a modal
// box or the popup menu: it ends where the button was last held, as the
// release would have ended it.
void TTab::endDragWithoutButton(bool leftHeld)
{
    const bool running = tableDragRunning() || graphBusy() || PlusHeld != 0 || MinusHeld != 0 ||
                         HScroll.DraggingThumb != 0 || VScroll.DraggingThumb != 0;
    if (running && !leftHeld) {
        LeftButtonUp();
    }
}

bool TTab::tableDragRunning() const
{
    return CurrentSheet != nullptr &&
           (DragMode != 0 || (CurrentSheet->Selection.BandKind & SEL_TABLE_DRAG) != 0);
}

void TTab::WheelTurned(int delta)
{
    if (Active == 0 || CurrentSheet == nullptr || CurrentSheet->Enabled == 0) {
        return;
    }
    const int step = delta >= 1 ? 1 : -1;
    if (OverTable != 0 && WheelTable(step) != 0) {
        return;
    }
    if (wheelGraph(step) != 0 || (View & TAB_VIEW_TABLE) == 0) {
        return;
    }
    if (VScroll.Shown != 0) {
        ScrollBy(0, -step);
    } else if (HScroll.Shown != 0) {
        ScrollBy(-step, 0);
    }
}

void TTab::FocusGained()
{
    RepaintRequest |= REPAINT_REDRAW;
}

void TTab::FocusLost()
{
    releaseStepKey(); // its release goes to the control that has the focus now
    CommitCellEdit();
    RepaintRequest |= REPAINT_REDRAW;
    // Tab reaches the control again only where it has a table selection to work on.
    const bool selected = CurrentSheet != nullptr && CurrentSheet->Selection.Mode != 0;
    setFocusPolicy(selected && (RequestedView & TAB_VIEW_TABLE) != 0 ? Qt::StrongFocus
                                                                     : Qt::ClickFocus);
}

void TTab::BeginPrintMode()
{
    PrintMode = 1;
    RepaintRequest |= REPAINT_REDRAW;
    Redraw();
}

void TTab::EndPrintMode()
{
    PrintMode = 0;
    RepaintRequest |= REPAINT_REDRAW;
    Redraw();
}
