/*
 * Turns timed bytes from a receive ring into checked frames and feeds an outgoing frame to a send
 * buffer piece by piece. ParseBytes pops one byte at a time and passes it to the W or the IGN
 * step; both build the frame in rx_ and count with position_. When a frame ends, the count goes
 * back to 0 but the bytes stay for receivedFrame(). Sending has its own buffer and counters.
 * SetProtocol has to come first, since under protocol 0 the input is discarded.
 */
#include "link/frame_parser.h"

#include "link/byte_order.h"
#include "link/ign_frame.h"

#include <algorithm>

CFrameParser::CFrameParser()
{
    Reset();
}

// The last complete frame, its size and the drop count survive a reset.
void CFrameParser::Reset()
{
    restartIncoming();
    txLength_ = 0;
    txRemaining_ = 0;
    txNext_ = 0;
}

void CFrameParser::restartIncoming()
{
    position_ = 0;
    runningCheck_ = 0;
    endCheck_ = 0;
    lastByteTime_ = 0;
    // The frame size follows the protocol, so that a reset parser still
    // delivers frames of the protocol it keeps.
    frameSize_ = IsWProtocol(protocol_) ? W_OVERHEAD : IgnFrameSize(protocol_);
}

void CFrameParser::SetProtocol(int code, int timeoutMs)
{
    if (code == PROTOCOL_NONE || IsWProtocol(code) || IsIgnProtocol(code)) {
        protocol_ = code;
        timeoutMs_ = std::max(timeoutMs, 0);
    }
    // This comes after the assignment because restartIncoming() derives the frame size from
    // protocol_.
    Reset();
}

bool CFrameParser::ParseBytes(ReceiveRing& ring)
{
    if (protocol_ == PROTOCOL_NONE) {
        ring.discardAll();
        return false;
    }
    std::uint8_t byte = 0;
    std::uint32_t arrivalMs = 0;
    while (ring.pop(byte, arrivalMs)) {
        // Measured between arrivals, not when the bytes are taken: a frame
        // that waited in the ring is not cut by the wait.
        if (position_ > 0 && arrivalMs - lastByteTime_ > static_cast<std::uint32_t>(timeoutMs_)) {
            position_ = 0; // a gap: whatever came before cannot belong to this frame
        }
        // The gap test subtracts unsigned values, so it holds across a wrap of the clock: from
        // 0xFFFFFFFB to 5 is 10 ms.
        lastByteTime_ = arrivalMs;

        const Step step = IsWProtocol(protocol_) ? takeWByte(byte) : takeIgnByte(byte);
        if (step == Step::Complete) {
            return true;
        }
        // A bad W frame ends the call with later bytes still in the ring, so they wait for another
        // call. After a bad IGN frame the loop goes on, because the bytes kept from it may already
        // begin the next frame.
        if (step == Step::Dropped && IsWProtocol(protocol_)) {
            return false;
        }
    }
    return false;
}

CFrameParser::Step CFrameParser::takeWByte(std::uint8_t byte)
{
    rx_[position_] = byte;
    // Until the flags byte is in, checkMode_ may still be that of the previous frame. What is
    // added up to then does no harm, as the check is set afresh once the sync is accepted.
    if (checkMode_ == CHECK_CRC) {
        runningCheck_ = WCrcAdd(runningCheck_, byte);
    } else if (checkMode_ == CHECK_WORD_SUM) {
        runningCheck_ = WWordSumAdd(runningCheck_, byte, position_);
    }
    ++position_;

    if (position_ == W_FLAGS_POS + 1) {
        checkMode_ = CHECK_NO_SYNC;
        if (std::equal(W_SYNC.begin(), W_SYNC.end(), rx_.begin())) {
            const int checkKind = rx_[W_FLAGS_POS] >> 4;
            if (checkKind == W_CHECK_CRC) {
                checkMode_ = CHECK_CRC;
            } else if (checkKind == W_CHECK_WORD_SUM) {
                checkMode_ = CHECK_WORD_SUM;
            }
        }
        if (checkMode_ == CHECK_NO_SYNC) {
            // Slide on by one byte: the sync may start anywhere in the garbage.
            std::copy(rx_.begin() + 1, rx_.begin() + W_FLAGS_POS + 1, rx_.begin());
            // The next byte lands on the flags position again, so every further byte tests a
            // window moved on by one.
            position_ = W_FLAGS_POS;
        } else if (checkMode_ == CHECK_CRC) {
            // The check starts from the constant for the sync and adds the flags byte, which was
            // stored before the mode was known.
            runningCheck_ = WCrcAdd(W_CRC_AFTER_SYNC, rx_[W_FLAGS_POS]);
        } else {
            runningCheck_ = WWordSumAdd(W_WORD_SUM_OF_SYNC, rx_[W_FLAGS_POS], W_FLAGS_POS);
        }
        return Step::More;
    }
    if (position_ < W_HEADER_SIZE) {
        return Step::More;
    }
    if (position_ == W_HEADER_SIZE) {
        const int length = ReadU16Le(rx_, W_LENGTH_POS);
        if (length > W_MAX_DATA) {
            // No frame of ours is that long; resynchronise on the bytes that follow.
            ++droppedFrames_;
            position_ = 0;
            frameSize_ = W_OVERHEAD;
            return Step::More;
        }
        // The size tests below are reached only with a full header, so a stale size left by a gap
        // is replaced here before it is used.
        frameSize_ = W_OVERHEAD + length;
    }
    // The CRC is captured before its own two bytes are added. The word sum instead runs on over
    // the check bytes and must end at a fixed value.
    if (checkMode_ == CHECK_CRC && position_ == frameSize_ - 2) {
        endCheck_ = runningCheck_;
    }
    if (position_ < frameSize_) {
        return Step::More;
    }
    const bool good = (checkMode_ == CHECK_CRC)
                          ? endCheck_ == ReadU16Le(rx_, static_cast<std::size_t>(frameSize_ - 2))
                          : runningCheck_ == W_WORD_SUM_GOOD;
    const Step step = endFrame(good);
    // This waits for the check to pass, since it rewrites bytes that the check covers.
    if (step == Step::Complete) {
        normaliseShortForm(W_CMD_SHORT_REPLY, W_KIND_REPLY);
        normaliseShortForm(W_CMD_SHORT_OTHER, W_KIND_OTHER);
    }
    frameSize_ = W_OVERHEAD;
    return step;
}

