#include "link/protocol_table.h"

ProtocolTableRows StoredProtocolTable()
{
    // The placeholders sit between the other protocols, so that the search
    // comes back to our own unit's protocol after every foreign one.
    return {{
        {PROTOCOL_PLACEHOLDER, 57600, 175},
        {PROTOCOL_WCOM, 57600, 75},
        {PROTOCOL_WCOMS, 57600, 125},
        {PROTOCOL_PLACEHOLDER, 57600, 175},
        {PROTOCOL_IGN50, 57600, 125},
        {PROTOCOL_PLACEHOLDER, 57600, 175},
        {PROTOCOL_IGN100, 57600, 175},
        {PROTOCOL_PLACEHOLDER, 57600, 175},
        {PROTOCOL_IGN150, 57600, 175},
        {PROTOCOL_PLACEHOLDER, 57600, 175},
        {PROTOCOL_WCOM, 115200, 75},
        {PROTOCOL_WCOMS, 115200, 325},
        {PROTOCOL_PLACEHOLDER, 57600, 175},
        {PROTOCOL_IGN300, 115200, 175},
        {PROTOCOL_TABLE_END, 0, 0},
    }};
}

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
