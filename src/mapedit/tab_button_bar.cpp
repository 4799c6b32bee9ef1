/*
 * Lays out the map editor's command buttons and the table geometry around them, keeps the button
 * states current, and paints the bar and the step arrows of a hovered cell. BuildButtonBar is the
 * root: it reserves the bar's width, derives margins and cell sizes, blanks the buttons and lets
 * the build methods fill them, then enables them through UpdateButtonStates. Later state changes
 * only raise a repaint request, and DrawButtonBar paints from the stored buttons. The step arrows
 * work in two stages, since PlaceStepGlyphs stores the boxes that DrawStepGlyphs draws.
 */
#include "common/language_text.h"
#include "mapedit/draw_helpers.h"
#include "mapedit/gdi_canvas.h"
#include "mapedit/tab.h"
#include "platform/clipboard.h"

#include <QPoint>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int LAYOUT_GAP = 10;
constexpr int MARGIN_LEFT = 10;
constexpr int MARGIN_TOP = 10;
constexpr int MARGIN_RIGHT = 27;
constexpr int MARGIN_BOTTOM = 27;
constexpr int BAR_BELOW_TABS = 25; // the bar's top when the tabs need its room
constexpr int TAB_STRIP_HEIGHT = 20;
constexpr int BAR_HEIGHT = 31;
constexpr int AXIS_BUTTON_WIDTH = 70; // the least; a longer caption widens its button
constexpr int AXIS_BUTTON_GAP = 5;
constexpr int VIEW_BUTTON_STEP = 63;
// Covers the run from the copy button to the step buttons plus the space after them;
// buildAxisButtons starts 5 pixels further on, at x0 + 128.
constexpr int BAR_FIXED_WIDTH = 123; // clipboard and +/- buttons
constexpr int CAPTION_PADDING = 4;   // between a button's caption and its edges

constexpr TColor GLYPH_ARROW = 0x808080;
constexpr int STEP_GLYPH_WIDTH = 15;
constexpr int GRID_FRAME_ROOM = 3; // the grid's frame and a pixel before it

constexpr const char* HINT_COPY = "###Copy##Kopieren##Kopírovat";
constexpr const char* HINT_COPY_TABLE = "###Copy table##Tabelle kopieren##Kopírovat tabulku";
constexpr const char* HINT_PASTE = "###Paste##Einfügen##Vložit";
constexpr const char* HINT_INCREMENT =
    "###Increment selection or actual value##Increment Auswahl oder Istwert##Zvětšit hodnotu "
    "vybraných buňek nebo aktuální hodnotu";
constexpr const char* HINT_DECREMENT =
    "###Decrement selection or actual value##Decrement Auswahl oder Istwert##Zmenšit hodnotu "
    "vybraných buňek nebo aktuální hodnotu";
constexpr const char* TEXT_ONLY = "###Only##Nur##Jen";
constexpr const char* TEXT_AND = "###and##und##a";
constexpr const char* HINT_ONLY_ONE =
    "###Use only this parameter for table definition##Verwenden Sie nur diese Parameter für "
    "Tabellendefinition##Použít pouze tento parametr pro definici tabluky";
constexpr const char* HINT_BOTH =
    "###Use both dimensions for table definition##Benutzen Sie beide Dimensionen für die "
    "Tabellendefinition##Použít oba rozměry pro definici tabluky";
constexpr const char* HINT_VIEW_TABLE =
    "###View as table##Als Tabelle anzeigen##Zobrazit jako tabulku";
constexpr const char* HINT_VIEW_2D =
    "###View as graph 2D##Als 2D Graph anzeigen##Zobrazit jako 2D graf";
constexpr const char* HINT_VIEW_3D =
    "###View as graph 3D##Als 3D Graph anzeigen##Zobrazit jako 3D graf";
constexpr const char* TEXT_TOP = "###TOP##TOP##Seshora";
constexpr const char* HINT_TOP =
    "###View graph form top##Ein Blick auf die Tabelle oben##Pohled na graf seshora";
constexpr const char* HINT_ISO1 =
    "###View graph as ISO1##Ein Blick auf die Tabelle isometrisch##Pohled na graf izometricky";
constexpr const char* HINT_ISO2 =
    "###View graph as ISO2##Ein Blick auf die Tabelle isometrisch##Pohled na graf izometricky";
