/*
 * Moves table values, editor text and the graph picture between the control and the clipboard. A
 * whole table is copied in two forms, plain text and a private sheet format, and paste prefers the
 * private one. Plain text goes into the open editor or, without one, into the table from the
 * current cell on. Both table pastes make their checks first, then open a change block, write raw
 * integers from a callback run for the values read, and close the block with the kinds of change
 * collected. Apart from the graph copy and the editor paths, the methods here need CurrentSheet to
 * be set.
 */
#include "common/language_text.h"
#include "common/message_boxes.h"
#include "common/qt_colour.h"
#include "mapedit/int32_conversion.h"
#include "mapedit/pasted_numbers.h"
#include "mapedit/sheet_clipboard_text.h"
#include "mapedit/tab.h"
#include "platform/clipboard.h"

#include <algorithm>

namespace {

constexpr const char* DIMENSIONS_DIFFER =
    "###Table dimensions are not eqal and there is unable to change it !\nInsertion "
    "canceled...##Gleichen Sie die Dimensionen der Tabelle und kann nicht geändert werden "
    "!\nInsertion abgesagt...##Neshodují se rozměry tabulky a nelze je změnit !\nVkládání "
    "zrušeno...";

// Beyond this many raw units a pasted value is taken as given in thousandths.
constexpr double THOUSANDTHS_FACTOR = 5.0;

// A pasted value as raw units: half a unit away from zero, held within int32.
std::int32_t rawFromPasted(double value, double scale)
{
    const double raw = value / scale;
    // The added half makes truncation round to nearest: value 1.3 at scale 0.5 gives 2.6, then
    // 3.1, and is stored as 3.
    return TruncateToInt32(raw + (raw >= 0 ? 0.5 : -0.5));
}

} // namespace

bool TTab::decimalComma() const
{
    return LanguageIndex() == LANGUAGE_CZECH;
}

int TTab::QueryClipboardFormats() const
{
    platform::Clipboard& clipboard = platform::clipboard();
    return (clipboard.hasFormat(platform::PLAIN_TEXT_MIME) ? CLIPBOARD_TEXT : 0) |
           (clipboard.hasFormat(SHEET_CLIPBOARD_MIME) ? CLIPBOARD_SHEET : 0);
}

void TTab::copySelection()
{
    // Selected editor text goes before the table selection. The anchor may lie after the end, so
    // the two are ordered first: anchor 5 and end 2 copy three characters from position 2.
    if (EditorOpen != 0 && EditorSelAnchor >= 0 && EditorSelEnd >= 0 &&
        EditorSelAnchor != EditorSelEnd) {
        const auto [low, high] = std::minmax(EditorSelAnchor, EditorSelEnd);
        platform::clipboard().setText(
            EditorText.substr(static_cast<std::size_t>(low), static_cast<std::size_t>(high - low)));
        return;
    }
    const std::string text = SelectionClipboardText(*CurrentSheet, decimalComma());
    // An empty result leaves the clipboard's present content alone.
    if (!text.empty()) {
        platform::clipboard().setText(text);
    }
}

void TTab::copyTable()
{
    const bool cellGrid = (Options & TAB_OPT_CELL_GRID) != 0;
    const std::string sheetText = SheetPrivateText(*CurrentSheet, cellGrid, decimalComma());
    // Both forms are set in one call, so other programs can take the text while pasteSheet gets
    // its labels and sizes from the private form.
    platform::clipboard().setContent(
        SheetGridText(*CurrentSheet, cellGrid, decimalComma()),
        {{SHEET_CLIPBOARD_MIME, QByteArray::fromStdString(sheetText)}});
}

// The graph as it shows, on white, without the control's margins.
void TTab::copyGraph()
{
    // The picture is taken from Offscreen, so the control is redrawn with a white background first
    // and redrawn again once the colour is restored.
    const TColor colour = ControlColour;
    ControlColour = clWhite;
    RepaintRequest |= REPAINT_REDRAW;
    Redraw();
    const bool flat = (View & (TAB_VIEW_2D | TAB_VIEW_GRID)) != 0;
    const int left = flat ? Graph.MarginLeft : Graph.LeftZone;
    const int right = width() - Graph.MarginRight;
    const int bottom = height() - Graph.MarginBottom;
    // The intersection keeps the copied area inside the offscreen image; if nothing remains, as in
    // a very small control, the clipboard is not touched.
    const QRect area =
        QRect(QPoint(left, Graph.MarginTop), QPoint(right, bottom)).intersected(Offscreen.rect());
    if (!area.isEmpty()) {
        platform::clipboard().setImage(Offscreen.copy(area));
    }
    ControlColour = colour;
    RepaintRequest |= REPAINT_REDRAW;
    Redraw();
}

void TTab::paste()
{
    const int formats = QueryClipboardFormats();
    // Tested first because a copied table offers both formats. It wins even while the editor is
    // open.
    if ((formats & CLIPBOARD_SHEET) != 0) {
        pasteSheet(platform::clipboard().data(SHEET_CLIPBOARD_MIME).toStdString());
    } else if ((formats & CLIPBOARD_TEXT) != 0) {
        const std::string text = platform::clipboard().text();
        if (EditorOpen != 0) {
            pasteIntoEditor(text);
        } else {
            pasteIntoTable(text);
        }
    }
}

