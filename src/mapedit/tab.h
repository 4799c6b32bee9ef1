#pragma once

#include "common/colors.h"
#include "mapedit/fitted_fonts.h"
#include "mapedit/hit_area_table.h"
#include "mapedit/kept_pieces.h"
#include "mapedit/pixel_box.h"
#include "mapedit/sheet.h"
#include "mapedit/tab_button.h"
#include "mapedit/tab_graph.h"
#include "mapedit/tab_popup_menu.h"
#include "mapedit/tab_scroll_bar.h"
#include "mapedit/text_measure.h"
#include "mapedit/tick_range.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class GdiCanvas;
class GraphView;
class QMenu;

// Options of a map editor (the constructor's options).
constexpr std::uint32_t TAB_OPT_BUTTONS = 0x01;      // button bar and the drag-fill handle
constexpr std::uint32_t TAB_OPT_TABLE = 0x10;        // the table view is allowed
constexpr std::uint32_t TAB_OPT_2D = 0x20;           // the 2D graph is allowed
constexpr std::uint32_t TAB_OPT_3D = 0x40;           // the 3D graph is allowed
constexpr std::uint32_t TAB_OPT_SHEET_CHECK = 0x100; // title and enable box of a single sheet
constexpr std::uint32_t TAB_OPT_CELL_GRID = 0x2000;  // the on/off cell grid layout

// Views, as bits of RequestedView and View.
constexpr std::uint32_t TAB_VIEW_TABLE = 1;
constexpr std::uint32_t TAB_VIEW_2D = 2;
constexpr std::uint32_t TAB_VIEW_3D = 4;
constexpr std::uint32_t TAB_VIEW_GRID = 8;

// RepaintRequest bits.
constexpr int REPAINT_REDRAW = 1;
constexpr int REPAINT_LAYOUT = 2;
// Only the live point moved: the places its marks leave and take are drawn
// again over the kept picture.
constexpr int REPAINT_LIVE = 4;

// Change flags of an edit, and of TTab::ApplyAxisConstraints.
constexpr int CHANGE_X = 1;      // X break points: normalise X
constexpr int CHANGE_Y = 2;      // Y break points: normalise Y
constexpr int CHANGE_VALUES = 4; // cell values: clamp them
constexpr int CHANGE_ALL = CHANGE_X | CHANGE_Y | CHANGE_VALUES;
constexpr int CONSTRAIN_FORGET_EDIT = 0x100; // forget the last edited break point first

// Edit keys of TTab::ChangeTransaction; any other value is a repeatable step.
constexpr int EDIT_COMMIT_NOW = 0;
constexpr int EDIT_OPEN_BLOCK = 0x8000000;
constexpr int EDIT_CLOSE_BLOCK = 0x9000000;
constexpr int COMMIT_DELAY_TICKS = 5; // a run of steps is committed this long after its last step

// Commands; an in-control button sends its own index.
constexpr int TAB_CMD_COPY = 0;
constexpr int TAB_CMD_COPY_TABLE = 1;
constexpr int TAB_CMD_PASTE = 2;
constexpr int TAB_CMD_INCREMENT = 3;
constexpr int TAB_CMD_DECREMENT = 4;
constexpr int TAB_CMD_VIEW_TABLE = 5;
constexpr int TAB_CMD_VIEW_2D = 6;
constexpr int TAB_CMD_VIEW_3D = 7;
constexpr int TAB_CMD_ONLY_X = 13;
constexpr int TAB_CMD_ONLY_Y = 14;
constexpr int TAB_CMD_BOTH_XY = 15;
constexpr int TAB_CMD_VIEW_TOP = 16;
constexpr int TAB_CMD_VIEW_ISO1 = 17;
constexpr int TAB_CMD_VIEW_ISO2 = 18;
constexpr int TAB_CMD_ENABLE = 19;
constexpr int TAB_CMD_ADD_COLUMN = 23;
constexpr int TAB_CMD_REMOVE_COLUMN = 24;
constexpr int TAB_CMD_COPY_GRAPH = 40;
constexpr int TAB_CMD_INTERPOLATE = 101;
constexpr int TAB_CMD_HSCROLL = 1001;
constexpr int TAB_CMD_VSCROLL = 1002;