constexpr const char* HINT_ADD_COLUMN = "###Add column##Spalte hinzufügen##Přidat sloupec";
constexpr const char* HINT_REMOVE_COLUMN = "###Remove column##Spalte entfernen##Odstranit sloupec";

// Leaves BUTTON_ALL_VIEWS out, so DrawButtonBar compares the view number in these bits with
// RequestedView.
constexpr std::uint32_t TABLE_VIEW_ONLY = TAB_VIEW_TABLE << BUTTON_VIEW_SHIFT;

// One entry of the list that serves both for measuring the bar and for placing its buttons, so the
// reserved width and the placed buttons follow the same captions. The caption is owned because it
// is joined from translated parts; the hint points to a constant.
struct AxisUseButton {
    int index;
    std::string caption;
    const char* hint;
};

// The axis-use buttons of a sheet in the current language, in their order on
// the bar: "Only" X when Y may be collapsed, "Only" Y when X may, then X "and"
// Y; none when either axis is always collapsed.
std::vector<AxisUseButton> axisUseButtons(const CSheet& sheet)
{
    const CAxe& axisX = sheet.AxisX;
    const CAxe& axisY = sheet.AxisY;
    // The list is also empty when the user may collapse neither axis, as there would be nothing to
    // choose between.
    if (axisX.CollapsePolicy == CAxe::COLLAPSE_ALWAYS ||
        axisY.CollapsePolicy == CAxe::COLLAPSE_ALWAYS ||
        (axisX.CollapsePolicy != CAxe::COLLAPSE_BY_USER &&
         axisY.CollapsePolicy != CAxe::COLLAPSE_BY_USER)) {
        return {};
    }
    const std::string only = SelectLanguageText(TEXT_ONLY);
    const std::string captionX = SelectLanguageText(axisX.Caption);
    const std::string captionY = SelectLanguageText(axisY.Caption);
    std::vector<AxisUseButton> buttons;
    if (axisY.CollapsePolicy == CAxe::COLLAPSE_BY_USER) {
        buttons.push_back({TAB_CMD_ONLY_X, only + " " + captionX, HINT_ONLY_ONE});
    }
    if (axisX.CollapsePolicy == CAxe::COLLAPSE_BY_USER) {
        buttons.push_back({TAB_CMD_ONLY_Y, only + " " + captionY, HINT_ONLY_ONE});
    }
    buttons.push_back({TAB_CMD_BOTH_XY,
                       captionX + " " + SelectLanguageText(TEXT_AND) + " " + captionY, HINT_BOTH});
    return buttons;
}

// A button wide enough for its caption, and never narrower than `least`.
int captionButtonWidth(const std::string& caption, int least, const TextMeasure& measured)
{
    // The padding counts on both sides: with a least width of 70, a 66-pixel caption gives 74,
    // while a 40-pixel one stays at 70.
    return std::max(least, measured.textWidth(caption) + 2 * CAPTION_PADDING);
}

// Room of a sheet's axis-use buttons on the bar, the gap after each included.
int axisUseButtonsWidth(const CSheet& sheet, const TextMeasure& measured)
{
    int width = 0;
    for (const AxisUseButton& button : axisUseButtons(sheet)) {
        // The gap after the last button counts too, so three buttons of the least width take 3 *
        // (70 + 5) = 225 pixels. A sheet without such buttons takes none.
        width += captionButtonWidth(button.caption, AXIS_BUTTON_WIDTH, measured) + AXIS_BUTTON_GAP;
    }
    return width;
}

// Floor keeps the rounding direction the same below zero, where a plain cast would not: -1.2 gives
// -1, not 0.
int roundHalfUp(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

} // namespace

// Sets only the box, kind and state. Callers add pictures, glyph and hint afterwards, and whatever
// they leave out keeps the blank value that BuildButtonBar gave it. The index is not checked, so
// it must be a valid command code.
void TTab::placeButton(int index, PixelBox box, std::uint32_t kind, std::uint32_t state)
{
    TTabButton& button = Buttons[index];
    button.Rect = box;
    button.Kind = kind;
    button.State = state;
}

