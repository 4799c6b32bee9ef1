#pragma once

#include "link/protocol_codes.h"

#include <array>

// One row of the connection search: the protocol to probe with, the baud
// rate to open the port at and how long to wait for an answer (LinkTimeMs).
struct ProtocolTableRow {
    int protocol;
    int baud;
    int probeMs;

    bool operator==(const ProtocolTableRow&) const = default;
};

// Protocol codes of the table besides those of protocol_codes.h.
constexpr int PROTOCOL_PLACEHOLDER = -1; // the protocol this tool expects its unit to speak
constexpr int PROTOCOL_TABLE_END = 0;

constexpr int PROTOCOL_TABLE_ROWS = 15; // the end row included
using ProtocolTableRows = std::array<ProtocolTableRow, PROTOCOL_TABLE_ROWS>;

// What this tool puts into the placeholder rows at start.
constexpr ProtocolTableRow OWN_PROTOCOL_ROW = {PROTOCOL_IGN150, 57600, 175};

// The table as stored, placeholders included.
ProtocolTableRows StoredProtocolTable();

// Writes the triple into every placeholder row up to the end row.
void FillProtocolPlaceholders(ProtocolTableRows& table, int protocol, int baud, int probeMs);
