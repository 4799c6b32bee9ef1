/*
 * Builds the clipboard texts of a sheet: the selected items, the visible grid, or the private
 * format with its header lines. Every value passes through Writer, which applies the axis scale
 * and the decimal sign. The selection text follows the selection's mode and flags, while the two
 * grid texts share fullGrid, which ignores collapsing; SheetGridText therefore handles collapsed
 * axes itself before calling it.
 */
#include "mapedit/sheet_clipboard_text.h"

#include "mapedit/value_format.h"

#include <algorithm>
#include <string_view>

namespace {

// Shared by SheetPrivateText and LongestSheetHeaderLine, so the computed length follows the key
// that is written.
constexpr std::string_view LABEL_KEY = "Label:\t";

class Writer {
public:
    explicit Writer(bool decimalComma) : decimalComma_(decimalComma) {}

    std::string number(std::int32_t raw, double scale) const
    {
        std::string text = FormatValue(raw, scale);
        if (decimalComma_) {
            std::replace(text.begin(), text.end(), '.', ',');
        }
        return text;
    }

    // Cell (c, r), or an empty text beyond the grid (the extra cell of the on/off grid).
    std::string cell(const CSheet& sheet, int c, int r) const
    {
        // Cell checks only the flat index, so column and row are each tested here first. With all
        // columns in use, the extra cell asks for c == GRID_COLUMNS and gets an empty text.
        if (c < 0 || c >= GRID_COLUMNS || r < 0 || r >= GRID_ROWS) {
            return {};
        }
        return number(sheet.Cell(c, r), sheet.AxisZ.Scale);
    }

    std::string breakPoint(const CAxe& axis, int i) const
    {
        // The bound is the array's size, not ItemCount, so an axis without allocated values gives
        // empty texts.
        if (i < 0 || i >= static_cast<int>(axis.Values.size())) {
            return {};
        }
        return number(axis.Values[static_cast<std::size_t>(i)], axis.Scale);
    }

private:
    bool decimalComma_;
};

int usedColumns(const CSheet& sheet)
{
    // The clamp keeps loops over the used items inside the fixed-size flag arrays, whatever
    // ItemCount holds.
    return std::clamp(sheet.AxisX.ItemCount, 0, GRID_COLUMNS);
}

int usedRows(const CSheet& sheet)
{
    return std::clamp(sheet.AxisY.ItemCount, 0, GRID_ROWS);
}

bool selected(std::uint16_t flags)
{
    // Any bit counts, so items marked by a band still being dragged are included.
    return flags != 0;
}

// Text of the break points from the first to the last selected one.
std::string selectedBreakPoints(const Writer& writer, const CAxe& axis,
                                std::span<const std::uint16_t> flags, int used, char separator)
{
    int first = -1, last = -1;
    for (int i = 0; i < used; ++i) {
        if (selected(flags[static_cast<std::size_t>(i)])) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    std::string text;
    // With nothing selected, first and last are both -1 and the i >= 0 test stops the loop. With
    // items 2 and 4 selected, i runs from 2 to 4 and item 3 adds only its separator, giving value,
    // separator, separator, value.
    for (int i = first; i >= 0 && i <= last; ++i) {
        if (i > first) {
            text += separator;
        }
        if (selected(flags[static_cast<std::size_t>(i)])) {
            text += writer.breakPoint(axis, i);
        }
    }
    return text;
}

std::string selectedCells(const Writer& writer, const CSheet& sheet)
{
    const TSel& selection = sheet.Selection;
    const auto columnUsed = [&](int c) {
        return sheet.AxisX.Collapsed == 0 || c == sheet.AxisX.KeptIndex;
    };
    const auto rowUsed = [&](int r) {
        return sheet.AxisY.Collapsed == 0 || r == sheet.AxisY.KeptIndex;
    };
    // The box starts inside out, so if no cell qualifies, top stays above bottom, the output loop
    // never runs and the text is empty.
    int left = GRID_COLUMNS, right = -1, top = GRID_ROWS, bottom = -1;
    for (int r = 0; r < usedRows(sheet); ++r) {
        for (int c = 0; c < usedColumns(sheet); ++c) {
            if (columnUsed(c) && rowUsed(r) && selected(selection.CellFlags[GridIndex(c, r)])) {
                left = std::min(left, c);
                right = std::max(right, c);
                top = std::min(top, r);
                bottom = std::max(bottom, r);
            }
        }
    }
    // On a collapsed axis the box spans its kept item alone.
    std::string text;
    for (int r = top; r <= bottom; ++r) {
        if (r > top) {
            text += '\n';
        }
        for (int c = left; c <= right; ++c) {
            if (c > left) {
                text += '\t';
            }
            // Separators are written before this test, so unselected cells keep their place. With
            // (1, 0) and (2, 1) selected, the first line is a value and a tab, the second a tab
            // and a value.
            if (selected(selection.CellFlags[GridIndex(c, r)])) {
                text += writer.cell(sheet, c, r);
            }
        }
    }
    return text;
}

// Puts separators between items only; an empty item still keeps its place, and a count of 0 gives
// an empty text.
std::string joined(int count, char separator, auto item)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            text += separator;
        }
        text += item(i);
    }
    return text;
}

