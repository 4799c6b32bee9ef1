#pragma once

#include "link/identity_texts.h"
#include "link/protocol_codes.h"
#include "support/running_engine.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

// A simulated ignition unit for tests. It speaks one protocol, takes the
// bytes that arrive on the line and returns the bytes it sends back, answering
// identify, identity read, read, write, monitor and reset requests as the
// unit's firmware does. Fault switches make it misbehave on purpose. Not
// thread-safe: UnitOnPseudoTerminal guards it for use on a line thread.
class UnitSimulator {
public:
    static constexpr int IMAGE_SIZE = 1050;
    static constexpr int MONITOR_SIZE = 150;
    // Positions in the monitor data (the unit's reply, not the 151-byte frame).
    static constexpr int MONITOR_BIKE_CODE = 0;
    static constexpr int MONITOR_SUPPLY_MV = 7;
    static constexpr int MONITOR_PROGRAMMINGS = 13; // u16
    static constexpr int MONITOR_SAVING_MS = 15;    // u16, storing time still needed
    static constexpr int MONITOR_VERSION_MINOR = 148;
    static constexpr int MONITOR_VERSION_MAJOR = 149;
    // Identity block byte that differs between copies with unequalIdentityCopies.
    static constexpr int IDENT_COPY_MARK = 12;

    struct Faults {
        std::set<int> dropReplies;          // reply numbers (first reply = 1) left unsent
        std::set<int> corruptReplies;       // reply numbers sent with a spoiled check byte
        std::set<int> wrongBlockReplies;    // IGN reply numbers naming the next block
        bool unequalIdentityCopies = false; // no two identity reads agree
        bool echo = false;                  // the line sends every byte straight back
        bool silent = false;                // the unit answers nothing
        bool shortWriteReplies = false;     // W writes answered in the 0xFFFF short form
        std::set<int> stuckBytes;           // image bytes that writes leave as they are
        // Reply numbers sent behind these bytes: a late reply, the rest of
        // one, noise on the line.
        std::map<int, std::vector<std::uint8_t>> bytesBeforeReplies;
    };

    struct Counters {
        int identifies = 0;
        int identityReads = 0;
        int reads = 0;
        int writes = 0;
        int monitors = 0;
        int resets = 0;
        int replies = 0; // replies produced, dropped ones included
    };

    explicit UnitSimulator(int protocol = PROTOCOL_IGN150);

    int protocol() const { return protocol_; }
    // Switches the protocol and forgets any partial request.
    void setProtocol(int protocol);

    // The line: bytes in, bytes out.
    std::vector<std::uint8_t> receive(std::span<const std::uint8_t> bytes);
    // Silence on the line: a partial request is dropped.
    void lineIdle();

    // Writes the firmware version into the identity block and the monitor data.
    void setVersion(int major, int minor);

    const Counters& counters() const { return counters_; }
    // The test-command frame of the last monitor request.
    const std::array<std::uint8_t, MONITOR_SIZE>& lastTestCommand() const { return testCommand_; }
    // The data of the last reset request.
    const std::vector<std::uint8_t>& lastResetData() const { return resetData_; }

    // The unit's memory and what it reports; tests set and inspect them freely.
    std::array<std::uint8_t, IMAGE_SIZE> image{};
    IdentBlock identity{};
    std::array<std::uint8_t, MONITOR_SIZE> monitor{};
    std::string name = "VEXA4";
    int deviceType = 96;
    int hardwareCode = 0x0104;
    int maxFrameSize = 528;  // W: frame size announced in the identify reply
    int savingTimeMs = 2100; // storing time reported after a write ...
    int savingStepMs = 350;  // ... less this much with every monitor reply
    Faults faults;
    // With an engine, the live values move with every monitor frame; without
    // one, the monitor data stays as set.
    std::optional<RunningEngine> engine;

private:
    using Frame = std::vector<std::uint8_t>;

    void takeWByte(std::uint8_t byte, std::vector<std::uint8_t>& out);
    void takeIgnByte(std::uint8_t byte, std::vector<std::uint8_t>& out);
    Frame answerW(std::span<const std::uint8_t> request);
    Frame answerIgn(std::span<const std::uint8_t> request);
    Frame wReply(std::uint16_t command, std::uint16_t address, std::span<const std::uint8_t> data);
    Frame ignReply(int code, std::span<const std::uint8_t> data, int deviceTypeWord = 0);
    void send(Frame reply, std::vector<std::uint8_t>& out);

    // Memory access bounded by the block's size: bytes past the end read 0
    // and are not written.
    std::vector<std::uint8_t> identityCopy(int first, int length);
    void storeWrite(int first, std::span<const std::uint8_t> data);
    std::vector<std::uint8_t> monitorReply(int first, int length);
    int wMaxData() const;

    int protocol_;
    std::vector<std::uint8_t> pending_;
    Counters counters_;
    int identityCopies_ = 0;
    int savingLeftMs_ = 0;
    std::array<std::uint8_t, MONITOR_SIZE> testCommand_{};
    std::vector<std::uint8_t> resetData_;
};
