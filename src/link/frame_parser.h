#pragma once

#include "link/receive_ring.h"
#include "link/send_buffer.h"
#include "link/w_frame.h"

#include <array>
#include <cstdint>
#include <span>

// One per link: assembles incoming frames of the link's protocol from a
// port's receive ring, and hands an outgoing frame to the port's send buffer
// in pieces. Used by one thread at a time. Copyable, so a probe's parser can
// become the connection's.
class CFrameParser {
public:
    static constexpr int FRAME_BUFFER_SIZE = W_MAX_FRAME; // also holds the largest IGN frame

    CFrameParser();

    // Drops the frame in assembly and the outgoing frame; keeps the protocol.
    void Reset();

    // Resets, then takes the protocol and the inter-byte time-out. Unknown
    // codes leave the parser reset with its old protocol and time-out.
    void SetProtocol(int code, int timeoutMs);

    // Takes bytes from the ring until it is empty (false) or a frame with a
    // good check is complete (true; the frame is receivedFrame() until the
    // next call, later bytes stay in the ring). A W frame with a bad check
    // also ends the call (false). With protocol 0 every byte is discarded.
    //
    // An IGN frame has no sync: its start is known only by parsing the line
    // in step, frame after frame, so every reply (a late one too) is taken
    // whole from its own first byte and told apart by its code. Any reply
    // code starts a frame. Only bytes lost or added on the line put the
    // parser out of step; then a frame with a bad check is dropped and the
    // search for a start goes on from the byte behind that frame's first,
    // so stray bytes before a reply cannot swallow its start.
    bool ParseBytes(ReceiveRing& ring);

    // Hands the next piece (at most SendBuffer::SEND_BUFFER_SIZE bytes) of the
    // outgoing frame to the port when its send buffer is free. A new frame
    // (or a resend) starts with restartOutgoing().
    void PumpTx(SendBuffer& port);

    int protocol() const { return protocol_; }
    int timeoutMs() const { return timeoutMs_; }

    // The last complete frame. W short replies arrive normalised: command
    // 0xFFFF (0xFFFE) becomes a reply (other kind) to the command that came
    // in the address field, with the address taken from 1 or 2 data bytes.
    std::span<const std::uint8_t> receivedFrame() const;

    // Outgoing frame: fill outgoingBuffer(), then setOutgoingLength() and
    // restartOutgoing(); or loadOutgoing() for all three.
    std::span<std::uint8_t> outgoingBuffer() { return tx_; }
    void setOutgoingLength(int length);
    void restartOutgoing() { txNext_ = 0; }
    void loadOutgoing(std::span<const std::uint8_t> frame);
    std::span<const std::uint8_t> outgoingFrame() const;
    // Bytes not yet handed to the port; 0 once the whole frame is handed over.
    int outgoingRemaining() const { return txRemaining_; }

    // True when the last complete frame is the outgoing frame byte for byte:
    // the line echoes what we send.
    bool receivedIsEcho() const;

    // Frames dropped for a bad check or an impossible length since creation.
    std::uint32_t droppedFrames() const { return droppedFrames_; }

private:
    enum class Step { More, Complete, Dropped };
    enum CheckMode { CHECK_CRC = 0, CHECK_WORD_SUM = 1, CHECK_NO_SYNC = 255 };

    void restartIncoming();
    Step takeWByte(std::uint8_t byte);
    Step takeIgnByte(std::uint8_t byte);
    static bool startsIgnFrame(std::uint8_t byte);
    // Keeps the bytes of a bad IGN frame from the next one that may start a
    // frame on, as the frame in assembly.
    void resumeIgnSearch();
    Step endFrame(bool good);
    void normaliseShortForm(std::uint16_t shortCommand, std::uint8_t kind);

    int protocol_ = 0;
    std::uint16_t runningCheck_ = 0;
    std::uint16_t endCheck_ = 0;
    std::uint32_t lastByteTime_ = 0;
    int timeoutMs_ = 0;
    int frameSize_ = 0;
    int position_ = 0;
    int checkMode_ = CHECK_NO_SYNC;
    int receivedSize_ = 0;
    std::array<std::uint8_t, FRAME_BUFFER_SIZE> rx_{};
    int txLength_ = 0;
    std::array<std::uint8_t, FRAME_BUFFER_SIZE> tx_{};
    int txRemaining_ = 0;
    int txNext_ = 0;
    std::uint32_t droppedFrames_ = 0;
};
