#pragma once

#include "params/param_image.h"

#include <cstdint>
#include <string>
#include <string_view>

// The building blocks of the .ign parameter text: keys padded to a fixed
// column grid and numbers in six-character cells on the writing side; a
// whitespace tokenizer and a forgiving number scanner on the reading side.
// Fields are given by base (byte address, or word index for word fields),
// scale and offset: the text shows scale x (raw + offset).

// The .ign format version this program writes.
inline constexpr int PARAM_FILE_VERSION = 96;
// The word that opens every .ign file, before the version.
inline constexpr std::string_view PARAM_FILE_KEY = "KORVELAN_KEY";

enum class FieldSign { Unsigned, Signed };

// Collects the text of one parameter file. Every "\n" becomes CR LF, as the
// file has always been written in text mode on the unit's home platform.
class ParamTextWriter {
public:
    explicit ParamTextWriter(const ParamImage& image) : image_(image) {}

    // "%5i ": right-aligned in five characters, then one blank.
    void WriteIntValue(int value);

    void WriteByteParam(int address, int scale = 1, int offset = 0,
                        FieldSign sign = FieldSign::Unsigned);
    void WriteWordParam(int word, int scale = 1, int offset = 0,
                        FieldSign sign = FieldSign::Unsigned);
    void WriteByteParams(int address, int count, int scale = 1, int offset = 0,
                         FieldSign sign = FieldSign::Unsigned);
    void WriteWordParams(int word, int count, int scale = 1, int offset = 0,
                         FieldSign sign = FieldSign::Unsigned);
    // As WriteByteParams, with a continuation line before every 15 values
    // after the first 15 (one map row per line).
    void WriteByteTable(int address, int count, int scale = 1, int offset = 0);

    // A line break, the key, and blanks up to its value column.
    void WriteLabel(std::string_view key);
    // A line of 15 blanks.
    void WriteBlankLabel() { WriteLabel(""); }
    // A continuation line: 15 blanks before the values.
    void WriteSpaceLabel() { WriteLabel(" "); }
    void WriteText(std::string_view text);

    const std::string& text() const { return text_; }
    std::string takeText() { return std::move(text_); }

private:
    const ParamImage& image_;
    std::string text_;
};

// The value column of a key: 15 for keys of up to 13 characters, 21 for 14
// to 19, 27 for 20 to 25, and so on in steps of six.
int LabelColumn(std::size_t keyLength);

// Reads a parameter text word by word. The text ends at its first NUL byte,
// as it always has; nothing is read beyond what was received.
class ParamTextReader {
public:
    // Longest key and digit run kept; longer ones are cut, never overrun.
    static constexpr std::size_t MAX_TOKEN_LENGTH = 263;
    static constexpr std::size_t MAX_DIGITS = 99;

    // The text must outlive the reader.
    explicit ParamTextReader(std::string_view text);

    // The characters up to the next blank, tab or line feed, stepping over
    // that one delimiter. False at the end of the text: a last word without a
    // delimiter behind it is not used. A carriage return is an ordinary
    // character here.
    bool ReadToken(std::string& token);

    // Skips everything but "-" and digits, then takes a "-" or digit and the
    // digits right after it and converts them as "%i" does: a leading 0 means
    // octal ("010" is 8, "08" is 0). False when the text ends first or the
    // "-" has no digits; out is 0 then. Values beyond int saturate.
    bool ReadIntToken(int& out);

    // The next number, or 0 when there is none; also used to skip one.
    int ReadInt();

    // Read one number v; when found, the field becomes v / scale - offset.
    // A byte outside its range (0..255, or -128..127 signed) becomes 0; a
    // word is cut to 16 bits. Nothing changes when no number was found.
    void ReadByteParam(ParamImage& image, int address, int scale = 1, int offset = 0,
                       FieldSign sign = FieldSign::Unsigned);
    void ReadWordParam(ParamImage& image, int word, int scale = 1, int offset = 0);
    void ReadByteParams(ParamImage& image, int address, int count, int scale = 1, int offset = 0,
                        FieldSign sign = FieldSign::Unsigned);
    void ReadWordParams(ParamImage& image, int word, int count, int scale = 1, int offset = 0);

private:
    std::string_view text_;
    std::size_t cursor_ = 0;
};

// The byte that a file value v stores in a field of the given scale, offset
// and sign: v / scale - offset, or 0 when that lies outside the byte's range.
std::uint8_t FileValueToByte(int value, int scale, int offset, FieldSign sign);