// The header of row r; rows beyond the Y items (the on/off grid's extra
// row) have an empty one.
std::string rowHeader(const Writer& writer, const CSheet& sheet, int r)
{
    return r < usedRows(sheet) ? writer.breakPoint(sheet.AxisY, r) : std::string();
}

// The grid with its header row and header column.
std::string fullGrid(const Writer& writer, const CSheet& sheet, int extra)
{
    const int columns = usedColumns(sheet);
    // The leading tab leaves the corner above the row headers empty, so the X break points line up
    // with their cells.
    std::string text = "\t";
    text += joined(columns, '\t', [&](int c) { return writer.breakPoint(sheet.AxisX, c); });
    // The extra item widens the value rows and adds a row, but not the header line: 2 columns by 2
    // rows with extra 1 give 2 break points above 3 rows of 3 cells.
    for (int r = 0; r < usedRows(sheet) + extra; ++r) {
        text += '\n';
        text += rowHeader(writer, sheet, r);
        text += '\t';
        text += joined(columns + extra, '\t', [&](int c) { return writer.cell(sheet, c, r); });
    }
    return text;
}

} // namespace

std::string SelectionClipboardText(const CSheet& sheet, bool decimalComma)
{
    const Writer writer(decimalComma);
    const TSel& selection = sheet.Selection;
    if (selection.Count == 0) {
        return {};
    }
    // Mode picks the one flag array to read; a column or row selection yields break points, not
    // the cells beneath them.
    switch (selection.Mode) {
    case SEL_CELLS:
        return selectedCells(writer, sheet);
    case SEL_COLUMNS:
        return selectedBreakPoints(writer, sheet.AxisX, selection.ColumnFlags, usedColumns(sheet),
                                   '\t');
    case SEL_ROWS:
        return selectedBreakPoints(writer, sheet.AxisY, selection.RowFlags, usedRows(sheet), '\n');
    default:
        return {};
    }
}

std::string SheetGridText(const CSheet& sheet, bool cellGrid, bool decimalComma)
{
    const Writer writer(decimalComma);
    const int extra = cellGrid ? 1 : 0;
    const CAxe& x = sheet.AxisX;
    const CAxe& y = sheet.AxisY;
    if (x.Collapsed == 0 && y.Collapsed == 0) {
        return fullGrid(writer, sheet, extra);
    }
    // With both axes collapsed a single value remains, written without headers.
    if (x.Collapsed != 0 && y.Collapsed != 0) {
        return writer.cell(sheet, x.KeptIndex, y.KeptIndex);
    }
    // The on/off grid's extra row or cell stays with the axis that is shown.
    if (x.Collapsed != 0) {
        return joined(usedRows(sheet) + extra, '\n', [&](int r) {
            return rowHeader(writer, sheet, r) + '\t' + writer.cell(sheet, x.KeptIndex, r);
        });
    }
    // Two lines, break points above values, without a leading tab because there is no row header
    // column. The extra cell lengthens only the value line.
    return joined(usedColumns(sheet), '\t', [&](int c) { return writer.breakPoint(x, c); }) + '\n' +
           joined(usedColumns(sheet) + extra, '\t',
                  [&](int c) { return writer.cell(sheet, c, y.KeptIndex); });
}

std::string SheetPrivateText(const CSheet& sheet, bool cellGrid, bool decimalComma)
{
    const Writer writer(decimalComma);
    // Y is tested first, so a sheet with both axes collapsed is written as "Y".
    const char* collapsed = sheet.AxisY.Collapsed != 0   ? "Y"
                            : sheet.AxisX.Collapsed != 0 ? "X"
                                                         : "";
    std::string text;
    text += std::string(LABEL_KEY) + sheet.Name + "\n";
    text += "LabelX:\t" + sheet.AxisX.Key + "\n";
    text += "LabelY:\t" + sheet.AxisY.Key + "\n";
    text += "LabelData:\t" + sheet.AxisZ.Key + "\n";
    text += "SizeX:\t" + std::to_string(sheet.AxisX.ItemCount) + "\n";
    text += "SizeY:\t" + std::to_string(sheet.AxisY.ItemCount) + "\n";
    text += std::string("OnlyXY:\t") + collapsed + "\n";
    text += fullGrid(writer, sheet, cellGrid ? 1 : 0);
    return text;
}

std::size_t LongestSheetHeaderLine()
{
    // The key's 7 bytes, 255 for the name and 1 for the line feed make 263. This relies on
    // SetName's cut, since Name itself has no limit.
    return LABEL_KEY.size() + CSheet::NAME_LIMIT + 1;
}
