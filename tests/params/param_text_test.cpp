/*
 * Checks the writer, which sets keys and numbers in fixed columns, and the reader, which takes
 * words and numbers back out of text. The writer appends to one text. The reader keeps a position
 * that each call moves on, so a second call shows where the first one stopped. Scale and offset
 * are applied on writing and undone on reading.
 */
#include "params/param_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ParamTextWriter, LabelsPadKeysToTheirValueColumn)
{
    struct Case {
        std::string key;
        std::size_t blanks;
    };
    // At least two blanks follow a key, and the value column moves on in steps of 6 from 15. A key
    // of 19 characters just reaches column 21; one of 20 would have a single blank there, so it
    // goes on to 27.
    const Case cases[] = {
        {"BIKE", 11},
        {"NO_LOBE_CHECK", 2},        // 13 characters: still column 15
        {"START_LIM_DELAY", 6},      // 15: column 21
        {"POWER_OUT1_SPWM_FR", 3},   // 18
        {"SPECIAL_DWELL_START", 2},  // 19
        {"ABCDEFGHIJKLMNOPQRST", 7}, // 20: column 27
        {"", 15},
        {" ", 14},
    };
    const ParamImage image;
    for (const Case& c : cases) {
        ParamTextWriter out(image);
        out.WriteLabel(c.key);
        EXPECT_EQ(out.text(), "\r\n" + c.key + std::string(c.blanks, ' ')) << c.key;
    }
}

TEST(ParamTextWriter, ValuesCarryScaleOffsetAndSign)
{
    ParamImage image;
    image.Adrb(153) = 100;
    image.Adrb(172) = 110;
    image.Adrb(208) = 70;
    image.Adrb(382) = 20;
    image.setAdrw(61, 65535);
    image.setAdrw(0, 65535);

    // A number is the cell times scale plus offset, right-aligned in five places with a blank
    // behind it: 70 - 100 gives -30 and 20 * 5 gives 100. A longer one such as 6553500 widens its
    // place and is not cut.
    ParamTextWriter out(image);
    out.WriteByteParam(153, 1, -100);
    out.WriteByteParam(172);
    out.WriteByteParam(208, 1, -100);
    out.WriteByteParam(382, 5);
    out.WriteWordParam(61, 1, 0, FieldSign::Signed);
    out.WriteWordParam(0, 100);
    EXPECT_EQ(out.text(), "    0   110   -30   100    -1 6553500 ");
}

TEST(ParamTextWriter, TableStartsAContinuationLineEveryFifteenValues)
{
    const ParamImage image;
    ParamTextWriter out(image);
    out.WriteByteTable(600, 150);
    const std::string row = [] {
        std::string r;
        for (int i = 0; i < 15; ++i) {
            r += "    0 ";
        }
        return r;
    }();
    std::string expected = row;
    // 150 values make ten rows. The first goes on the current line, so only nine line breaks are
    // written, and none follows the last value.
    for (int line = 0; line < 9; ++line) {
        expected += "\r\n" + std::string(15, ' ') + row;
    }
    EXPECT_EQ(out.text(), expected);
}

TEST(ParamTextWriter, TextLineBreaksBecomeCrLf)
{
    const ParamImage image;
    ParamTextWriter out(image);
    out.WriteText("\nHEX  a\tb\n");
    EXPECT_EQ(out.text(), "\r\nHEX  a\tb\r\n");
}

TEST(ParamTextReader, NumberScan)
{
    // Each text is followed by " 5": a second scan shows where the first one stopped.
    struct Case {
        std::string text;
        bool found;
        int value;
        int next;
    };
    // A leading 0 means octal: 010 is 8, and 0778 is 077, or 63, with the 8 skipped. A lone minus
    // ends the scan without a number, so "--7" leaves -7 for the next one. Numbers too large for
    // an int stop at its limits.
    const Case cases[] = {
        {"x12y", true, 12, 5},
        {"010", true, 8, 5},
        {"08", true, 0, 5}, // octal stops at the 8, the scan does not
        {"0778", true, 63, 5},
        {"-", false, 0, 5},
        {"--7", false, 0, -7},
        {"-0", true, 0, 5},
        {"-30x", true, -30, 5},
        {"abc", true, 5, 0},
        {"99999999999999999999", true, 2147483647, 5},
        {"-99999999999999999999", true, -2147483647 - 1, 5},
        {std::string(500, '7'), true, 2147483647, 5},
    };
    for (const Case& c : cases) {
        const std::string text = c.text + " 5";
        ParamTextReader in(text);
        // Starting from -1 shows that a scan without a number stores 0 and does not leave the old
        // value.
        int value = -1;
        EXPECT_EQ(in.ReadIntToken(value), c.found) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(in.ReadInt(), c.next) << c.text;
    }
}