void TTab::pasteIntoEditor(std::string_view text)
{
    std::string cleaned = CleanedEditorPaste(text);
    // The selection goes first, so that the room it frees counts for the pasted text.
    if (EditorSelAnchor >= 0 && EditorSelEnd >= 0 && EditorSelAnchor != EditorSelEnd) {
        deleteEditorSelection();
    }
    // The inner minimum keeps the unsigned subtraction from wrapping if the text is already over
    // the limit. With a limit of 20 and 18 characters present, a paste of 5 keeps its first 2.
    const std::size_t room =
        EDITOR_TEXT_LIMIT - std::min<std::size_t>(EditorText.size(), EDITOR_TEXT_LIMIT);
    cleaned.resize(std::min(cleaned.size(), room));
    // Inserting past the end of a string throws, so the caret is brought into range first.
    EditorCaret = std::clamp(EditorCaret, 0, static_cast<int>(EditorText.size()));
    EditorText.insert(static_cast<std::size_t>(EditorCaret), cleaned);
    EditorCaret += static_cast<int>(cleaned.size());
    RepaintRequest |= REPAINT_REDRAW;
    // Measures the changed text again, so the caret and character positions match it.
    DrawCellEditor();
}

void TTab::pasteIntoTable(std::string_view text)
{
    CSheet& sheet = *CurrentSheet;
    TSel& selection = sheet.Selection;
    int c0 = 0, r0 = 0;
    if (!GetCurrentCell(c0, r0)) {
        return;
    }
    int ce = std::min(sheet.AxisX.ItemCount, GRID_COLUMNS) - 1;
    int re = std::min(sheet.AxisY.ItemCount, GRID_ROWS) - 1;
    // A paste that starts in a header stays there: the last index becomes -1 as well, and values
    // for further columns or rows are dropped.
    ce = c0 == -1 ? -1 : ce;
    re = r0 == -1 ? -1 : re;
    if ((r0 == -1 && sheet.AxisX.Editable == 0) || (c0 == -1 && sheet.AxisY.Editable == 0) ||
        (c0 >= 0 && r0 >= 0 && sheet.AxisZ.Editable == 0)) {
        return;
    }
    // A collapsed axis takes the paste on its kept item alone, when that is selected.
    const auto keepOnCollapsed = [](const CAxe& axis, int& first, int& last, int minimum,
                                    int maximum) {
        // With items 1 to 5 selected and item 3 kept, first and last both become 3, so one pasted
        // column lands on item 3 and the rest is dropped. A header start needs no adjusting.
        if (axis.Collapsed == 0 || first < 0) {
            return true;
        }
        if (axis.KeptIndex < minimum || axis.KeptIndex > maximum) {
            return false;
        }
        first = last = axis.KeptIndex;
        return true;
    };
    if (!keepOnCollapsed(sheet.AxisX, c0, ce, selection.MinColumn, selection.MaxColumn) ||
        !keepOnCollapsed(sheet.AxisY, r0, re, selection.MinRow, selection.MaxRow)) {
        return;
    }

    ChangeTransaction(0, EDIT_OPEN_BLOCK);
    // The old bounds were needed by the checks above and can go now; the callback marks each item
    // it writes, so the pasted area ends up selected.
    selection.Clear();
    selection.BandKind = r0 == -1 ? SEL_COLUMNS : c0 == -1 ? SEL_ROWS : SEL_CELLS;
    int changes = 0;
    ReadPastedGrid(text, PastedGridSyntax::FreeText, [&](int dc, int dr, double value) {
        const int c = c0 + dc;
        const int r = r0 + dr;
        // Values beyond the last usable item are skipped; this paste never enlarges the table.
        if (c > ce || r > re) {
            return;
        }
        if (r == -1) {
            sheet.AxisX.Values[c] = rawFromPasted(value, sheet.AxisX.Scale);
            selection.ColumnFlags[c] = SEL_ITEM_BAND;
            changes |= CHANGE_X;
        } else if (c == -1) {
            sheet.AxisY.Values[r] = rawFromPasted(value, sheet.AxisY.Scale);
            selection.RowFlags[r] = SEL_ITEM_BAND;
            changes |= CHANGE_Y;
        } else {
            const CAxe& z = sheet.AxisZ;
            // With Scale 0.01 and RawMax 200, a pasted 850 would be 85000 raw units, above the
            // bound of 1000, so it is read as 0.85 and stored as 85.
            const bool thousandths = value / z.Scale > THOUSANDTHS_FACTOR * z.RawMax;
            sheet.Cell(c, r) = rawFromPasted(thousandths ? value * 0.001 : value, z.Scale);
            selection.CellFlags[GridIndex(c, r)] = SEL_ITEM_BAND;
            changes |= CHANGE_VALUES;
        }
    });
    // The flags were set one by one, so the bounds are brought up to date only after the last
    // value.
    selection.UpdateBounds(VisibleAreas);
    selection.Analyse(VisibleAreas);
    RepaintRequest |= REPAINT_LAYOUT;
    ChangeTransaction(changes, EDIT_CLOSE_BLOCK);
}

