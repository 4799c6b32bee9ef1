/*
 * Builds the request frame for an operation in either protocol family and cuts the payload out of
 * a reply. BuildUnitRequest() picks the family by protocol: the W side puts the start and length
 * into the frame as numbers, while the IGN side turns the start into a block number and has no use
 * for the length. ReplyPayload() makes the same choice for the way back.
 */
#include "support/unit_requests.h"

#include "link/ign_frame.h"
#include "link/w_frame.h"

namespace {

std::vector<std::uint8_t> wRequest(int protocol, UnitRequest request, int first,
                                   std::span<const std::uint8_t> data, int length)
{
    std::uint16_t command = W_CMD_IDENTIFY;
    // Low byte first: a length of 300 becomes 0x2C, 0x01.
    const std::uint8_t lengthData[] = {static_cast<std::uint8_t>(length & 0xFF),
                                       static_cast<std::uint8_t>(length >> 8)};
    // Write and Monitor keep the caller's data as payload; the other cases replace it with the
    // length or with nothing.
    std::span<const std::uint8_t> payload = data;
    switch (request) {
    case UnitRequest::Identify:
        payload = {};
        break;
    case UnitRequest::ReadIdentity:
        command = W_CMD_READ_IDENT;
        payload = lengthData;
        break;
    case UnitRequest::Read:
        command = W_CMD_READ;
        payload = lengthData;
        break;
    case UnitRequest::Write:
        command = W_CMD_WRITE;
        break;
    case UnitRequest::Monitor:
        command = W_CMD_MONITOR;
        break;
    case UnitRequest::Reset:
        command = W_CMD_RESET;
        payload = {};
        break;
    }
    // The options travel in the upper 16 bits of the command value, above the command code.
    const std::uint32_t options = protocol == PROTOCOL_WCOMS ? W_OPTION_WORD_SUM : 0;
    std::vector<std::uint8_t> frame(W_MAX_FRAME);
    // The buffer starts at the largest frame size and is cut to the size the builder returns.
    frame.resize(static_cast<std::size_t>(BuildWFrame(frame, command | options << 16,
                                                      static_cast<std::uint16_t>(first),
                                                      static_cast<int>(payload.size()), payload)));
    return frame;
}

std::vector<std::uint8_t> ignRequest(int protocol, UnitRequest request, int first,
                                     std::span<const std::uint8_t> data, int deviceType)
{
    // Whole blocks only: with 150 data bytes, a start of 300 gives block 2, and so does 310, so
    // the start should lie on a block boundary.
    const int block = first / IgnDataSize(protocol);
    // Identify keeps this default and so goes out as a monitor request for block 0 that carries
    // the device type.
    int base = IGN_CMD_MONITOR;
    int blockInCode = 0;
    int typeWord = 0;
    switch (request) {
    case UnitRequest::Identify:
        typeWord = deviceType;
        break;
    case UnitRequest::ReadIdentity:
        base = IGN_CMD_READ_IDENT;
        break;
    case UnitRequest::Read:
        base = IGN_CMD_READ;
        blockInCode = block;
        break;
    case UnitRequest::Write:
        base = IGN_CMD_WRITE;
        blockInCode = block;
        break;
    case UnitRequest::Monitor:
        blockInCode = block;
        typeWord = deviceType;
        break;
    case UnitRequest::Reset:
        base = IGN_CMD_RESET;
        break;
    }
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(IgnFrameSize(protocol)));
    BuildIgnFrame(protocol, frame, base, blockInCode, data, typeWord);
    return frame;
}

} // namespace

std::vector<std::uint8_t> BuildUnitRequest(int protocol, UnitRequest request, int first,
                                           std::span<const std::uint8_t> data, int length,
                                           int deviceType)
{
    return IsWProtocol(protocol) ? wRequest(protocol, request, first, data, length)
                                 : ignRequest(protocol, request, first, data, deviceType);
}

std::span<const std::uint8_t> ReplyPayload(int protocol, std::span<const std::uint8_t> frame)
{
    if (IsWProtocol(protocol)) {
        const auto fields = ReadWFrame(frame);
        return fields ? fields->data : std::span<const std::uint8_t>{};
    }
    const auto n = static_cast<std::size_t>(IgnDataSize(protocol));
    // Skips the code byte and needs n + 1 bytes; a shorter frame gives an empty span. The check
    // byte is not looked at, and the result points into `frame`, which must outlive it.
    return frame.size() >= n + 1 ? frame.subspan(1, n) : std::span<const std::uint8_t>{};
}
