#pragma once

#include "mapedit/sheet.h"

#include <string>

// The texts a sheet puts on the clipboard. Numbers are written as the table
// shows them (digit groups of three split by blanks); decimalComma writes
// "," for the decimal point, as Czech users expect.

// The selected items: a cell selection as rows of cells over its bounding box
// (unselected cells empty, a collapsed axis giving only its kept item), a
// column selection as the break points from its first to its last selected
// column separated by tabs, a row selection likewise by line feeds. Empty
// when nothing is selected.
std::string SelectionClipboardText(const CSheet& sheet, bool decimalComma);

// The whole sheet as a tab-separated grid with a header row of X break points
// and a header column of Y break points; a collapsed axis is left out. With
// cellGrid every row has one more cell and there is one more row, whose
// header is empty.
std::string SheetGridText(const CSheet& sheet, bool cellGrid, bool decimalComma);

// Our own sheet format: header lines of a key, a tab and a value ("Label:",
// "LabelX:", "LabelY:", "LabelData:", "SizeX:", "SizeY:", "OnlyXY:"), then
// the full grid with both headers whatever is collapsed.
std::string SheetPrivateText(const CSheet& sheet, bool cellGrid, bool decimalComma);

// The longest header line SheetPrivateText writes, its line feed included:
// the label line with a name of the longest length a sheet keeps.
std::size_t LongestSheetHeaderLine();