// Pictures the owner hands in, by index of TTab::Bitmaps.
enum TabBitmap {
    BITMAP_COPY,
    BITMAP_PASTE,
    BITMAP_COPY_DISABLED,
    BITMAP_PASTE_DISABLED,
    BITMAP_COPY_SHEET,
    BITMAP_PASTE_SHEET,
    BITMAP_VIEW_TABLE,
    BITMAP_VIEW_2D,
    BITMAP_VIEW_3D,
    BITMAP_CHECK_OFF,
    BITMAP_CHECK_ON,
    BITMAP_SMALL_GRAPH,
    BITMAP_SMALL_TABLE,
    BITMAP_PROPORTIONAL,
    BITMAP_NOT_PROPORTIONAL,
    BITMAP_COUNT
};

// Indexes of TTab::Colours.
enum TabColour {
    COLOUR_GLYPH_LIGHT,
    COLOUR_GLYPH_DARK,
    COLOUR_GRID_LINES,
    COLOUR_SELECTED_CHECKER,
    COLOUR_EDITOR_SELECTION,
    COLOUR_HEADER_PART_SELECTED,
    COLOUR_HEADER_SELECTED,
    COLOUR_CORNER_MARKS,
    COLOUR_INTERPOLATION_MARKS,
    COLOUR_LIVE_IN_USE,
    COLOUR_LIVE_OTHER,
    COLOUR_UNUSED,
    COLOUR_COUNT
};

// The view shown for a requested one: a view the options do not allow
// falls through table, 2D, 3D to the first allowed of table and 2D; 0 when
// neither is allowed. The on/off grid is always shown with its table.
std::uint32_t AllowedView(std::uint32_t view, std::uint32_t options);
// How many views the user may pick from: the options' table, 2D and 3D,
// but only the table for the on/off grid, which shows with its table alone.
int SelectableViewCount(std::uint32_t options);

// The clipboard format of a whole sheet with its axes, ours alone.
inline constexpr const char* SHEET_CLIPBOARD_MIME = "CF_KORVELAN_SHEET";

// The map editor: up to MAX_SHEETS sheets of raw values over two axes, shown
// as a table, a 2D graph, a 3D graph or an on/off grid. It draws everything
// into one off-screen image and copies that image when Qt asks it to paint.
// It has no timer: the owner calls Tick once per timer tick, after writing
// the live inputs. Every committed edit ends in one MapEditorChanged.
class TTab : public QWidget {
    Q_OBJECT

public:
    static constexpr int MAX_SHEETS = 8;
    static constexpr int BUTTON_COUNT = 30;
    static constexpr int DEFAULT_WIDTH = 500;
    static constexpr int DEFAULT_HEIGHT = 200;
    // Point size the table's texts grow from: headers and values are 1.4 times it.
    static constexpr int BASE_FONT_SIZE = 7;
    // Point size of the captions of the control's own buttons.
    static constexpr int BUTTON_FONT_SIZE = 8;

    // A width or height of 0 means DEFAULT_WIDTH or DEFAULT_HEIGHT.
    // pixelsPerInch 0 takes the owner's (96 without an owner).
    TTab(QWidget* owner, int width, int height, std::uint32_t options, int pixelsPerInch = 0);
    ~TTab() override;

    // --- Sheets and the edit bracket ------------------------------------
    // The index of the new sheet, or -1 when MAX_SHEETS exist. Columns and
    // rows are cut to the grid.
    int AddSheet(std::string_view name, std::string_view captionX, std::string_view captionY,
                 std::string_view captionZ, int columns, int rows, std::uint32_t flags);
    void SetSheetName(int index, std::string_view name);

