/*
 * Tests how SelectLanguageText picks one wording out of a multilingual string, either for a
 * language passed in or for the current one. Well-formed and plain texts must raise no message
 * box; a malformed text comes back unchanged and raises exactly one. FakeMessageBoxes records the
 * boxes so that tests can count and read them.
 */
#include "common/language_text.h"

#include "support/fake_message_boxes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "###" opens a multilingual text and "##" parts the wordings, in the order English, German,
// Czech.
constexpr const char* READ_ERROR = "###Read error !##Lesefehler !##Chyba čtení !";

class LanguageTextTest : public ::testing::Test {
protected:
    // The language index outlives a test, so it is set to English on both sides to keep tests
    // independent of their order.
    void SetUp() override { SetLanguageIndex(LANGUAGE_ENGLISH); }
    void TearDown() override { SetLanguageIndex(LANGUAGE_ENGLISH); }

    void expectOneErrorBox(const std::string& text)
    {
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].caption, "Error");
        EXPECT_EQ(boxes.shown[0].text, text);
        EXPECT_EQ(boxes.shown[0].buttons, platform::MessageButtons::Ok);
    }

    FakeMessageBoxes boxes;
};

TEST_F(LanguageTextTest, PicksTheWordingOfEachLanguage)
{
    struct Case {
        const char* text;
        int language;
        const char* expected;
    };
    // Languages out of range, such as 7 and -5, get English. A wording that is empty, blank or
    // just ".." counts as missing, but "..x" is a real one.
    const Case cases[] = {
        {READ_ERROR, LANGUAGE_ENGLISH, "Read error !"},
        {READ_ERROR, LANGUAGE_GERMAN, "Lesefehler !"},
        {READ_ERROR, LANGUAGE_CZECH, "Chyba čtení !"},
        {READ_ERROR, 7, "Read error !"},
        {READ_ERROR, -5, "Read error !"},
        // Only English given.
        {"###Only", LANGUAGE_CZECH, "Only"},
        {"###One##Zwei", LANGUAGE_CZECH, "One"},
        // Missing German falls back to English, Czech still found behind it.
        {"###Yes####Ano", LANGUAGE_GERMAN, "Yes"},
        {"###Yes####Ano", LANGUAGE_CZECH, "Ano"},
        {"###Yes##..##Ano", LANGUAGE_GERMAN, "Yes"},
        {"###Yes##..x##Ano", LANGUAGE_GERMAN, "..x"},
        {"###Yes##Ja##..", LANGUAGE_CZECH, "Yes"},
        // Blanks before a separator go; the last wording is kept as given.
        {"###A  ##B\t\r\n##C ", LANGUAGE_ENGLISH, "A"},
        {"###A  ##B\t\r\n##C ", LANGUAGE_GERMAN, "B"},
        {"###A  ##B\t\r\n##C ", LANGUAGE_CZECH, "C "},
        {"###A##   ##C", LANGUAGE_GERMAN, "A"},
        // Text after a third separator is never reached.
        {"###a##b##c##d", LANGUAGE_CZECH, "c"},
        {"###a##b##c  ##d", LANGUAGE_CZECH, "c"},
        {"###A##", LANGUAGE_GERMAN, "A"},
        {"###", LANGUAGE_ENGLISH, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectLanguageText(c.text, c.language), c.expected)
            << c.text << " / " << c.language;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(LanguageTextTest, PlainTextComesBackUnchangedInEveryLanguage)
{
    // Without the opening marker, inner "##" and trailing blanks are ordinary text and must
    // survive.
    for (int language : {LANGUAGE_CURRENT, LANGUAGE_ENGLISH, LANGUAGE_GERMAN, LANGUAGE_CZECH, 9}) {
        EXPECT_EQ(SelectLanguageText("Plain ## text  ", language), "Plain ## text  ");
        EXPECT_EQ(SelectLanguageText("", language), "");
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(LanguageTextTest, CurrentLanguageIsReadOnEveryPick)
{
    const std::string text = READ_ERROR;
    EXPECT_EQ(SelectLanguageText(text), "Read error !");
    SetLanguageIndex(LANGUAGE_CZECH);
    // No language is passed, so the change made just above must take effect at once, with nothing
    // remembered from the first pick.
    EXPECT_EQ(SelectLanguageText(text), "Chyba čtení !");
    EXPECT_EQ(SelectLanguageText(text), "Chyba čtení !");
    EXPECT_EQ(text, READ_ERROR);
}

TEST_F(LanguageTextTest, MissingThirdMarkerIsReported)
{
    EXPECT_EQ(SelectLanguageText("##x##y", LANGUAGE_GERMAN), "##x##y");
    expectOneErrorBox("Chybi ### na zacatku v jazykovem retezci !\n##x##y");
}

TEST_F(LanguageTextTest, SingleHashIsReportedAsBadVariantCount)
{
    EXPECT_EQ(SelectLanguageText("#x", LANGUAGE_GERMAN), "#x");
    // The character after a lone "#" is read as the number of wordings: 'x' has code 120, which is
    // over the limit of 3.
    expectOneErrorBox("Chybny pocet jazykovych mutaci (120 > 3 || 120==0) !\n ");
}

TEST_F(LanguageTextTest, WordingLongerThan255CharactersIsReported)
{
    // One character over the limit of 255.
    const std::string tooLong(256, 'a');
    for (const std::string& text : {"###" + tooLong + "##b##c", "###a##" + tooLong + "##c"}) {
        // A fresh recorder for each text, so that each must raise exactly one box of its own.
        FakeMessageBoxes local;
        // Czech is asked for, yet an overlong English or German wording ahead of it still fails
        // the whole text.
        EXPECT_EQ(SelectLanguageText(text, LANGUAGE_CZECH), text);
        ASSERT_EQ(local.shown.size(), 1u);
        EXPECT_EQ(local.shown[0].text, "Prilis dlouha jazykova mutace (>255 chars) !\n" + text);
    }
}

TEST_F(LanguageTextTest, LengthLimitCountsCharactersAndSparesTheLastWording)
{
    std::string czech;
    for (int i = 0; i < 255; ++i) {
        czech += "č"; // two bytes each
    }
    const std::string longLast(400, 'z');
    // 255 characters take 510 bytes here and still pass, so the limit is not in bytes. The 400 z's
    // pass because the last wording has no limit.
    EXPECT_EQ(SelectLanguageText("###a##" + czech + "##" + longLast, LANGUAGE_GERMAN), czech);
    EXPECT_EQ(SelectLanguageText("###a##b##" + longLast, LANGUAGE_CZECH), longLast);
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
