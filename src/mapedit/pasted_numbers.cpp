/*
 * Turns pasted text into numbers with their column and row. ReadPastedGrid picks a brace or a line
 * scanner; both feed number characters one at a time to a GridReader, which gathers a token and
 * calls visit when a cell, a line or the text ends. The scanners decide what separates cells,
 * while the reader keeps the position. CleanedEditorPaste and ReadSheetTextHeader work apart from
 * this, on a single value and on the lines before a grid.
 */
#include "mapedit/pasted_numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isNumberCharacter(char c)
{
    return isDigit(c) || c == '-' || c == '.';
}

// An integer as scanf's "%i" reads it: blanks first, a sign, then "0x" for
// hexadecimal, a leading "0" for octal, else decimal; 0 when none is there.
// Values beyond an int are cut to its range.
int scanfInteger(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    int base = 10;
    // Without a hexadecimal digit after it, "0x" falls through to the octal case and reads as 0.
    if ((text.starts_with("0x") || text.starts_with("0X")) && text.size() > 2 &&
        std::isxdigit(static_cast<unsigned char>(text[2])) != 0) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.starts_with('0')) {
        base = 8;
    }
    unsigned long long magnitude = 0;
    // from_chars leaves magnitude alone on failure: without digits it stays 0, and an overflow has
    // to be set by hand.
    if (std::from_chars(text.data(), text.data() + text.size(), magnitude, base).ec ==
        std::errc::result_out_of_range) {
        magnitude = ULLONG_MAX;
    }
    // One above INT_MAX is let through so that the negative side can reach INT_MIN: -9999999999
    // becomes -2147483648, while the positive value ends at 2147483647.
    const long long value = std::min<unsigned long long>(magnitude, INT_MAX + 1ULL);
    return static_cast<int>(std::clamp<long long>(negative ? -value : value, INT_MIN, INT_MAX));
}

// A blank followed by exactly three digits and then no digit.
bool isGroupGap(std::string_view text, std::size_t at)
{
    // In "1 500" the blank is a gap; in "1 50" and "1 5000" it is not.
    if (text[at] != ' ') {
        return false;
    }
    for (std::size_t k = at + 1; k <= at + 3; ++k) {
        if (k >= text.size() || !isDigit(text[k])) {
            return false;
        }
    }
    return at + 4 >= text.size() || !isDigit(text[at + 4]);
}

// Collects one token at a time and tracks its column and row. endCell and endLine report the token
// before they move on, so visit gets the position of the cell that just ended. The function passed
// in must outlive the reader, which holds only a reference.
class GridReader {
public:
    GridReader(const std::function<void(int, int, double)>& visit) : visit_(visit) {}

    void addCharacter(char c)
    {
        if (token_.size() < TOKEN_LIMIT) {
            token_ += c;
        }
        lineHasNumber_ = true;
    }
    void endCell()
    {
        flush();
        ++column_;
    }
    void endLine()
    {
        flush();
        column_ = 0;
        ++row_;
        lineHasNumber_ = false;
    }
    // Reports the token without moving on; the scanners call it last, for a final cell with no
    // separator after it.
    void flush()
    {
        if (const std::optional<double> value = LeadingNumber(token_)) {
            visit_(column_, row_, *value);
        }
        token_.clear();
    }
    bool lineHasNumber() const { return lineHasNumber_; }

private:
    const std::function<void(int, int, double)>& visit_;
    std::string token_;
    int column_ = 0;
    int row_ = 0;
    bool lineHasNumber_ = false;
};

// Here a comma separates cells. In "{{1,2},{3,4}}" the comma after 1 ends a cell, the brace after
// 2 ends the line, and the comma between the pairs is ignored because a brace has come since the
// last number character.
void readBraces(std::string_view text, GridReader& reader)
{
    int bracesSinceNumber = 0;
    for (const char c : text) {
        if (isNumberCharacter(c)) {
            reader.addCharacter(c);
            bracesSinceNumber = 0;
        } else if (c == '{') {
            ++bracesSinceNumber;
        } else if (c == '}') {
            ++bracesSinceNumber;
            reader.endLine();
        } else if (c == ',' && bracesSinceNumber == 0) {
            reader.endCell();
        } else if (c == '\t') {
            reader.endCell();
        } else if (c == '\n') {
            reader.endLine();
        }
    }
    reader.flush();
}

void readLines(std::string_view text, PastedGridSyntax syntax, GridReader& reader)
{
    // In a sheet grid a blank matches no branch and vanishes, so "1 500" becomes 1500; free text
    // gets the same result through isGroupGap.
    const bool freeText = syntax == PastedGridSyntax::FreeText;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at] == ',' ? '.' : text[at];
        if (isNumberCharacter(c)) {
            reader.addCharacter(c);
        } else if (c == '\t') {
            reader.endCell();
        } else if (c == '\n') {
            reader.endLine();
        } else if (c == ' ' && freeText && !isGroupGap(text, at)) {
            while (at + 1 < text.size() && text[at + 1] == ' ') {
                ++at;
            }
            // Indentation before the first number must not shift the columns.
            if (reader.lineHasNumber()) {
                reader.endCell();
            }
        }
    }
    reader.flush();
}

} // namespace

void ReadPastedGrid(std::string_view text, PastedGridSyntax syntax,
                    const std::function<void(int, int, double)>& visit)
{
    GridReader reader(visit);
    const std::size_t brace = text.find('{');
    // Text before the first brace is skipped.
    if (syntax == PastedGridSyntax::FreeText && brace != std::string_view::npos) {
        readBraces(text.substr(brace), reader);
    } else {
        readLines(text, syntax, reader);
    }
}

std::optional<double> LeadingNumber(std::string_view token)
{
    double value = 0;
    // Reading stops at the first character that does not fit: "1.5-3" gives 1.5 and a lone "-"
    // gives nothing.
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value,
                                              std::chars_format::general);
    if (error != std::errc{} || end == token.data() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string CleanedEditorPaste(std::string_view text)
{
    text = text.substr(0, text.find_first_of("\t\n"));
    std::string cleaned;
    for (char c : text) {
        c = c == ',' ? '.' : c;
        if (isNumberCharacter(c) || c == ' ') {
            cleaned += c;
        }
    }
    return cleaned;
}

SheetTextHeader ReadSheetTextHeader(std::string_view text, std::size_t lineLimit)
{
    SheetTextHeader header;
    std::size_t at = 0;
    while (at < text.size() && text[at] != '\t') {
        const std::size_t feed = text.find('\n', at);
        // The length counts the line feed too. Breaking here leaves the position on the refused
        // line, which becomes GridStart.
        if (feed == std::string_view::npos || feed + 1 - at > lineLimit) {
            break;
        }
        const std::string_view line = text.substr(at, feed - at);
        at = feed + 1;
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, tab);
        const std::string_view value = line.substr(tab + 1);
        if (key == "LabelX:") {
            header.LabelX = std::string(value);
        } else if (key == "LabelY:") {
            header.LabelY = std::string(value);
        } else if (key == "LabelData:") {
            header.LabelData = std::string(value);
        } else if (key == "SizeX:" || key == "SizeY:") {
            (key == "SizeX:" ? header.SizeX : header.SizeY) = scanfInteger(value);
        } else if (key == "OnlyXY:") {
            // Both flags are set from the first letter, so at most one of them is true.
            header.OnlyX = value.starts_with('X');
            header.OnlyY = value.starts_with('Y');
        }
    }
    header.GridStart = at;
    return header;
}