    // The axes of DefineSheetAxes, as bits.
    static constexpr int AXIS_X = 1;
    static constexpr int AXIS_Y = 2;
    static constexpr int AXIS_Z = 4;
    // Axis option bits.
    static constexpr int AXIS_BY_VALUE = 1;     // X, Y: graphs place items by value
    static constexpr int AXIS_FULL_COLOURS = 2; // height colours span RawMin..RawMax

    struct AxisDefinition {
        std::string_view Key;
        std::string_view Unit;
        std::int32_t RawMin = 0;
        std::int32_t RawMax = 100;
        double Scale = 1.0;
        std::int32_t MinStep = 1;         // X, Y
        std::span<const TickRange> Ticks; // empty clears the tick table
        int Editable = 1;
        int Options = 0;                             // AXIS_BY_VALUE, AXIS_FULL_COLOURS
        int MinItems = 1;                            // X, Y
        int ItemCount = 1;                           // X, Y
        int CollapsePolicy = CAxe::COLLAPSE_BY_USER; // X, Y
        int Collapsed = 0;                           // X, Y
        int Resizable = 1;                           // X, Y
        int KeptItem = CAxe::KEEP_FIRST;             // X, Y
        int LinkGroup = 0;
        TColor HeaderColour = 0xFFFFFF;
        TColor HeaderColour2 = 0;
    };
    // Sets every axis named by `axes`, in the order X, Y, Z; neither
    // normalises nor clamps (ApplyAxisConstraints does).
    void DefineSheetAxes(int sheet, int axes, const AxisDefinition& definition);
    void SelectSheet(int index);
    // CHANGE_X, CHANGE_Y, CHANGE_VALUES, CONSTRAIN_FORGET_EDIT; the rpm lines
    // are kept within their axes' limits on every call.
    void ApplyAxisConstraints(CSheet* sheet, int flags);
    // The edit bracket: every edit passes here with its change flags and key.
    void ChangeTransaction(int changes, int key);
    void CommitPendingChange();
    // Commits a pending change at once instead of after its delay.
    void CommitNow();
    // Index of the live value on the axis: LIVE_BELOW_FIRST below the first
    // rpm point of a Base advance sheet, LIVE_NONE for an axis without one.
    int LiveIndexOnAxis(CAxe& axis);
    void UpdateLiveCell();

    // --- Steps ---------------------------------------------------------------
    // Steps the hovered item by n, or the whole selection when the hovered
    // item is selected.
    void ApplyStep(int n);
    // Steps the selection by n, or without one the live cell (Base advance
    // below the first rpm point).
    void StepSelection(int n);
    // The raw change of one cell for n steps.
    int StepSize(int column, int row, int n) const;

    // --- Rows and columns --------------------------------------------------
    static constexpr int EDIT_ROWS = 0;
    static constexpr int EDIT_COLUMNS = 1;
    // Inserts a row or column before index (the item count appends), the
    // mean of its neighbours, and selects it; at the maximum count it says so.
    void InsertRowOrColumn(int what, int index);
    // Deletes one row or column; the edit stays open for the caller to close
    // (or it commits COMMIT_DELAY_TICKS later).
    void DeleteRowsOrColumns(int what, int index);
    // Deletes every row or column the selection covers wholly, down to the
    // minimum count.
    void DeleteSelectedRowsOrColumns(int what);
    // What the selection holds: 0 nothing shown, 1 cells, 2 columns, 4 rows;
    // n the items and e those of them on an editable axis.
    int GetSelectionInfo(int& n, int& e) const;

