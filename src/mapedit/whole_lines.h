#pragma once

#include "mapedit/sheet.h"

// Rows and columns that a cell selection covers wholly. A row counts when
// every cell of it within the X item count is selected, or with X collapsed
// its cell in the kept column; a column likewise.
bool LineWhollySelected(const CSheet& sheet, bool rows, int index);
int WhollySelectedLines(const CSheet& sheet, bool rows);
