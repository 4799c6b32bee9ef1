/*
 * Fills placeholder rows in place; a row given a real protocol no longer matches on later calls.
 */
#include "link/protocol_table.h"

void FillProtocolPlaceholders(ProtocolTableRows& table, int protocol, int baud, int probeMs)
{
    for (ProtocolTableRow& row : table) {
        if (row.protocol == PROTOCOL_TABLE_END) {
            break;
        }
        if (row.protocol == PROTOCOL_PLACEHOLDER) {
            row = {protocol, baud, probeMs};
        }
    }
}