CFrameParser::Step CFrameParser::takeIgnByte(std::uint8_t byte)
{
    if (position_ == 0 && !startsIgnFrame(byte)) {
        return Step::More;
    }
    rx_[position_++] = byte;
    if (position_ < frameSize_) {
        return Step::More;
    }
    if (IgnFrameGood(
            std::span<const std::uint8_t>(rx_).first(static_cast<std::size_t>(frameSize_)))) {
        return endFrame(true);
    }
    ++droppedFrames_;
    resumeIgnSearch();
    return Step::Dropped;
}

bool CFrameParser::startsIgnFrame(std::uint8_t byte)
{
    return (byte & IGN_REPLY) != 0; // only a reply code can start a frame
}

// The search starts at the second byte, so position_ ends below frameSize_ and there is room for
// the next byte. With a frame size of 10 and a candidate at index 3, 7 bytes move to the front and
// 3 more complete the frame. Without a candidate position_ becomes 0.
void CFrameParser::resumeIgnSearch()
{
    const auto frame =
        std::span<const std::uint8_t>(rx_).first(static_cast<std::size_t>(frameSize_));
    const auto next = std::find_if(frame.begin() + 1, frame.end(),
                                   [](std::uint8_t byte) { return startsIgnFrame(byte); });
    position_ = static_cast<int>(frame.end() - next);
    std::copy(next, frame.end(), rx_.begin());
}

CFrameParser::Step CFrameParser::endFrame(bool good)
{
    position_ = 0;
    if (!good) {
        ++droppedFrames_;
        return Step::Dropped;
    }
    receivedSize_ = frameSize_;
    return Step::Complete;
}

// Works in place and leaves receivedSize_ alone, so receivedFrame() still spans the old data and
// check bytes; the length field tells what counts.
void CFrameParser::normaliseShortForm(std::uint16_t shortCommand, std::uint8_t kind)
{
    const std::span<std::uint8_t> frame(rx_);
    if (ReadU16Le(frame, W_COMMAND_POS) != shortCommand) {
        return;
    }
    frame[W_FLAGS_POS] = static_cast<std::uint8_t>((frame[W_FLAGS_POS] & 0xF0) | kind);
    // The address field holds the real command, so it is copied before it is cleared.
    WriteU16Le(frame, W_COMMAND_POS, ReadU16Le(frame, W_ADDRESS_POS));
    WriteU16Le(frame, W_ADDRESS_POS, 0);
    // One data byte 0x12 gives address 0x0012; the two bytes 0x34 0x12 give 0x1234. With another
    // length the address stays 0 and the data remain.
    const int length = ReadU16Le(frame, W_LENGTH_POS);
    if (length == 1) {
        WriteU16Le(frame, W_ADDRESS_POS, frame[W_HEADER_SIZE]);
        WriteU16Le(frame, W_LENGTH_POS, 0);
    } else if (length == 2) {
        WriteU16Le(frame, W_ADDRESS_POS, ReadU16Le(frame, W_HEADER_SIZE));
        WriteU16Le(frame, W_LENGTH_POS, 0);
    }
}

std::span<const std::uint8_t> CFrameParser::receivedFrame() const
{
    return std::span<const std::uint8_t>(rx_).first(static_cast<std::size_t>(receivedSize_));
}

void CFrameParser::PumpTx(SendBuffer& port)
{
    // A txNext_ of 0 marks a frame not yet begun, which makes a resend possible without loading it
    // again.
    if (txNext_ == 0) {
        txRemaining_ = txLength_;
    }
    if (txRemaining_ <= 0) {
        return;
    }
    // The counters move only when the port accepts the piece; a refused one is offered again on
    // the next call.
    const int piece = std::min(txRemaining_, SendBuffer::SEND_BUFFER_SIZE);
    if (port.offer(std::span<const std::uint8_t>(tx_).subspan(txNext_, piece))) {
        txNext_ += piece;
        txRemaining_ -= piece;
    }
}

void CFrameParser::setOutgoingLength(int length)
{
    // The clamp keeps outgoingFrame() and the pieces of PumpTx inside tx_.
    txLength_ = std::clamp(length, 0, FRAME_BUFFER_SIZE);
}

void CFrameParser::loadOutgoing(std::span<const std::uint8_t> frame)
{
    const std::size_t length = std::min(frame.size(), tx_.size());
    std::copy_n(frame.begin(), length, tx_.begin());
    setOutgoingLength(static_cast<int>(length));
    restartOutgoing();
}

std::span<const std::uint8_t> CFrameParser::outgoingFrame() const
{
    return std::span<const std::uint8_t>(tx_).first(static_cast<std::size_t>(txLength_));
}

bool CFrameParser::receivedIsEcho() const
{
    const auto received = receivedFrame();
    const auto sent = outgoingFrame();
    // Without the test for an empty outgoing frame, two empty frames would count as an echo.
    return !sent.empty() && std::equal(received.begin(), received.end(), sent.begin(), sent.end());
}
