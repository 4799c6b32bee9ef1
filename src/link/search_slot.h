#pragma once

#include "link/device_identification.h"
#include "link/frame_parser.h"

#include <cstdint>

// States of a probe slot of the connection search.
constexpr int SLOT_FREE = 0;            // no probe; with a port kept, its next row is due
constexpr int SLOT_OPENING = 1;         // port asked to open at the row's baud rate
constexpr int SLOT_SENT_ONCE = 2;       // probe sent, waiting the row's probe time
constexpr int SLOT_COOLDOWN = 3;        // port being closed
constexpr int SLOT_SENT_AGAIN = 4;      // probe sent a second time, waiting
constexpr int SLOT_IDENTIFIED = 5;      // a reply named a unit
constexpr int SLOT_PROTOCOL_FAILED = 6; // no reply in this row's protocol
constexpr int SLOT_PORT_FAILED = 7;     // no opening, an echo, or the wrong unit

// One probe walking the protocol table on one port; once a unit answers, its
// copy becomes the connection, whose parser then carries the job frames.
struct SearchSlot {
    int port = 0;                // 0 = none
    int row = 0;                 // into the protocol table
    std::uint32_t stateTime = 0; // LinkTimeMs when the current wait began
    int state = SLOT_FREE;
    UnitIdentification unit;
    CFrameParser parser;
};