    // --- The cell editor and the cursor -----------------------------------
    static constexpr int EDITOR_TEXT_LIMIT = 16; // characters typed into the editor at most
    // The step glyphs of a cell or column header reach this far into it.
    static constexpr int STEP_GLYPH_INSET = 10;
    // Opens the editor on a cell, a column header (row -1) or a row header
    // (column -1), with the item's value or, when empty, no text.
    void StartCellEdit(int column, int row, bool empty);
    // Stores the typed value through the edit bracket and closes the editor.
    void CommitCellEdit();
    // Lays out the editor's text and caret over its item.
    void DrawCellEditor();
    void ClearEditorSelection(bool redraw);
    // The top-left item of the selection; false when nothing is selected.
    bool GetCurrentCell(int& column, int& row) const;
    void EnsureCurrentVisible();
    // Moves the cursor by dx, dy items, wrapping onto the headers; a delta
    // of CURSOR_TO_ITEM + i goes to item i. With extend the selection grows.
    static constexpr int CURSOR_TO_ITEM = 10000;
    int MoveCursorByKey(int dx, int dy, bool extend);
    int KeyPressTable(int code);
    // Carries out a finished fill (DragMode 1) or block copy (2) into DragTarget.
    void DragFill();

    // --- Table view mouse --------------------------------------------------
    void MouseMoveTable();
    int LeftDownTable();
    int LeftUpTable();
    int RightDownTable();
    int DoubleClickTable();
    int WheelTable(int step);
    // The modifiers are those of the key's own event.
    int KeyPressed(int virtualKey, int character, Qt::KeyboardModifiers modifiers);
    int HandleCommandKey(int code);

    // --- Scrolling the table ----------------------------------------------
    void ScrollBy(int columns, int rows);
    // Scrolls as little as needed to show the item (-1: a header).
    void EnsureCellVisible(int column, int row);

    // --- Views, layout and the button bar --------------------------------
    void SetViewMode(std::uint32_t request);
    void BuildButtonBar();
    void LayoutTable();
    void BuildCellRects();
    void PlaceStepGlyphs(int column, int row);
    void UpdateButtonStates(int force);
    void DrawStepGlyphs(GdiCanvas& canvas);
    void DrawButtonBar(GdiCanvas& canvas);
    // Draws the control into its off-screen image and shows it.
    void Redraw();
    // Redraws now while the control can be seen. A hidden one keeps the
    // request and draws when it is next painted (shown, grabbed, printed).
    void RedrawWhenSeen();
    // Draws the table view of the current sheet.
    void PaintTable(GdiCanvas& canvas);

    // --- Graph ranges ------------------------------------------------------
    static constexpr int RANGE_AXIS_X = 1;
    static constexpr int RANGE_AXIS_Y = 2;
    static constexpr int RANGE_VALUES = 3;
    void AxisRange(int which, std::int32_t& minimum, std::int32_t& maximum);
    void ValueRange(std::int32_t& minimum, std::int32_t& maximum, std::int32_t& rise,
                    std::int32_t& firstTop);
    void ComputeGraphScales();

    // --- Commands, input routing and the tick ------------------------------
    void ExecuteCommand(int code);
    void SetMousePos(int x, int y);
    void MouseMoved();
    void LeftButtonDown();
    void LeftButtonUp();
    void WheelTurned(int delta);
    void DoubleClicked();
    void RightButtonDown();
    void UpdateHint();
    void UpdateCursor();
    void FocusGained();
    void FocusLost();
    void BeginPrintMode();
    void EndPrintMode();
    void Tick();

    // What the clipboard holds: CLIPBOARD_TEXT, CLIPBOARD_SHEET (our own sheet text).
    static constexpr int CLIPBOARD_TEXT = 1;
    static constexpr int CLIPBOARD_SHEET = 2;
    int QueryClipboardFormats() const;

    // --- Popup menu ----------------------------------------------------------
    // The items for a right click at the mouse position, from scratch.
    std::vector<PopupMenuItem> BuildPopupMenu();
    // Runs an item's command (a TAB_CMD_ code or a POPUP_ action).
    void PopupMenuClick(int command);
    // Builds the menu, shows it at the mouse and runs the chosen item.
    void ShowPopupMenuAtMouse();

    // Looks at what the clipboard holds again; runs whenever the system
    // clipboard changes, so the paste button never polls it.
    void ClipboardChanged();

    // Measures text in the given font; the default measures with Qt.
    using TextMeasureFactory = std::function<std::unique_ptr<TextMeasure>(const QFont&)>;
    void SetTextMeasureFactory(TextMeasureFactory factory);