// Recomputes the whole layout from the control's size, options and sheets. The order matters: the
// bar width decides where the bar stands, the bar decides the top margin, the margins decide the
// cell sizes, and the resize buttons are placed from those cells.
void TTab::BuildButtonBar()
{
    const bool withBar = (Options & TAB_OPT_BUTTONS) != 0;
    const int selectable = SelectableViewCount(Options);
    const int views = selectable == 1 ? 0 : selectable; // one view needs no buttons
    const auto captions = measure(fontOfSize(BUTTON_FONT_SIZE));
    int barWidth = 0;
    if (withBar) {
        int axisButtons = 0;
        // The widest set among all sheets is reserved, not the current sheet's, so switching
        // sheets does not change the bar's width.
        for (int i = 0; i < SheetCount; ++i) {
            axisButtons = std::max(axisButtons, axisUseButtonsWidth(Sheets[i], *captions));
        }
        // With 225 pixels of axis buttons and three views this is 225 + 63 * 3 + 123 = 537.
        barWidth = axisButtons + VIEW_BUTTON_STEP * views + BAR_FIXED_WIDTH;
    }

    // minimumSizeHint reads barWidth_, so the new value is stored before Qt is told that the hint
    // has changed. An unchanged width asks for no new layout.
    if (barWidth != barWidth_) {
        barWidth_ = barWidth;
        updateGeometry();
    }
    LayoutGap = LAYOUT_GAP;
    EdgeMarginLeft = MARGIN_LEFT;
    EdgeMarginRight = MARGIN_RIGHT;
    EdgeMarginBottom = MARGIN_BOTTOM;
    EdgeMarginTop = MARGIN_TOP;
    int y = LayoutGap / 2;
    // The bar is aligned to the right margin, so x0 falls as the bar widens and can come to lie
    // over the tabs, or below zero in a narrow control.
    const int x0 = width() - EdgeMarginRight - barWidth;
    if (SheetCount > 1) {
        int tabs = 2;
        for (int i = 0; i < SheetCount; ++i) {
            tabs += Sheets[i].TabWidth;
        }
        // The tabs and the bar share a row only if at least 10 pixels stay between them. With tabs
        // ending at 202, an x0 of 212 still fits and 211 moves the bar down to 25.
        if (x0 - 10 < tabs) {
            y = BAR_BELOW_TABS;
        }
        EdgeMarginTop = y + TAB_STRIP_HEIGHT;
    }
    // Replaces the top margin set for the tabs, because the bar is the taller of the two: 5 + 31 =
    // 36 beside the tabs, or 25 + 31 = 56 below them.
    if (withBar) {
        EdgeMarginTop = y + BAR_HEIGHT;
    } else if ((Options & TAB_OPT_SHEET_CHECK) != 0) {
        EdgeMarginTop = y + TAB_STRIP_HEIGHT;
    }

    // The owner may set the visible counts; never divide by less than one.
    const int columnsShown = std::max(MaxVisibleColumns, 1);
    const int rowsShown = std::max(MaxVisibleRows, 1);
    TableLeft = EdgeMarginLeft;
    TableTop = EdgeMarginTop;
    // The column header counts as one more row, hence the + 1. With 330 pixels left and 10 rows it
    // gets 330 / 11 = 30, and the remaining 300 give cells of 30. A control too low for this gets
    // 0 rather than a negative height.
    ColumnHeaderHeight =
        std::max((height() - TableTop - StripWidth - EdgeMarginBottom) / (rowsShown + 1), 0);
    CellLeft = TableLeft + RowHeaderWidth + StripWidth;
    CellTop = TableTop + ColumnHeaderHeight + StripWidth;
    // The size stays fractional so that the columns together fill the width; pixels are cut off
    // only where a position is needed. The floor of 1 keeps cells from vanishing or turning
    // negative in a small control.
    CellWidth =
        std::max(static_cast<float>(width() - CellLeft - EdgeMarginRight) / columnsShown, 1.0f);
    CellHeight =
        std::max(static_cast<float>(height() - CellTop - EdgeMarginBottom) / rowsShown, 1.0f);
    // The half-cell shift comes after the sizes are computed, so it moves the cells without
    // shrinking them.
    if ((Options & TAB_OPT_CELL_GRID) != 0) {
        CellLeft += static_cast<int>(CellWidth / 2);
        CellTop += static_cast<int>(CellHeight / 2);
    }

    DrawCellEditor();
    MakeCheckerBrush(clWhite, ControlColour);
    for (TTabScrollBar* bar : {&HScroll, &VScroll}) {
        bar->FaceColour = ControlColour;
        bar->Shown = 1;
    }
    // A rebuilt bar starts from blank buttons; toggles keep their down state.
    for (TTabButton& button : Buttons) {
        // Only Down survives. Hot is cleared, and buildAxisButtons overwrites Down for the
        // axis-use buttons when there is a current sheet.
        const int down = button.Down;
        button = TTabButton{};
        button.Down = down;
        button.FaceColour = ControlColour;
    }
    // Zero holds DrawButtonBar's loop off the buttons unless the bar is built below. The preset
    // and resize buttons are placed in either case, but do not raise the count.
    ButtonCount = 0;

    if (withBar) {
        buildClipboardAndStepButtons(x0, y);
        buildAxisButtons(x0 + 128, y, *captions);
        buildViewButtons(y, views);
        ButtonCount = BUTTON_COUNT;
    }
    buildPresetButtons(*captions);
    buildResizeButtons();

    // The clipboard and step buttons were just placed disabled. Forcing the update gives them
    // their real state now instead of at a later tick.
    UpdateButtonStates(1);
    LayoutTable();
    MouseMoved();
}

