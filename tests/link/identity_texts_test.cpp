/*
 * Checks how a raw identity block becomes the texts shown for a unit: name, firmware date and
 * time, production stamp, serial number and last update. SetUp() fills a block with known values,
 * a test overwrites some bytes through the setters or directly, and decoded() runs
 * DecodeIdentBlock on a fresh IdentityTexts. The last tests call the single format functions
 * without a block. Last-update texts depend on the process's time zone, which is therefore set
 * before they are compared.
 */
#include "link/identity_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string_view>

namespace {

// 2019-04-16 12:30:45 UTC; its first byte is neither 0 nor 255.
constexpr std::int32_t LAST_UPDATE = 1555417845;

class IdentityTextsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The last update is shown in local time, so the zone is pinned; tzset() makes the C
        // library take it over.
        setenv("TZ", "UTC", 1);
        tzset();
        // Three letters and a number shown with two digits make up "VX407". Then come day 7, month
        // code 32 (March), year 19, hour 9 and minute 5.
        const std::uint8_t head[] = {'V', 'X', '4', 7, 7, 32, 19, 9, 5};
        std::copy(std::begin(head), std::end(head), block.begin());
        setStamp({0xC1, 16, 4, 19});
        setSerial({0x2A, 7, 6, 5, 4, 3, 2, 1});
        setLastUpdate(LAST_UPDATE);
    }

    void setStamp(std::array<std::uint8_t, 4> stamp)
    {
        std::copy(stamp.begin(), stamp.end(), block.begin() + IDENT_STAMP);
    }
    void setSerial(std::array<std::uint8_t, 8> serial)
    {
        std::copy(serial.begin(), serial.end(), block.begin() + IDENT_SERIAL);
    }
    void setLastUpdate(std::int32_t time)
    {
        // Unsigned, so that the shifts below work on the plain bit pattern of a negative time too.
        // The low byte goes first: LAST_UPDATE begins with 0xF5, and -1 gives four bytes of 255.
        const auto bits = static_cast<std::uint32_t>(time);
        for (int i = 0; i < 4; ++i) {
            block[IDENT_LAST_UPDATE + i] = static_cast<std::uint8_t>(bits >> (8 * i));
        }
    }
    void setName(std::string_view name)
    {
        // Zeros first, so that a shorter name leaves no tail of a longer one and ends in a NUL.
        std::fill_n(block.begin() + IDENT_NAME, IDENT_NAME_SIZE, 0);
        std::copy(name.begin(), name.end(), block.begin() + IDENT_NAME);
    }
    IdentityTexts decoded() const
    {
        IdentityTexts texts;
        DecodeIdentBlock(block, texts);
        return texts;
    }

    // Zeroed, so the name starts out empty and the unit text comes from the first bytes.
    IdentBlock block{};
};

TEST_F(IdentityTextsTest, StartsWithPlaceholders)
{
    const IdentityTexts texts;
    EXPECT_EQ(texts.unit, "Unit = --");
    EXPECT_EQ(texts.date, "Date = --");
    EXPECT_EQ(texts.time, "--:--");
    EXPECT_TRUE(texts.stamp.empty());
}

TEST_F(IdentityTextsTest, DecodesAFullBlock)
{
    const IdentityTexts texts = decoded();
    EXPECT_EQ(texts.unit, "VX407");
    EXPECT_EQ(texts.date, " 7. 3.2019");
    EXPECT_EQ(texts.time, "09:05");
    // Year, month and day stand in the reverse order of their bytes, and the unit text is appended
    // to the stamp.
    EXPECT_EQ(texts.stamp, "190416A+VX407");
    EXPECT_EQ(texts.serialNumber, "010203-040506-0072a");
    EXPECT_EQ(texts.lastUpdate, "(last update: 16.04.2019-12:30:45)");
}

TEST_F(IdentityTextsTest, ANameReplacesTheUnitText)
{
    setName("Track bike");
    EXPECT_EQ(decoded().unit, "Track bike");
    // The name also takes the place of "VX407" behind the stamp.
    EXPECT_EQ(decoded().stamp, "190416A+Track bike");
    setName("ABCDEFGHIJKLMNO");                 // all 15 characters, no NUL
    block[IDENT_NAME + IDENT_NAME_SIZE] = 0x41; // the stamp byte behind it is not part of it
    EXPECT_EQ(decoded().unit, "ABCDEFGHIJKLMNO");
}

TEST_F(IdentityTextsTest, AbsentFieldsGiveNoText)
{
    for (std::uint8_t absent : {0, 255}) {
        SCOPED_TRACE(absent);
        block[IDENT_STAMP] = absent;
        block[IDENT_SERIAL] = absent;
        block[IDENT_LAST_UPDATE] = absent;
        IdentityTexts texts;
        // Old texts must be cleared for an absent field, not merely left alone.
        texts.stamp = texts.serialNumber = texts.lastUpdate = "old";
        DecodeIdentBlock(block, texts);
        EXPECT_EQ(texts.stamp, "");
        EXPECT_EQ(texts.serialNumber, "");
        EXPECT_EQ(texts.lastUpdate, "");
        EXPECT_EQ(texts.unit, "VX407");
    }
    // A time of -1 is stored as four bytes of 255, so its first byte marks it absent.
    setLastUpdate(-1);
    EXPECT_EQ(decoded().lastUpdate, "");
}