    // Layouts keep the control wide enough for its button bar.
    QSize minimumSizeHint() const override;

    // The off-screen image, with a redraw still pending drawn first.
    const QImage& OffscreenImage();

    // --- What the graph views use -------------------------------------------
    // REPAINT_REDRAW, REPAINT_LAYOUT, REPAINT_LIVE: drawn (and laid out)
    // again before the next showing.
    void requestRepaint(int bits) { RepaintRequest |= bits; }
    // The requests not yet drawn; 0 once the control is drawn.
    int repaintRequest() const { return RepaintRequest; }
    // The pointer in control coordinates, as the event being handled left it.
    QPoint mousePos() const { return {MouseX, MouseY}; }
    // Moves the pointer position to `at` (the views keep it on a dragged
    // thing after a rescale); the move this causes is not routed again.
    void warpMouse(QPoint at);
    // A warp waits for its move event.
    bool mouseWarpPending() const { return IgnoreNextMove != 0; }
    bool pointerOverGraph() const { return OverGraph != 0; }
    bool shiftHeld() const { return ShiftDown != 0; }
    bool ctrlHeld() const { return CtrlDown != 0; }
    // Steps the item at (column, row) by n as ApplyStep steps the hovered one.
    void stepItemAt(int column, int row, int n);
    // The interpolation corner of the selection lies under the pointer.
    void setInterpolationCornerHot() { InterpolationHot = 1; }
    bool interpolationCornerHot() const { return InterpolationHot != 0; }
    // Hot now and not at the previous move, or the other way round.
    bool interpolationCornerHotChanged() const
    {
        return InterpolationHot != PreviousInterpolationHot;
    }
    // After computeInterpolationPreview: the values the interpolation would give.
    const std::vector<std::int32_t>& interpolationPreview() const { return WorkBuffer; }
    void computeInterpolationPreview();
    TTabGraph& graph() { return Graph; }
    const TTabGraph& graph() const { return Graph; }
    CSheet* currentSheet() const { return CurrentSheet; }
    std::uint32_t view() const { return View; }
    std::uint32_t options() const { return Options; }
    TColor colour(TabColour which) const { return Colours[which]; }
    TColor controlColour() const { return ControlColour; }
    // Pictures by TabBitmap index; nullptr where the owner gave none.
    const QImage* bitmap(int which) const { return Bitmaps[which]; }
    void setButtonDown(int index, bool down) { Buttons[index].Down = down ? 1 : 0; }
    // The owner's limits the graphs draw and drag.
    std::int32_t baseAdvance() const { return BaseAdvance; }
    void setBaseAdvance(std::int32_t raw) { BaseAdvance = raw; }
    std::int32_t limiterRpm() const { return LimiterRpm; }
    void setLimiterRpm(std::int32_t rpm) { LimiterRpm = rpm; }
    std::int32_t startLimiterRpm() const { return StartLimiterRpm; }
    void setStartLimiterRpm(std::int32_t rpm) { StartLimiterRpm = rpm; }
    std::int32_t liveRpm() const { return LiveRpm; }
    int gridMarker() const { return GridMarker; }
    // Where the table lies, for the views drawn beside it.
    struct TableGeometry {
        int TableLeft = 0;
        int TableTop = 0;
        int RowHeaderWidth = 0;
        int ColumnHeaderHeight = 0;
        int CellLeft = 0;
        int CellTop = 0;
        float CellWidth = 0;
        float CellHeight = 0;
        int MaxVisibleRows = 0;
    };
    TableGeometry tableGeometry() const;
    int layoutGap() const { return LayoutGap; }
    std::unique_ptr<TextMeasure> measure(const QFont& font) const;
    QFont fontOfSize(int pointSize) const;

