#include "common/cp1250.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1250, CzechTextInEitherEncodingReadsTheSame)
{
    const QString expected = QString::fromUtf8("Zjišťuji aktualizace – ČŘŽ €");
    // The same words in code page 1250 bytes.
    const std::string cp1250 = "Zji\x9A\x9Duji aktualizace \x96 \xC8\xD8\x8E \x80";
    EXPECT_EQ(DecodeUtf8OrCp1250(cp1250), expected);
    EXPECT_EQ(DecodeUtf8OrCp1250(expected.toStdString()), expected);
}

TEST(Cp1250, Utf8TextBecomesOneByteACharacter)
{
    EXPECT_EQ(Utf8ToCp1250("Zjišťuji aktualizace – ČŘŽ €"),
              "Zji\x9A\x9Duji aktualizace \x96 \xC8\xD8\x8E \x80");
    // Characters the code page lacks stand as a question mark each.
    EXPECT_EQ(Utf8ToCp1250("a\u4E2Db\U0001F600c"), "a?b?c");
}

TEST(Cp1250, UnassignedBytesBecomeTheReplacementCharacter)
{
    for (const unsigned char byte : {0x81, 0x83, 0x88, 0x90, 0x98}) {
        EXPECT_EQ(Cp1250ToUnicode(byte), u'\uFFFD') << int(byte);
    }
    EXPECT_EQ(Cp1250ToUnicode('A'), u'A');
    EXPECT_EQ(Cp1250ToUnicode(0xFF), u'\u02D9');
}

} // namespace