QSize TTab::minimumSizeHint() const
{
    // Leaves room for the bar and both side margins, for example 537 + 10 + 27 = 574. The height
    // of 0 sets no lower limit.
    return {barWidth_ + MARGIN_LEFT + MARGIN_RIGHT, 0};
}

void TTab::buildClipboardAndStepButtons(int x0, int y)
{
    const auto picture = [this](TabBitmap index) { return Bitmaps[index]; };
    // State 0 is only the starting value, as UpdateButtonStates decides about copy, paste and the
    // step buttons. Copying the whole table depends on no selection, so that button starts
    // enabled.
    placeButton(TAB_CMD_COPY, {x0, y, x0 + 24, y + 24}, BUTTON_SHOW_GREYED, 0);
    Buttons[TAB_CMD_COPY].Picture = picture(BITMAP_COPY);
    Buttons[TAB_CMD_COPY].DisabledPicture = picture(BITMAP_COPY_DISABLED);
    Buttons[TAB_CMD_COPY].HintText = HINT_COPY;
    placeButton(TAB_CMD_COPY_TABLE, {x0 + 30, y, x0 + 54, y + 24}, BUTTON_SHOW_GREYED,
                BUTTON_ALL_VIEWS);
    Buttons[TAB_CMD_COPY_TABLE].Picture = picture(BITMAP_COPY_SHEET);
    Buttons[TAB_CMD_COPY_TABLE].DisabledPicture = picture(BITMAP_COPY_DISABLED);
    Buttons[TAB_CMD_COPY_TABLE].HintText = HINT_COPY_TABLE;
    placeButton(TAB_CMD_PASTE, {x0 + 60, y, x0 + 84, y + 24}, BUTTON_SHOW_GREYED, 0);
    Buttons[TAB_CMD_PASTE].Picture = picture(BITMAP_PASTE);
    Buttons[TAB_CMD_PASTE].DisabledPicture = picture(BITMAP_PASTE_DISABLED);
    Buttons[TAB_CMD_PASTE].HintText = HINT_PASTE;
    placeButton(TAB_CMD_INCREMENT, {x0 + 100, y, x0 + 112, y + 12}, BUTTON_SHOW_GREYED, 0);
    Buttons[TAB_CMD_INCREMENT].GlyphText = "+";
    Buttons[TAB_CMD_INCREMENT].HintText = HINT_INCREMENT;
    // The two step buttons share the 24-pixel height of their neighbours: plus takes y to y + 12
    // and minus y + 13 to y + 24, with one pixel between them.
    placeButton(TAB_CMD_DECREMENT, {x0 + 100, y + 13, x0 + 112, y + 24}, BUTTON_SHOW_GREYED, 0);
    Buttons[TAB_CMD_DECREMENT].GlyphText = "-";
    Buttons[TAB_CMD_DECREMENT].HintText = HINT_DECREMENT;
}