    // --- What the owner sets ----------------------------------------------------
    void setLiveRpm(std::int32_t rpm) { LiveRpm = rpm; }
    // Raw width of the hysteresis band the on/off grid marks on its lines.
    void setGridMarker(int raw) { GridMarker = raw; }
    void setMaxVisibleRows(int rows) { MaxVisibleRows = rows; }
    void setBitmap(int which, const QImage* picture) { Bitmaps[which] = picture; }
    // Drops options after construction; the layout the constructor chose stays.
    void removeOptions(std::uint32_t options) { Options &= ~options; }
    // A table item is hovered (the step glyphs belong to it).
    bool hoverValid() const { return HoverValid != 0; }

    // --- Fields ------------------------------------------------------------
    QImage Offscreen;
    int Rendering = 0;
    int Active = 1;
    int LanguageSeen = 0;
    int FormPixelsPerInch = 96;
    std::uint32_t RequestedView = TAB_VIEW_TABLE;
    int MouseX = 0;
    int MouseY = 0;
    int OverTable = 0;
    int TickCounter = 0;
    int CommitDueTick = 0;
    int PendingChanges = 0;
    int PendingEditKey = 0;
    int OwnerTag = 0;
    int MaxVisibleColumns = 15;
    int VisibleColumns = 0;
    int VisibleRows = 0;
    int EdgeMarginLeft = 0;
    int EdgeMarginTop = 0;
    int EdgeMarginRight = 0;
    int EdgeMarginBottom = 0;
    int StripWidth = 0;
    HitAreaTable VisibleAreas;
    HitAreaTable AllAreas;
    int SheetCount = 0;
    int CurrentSheetIndex = -1;
    int PreviousSheetIndex = 0;
    std::array<CSheet, MAX_SHEETS> Sheets;
    std::int32_t PreviousLiveRpm = 0;
    std::int32_t LiveTp = 0;
    std::int32_t LiveIap = 0;
    std::int32_t LiveAfr = 0; // the owner never feeds it
    std::uint32_t LiveSensorBits = 0;
    int* AutoscrollSetting = nullptr; // the owner's switch, shared by its editors
    int PrintMode = 0;
    PixelBox PlusGlyphRect;
    PixelBox MinusGlyphRect;
    int PlusHeld = 0;
    int MinusHeld = 0;
    int HotGlyph = 0;
    int GlyphPressTick = 0;
    int GlyphRepeated = 0;
    int EditableSelection = 0;
    std::array<TTabButton, BUTTON_COUNT> Buttons;
    int ButtonCount = 0;
    int HotSheetTab = 0; // index + 1 of the tab under the mouse; 0 none
    int PopupX = 0;      // where the last popup menu was built
    int PopupY = 0;
    int PopupSheetTab = 0;
    int ShiftDown = 0;
    int CtrlDown = 0;
    int EditorOpen = 0;
    int EditorColumn = 0;
    int EditorRow = 0;
    std::string EditorText;
    int EditorCaret = 0; // characters before the caret
    int EditorSelAnchor = -1;
    int EditorSelEnd = -1;
    struct TextBox {
        int Left = 0;
        int Top = 0;
        int Width = 0;
        int Height = 0;
    } EditorTextRect;
    std::vector<int> EditorCharX; // x of each character boundary from the text's left
    int OverEditorText = 0;
    struct Caret {
        int X = 0;
        int Top = 0;
        int Height = 0;
        int Width = 2;
    } CaretRect;
    int CaretBlink = 0;
    TColor CaretColour = clBlack;
    int EdgeHot = 0;       // on an edge of the selection: 1 top, 2 left, 4 right, 8 bottom
    int FillHandleHot = 0; // on the fill handle of the selection
    int DragMode = 0;      // 0 none, 1 drag-fill, 2 block copy
    int DragStartX = 0;
    int DragStartY = 0;
    std::array<int, 4> DragTarget{}; // first column, first row, last column, last row
    TTabScrollBar HScroll;
    TTabScrollBar VScroll;

Q_SIGNALS:
    // A committed edit, or a click on a sheet tab.
    void MapEditorChanged(TTab* editor);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws into the off-screen image and clears the requests; returns the
    // part of the image drawn.
    QRegion render();
    // A request waits, or the image does not have the control's size yet.
    bool renderPending() const;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // --- The graph view shown (2D, 3D or on/off grid), dispatched by View ---
    std::unique_ptr<GraphView> graphView();
    // While a graph drag or band runs the graph takes the mouse alone.
    bool graphBusy() const;
    bool tableDragRunning() const;
    // Ends a left drag, a held step glyph or scroll bar thumb when the left
    // button is no longer held.
    void endDragWithoutButton(bool leftHeld);
    // The left release at a point, as the platform delivers it.
    void releaseAt(QPoint at);
    void layoutGraph();
    void paintGraph(GdiCanvas& canvas);
    // Where the live point's marks lie in the picture; false when a view
    // shown cannot draw its marks again alone.
    bool liveMarks(QRegion& area);
    // The live point's marks over the finished picture of every view shown.
    void paintLiveMarks(GdiCanvas& canvas);
    // Everything the control shows, as far as the canvas draws.
    void paintPicture(GdiCanvas& canvas);
    void mouseMoveGraph();
    int leftDownGraph();
    int leftUpGraph();
    int rightDownGraph();
    int wheelGraph(int step);
    int keyGraph(int key);

