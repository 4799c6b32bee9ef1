/*
 * Checks how the placeholder rows of the stored protocol table are replaced by one protocol's own
 * values. Each test fills a copy of STORED_PROTOCOL_ROWS, so the stored table stays as it is, and
 * then looks at the rows, their order and where filling ends.
 */
#include "link/protocol_table.h"

#include <gtest/gtest.h>

namespace {

TEST(ProtocolTableTest, PlaceholderFillLeavesNoPlaceholder)
{
    ProtocolTableRows table = STORED_PROTOCOL_ROWS;
    // Kept because the fill overwrites the marks that tell which rows were placeholders.
    const ProtocolTableRows stored = table;
    FillProtocolPlaceholders(table, OWN_PROTOCOL_ROW.protocol, OWN_PROTOCOL_ROW.baud,
                             OWN_PROTOCOL_ROW.probeMs);

    for (int row = 0; row < PROTOCOL_TABLE_ROWS; ++row) {
        SCOPED_TRACE(row);
        if (stored[row].protocol == PROTOCOL_PLACEHOLDER) {
            EXPECT_EQ(table[row], (ProtocolTableRow{PROTOCOL_IGN150, 57600, 175}));
        } else {
            EXPECT_EQ(table[row], stored[row]);
        }
    }
    EXPECT_EQ(table[12], (ProtocolTableRow{PROTOCOL_IGN150, 57600, 175}));
    EXPECT_EQ(table[13], (ProtocolTableRow{PROTOCOL_IGN300, 115200, 175}));
    EXPECT_EQ(table.back(), (ProtocolTableRow{PROTOCOL_TABLE_END, 0, 0}));
}

TEST(ProtocolTableTest, SearchOrderOfTheFilledTable)
{
    ProtocolTableRows table = STORED_PROTOCOL_ROWS;
    FillProtocolPlaceholders(table, PROTOCOL_IGN150, 57600, 175);
    // The index is the row number, so a row that moves fails even when its values are right.
    const int expected[] = {3150, 1, 2, 3150, 3050, 3150, 3100, 3150, 3150, 3150, 1, 2, 3150, 3300};
    for (int row = 0; row < 14; ++row) {
        EXPECT_EQ(table[row].protocol, expected[row]) << "row " << row;
    }
    EXPECT_EQ(table[10].baud, 115200);
    EXPECT_EQ(table[11].probeMs, 325);
}

TEST(ProtocolTableTest, FillStopsAtTheEndRow)
{
    ProtocolTableRows table = STORED_PROTOCOL_ROWS;
    // The end row now stands at 2: row 0 before it is filled, row 3 behind it keeps its
    // placeholder.
    table[2] = {PROTOCOL_TABLE_END, 0, 0};
    FillProtocolPlaceholders(table, PROTOCOL_IGN150, 57600, 175);
    EXPECT_EQ(table[0].protocol, PROTOCOL_IGN150);
    EXPECT_EQ(table[3].protocol, PROTOCOL_PLACEHOLDER);
}

} // namespace
