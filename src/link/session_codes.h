#pragma once

// Requests the commands post to the device session; each becomes the state
// that carries it out.
constexpr int SESSION_READ = 64;
constexpr int SESSION_VERIFY = 80;
constexpr int SESSION_PROGRAM = 96;         // identity check, then write all or marked bytes
constexpr int SESSION_PROGRAM_CHANGED = 98; // write the marked bytes at once
constexpr int SESSION_RESET = 128;
constexpr int SESSION_RESET_RELEASE = 129; // reset, then lend the port to the sibling tool

constexpr bool IsSessionRequest(int code)
{
    return code == SESSION_READ || code == SESSION_VERIFY || code == SESSION_PROGRAM ||
           code == SESSION_PROGRAM_CHANGED || code == SESSION_RESET ||
           code == SESSION_RESET_RELEASE;
}

// States of the device session besides the request codes.
constexpr int SESSION_NOT_CONNECTED = 0;
constexpr int SESSION_IDLE = 1;
constexpr int SESSION_MONITOR_POLL = 2;
constexpr int SESSION_IDENT_FIRST = 32; // identity read twice after connecting
constexpr int SESSION_IDENT_SECOND = 33;
constexpr int SESSION_REFERENCE_FIRST = 48;       // 48..51: first pass over the quarters
constexpr int SESSION_REFERENCE_FIRST_POLL = 52;  // 52..55: a monitor poll before each
constexpr int SESSION_REFERENCE_SECOND = 56;      // 56..59: second pass
constexpr int SESSION_REFERENCE_SECOND_POLL = 60; // 60..63
constexpr int SESSION_READ_SECOND = 65;
constexpr int SESSION_PROGRAM_IDENT_SECOND = 97;
constexpr int SESSION_PROGRAM_WRITE = SESSION_PROGRAM_CHANGED;
constexpr int SESSION_PROGRAM_READ_BACK = 99;

// The image is read in four quarters on connecting.
constexpr int REFERENCE_QUARTERS = 4;