void TTab::pasteSheet(std::string_view text)
{
    CSheet& sheet = *CurrentSheet;
    CAxe& x = sheet.AxisX;
    CAxe& y = sheet.AxisY;
    CAxe& z = sheet.AxisZ;
    const SheetTextHeader header = ReadSheetTextHeader(text, LongestSheetHeaderLine());
    const bool xMatches = header.LabelX == x.Key;
    const bool yMatches = header.LabelY == y.Key;
    // Only the first KEY_LIMIT characters of the data label count, and a missing label is no
    // match.
    const bool dataMatches =
        header.LabelData.has_value() &&
        header.LabelData->substr(0, CAxe::KEY_LIMIT) == z.Key.substr(0, CAxe::KEY_LIMIT);
    // Text without a size, or with no label fitting this sheet, is ignored without a message.
    if (header.SizeX == 0 || header.SizeY == 0 || !(xMatches || yMatches || dataMatches)) {
        return;
    }
    const auto adaptable = [&](const CAxe& axis, int size, bool keyMatches) {
        // An axis of equal size is always accepted. A different size needs an editable, resizable
        // axis whose own label and data label both match.
        return size == axis.ItemCount ||
               (axis.Editable != 0 && axis.Resizable != 0 && keyMatches && dataMatches);
    };
    // Both axes are judged before the block opens, so a refused paste changes nothing.
    if (!adaptable(x, header.SizeX, xMatches) || !adaptable(y, header.SizeY, yMatches)) {
        ErrorMessageBox(SelectLanguageText(DIMENSIONS_DIFFER));
        return;
    }
    const auto collapseWanted = [](const CAxe& axis, bool requested) {
        // The axis policy outranks the pasted request. A paste can collapse an axis here but does
        // not expand one.
        return axis.CollapsePolicy == CAxe::COLLAPSE_ALWAYS ||
               (requested && axis.CollapsePolicy != CAxe::COLLAPSE_NEVER);
    };
    const auto clampedSize = [](const CAxe& axis, int size, int capacity) {
        // At least one item always remains. With MinItems 2, MaxItems 40 and a capacity of 32, a
        // pasted size of 50 becomes 32.
        return std::clamp(size, std::max(axis.MinItems, 1),
                          std::max(std::min(axis.MaxItems, capacity), 1));
    };

    ChangeTransaction(0, EDIT_OPEN_BLOCK);
    x.ItemCount = clampedSize(x, header.SizeX, GRID_COLUMNS);
    y.ItemCount = clampedSize(y, header.SizeY, GRID_ROWS);
    if (collapseWanted(x, header.OnlyX)) {
        x.Collapsed = 1;
    }
    if (collapseWanted(y, header.OnlyY)) {
        y.Collapsed = 1;
    }
    // With the cell grid option, one more column and row than the item counts are accepted, as far
    // as the grid's capacity allows.
    const int extra = (Options & TAB_OPT_CELL_GRID) != 0 ? 1 : 0;
    const int columns = std::min(x.ItemCount + extra, GRID_COLUMNS);
    const int rows = std::min(y.ItemCount + extra, GRID_ROWS);
    int changes = 0;
    ReadPastedGrid(text.substr(header.GridStart), PastedGridSyntax::SheetGrid,
                   [&](int dc, int dr, double value) {
                       // The pasted grid carries its headers: its first row holds X values and its
                       // first column Y values. Subtracting 1 turns those into index -1 and grid
                       // position (1, 1) into cell (0, 0); the corner is skipped.
                       const int c = dc - 1;
                       const int r = dr - 1;
                       if (c >= columns || r >= rows || (c == -1 && r == -1)) {
                           return;
                       }
                       if (r == -1) {
                           // Each part is stored only if it is editable and its own label matches,
                           // so a sheet sharing just the X label replaces the X values alone. The
                           // change kind is noted either way.
                           if (x.Editable != 0 && xMatches) {
                               x.Values[c] = rawFromPasted(value, x.Scale);
                           }
                           changes |= CHANGE_X;
                       } else if (c == -1) {
                           if (y.Editable != 0 && yMatches) {
                               y.Values[r] = rawFromPasted(value, y.Scale);
                           }
                           changes |= CHANGE_Y;
                       } else {
                           if (z.Editable != 0 && dataMatches) {
                               sheet.Cell(c, r) = rawFromPasted(value, z.Scale);
                           }
                           changes |= CHANGE_VALUES;
                       }
                   });
    // The item counts and collapsed states may differ now, so the layout is computed anew, and the
    // selection, which could name items that are gone, is dropped.
    LayoutTable();
    sheet.Selection.Clear();
    RepaintRequest |= REPAINT_LAYOUT;
    ChangeTransaction(changes, EDIT_CLOSE_BLOCK);
}