void TTab::buildAxisButtons(int x, int y, const TextMeasure& captions)
{
    if (CurrentSheet == nullptr) {
        return;
    }
    for (const AxisUseButton& button : axisUseButtons(*CurrentSheet)) {
        const int width = captionButtonWidth(button.caption, AXIS_BUTTON_WIDTH, captions);
        placeButton(button.index, {x, y + 6, x + width, y + 24}, BUTTON_TOGGLE, BUTTON_ALL_VIEWS);
        Buttons[button.index].GlyphText = button.caption;
        Buttons[button.index].HintText = button.hint;
        x += width + AXIS_BUTTON_GAP;
    }
    const bool xCollapsed = CurrentSheet->AxisX.Collapsed != 0;
    const bool yCollapsed = CurrentSheet->AxisY.Collapsed != 0;
    // The three toggles mirror the collapsed flags, so at most one is down: with X shown and Y
    // collapsed it is "Only" X. If both axes are collapsed, none is down.
    Buttons[TAB_CMD_BOTH_XY].Down = !xCollapsed && !yCollapsed ? 1 : 0;
    Buttons[TAB_CMD_ONLY_X].Down = !xCollapsed && yCollapsed ? 1 : 0;
    Buttons[TAB_CMD_ONLY_Y].Down = xCollapsed && !yCollapsed ? 1 : 0;
}

void TTab::buildViewButtons(int y, int views)
{
    struct ViewButton {
        int index;
        std::uint32_t option;
        TabBitmap picture;
        const char* hint;
    };
    const std::array<ViewButton, 3> all{
        {{TAB_CMD_VIEW_TABLE, TAB_OPT_TABLE, BITMAP_VIEW_TABLE, HINT_VIEW_TABLE},
         {TAB_CMD_VIEW_2D, TAB_OPT_2D, BITMAP_VIEW_2D, HINT_VIEW_2D},
         {TAB_CMD_VIEW_3D, TAB_OPT_3D, BITMAP_VIEW_3D, HINT_VIEW_3D}}};
    // This start equals the end of the widest axis-use set, trailing gap included, because the
    // width reserved in BuildButtonBar adds up to the same x. The last button then ends exactly at
    // the right margin: 5 - 63 + 58 = 0.
    int x = width() - EdgeMarginRight - VIEW_BUTTON_STEP * views + 5;
    for (const ViewButton& view : all) {
        const bool allowed = (Options & view.option) != 0 && views > 1;
        placeButton(view.index, {x, y, x + 58, y + 24}, BUTTON_TOGGLE,
                    allowed ? BUTTON_ALL_VIEWS : 0);
        Buttons[view.index].Picture = Bitmaps[view.picture];
        Buttons[view.index].HintText = view.hint;
        // A view that is not offered keeps state 0 without BUTTON_SHOW_GREYED, so it is not drawn,
        // and the next button takes its place.
        if (allowed) {
            x += VIEW_BUTTON_STEP;
        }
    }
}

void TTab::buildPresetButtons(const TextMeasure& captions)
{
    struct Preset {
        int index;
        int left, right;
        std::string caption;
        const char* hint;
    };
    const std::array<Preset, 3> all{
        {{TAB_CMD_VIEW_TOP, 10, 55, SelectLanguageText(TEXT_TOP), HINT_TOP},
         {TAB_CMD_VIEW_ISO1, 60, 95, "ISO1", HINT_ISO1},
         {TAB_CMD_VIEW_ISO2, 100, 135, "ISO2", HINT_ISO2}}};
    // A caption longer than its button ("Seshora") widens it and moves the
    // buttons after it along.
    int shift = 0;
    for (const Preset& preset : all) {
        const int left = preset.left + shift;
        const int right =
            left + captionButtonWidth(preset.caption, preset.right - preset.left, captions);
        // The shift is measured against the planned right edge, so it carries over earlier
        // widening. If "TOP" needs 53 pixels instead of 45, it ends at 63, the shift becomes 8,
        // and ISO1 starts at 68 instead of 60.
        shift = right - preset.right;
        placeButton(preset.index, {left, 25, right, 41}, BUTTON_TOGGLE, 0);
        Buttons[preset.index].GlyphText = preset.caption;
        Buttons[preset.index].HintText = preset.hint;
    }
}