// Each optional field is judged by its own first byte alone; the rest of the
// field may hold anything, and the other fields keep their texts.
TEST_F(IdentityTextsTest, EachAbsentFieldLeavesTheOthersShown)
{
    const IdentityTexts full = decoded();
    struct Field {
        const char* name;
        int firstByte;
        // A pointer to member lets the loops below reach each text through the same table that
        // names its first byte.
        std::string IdentityTexts::*text;
    };
    const Field fields[] = {
        {"stamp", IDENT_STAMP, &IdentityTexts::stamp},
        {"last update", IDENT_LAST_UPDATE, &IdentityTexts::lastUpdate},
        {"serial number", IDENT_SERIAL, &IdentityTexts::serialNumber},
    };
    for (const Field& absent : fields) {
        for (std::uint8_t mark : {0, 255}) {
            SCOPED_TRACE(std::string(absent.name) + " starting with " + std::to_string(mark));
            // Restored at the end of the pass, so that just one field is absent at a time.
            const IdentBlock kept = block;
            block[static_cast<std::size_t>(absent.firstByte)] = mark;
            const IdentityTexts texts = decoded();
            for (const Field& other : fields) {
                // Fields are told apart by their address in the table: only the marked one must be
                // empty, the others must equal the text of the full block.
                EXPECT_EQ(texts.*other.text, &other == &absent ? "" : full.*other.text)
                    << other.name;
            }
            block = kept;
        }
    }
}

TEST_F(IdentityTextsTest, DateAndTimeFollowTheirDigitRules)
{
    // Day and month are padded with a blank, hour and minute with a zero. Year 123 has 12 tens,
    // and '0' + 12 is '<', hence "20<3".
    struct Case {
        std::uint8_t day, month, year, hour, minute;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {16, 35, 21, 23, 59, "16. 4.2021", "23:59"},
        {1, 12, 0, 0, 0, " 1.12.2000", "00:00"},
        {31, 0, 9, 12, 30, "31.00.2009", "12:30"},  // unknown month code
        {28, 51, 123, 7, 8, "28.11.20<3", "07:08"}, // past 99 the tens run beyond '9'
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        const std::uint8_t bytes[] = {c.day, c.month, c.year, c.hour, c.minute};
        // The five values lie next to each other in the block, in the order of the struct.
        std::copy(std::begin(bytes), std::end(bytes), block.begin() + IDENT_FIRMWARE_DAY);
        EXPECT_EQ(decoded().date, c.date);
        EXPECT_EQ(decoded().time, c.time);
    }
}

TEST_F(IdentityTextsTest, EveryMonthCodeHasItsNumber)
{
    const std::pair<const char*, const char*> months[] = {
        {"Jan", " 1"}, {"Feb", " 2"}, {"Mar", " 3"}, {"Apr", " 4"}, {"May", " 5"}, {"Jun", " 6"},
        {"Jul", " 7"}, {"Aug", " 8"}, {"Sep", " 9"}, {"Oct", "10"}, {"Nov", "11"}, {"Dec", "12"},
    };
    for (const auto& [abbreviation, shown] : months) {
        const std::string_view letters = abbreviation;
        int sum = 0;
        for (char letter : letters) {
            sum += letter;
        }
        // A month code is the sum of the three letters modulo 64: "Mar" is 77 + 97 + 114 = 288,
        // which leaves 32.
        block[IDENT_FIRMWARE_DAY + 1] = static_cast<std::uint8_t>(sum % 64);
        // Characters 3 and 4 follow the two-character day and its dot.
        EXPECT_EQ(decoded().date.substr(3, 2), shown) << abbreviation;
    }
}

TEST(IdentityFormatTest, SerialNumbers)
{
    // The last byte decides: 0xFF there means no serial number, whatever the others hold.
    const std::array<std::uint8_t, 8> none = {0x2A, 7, 6, 5, 4, 3, 2, 0xFF};
    EXPECT_EQ(FormatSerialNumber(none), "none SN");
    // Bytes are printed from last to first, in decimal with at least two digits, the second byte
    // with three and the first in hex. The 100 needs three digits, so its group grows to
    // "0405100".
    const std::array<std::uint8_t, 8> wide = {0xFF, 255, 100, 5, 4, 3, 2, 1};
    EXPECT_EQ(FormatSerialNumber(wide), "010203-0405100-255ff");
}

TEST(IdentityFormatTest, ProductionStamps)
{
    // The low seven bits of the first byte are a character and the top bit picks the mark: 0xC1 is
    // 'A' with '+', 0x41 is 'A' with '_'. A year byte of 255 gives no stamp.
    EXPECT_EQ(FormatProductionStamp(std::array<std::uint8_t, 4>{0xC1, 16, 4, 19}), "190416A+");
    EXPECT_EQ(FormatProductionStamp(std::array<std::uint8_t, 4>{0x41, 16, 4, 19}), "190416A_");
    EXPECT_EQ(FormatProductionStamp(std::array<std::uint8_t, 4>{0x41, 16, 4, 255}), "");
    // A character of 0 ends the stamp before its mark.
    EXPECT_EQ(FormatProductionStamp(std::array<std::uint8_t, 4>{0x80, 1, 2, 3}), "030201");
}

TEST(IdentityFormatTest, LastUpdateInLocalTime)
{
    // POSIX zones count westward, so "CET-1" is one hour ahead of UTC. It names no summer time, so
    // April shows 13:30 for 12:30 UTC.
    setenv("TZ", "CET-1", 1);
    tzset();
    EXPECT_EQ(FormatLastUpdate(LAST_UPDATE), "(last update: 16.04.2019-13:30:45)");
    EXPECT_EQ(FormatLastUpdate(-1), "");
    // The environment belongs to the whole process and would carry the zone into later tests.
    setenv("TZ", "UTC", 1);
    tzset();
}

} // namespace
