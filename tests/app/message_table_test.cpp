/*
 * Builds the message table for one language at a time and reads texts back by number. Build has to
 * run before Message, and a later Build on the same table must replace what the earlier one left.
 * The tests compare exact wordings, line breaks and one fixed text length. They also check which
 * numbers have a text at all, in English, German and Czech alike.
 */
#include "app/languages/message_table.h"

#include "common/language_text.h"
#include "common/message_ids.h"

#include <QString>
#include <climits>
#include <gtest/gtest.h>

namespace {

// One expected wording. The text is compared in full, so a changed space or accent fails the row.
struct MessageCase {
    int language;
    int number;
    const char* text;
};

TEST(MessageTable, PicksTheWordingOfTheLanguage)
{
    const MessageCase cases[] = {
        {LANGUAGE_ENGLISH, MSG_OPEN_FILE_ERROR, "Open file error!"},
        {LANGUAGE_GERMAN, MSG_OPEN_FILE_ERROR, "Fehler beim öffnen der Datei!"},
        {LANGUAGE_CZECH, MSG_OPEN_FILE_ERROR, "Chyba při otevírání souboru!"},
        {LANGUAGE_GERMAN, MSG_WARNING, "Warning"}, // German keeps the English word here
        {LANGUAGE_CZECH, MSG_WARNING, "Varování"},
        {LANGUAGE_CZECH, MSG_COM_OFFLINE, "COM &odpojen"},
        {LANGUAGE_GERMAN, MSG_COM_AUTO, "COM &auto"},
        {LANGUAGE_CZECH, 83, "N2O"}, // a number without a MessageId name
        {LANGUAGE_GERMAN, MSG_TACHO_LAMBDA, "Tacho Lambda"},
        {LANGUAGE_GERMAN, MSG_VERSION_MISMATCH,
         "Programm der Zündung ist nicht kompatibel mit dem Programm am PC!"},
        {LANGUAGE_ENGLISH, MSG_LIMITER, "Limiter"},
        // The unit's own wordings, slips and all
        {LANGUAGE_ENGLISH, MSG_PROGRAMMINGS, "Number of Programing"},
        {LANGUAGE_GERMAN, MSG_SUBVERSION_MISMATCH, "Inkongruend SubVersion PC und der Zündung!"},
        {LANGUAGE_CZECH, MSG_VERSION_MISMATCH, "Neshodné verze proramu v PC a zapalování!"},
    };
    for (const MessageCase& c : cases) {
        // A new table for each row, so no text from the previous row's language can make this one
        // pass.
        MessageTable table;
        table.Build(c.language);
        EXPECT_EQ(table.Message(c.number), c.text)
            << "message " << c.number << " language " << c.language;
    }
}

TEST(MessageTable, MultiLineMessagesKeepTheirLineBreaks)
{
    MessageTable table;
    table.Build(LANGUAGE_ENGLISH);
    // A position of 0 means the message starts with this text; the rest of it is left open.
    EXPECT_EQ(table.Message(MSG_OLDER_IGN_VERSION)
                  .find("Older or another version of *.ign file!\n\nSome parameters"),
              0u);
    EXPECT_TRUE(table.Message(MSG_DIFFERENT_BIKE).ends_with(" are you sure to reprogram it ?\n"));
    // The same table is built again, so the Czech endings also show that the English text is gone.
    table.Build(LANGUAGE_CZECH);
    EXPECT_TRUE(table.Message(MSG_DIFFERENT_BIKE).ends_with("tuto změnu ?"));
    EXPECT_EQ(table.Message(MSG_NEW_INSTALLATION).find("Toto je nová instalace"), 0u);
}

TEST(MessageTable, PickUpErrorIsFortyCharactersInEveryLanguage)
{
    for (int language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN, LANGUAGE_CZECH}) {
        MessageTable table;
        table.Build(language);
        // Counted as a QString because the table's text is UTF-8, where an accented letter takes
        // two bytes; here it counts as one character.
        const QString text = QString::fromStdString(table.Message(MSG_PICKUP_SYSTEM_ERROR));
        EXPECT_EQ(text.size(), 40) << "language " << language;
        // Forty blanks would meet the length check too, so the text must also hold something
        // visible.
        EXPECT_FALSE(text.trimmed().isEmpty());
    }
}

// Every number some part of the program reads has a wording in every
// language; the unused numbers, 14 and the numbers outside the table are empty.
TEST(MessageTable, EveryUsedNumberHasATextInEachLanguage)
{
    // With the list below, this covers 13 to 91 without a gap or an overlap. A number that gains
    // or loses its text has to move from one list to the other.
    const int usedNumbers[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 29, 30, 31, 32, 33, 34,
                               35, 36, 37, 38, 39, 40, 41, 42, 45, 46, 48, 49, 50, 51, 52, 53, 54,
                               55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71,
                               72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 90};
    // INT_MIN and INT_MAX catch a lookup that calculates with the number before checking its
    // range.
    const int emptyNumbers[] = {-1, 0,  13, 14, 15, 27, 28,   43,      44,
                                47, 86, 87, 88, 89, 91, 1000, INT_MIN, INT_MAX};
    for (int language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN, LANGUAGE_CZECH}) {
        MessageTable table;
        table.Build(language);
        for (int number : usedNumbers) {
            EXPECT_FALSE(table.Message(number).empty())
                << "message " << number << " language " << language;
        }
        for (int number : emptyNumbers) {
            EXPECT_TRUE(table.Message(number).empty())
                << "message " << number << " language " << language;
        }
    }
}

TEST(MessageTable, RebuildingForAnotherLanguageReplacesEveryText)
{
    MessageTable english;
    english.Build(LANGUAGE_ENGLISH);
    MessageTable table;
    // Czech goes in first, so an entry that the second Build skipped would still differ from the
    // English table.
    table.Build(LANGUAGE_CZECH);
    table.Build(LANGUAGE_ENGLISH);
    for (int number = MessageTable::FIRST_MESSAGE; number <= MessageTable::LAST_MESSAGE; ++number) {
        EXPECT_EQ(table.Message(number), english.Message(number)) << "message " << number;
    }
}

} // namespace