void TTab::buildResizeButtons()
{
    const CAxe* x = CurrentSheet != nullptr ? &CurrentSheet->AxisX : nullptr;
    // The null test stands before the axis is read, and the block below reads x only when this is
    // true. Otherwise both buttons keep state 0 and stay hidden.
    const bool resizable =
        (Options & TAB_OPT_TABLE) != 0 && x != nullptr && x->Resizable != 0 && x->Collapsed == 0;
    // Five pixels right of the last column that fits, so the buttons depend on the final CellLeft
    // and CellWidth.
    const int left = static_cast<int>(CellLeft + MaxVisibleColumns * CellWidth + 5);
    const int top = TableTop + ColumnHeaderHeight + 8;
    placeButton(TAB_CMD_ADD_COLUMN, {left, top, left + 15, top + 15}, 0, 0);
    placeButton(TAB_CMD_REMOVE_COLUMN, {left, top + 20, left + 15, top + 35}, 0, 0);
    Buttons[TAB_CMD_ADD_COLUMN].GlyphText = "+";
    Buttons[TAB_CMD_ADD_COLUMN].HintText = HINT_ADD_COLUMN;
    Buttons[TAB_CMD_REMOVE_COLUMN].GlyphText = "-";
    Buttons[TAB_CMD_REMOVE_COLUMN].HintText = HINT_REMOVE_COLUMN;
    if (resizable) {
        // At the size limit the button turns grey but stays visible: BUTTON_INACTIVE lies outside
        // BUTTON_VIEW_MASK, so the view test is unaffected. With MaxItems 16, adding goes inactive
        // once ItemCount reaches 16.
        Buttons[TAB_CMD_ADD_COLUMN].State =
            TABLE_VIEW_ONLY | (x->ItemCount >= x->MaxItems ? BUTTON_INACTIVE : 0);
        Buttons[TAB_CMD_REMOVE_COLUMN].State =
            TABLE_VIEW_ONLY | (x->ItemCount <= x->MinItems ? BUTTON_INACTIVE : 0);
    }
}

// Stores which formats the clipboard holds, so the periodic updates need not query it. The paste
// button relies on these flags and follows the clipboard only as far as this method is called.
void TTab::ClipboardChanged()
{
    platform::Clipboard& clipboard = platform::clipboard();
    clipboardHasText_ = clipboard.hasFormat(platform::PLAIN_TEXT_MIME);
    clipboardHasSheet_ = clipboard.hasFormat(SHEET_CLIPBOARD_MIME);
    UpdateButtonStates(1);
}

// Recomputes the states of the copy, paste and step buttons for the current sheet. A nonzero force
// does everything at once; otherwise bits of TickCounter spread the work over the ticks. Without a
// sheet the states stay as they were.
void TTab::UpdateButtonStates(int force)
{
    if (CurrentSheet == nullptr) {
        return;
    }
    const CSheet& sheet = *CurrentSheet;
    // Requests a repaint only on a real change, so repeated updates do not redraw an unchanged
    // bar.
    const auto setState = [this](int index, std::uint32_t state) {
        if (Buttons[index].State != state) {
            Buttons[index].State = state;
            RepaintRequest |= REPAINT_REDRAW;
        }
    };
    // Bit 2 is set in two of every four counter values, such as 2, 3, 6 and 7.
    if (force != 0 || (TickCounter & 2) != 0) {
        const TSel& selection = sheet.Selection;
        int items = 0, editableItems = 0;
        GetSelectionInfo(items, editableItems); // what the views show of the selection
        const bool editable = editableItems > 0;
        if (EditableSelection != (editable ? 1 : 0)) {
            EditableSelection = editable ? 1 : 0;
            RepaintRequest |= REPAINT_REDRAW;
        }
        // The step buttons also serve a live value, so they can be enabled with no editable cell
        // selected. DrawButtonBar tells the two cases apart by EditableSelection.
        const bool stepping = editable || ((sheet.Flags & SHEET_LIVE) != 0 && sheet.LiveState > 0);
        setState(TAB_CMD_INCREMENT, stepping ? BUTTON_ALL_VIEWS : 0);
        setState(TAB_CMD_DECREMENT, stepping ? BUTTON_ALL_VIEWS : 0);
        // Equal ends mean a bare caret, and a negative end means no selection.
        const bool textSelected =
            EditorSelAnchor != EditorSelEnd && EditorSelAnchor >= 0 && EditorSelEnd >= 0;
        // An open cell editor takes over copying: selected cells then do not count, only text
        // selected in the editor.
        const bool copyable = EditorOpen != 0 ? textSelected : selection.Count > 0;
        setState(TAB_CMD_COPY, copyable ? BUTTON_ALL_VIEWS : 0);
    }
    if (force != 0 || (TickCounter & 8) != 0) {
        // A copied sheet needs just one editable axis and no selection, while plain text needs an
        // editable selection. That flag is refreshed in the block above, so on a tick that skips
        // it the last stored value applies.
        const bool sheetCounts =
            clipboardHasSheet_ &&
            (sheet.AxisX.Editable != 0 || sheet.AxisY.Editable != 0 || sheet.AxisZ.Editable != 0);
        const bool textCounts = clipboardHasText_ && EditableSelection != 0;
        setState(TAB_CMD_PASTE, sheetCounts || textCounts ? BUTTON_ALL_VIEWS : 0);
        // Sheet data wins when both formats can be pasted, and the picture shows which kind the
        // button will take.
        const QImage* picture = Bitmaps[sheetCounts ? BITMAP_PASTE_SHEET : BITMAP_PASTE];
        if (Buttons[TAB_CMD_PASTE].Picture != picture) {
            Buttons[TAB_CMD_PASTE].Picture = picture;
            RepaintRequest |= REPAINT_REDRAW;
        }
    }
}