TEST(ParamTextReader, NumberScanAtTheEndOfTheText)
{
    ParamTextReader in("  x ");
    int value = -1;
    EXPECT_FALSE(in.ReadIntToken(value));
    EXPECT_EQ(value, 0);
}

TEST(ParamTextReader, TokensSplitOnBlankTabAndLineFeedOnly)
{
    // Each delimiter ends a token, so two in a row give an empty one. A carriage return is no
    // delimiter and stays in the token, as in "KEY\r".
    ParamTextReader in("KEY\r\n\tA  B\rC\nLAST");
    std::string token;
    std::vector<std::string> tokens;
    while (in.ReadToken(token)) {
        tokens.push_back(token);
    }
    // The last word has no delimiter behind it and is not used.
    EXPECT_EQ(tokens, (std::vector<std::string>{"KEY\r", "", "A", "", "B\rC"}));
}

TEST(ParamTextReader, TextEndsAtItsFirstNul)
{
    // The length of 6 is given because a plain literal would already be cut at the NUL when the
    // string is built.
    const std::string text("A \0 B ", 6);
    ParamTextReader in(text);
    std::string token;
    EXPECT_TRUE(in.ReadToken(token));
    EXPECT_EQ(token, "A");
    EXPECT_FALSE(in.ReadToken(token));
}

TEST(ParamTextReader, LongTokensAreCut)
{
    const std::string text = std::string(10000, 'K') + " NEXT ";
    ParamTextReader in(text);
    std::string token;
    ASSERT_TRUE(in.ReadToken(token));
    EXPECT_EQ(token.size(), ParamTextReader::MAX_TOKEN_LENGTH);
    ASSERT_TRUE(in.ReadToken(token));
    // The cut token is still consumed up to its blank, so its tail does not turn up as the next
    // token.
    EXPECT_EQ(token, "NEXT");
}

TEST(ParamTextReader, FieldStoresUndoScaleAndOffsetAndCheckByteRange)
{
    struct Case {
        std::string text;
        int scale;
        int offset;
        FieldSign sign;
        int stored;
    };
    // The offset is subtracted and the scale divided out: -30 + 100 gives 70, and 25099 / 100
    // gives 250 with the rest dropped. A result outside the byte's range is stored as 0, not as
    // the nearest bound; a signed -5 keeps its bits as 251.
    const Case cases[] = {
        {"-30", 1, -100, FieldSign::Unsigned, 70},
        {"300", 1, 0, FieldSign::Unsigned, 0},
        {"25000", 100, 0, FieldSign::Unsigned, 250},
        {"25099", 100, 0, FieldSign::Unsigned, 250},
        {"-5", 1, 0, FieldSign::Unsigned, 0},
        {"-5", 1, 0, FieldSign::Signed, 251},
        {"-129", 1, 0, FieldSign::Signed, 0},
        {"2147483647", 1, -100, FieldSign::Unsigned, 0},
        {"-", 1, 0, FieldSign::Unsigned, 42}, // no number: unchanged
    };
    for (const Case& c : cases) {
        ParamImage image;
        image.Adrb(200) = 42;
        ParamTextReader in(c.text);
        in.ReadByteParam(image, 200, c.scale, c.offset, c.sign);
        EXPECT_EQ(image.Adrb(200), c.stored) << c.text;
    }
}

TEST(ParamTextReader, WordsAreCutToSixteenBits)
{
    ParamImage image;
    // Words have no range check like that of bytes. They keep the low 16 bits, so 70000 becomes
    // 70000 - 65536 = 4464.
    ParamTextReader in("70000 -1 2147483647");
    in.ReadWordParams(image, 0, 3);
    EXPECT_EQ(image.Adrw(0), 4464);
    EXPECT_EQ(image.Adrw(1), 65535);
    EXPECT_EQ(image.Adrw(2), 65535);
}

TEST(ParamTextReader, ShortRecordBorrowsTheNextNumbers)
{
    ParamImage image;
    // A line end does not close a record: asked for three numbers, the reader runs past NEXT_KEY
    // and takes its 3.
    ParamTextReader in("1 2\r\nNEXT_KEY 3 ");
    in.ReadByteParams(image, 300, 3);
    EXPECT_EQ(image.Adrb(300), 1);
    EXPECT_EQ(image.Adrb(301), 2);
    EXPECT_EQ(image.Adrb(302), 3);
}

} // namespace
