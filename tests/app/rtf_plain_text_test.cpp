#include "app/update/rtf_plain_text.h"

#include <gtest/gtest.h>

namespace {

struct RtfCase {
    const char* rtf;
    const char* text;
};

TEST(RtfPlainText, KeepsTheTextAndDropsTheFormatting)
{
    const RtfCase cases[] = {
        // What a word processor writes: tables and generator left out,
        // code page 1250 escapes, paragraphs.
        {"{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Tahoma;}}"
         "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Riched20 10.0;}"
         "\\viewkind4\\uc1\\pard\\cf1\\b\\f0\\fs20 Nov\\'e1 verze\\cf0\\b0\\par\r\n"
         "Zapalov\\'e1n\\'ed \\'e8\\'ed\\'f8\\par\r\n}",
         "Nová verze\nZapalování číř\n"},
        {"{\\rtf1 a\\line b\\tab c}", "a\nb\tc"},
        {"{\\rtf1 \\{x\\} \\\\ 50\\~%}", "{x} \\ 50\u00A0%"},
        // \uN with one replacement character (default), with none, negative.
        {"{\\rtf1 \\u269?a\\uc0\\u345 b\\u-3913 }", "čařb\uF0B7"},
        {"{\\rtf1 \\uc1\\u8364\\'80 euro}", "€ euro"},
        {"{\\rtf1 {\\*\\unknown hidden}{\\pict 0a0b}shown}", "shown"},
        // Cut short: whatever text there is.
        {"{\\rtf1 abc\\", "abc"},
        {"{\\rtf1 abc\\'4", "abc"},
        {"}}}{\\rtf1 x", "x"},
    };
    for (const RtfCase& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(RtfToPlainText(QString::fromUtf8(c.rtf)), QString::fromUtf8(c.text));
    }
}

} // namespace
