/*
 * Converts between image values and the numbers of a parameter file. The writer appends to one
 * string and gives out scale * (raw + offset); the reader undoes this with value / scale - offset.
 * The reader's word and number calls share one cursor that only moves forward, so a caller reads a
 * key first and then asks for its values in file order.
 */
#include "params/param_text.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

constexpr int FIRST_VALUE_COLUMN = 15;
constexpr int VALUES_PER_TABLE_LINE = 15;
constexpr std::string_view LINE_BREAK = "\r\n";

// CR is not a delimiter, so a word directly before a CR LF keeps the CR in its token. Keys from
// WriteLabel are followed by spaces and are not affected.
bool isDelimiter(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "%i" on a run of an optional "-" and digits: a leading 0 switches to octal
// and the conversion stops at the first digit that the base does not have.
int convertDigits(std::string_view run)
{
    const bool negative = !run.empty() && run.front() == '-';
    if (negative) {
        run.remove_prefix(1);
    }
    // So "010" gives 8, and "08" gives 0 because 8 is no octal digit.
    const int base = (!run.empty() && run.front() == '0') ? 8 : 10;
    const std::int64_t limit = negative
                                   ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                   : std::numeric_limits<int>::max();
    std::int64_t value = 0;
    for (char c : run) {
        const int digit = c - '0';
        if (digit >= base) {
            break;
        }
        // Clamping at every digit keeps the 64-bit product from overflowing however long the run
        // is: "99999999999" ends as 2147483647.
        value = std::min(value * base + digit, limit);
    }
    return static_cast<int>(negative ? -value : value);
}

std::int64_t fileValueToRaw(int value, int scale, int offset)
{
    assert(scale > 0);
    // The division drops the remainder before the offset is taken off: 57 at scale 10 and offset 0
    // becomes 5.
    return static_cast<std::int64_t>(value) / scale - offset;
}

} // namespace

int LabelColumn(std::size_t keyLength)
{
    // Leaves at least two spaces after a key: 13 characters still give column 15, 14 move on to
    // column 21. WriteLabel relies on this for its unsigned subtraction. The test for short keys
    // keeps keyLength - 2 from wrapping.
    const int q = keyLength < 2 ? 0 : static_cast<int>((keyLength - 2) / 6);
    return std::max(FIRST_VALUE_COLUMN, 6 * q + 9);
}

std::uint8_t FileValueToByte(int value, int scale, int offset, FieldSign sign)
{
    const std::int64_t raw = fileValueToRaw(value, scale, offset);
    const std::int64_t low = sign == FieldSign::Signed ? -128 : 0;
    const std::int64_t high = sign == FieldSign::Signed ? 127 : 255;
    // Out of range means 0, not the nearest limit: 256 at scale 1 and offset 0 is stored as 0, not
    // 255.
    if (raw < low || raw > high) {
        return 0;
    }
    return static_cast<std::uint8_t>(raw);
}

// ---- writing ----

void ParamTextWriter::WriteIntValue(int value)
{
    char cell[16];
    // Five is a minimum width. Longer numbers take more room, and the trailing space still
    // separates them from the next.
    const int length = std::snprintf(cell, sizeof cell, "%5i ", value);
    text_.append(cell, static_cast<std::size_t>(length));
}

void ParamTextWriter::WriteByteParam(int address, int scale, int offset, FieldSign sign)
{
    const int raw = sign == FieldSign::Signed ? image_.AdrbSigned(address) : image_.Adrb(address);
    // Raw 12 with scale 5 and offset -2 is written as 50, and reading gives 50 / 5 + 2 = 12 again.
    WriteIntValue(scale * (raw + offset));
}

void ParamTextWriter::WriteWordParam(int word, int scale, int offset, FieldSign sign)
{
    const int raw = sign == FieldSign::Signed ? image_.AdrwSigned(word) : image_.Adrw(word);
    WriteIntValue(scale * (raw + offset));
}

void ParamTextWriter::WriteByteParams(int address, int count, int scale, int offset, FieldSign sign)
{
    for (int i = 0; i < count; ++i) {
        WriteByteParam(address + i, scale, offset, sign);
    }
}