    // Shift and Ctrl as the event being handled carries them; the tick,
    // which has no event, keeps those of the last one.
    void takeModifiers(Qt::KeyboardModifiers modifiers);
    void commitPending(); // notifies the owner when anything changed
    // Ends the run of steps the held "+" or "-" keeps open.
    void releaseStepKey();
    void placeButton(int index, PixelBox box, std::uint32_t kind, std::uint32_t state);
    void buildClipboardAndStepButtons(int x0, int y);
    void buildAxisButtons(int x, int y, const TextMeasure& captions);
    void buildViewButtons(int y, int views);
    void buildPresetButtons(const TextMeasure& captions);
    void buildResizeButtons();
    // Whether a sheet shares the graph range of the current sheet's axis in
    // that role (RANGE_AXIS_X, RANGE_AXIS_Y or RANGE_VALUES).
    bool sheetLinked(const CSheet& sheet, int role) const;
    void drawTabStrip(GdiCanvas& canvas);
    void drawSheetTitle(GdiCanvas& canvas);
    int sheetCheckLeft() const;
    int tabUnder(int x, int y) const;
    void showFrom(int firstColumn, int firstRow);
    template <typename Change> void stepEdit(int key, int changeFlag, Change change);
    void stepSelectedCells(int n);
    bool itemEditable(int column, int row) const;
    int editorKey(int code);
    void deleteEditorSelection();
    PixelBox itemBox(int column, int row) const;
    void paintTableBackground(GdiCanvas& canvas);
    void paintCorner(GdiCanvas& canvas);
    void paintStripsAndCells(GdiCanvas& canvas);
    // Where the live point is ringed: its column and row as shown, and
    // which of its column header, row header and cell carry a ring.
    struct LiveRings {
        int Column = 0;
        int Row = 0;
        bool ColumnHeader = false;
        bool RowHeader = false;
        bool Cell = false;
    };
    LiveRings liveRings() const;
    // The rings, and over them what a ringed item shows: its text and the
    // step glyphs of the item under the mouse.
    void paintLivePoint(GdiCanvas& canvas);
    std::vector<QRect> liveRingBoxes() const;
    void paintBlockFrame(GdiCanvas& canvas, int c0, int r0, int c1, int r1, TColor colour,
                         int penWidth, bool fillHandle);
    void paintOutlines(GdiCanvas& canvas);
    // The texts of every item shown, or of the ringed items alone.
    void paintTableTexts(GdiCanvas& canvas, const LiveRings* ringedOnly = nullptr);
    void paintItemCounts(GdiCanvas& canvas);
    int editorCaretAt(int x) const;
    bool selectionBox(PixelBox& box) const;
    bool overSelectedKind(int margin) const;
    bool overInterpolationCorner() const;
    void updateDragTarget();
    void selectAll(int kind);
    bool pressCornerBoxes(bool rightPress);
    bool pressScrollBars();
    bool tableSwitchPressed();
    int autoscrollStep(int distance) const;
    int beyondCells(bool horizontal) const;
    void autoscrollTable();
    bool gridSwitchPressed();
    void setAxisUse(int code);
    // The popup menu's steps: what it offers at the point, then its items.
    struct PopupOffer;
    PopupOffer popupOffer();
    void offerClipboard(PopupOffer& offer) const;
    void offerRowColumnEdits(PopupOffer& offer);
    void addSheetEnableItem(std::vector<PopupMenuItem>& items) const;
    void addClipboardItems(std::vector<PopupMenuItem>& items, const PopupOffer& offer) const;
    void addRowColumnItems(std::vector<PopupMenuItem>& items, const PopupOffer& offer) const;
    void addAutoscrollItems(std::vector<PopupMenuItem>& items, const PopupOffer& offer) const;
    void add3DItems(std::vector<PopupMenuItem>& items, const PopupOffer& offer) const;
    void addViewItems(std::vector<PopupMenuItem>& items, const PopupOffer& offer) const;
    void addAxisUseItems(std::vector<PopupMenuItem>& items, const PopupOffer& offer) const;
    void dropHiddenSelection();
    void interpolateSelection();
    void recommitSelection();
    void insertAtPopup(int what);
    bool decimalComma() const;
    void copySelection();
    void copyTable();
    void copyGraph();
    void paste();
    void pasteIntoEditor(std::string_view text);
    void pasteIntoTable(std::string_view text);
    void pasteSheet(std::string_view text);