void TTab::DrawButtonBar(GdiCanvas& canvas)
{
    if ((Options & TAB_OPT_BUTTONS) == 0) {
        return;
    }
    const TTabButton& plus = Buttons[TAB_CMD_INCREMENT];
    const TTabButton& minus = Buttons[TAB_CMD_DECREMENT];
    if (plus.State != 0) {
        // The outline shows what the step buttons act on: a black frame like a selection's for
        // editable cells, a coloured ring for the live value. It is drawn before the buttons,
        // which then paint over it.
        if (EditableSelection != 0) {
            const int right = plus.Rect.Right + 5;
            const int bottom = minus.Rect.Bottom + 3;
            canvas.Pen = GdiPen{clBlack, 3, false};
            // Without the clear brush the rectangle would be filled as well as outlined. It is
            // switched back afterwards for later drawing.
            canvas.Brush.Clear = true;
            canvas.Rectangle(plus.Rect.Left - 5, plus.Rect.Top - 3, right, bottom);
            canvas.Pen.Width = 1;
            canvas.Brush.Clear = false;
            // The fill-handle mark on the frame's corner, lifted off it by white ticks.
            canvas.Pen.Colour = clWhite;
            canvas.MoveTo(right - 5, bottom - 4);
            canvas.LineTo(right + 3, bottom - 4);
            canvas.MoveTo(right - 4, bottom - 5);
            canvas.LineTo(right - 4, bottom + 3);
            FillBox(canvas, right - 3, bottom - 3, 5, 5, clBlack);
        } else {
            const TColor colour = CurrentSheet != nullptr && CurrentSheet->LiveState == 1
                                      ? Colours[COLOUR_LIVE_IN_USE]
                                      : Colours[COLOUR_LIVE_OTHER];
            const int left = plus.Rect.Left - 7, top = plus.Rect.Top - 5;
            DrawRing(canvas, left, top, minus.Rect.Right + 7 - left, minus.Rect.Bottom + 5 - top,
                     colour);
        }
    }
    const auto measured = measure(canvas.Painter().font());
    for (int i = 0; i < ButtonCount; ++i) {
        const TTabButton& button = Buttons[i];
        // The shift drops the BUTTON_ALL_VIEWS bit, so that bit is tested on its own. A state of 0
        // yields view 0, and Paint then decides whether the disabled button appears greyed.
        if ((button.State & BUTTON_ALL_VIEWS) != 0 ||
            (button.State & BUTTON_VIEW_MASK) >> BUTTON_VIEW_SHIFT == RequestedView) {
            button.Paint(canvas, *measured);
        }
    }
}