void ParamTextWriter::WriteWordParams(int word, int count, int scale, int offset, FieldSign sign)
{
    for (int i = 0; i < count; ++i) {
        WriteWordParam(word + i, scale, offset, sign);
    }
}

void ParamTextWriter::WriteByteTable(int address, int count, int scale, int offset)
{
    for (int i = 0; i < count; ++i) {
        // The first row continues the caller's label line, and no break follows the last: 30
        // values break once, before the 16th.
        if (i > 0 && i % VALUES_PER_TABLE_LINE == 0) {
            WriteSpaceLabel();
        }
        WriteByteParam(address + i, scale, offset);
    }
}

void ParamTextWriter::WriteLabel(std::string_view key)
{
    WriteText("\n");
    text_.append(key);
    text_.append(static_cast<std::size_t>(LabelColumn(key.size())) - key.size(), ' ');
}

void ParamTextWriter::WriteText(std::string_view text)
{
    for (char c : text) {
        // Callers pass a bare "\n"; a "\r\n" in the text would come out as CR CR LF.
        if (c == '\n') {
            text_.append(LINE_BREAK);
        } else {
            text_.push_back(c);
        }
    }
}

// ---- reading ----

ParamTextReader::ParamTextReader(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

// Two delimiters in a row give an empty token with true. At the end of the text the result is
// false, yet token may hold a last word. Characters past MAX_TOKEN_LENGTH are dropped but
// consumed, so they do not turn up as the next word.
bool ParamTextReader::ReadToken(std::string& token)
{
    token.clear();
    while (cursor_ < text_.size()) {
        const char c = text_[cursor_++];
        if (isDelimiter(c)) {
            return true;
        }
        if (token.size() < MAX_TOKEN_LENGTH) {
            token.push_back(c);
        }
    }
    return false;
}

bool ParamTextReader::ReadIntToken(int& out)
{
    out = 0;
    // Skips letters and line breaks too, so a missing value is filled by the next number further
    // on, even one behind another key.
    while (cursor_ < text_.size() && text_[cursor_] != '-' && !isDigit(text_[cursor_])) {
        ++cursor_;
    }
    if (cursor_ == text_.size()) {
        return false;
    }
    const std::size_t start = cursor_++;
    while (cursor_ < text_.size() && isDigit(text_[cursor_])) {
        ++cursor_;
    }
    // Digits past the kept length are consumed with the number but not converted.
    const std::size_t kept = std::min(cursor_ - start, MAX_DIGITS);
    const std::string_view run = text_.substr(start, kept);
    // A lone "-" is consumed and counts as no number.
    if (run == "-") {
        return false;
    }
    out = convertDigits(run);
    return true;
}

int ParamTextReader::ReadInt()
{
    int value = 0;
    ReadIntToken(value);
    return value;
}

void ParamTextReader::ReadByteParam(ParamImage& image, int address, int scale, int offset,
                                    FieldSign sign)
{
    int value = 0;
    // Without a number the byte keeps its old value, whereas a number out of range sets it to 0.
    if (ReadIntToken(value)) {
        image.Adrb(address) = FileValueToByte(value, scale, offset, sign);
    }
}

void ParamTextReader::ReadWordParam(ParamImage& image, int word, int scale, int offset)
{
    int value = 0;
    if (ReadIntToken(value)) {
        // Keeps the low 16 bits: -1 is stored as 0xFFFF, which AdrwSigned returns as -1.
        image.setAdrw(word, static_cast<std::uint16_t>(fileValueToRaw(value, scale, offset)));
    }
}

void ParamTextReader::ReadByteParams(ParamImage& image, int address, int count, int scale,
                                     int offset, FieldSign sign)
{
    for (int i = 0; i < count; ++i) {
        ReadByteParam(image, address + i, scale, offset, sign);
    }
}

void ParamTextReader::ReadWordParams(ParamImage& image, int word, int count, int scale, int offset)
{
    for (int i = 0; i < count; ++i) {
        ReadWordParam(image, word + i, scale, offset);
    }
}
