#include "mapedit/pasted_numbers.h"

#include <algorithm>
#include <charconv>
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

// A blank followed by exactly three digits and then no digit.
bool isGroupGap(std::string_view text, std::size_t at)
{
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
    if (syntax == PastedGridSyntax::FreeText && brace != std::string_view::npos) {
        readBraces(text.substr(brace), reader);
    } else {
        readLines(text, syntax, reader);
    }
}

std::optional<double> LeadingNumber(std::string_view token)
{
    double value = 0;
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
        std::string_view value = line.substr(tab + 1);
        if (key == "LabelX:") {
            header.LabelX = std::string(value);
        } else if (key == "LabelY:") {
            header.LabelY = std::string(value);
        } else if (key == "LabelData:") {
            header.LabelData = std::string(value);
        } else if (key == "SizeX:" || key == "SizeY:") {
            value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
            int size = 0;
            std::from_chars(value.data(), value.data() + value.size(), size);
            (key == "SizeX:" ? header.SizeX : header.SizeY) = size;
        } else if (key == "OnlyXY:") {
            header.OnlyX = value.starts_with('X');
            header.OnlyY = value.starts_with('Y');
        }
    }
    header.GridStart = at;
    return header;
}
