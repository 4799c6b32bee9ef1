#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Reading numbers pasted into the map editor. Both "," and "." are decimal
// points; numbers are read in the C locale whatever the user's.

// How a pasted grid separates its cells.
enum class PastedGridSyntax {
    // Text from anywhere: tabs and line feeds, runs of blanks after a number
    // in the line, and from the first "{" on, braces: "{{1,2},{3,4}}". A
    // blank before exactly three digits is a digit-group gap ("1 500").
    FreeText,
    // Our own grid: only tabs and line feeds; blanks are dropped.
    SheetGrid,
};

// Calls visit (column, row, value) for every cell of the text, counted from
// (0, 0), whose token reads as a number; empty and unreadable tokens are
// skipped. A token keeps its first TOKEN_LIMIT characters.
inline constexpr std::size_t TOKEN_LIMIT = 64;
void ReadPastedGrid(std::string_view text, PastedGridSyntax syntax,
                    const std::function<void(int column, int row, double value)>& visit);

// The number at the start of a token, as scanf's "%lf" reads it; nothing when
// none is there.
std::optional<double> LeadingNumber(std::string_view token);

// A text pasted into the cell editor: up to its first tab or line feed,
// "," made ".", anything but digits, "-", "." and blanks dropped.
std::string CleanedEditorPaste(std::string_view text);

// The header of our own sheet text: the lines before the grid.
struct SheetTextHeader {
    std::optional<std::string> LabelX;
    std::optional<std::string> LabelY;
    std::optional<std::string> LabelData;
    int SizeX = 0;
    int SizeY = 0;
    bool OnlyX = false; // "OnlyXY:" asks for X collapsed
    bool OnlyY = false;
    std::size_t GridStart = 0; // where the grid's first line begins
};
// Takes line after line while it does not start with a tab, ends with a line
// feed and is no longer than lineLimit (its line feed included).
SheetTextHeader ReadSheetTextHeader(std::string_view text, std::size_t lineLimit);