    // Layout, pointer and owner state behind the calls above.
    int RepaintRequest = 0;
    QRegion LiveMarksShown;    // where the live point's marks lie in the picture
    KeptPieces UnderLiveMarks; // the picture there without them
    TTabGraph Graph;
    int LayoutGap = 0;
    std::int32_t BaseAdvance = 0;
    std::array<TColor, COLOUR_COUNT> Colours{};
    TColor ControlColour = 0; // the control's background, from its palette
    std::uint32_t View = TAB_VIEW_TABLE;
    int OverGraph = 0;
    int IgnoreNextMove = 0;
    std::array<const QImage*, BITMAP_COUNT> Bitmaps{};
    std::uint32_t Options = 0;
    int MaxVisibleRows = 10;
    int TableLeft = 0;
    int TableTop = 0;
    int RowHeaderWidth = 0;
    int ColumnHeaderHeight = 0;
    int CellLeft = 0;
    int CellTop = 0;
    float CellWidth = 0;
    float CellHeight = 0;
    CSheet* CurrentSheet = nullptr;
    std::vector<std::int32_t> WorkBuffer;
    std::int32_t LimiterRpm = 0;
    std::int32_t StartLimiterRpm = 0;
    int GridMarker = 0;
    std::int32_t LiveRpm = 0;
    int HoverColumn = 0;
    int HoverRow = 0;
    int HoverValid = 0;
    int InterpolationHot = 0; // on an interpolation corner of the selection rectangle
    int PreviousInterpolationHot = 0;

    TextMeasureFactory measureFactory_;
    FittedFonts fittedFonts_{measureFactory_}; // the smaller fonts of texts wider than their item
    QMenu* popupMenu_ = nullptr; // a child of the control, filled afresh for each showing
    bool clipboardHasText_ = false;
    bool clipboardHasSheet_ = false;
    // The physical "+" or "-" key that is down: its run of steps stays open
    // until it is let go of. The key code is what the key typed as it went
    // down ("+" for Shift and "="); it identifies the key only where the
    // event carries no scan code.
    struct HeldKey {
        quint32 scanCode = 0;
        int key = 0;
    };
    std::optional<HeldKey> heldStepKey_;
    QString hint_;           // the whole hint, its tooltip and status parts split at "|"
    int wheelRemainder_ = 0; // wheel turn short of a whole notch, in eighths of a degree
    int barWidth_ = 0;       // room the button bar needs
    bool blockOpen_ = false; // a block edit opened and its close not yet seen
};