// Computes the boxes of the plus and minus arrows for a cell, or for a header when an index is
// negative: a negative column means the row header, a negative row the column header. A cell
// scrolled out of view returns early and leaves the previous boxes and hover fields untouched.
void TTab::PlaceStepGlyphs(int column, int row)
{
    if (CurrentSheet == nullptr) {
        return;
    }
    const CAxe& axisX = CurrentSheet->AxisX;
    const CAxe& axisY = CurrentSheet->AxisY;
    // A collapsed axis shows a single position, so its index is taken as the first visible one and
    // the offset becomes 0.
    const int firstColumn = axisX.Collapsed != 0 ? column : axisX.FirstVisible;
    const int firstRow = axisY.Collapsed != 0 ? row : axisY.FirstVisible;
    if ((column >= 0 && (column < firstColumn || column >= firstColumn + VisibleColumns)) ||
        (row >= 0 && (row < firstRow || row >= firstRow + VisibleRows))) {
        return;
    }
    // In a cell the arrows sit STEP_GLYPH_INSET left of its right edge, hence the + 1: with
    // FirstVisible 4 and column 6, that edge is CellLeft + 3 * CellWidth.
    const int x = column < 0 ? TableLeft + RowHeaderWidth
                             : static_cast<int>(CellLeft + (column - firstColumn + 1) * CellWidth -
                                                STEP_GLYPH_INSET);
    int top = TableTop;
    int height = ColumnHeaderHeight;
    if (row >= 0) {
        top = static_cast<int>(CellTop + (row - firstRow) * CellHeight);
        // Both edges are cut to whole pixels before subtracting, so the box ends where the next
        // row begins. With CellTop 60 and CellHeight 20.5, row 1 runs from 80 to 101, and its
        // height is 21.
        height = static_cast<int>(CellTop + (row - firstRow + 1) * CellHeight) - top;
    }
    // In the cell-grid layout the grid's two-pixel frame follows the row
    // strip at once: a row header's glyphs narrow to leave it whole.
    const int width = column < 0 && (Options & TAB_OPT_CELL_GRID) != 0
                          ? std::min(STEP_GLYPH_WIDTH, StripWidth - GRID_FRAME_ROOM)
                          : STEP_GLYPH_WIDTH;
    const int middle = top + height / 2;
    PlusGlyphRect = {x, top, x + width, middle};
    // The lower box takes the odd pixel. For top 80 and height 21, plus covers 80 to 90 and minus
    // 91 to 101.
    MinusGlyphRect = {x, middle + 1, x + width, top + height};
    HoverColumn = column;
    HoverRow = row;
    HoverValid = 1;
}

void TTab::DrawStepGlyphs(GdiCanvas& canvas)
{
    if (HoverValid == 0) {
        return;
    }
    // Draws one arrow button; both directions share the same formulas. A pressed arrow moves one
    // pixel to the right only.
    const auto glyph = [&](const PixelBox& box, bool pressed, bool up) {
        Draw3DBox(canvas, box.Left, box.Top, box.Width(), box.Height(), pressed, ControlColour,
                  Colours[COLOUR_GLYPH_DARK], Colours[COLOUR_GLYPH_LIGHT]);
        const double l = box.Left + (pressed ? 1 : 0);
        const double r = box.Right + (pressed ? 1 : 0);
        // Swapping top and bottom turns the arrow over. In a box from 0 to 20 the up arrow has its
        // tip at 2 and its shaft from 10 to 18; the down arrow has its tip at 18 and its shaft
        // from 2 to 10.
        const double t = up ? box.Top : box.Bottom;
        const double b = up ? box.Bottom : box.Top; // the down arrow mirrors the up arrow
        const double middle = (t + b) / 2;
        const std::array<QPoint, 3> head{
            QPoint(roundHalfUp((l + r) / 2), roundHalfUp(0.9 * t + 0.1 * b)),
            QPoint(roundHalfUp(0.1 * l + 0.9 * r), roundHalfUp(middle)),
            QPoint(roundHalfUp(0.9 * l + 0.1 * r), roundHalfUp(middle))};
        canvas.Pen = GdiPen{GLYPH_ARROW, 1, false};
        canvas.Brush = GdiBrush{GLYPH_ARROW, false, nullptr};
        canvas.Polygon(head);
        const int shaftLeft = roundHalfUp(0.7 * l + 0.3 * r + 1);
        const int shaftRight = roundHalfUp(0.3 * l + 0.7 * r + 1);
        // For the down arrow the shaft's far end lies above the middle, so min and max put the
        // edges in top-to-bottom order for the rectangle.
        const int shaftTop = roundHalfUp(std::min(middle, 0.1 * t + 0.9 * b));
        const int shaftBottom = roundHalfUp(std::max(middle, 0.1 * t + 0.9 * b));
        canvas.Rectangle(shaftLeft, shaftTop, shaftRight, shaftBottom);
    };
    glyph(PlusGlyphRect, PlusHeld != 0, true);
    glyph(MinusGlyphRect, MinusHeld != 0, false);
}
