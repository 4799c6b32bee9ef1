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

// The table as stored, placeholders included. The placeholders sit between
// the other protocols, so that the search comes back to our own unit's
// protocol after every foreign one.
constexpr auto STORED_PROTOCOL_ROWS = std::to_array<ProtocolTableRow>({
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
});

constexpr int PROTOCOL_TABLE_ROWS = static_cast<int>(STORED_PROTOCOL_ROWS.size());
using ProtocolTableRows = std::array<ProtocolTableRow, PROTOCOL_TABLE_ROWS>;

// What this tool puts into the placeholder rows at start.
constexpr ProtocolTableRow OWN_PROTOCOL_ROW = {PROTOCOL_IGN150, 57600, 175};

// Writes the triple into every placeholder row up to the end row.
void FillProtocolPlaceholders(ProtocolTableRows& table, int protocol, int baud, int probeMs);
