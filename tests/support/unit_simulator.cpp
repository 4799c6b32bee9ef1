/*
 * Plays the unit's side of the line: received bytes collect in pending_ until a whole request
 * stands there, a handler acts on the memory blocks and builds a reply, and send() applies the
 * numbered faults before appending it to the output. The W and IGN paths differ in framing but
 * share the blocks, the counters and the storing time. An empty Frame means "no answer" all the
 * way through. Storing time starts with a write and runs down through monitor replies, not by a
 * clock, so tests need no waiting.
 */
#include "support/unit_simulator.h"

#include "link/byte_order.h"
#include "link/ign_frame.h"
#include "link/w_frame.h"

#include <algorithm>

namespace {

// Month code of April: the letters of "Apr" summed, modulo 64.
constexpr std::uint8_t MONTH_CODE_APRIL = 35;

// Bytes first .. first + length - 1 of a block; those outside it read 0.
template <std::size_t N>
std::vector<std::uint8_t> slice(const std::array<std::uint8_t, N>& block, int first, int length)
{
    // A negative length must become 0 here, since the cast would turn it into a huge size.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(length, 0)), 0);
    for (int i = 0; i < length; ++i) {
        const int at = first + i;
        if (at >= 0 && at < static_cast<int>(N)) {
            bytes[static_cast<std::size_t>(i)] = block[static_cast<std::size_t>(at)];
        }
    }
    return bytes;
}

// Stores the bytes that fall inside the block; the rest are lost.
template <std::size_t N>
void store(std::array<std::uint8_t, N>& block, int first, std::span<const std::uint8_t> bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int at = first + static_cast<int>(i);
        if (at >= 0 && at < static_cast<int>(N)) {
            block[static_cast<std::size_t>(at)] = bytes[i];
        }
    }
}

// The caller passes a complete frame, so the check is its last two bytes. The CRC covers what
// precedes them; the word sum runs over the whole frame, check included, and must come to a fixed
// value.
bool wFrameGood(std::span<const std::uint8_t> frame)
{
    const std::size_t checkPos = frame.size() - 2;
    switch (frame[W_FLAGS_POS] >> 4) {
    case W_CHECK_CRC:
        return WCrc(frame.first(checkPos)) == ReadU16Le(frame, checkPos);
    case W_CHECK_WORD_SUM:
        return WWordSum(frame) == W_WORD_SUM_GOOD;
    default:
        return false;
    }
}

} // namespace

UnitSimulator::UnitSimulator(int protocol) : protocol_(protocol)
{
    const std::uint8_t designation[] = {'V', 'X', '4', 1};
    std::copy(std::begin(designation), std::end(designation), identity.begin());
    identity[IDENT_FIRMWARE_DAY] = 16;
    identity[IDENT_FIRMWARE_DAY + 1] = MONTH_CODE_APRIL;
    identity[IDENT_FIRMWARE_DAY + 2] = 19;
    identity[IDENT_FIRMWARE_DAY + 3] = 12;
    identity[IDENT_FIRMWARE_DAY + 4] = 30;
    // No production stamp, last update or serial number.
    std::fill(identity.begin() + IDENT_STAMP, identity.begin() + IDENT_SERIAL + 8, 0xFF);

    monitor[MONITOR_BIKE_CODE] = 20;
    WriteU16Le(monitor, MONITOR_SUPPLY_MV, 12600);
    setVersion(96, 0);
}

void UnitSimulator::setProtocol(int protocol)
{
    protocol_ = protocol;
    pending_.clear();
}

void UnitSimulator::setVersion(int major, int minor)
{
    identity[IDENT_VERSION_MAJOR] = static_cast<std::uint8_t>(major);
    identity[IDENT_VERSION_MINOR] = static_cast<std::uint8_t>(minor);
    monitor[MONITOR_VERSION_MAJOR] = static_cast<std::uint8_t>(major);
    monitor[MONITOR_VERSION_MINOR] = static_cast<std::uint8_t>(minor);
}

std::vector<std::uint8_t> UnitSimulator::receive(std::span<const std::uint8_t> bytes)
{
    std::vector<std::uint8_t> out;
    // The echo comes ahead of the silent test, so a silent unit on an echoing line still returns
    // the request's own bytes.
    if (faults.echo) {
        out.assign(bytes.begin(), bytes.end());
    }
    if (faults.silent) {
        return out;
    }
    for (std::uint8_t byte : bytes) {
        if (IsWProtocol(protocol_)) {
            takeWByte(byte, out);
        } else if (IsIgnProtocol(protocol_)) {
            takeIgnByte(byte, out);
        }
    }
    return out;
}

void UnitSimulator::lineIdle()
{
    pending_.clear();
}

// Between calls pending_ is empty or starts with a possible frame start. On a mismatch one byte
// goes and the scan restarts, because a real frame may begin inside a false one; hence also the
// loop, as one new byte can release a frame already buffered.
void UnitSimulator::takeWByte(std::uint8_t byte, std::vector<std::uint8_t>& out)
{
    pending_.push_back(byte);
    for (;;) {
        // Compares no more sync bytes than have arrived, so a partly received sync is kept.
        const std::size_t syncSeen = std::min(pending_.size(), W_SYNC.size());
        if (!std::equal(pending_.begin(), pending_.begin() + syncSeen, W_SYNC.begin())) {
            pending_.erase(pending_.begin());
            continue;
        }
        if (pending_.size() < static_cast<std::size_t>(W_HEADER_SIZE)) {
            return;
        }
        const int length = ReadU16Le(pending_, W_LENGTH_POS);
        // Without this limit a false header could make the parser wait for up to 65535 data bytes
        // and swallow the requests that follow.
        if (length > W_MAX_DATA) {
            pending_.erase(pending_.begin());
            continue;
        }
        const std::size_t size = static_cast<std::size_t>(W_OVERHEAD + length);
        if (pending_.size() < size) {
            return;
        }
        const std::span<const std::uint8_t> frame(pending_.data(), size);
        if (!wFrameGood(frame)) {
            pending_.erase(pending_.begin());
            continue;
        }
        // The frame is a view into pending_, so the reply must be built before the erase.
        Frame reply = answerW(frame);
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(size));
        send(std::move(reply), out);
    }
}

// IGN frames have a fixed size and no sync, so the byte count alone marks the end. A frame with a
// bad check is discarded whole and stays unanswered.
void UnitSimulator::takeIgnByte(std::uint8_t byte, std::vector<std::uint8_t>& out)
{
    // Tested at the frame start alone, as later bytes may have bit 7 set.
    if (pending_.empty() && (byte & IGN_REPLY) != 0) {
        return; // a request code has bit 7 clear
    }
    pending_.push_back(byte);
    if (pending_.size() < static_cast<std::size_t>(IgnFrameSize(protocol_))) {
        return;
    }
    Frame reply;
    if (IgnFrameGood(pending_)) {
        reply = answerIgn(pending_);
    }
    pending_.clear();
    send(std::move(reply), out);
}

UnitSimulator::Frame UnitSimulator::answerW(std::span<const std::uint8_t> frame)
{
    const auto request = ReadWFrame(frame);
    // wFrameGood() accepts both check kinds; a sound frame with the other protocol's kind is
    // consumed but gets no answer here.
    const std::uint8_t ownCheck = protocol_ == PROTOCOL_WCOMS ? W_CHECK_WORD_SUM : W_CHECK_CRC;
    if (!request || request->checkKind() != ownCheck || request->kind() != W_KIND_REQUEST) {
        return {};
    }
    const int address = request->address;
    // Gives -1 when the request is too short to hold its u16 length, else the length capped to
    // what one reply can carry.
    const auto askedLength = [&] {
        return request->length >= 2 ? std::min<int>(ReadU16Le(request->data, 0), wMaxData()) : -1;
    };
    switch (request->command) {
    case W_CMD_IDENTIFY: {
        ++counters_.identifies;
        Frame data(name.begin(), name.end());
        data.push_back(0);
        // Low byte first: 528 (0x0210) goes out as 10 02.
        for (int field : {maxFrameSize, hardwareCode, deviceType}) {
            data.push_back(static_cast<std::uint8_t>(field & 0xFF));
            data.push_back(static_cast<std::uint8_t>((field >> 8) & 0xFF));
        }
        return wReply(W_CMD_IDENTIFY, 0, data);
    }
    case W_CMD_READ_IDENT:
        if (askedLength() < 0) {
            return {};
        }
        ++counters_.identityReads;
        return wReply(W_CMD_READ_IDENT, request->address, identityCopy(address, askedLength()));
    case W_CMD_READ:
        if (askedLength() < 0) {
            return {};
        }
        ++counters_.reads;
        return wReply(W_CMD_READ, request->address, slice(image, address, askedLength()));
    case W_CMD_WRITE: {
        ++counters_.writes;
        storeWrite(address, request->data);
        if (!faults.shortWriteReplies) {
            return wReply(W_CMD_WRITE, request->address, {});
        }
        // The short form names the command in the address field and the
        // address in one data byte, or two when it does not fit in one.
        Frame shortAddress = {static_cast<std::uint8_t>(address & 0xFF)};
        // Address 255 is sent as FF, address 300 (0x012C) as 2C 01.
        if (address > 0xFF) {
            shortAddress.push_back(static_cast<std::uint8_t>(address >> 8));
        }
        return wReply(W_CMD_SHORT_REPLY, W_CMD_WRITE, shortAddress);
    }
    case W_CMD_MONITOR:
        ++counters_.monitors;
        store(testCommand_, address, request->data);
        return wReply(W_CMD_MONITOR, request->address,
                      monitorReply(address, std::min<int>(request->length, wMaxData())));
    case W_CMD_RESET:
        ++counters_.resets;
        // The payload is recorded and nothing else: image, identity and monitor data keep their
        // contents.
        resetData_.assign(request->data.begin(), request->data.end());
        return wReply(W_CMD_RESET, request->address, {});
    default:
        return {};
    }
}

UnitSimulator::Frame UnitSimulator::answerIgn(std::span<const std::uint8_t> frame)
{
    const int n = IgnDataSize(protocol_);
    const int code = frame[0];
    const auto data = frame.subspan(1, static_cast<std::size_t>(n));

    // Reset comes first because the range tests below take all remaining codes. They rely on their
    // order too, each one assuming that the lower codes have returned.
    if (code == IGN_CMD_RESET) {
        ++counters_.resets;
        resetData_.assign(data.begin(), data.end());
        return ignReply(IGN_CMD_RESET | IGN_REPLY, {});
    }
    if (code < IGN_CMD_MONITOR) {
        ++counters_.writes;
        // The distance from the base code is the block number; with 8 data bytes per block, block
        // 3 would start at byte 24.
        storeWrite((code - IGN_CMD_WRITE) * n, data);
        return ignReply(code | IGN_REPLY, data); // the written block echoed
    }
    if (code < IGN_CMD_READ_IDENT) {
        const int block = code - IGN_CMD_MONITOR;
        ++counters_.monitors;
        store(testCommand_, block * n, data);
        Frame reply = monitorReply(block * n, n);
        if (block != 0) {
            return ignReply(code | IGN_REPLY, reply);
        }
        // Block 0 answers the identify probe too, so it names the device type.
        if (protocol_ == PROTOCOL_IGN300) {
            // High byte first, over two bytes of the reply; the monitor block itself keeps its
            // values.
            reply[1] = static_cast<std::uint8_t>((deviceType >> 8) & 0xFF);
            reply[2] = static_cast<std::uint8_t>(deviceType & 0xFF);
            return ignReply(code | IGN_REPLY, reply);
        }
        return ignReply(code | IGN_REPLY, reply, deviceType);
    }
    if (code == IGN_CMD_READ_IDENT) {
        ++counters_.identityReads;
        return ignReply(IGN_CMD_READ_IDENT | IGN_REPLY, identityCopy(0, n));
    }
    ++counters_.reads;
    return ignReply(code | IGN_REPLY, slice(image, (code - IGN_CMD_READ) * n, n));
}

UnitSimulator::Frame UnitSimulator::wReply(std::uint16_t command, std::uint16_t address,
                                           std::span<const std::uint8_t> data)
{
    const std::uint32_t options =
        W_OPTION_REPLY | (protocol_ == PROTOCOL_WCOMS ? W_OPTION_WORD_SUM : 0);
    Frame reply(W_OVERHEAD + data.size());
    // The shift binds tighter than the |, so the options land above the 16-bit command.
    const int size =
        BuildWFrame(reply, command | options << 16, address, static_cast<int>(data.size()), data);
    reply.resize(static_cast<std::size_t>(size));
    return reply;
}

UnitSimulator::Frame UnitSimulator::ignReply(int code, std::span<const std::uint8_t> data,
                                             int deviceTypeWord)
{
    Frame reply(static_cast<std::size_t>(IgnFrameSize(protocol_)));
    BuildIgnFrame(protocol_, reply, code, 0, data, deviceTypeWord);
    return reply;
}

void UnitSimulator::send(Frame reply, std::vector<std::uint8_t>& out)
{
    // An empty reply takes no number, so the fault numbers count real replies.
    if (reply.empty()) {
        return;
    }
    const int number = ++counters_.replies;
    // Placed before the drop test, so these bytes reach the line even when the reply itself is
    // dropped.
    if (const auto before = faults.bytesBeforeReplies.find(number);
        before != faults.bytesBeforeReplies.end()) {
        out.insert(out.end(), before->second.begin(), before->second.end());
    }
    if (faults.dropReplies.contains(number)) {
        return;
    }
    if (faults.corruptReplies.contains(number)) {
        reply.back() ^= 0x5A;
    }
    if (faults.wrongBlockReplies.contains(number) && IsIgnProtocol(protocol_)) {
        // The check byte follows, so that only the code is wrong.
        const std::uint8_t code = reply.front();
        reply.front() = static_cast<std::uint8_t>(code + 1);
        // Flips in the check byte the bits that changed in the code: 0x81 to 0x82 flips 0x03.
        reply.back() ^= static_cast<std::uint8_t>(code ^ reply.front());
    }
    out.insert(out.end(), reply.begin(), reply.end());
}

std::vector<std::uint8_t> UnitSimulator::identityCopy(int first, int length)
{
    // Counts at the first block, so a copy fetched in several parts carries one mark throughout.
    if (first == 0) {
        ++identityCopies_;
    }
    std::vector<std::uint8_t> copy = slice(identity, first, length);
    const int mark = IDENT_COPY_MARK - first;
    if (faults.unequalIdentityCopies && mark >= 0 && mark < length) {
        // Changes the reply, not the identity block: the first copy adds 1, the second 2, wrapping
        // at 256.
        copy[static_cast<std::size_t>(mark)] += static_cast<std::uint8_t>(identityCopies_);
    }
    return copy;
}

void UnitSimulator::storeWrite(int first, std::span<const std::uint8_t> data)
{
    // Writes that arrive while storing time is left belong to the same programming, so a run of
    // blocks raises the count once.
    if (savingLeftMs_ == 0) {
        WriteU16Le(monitor, MONITOR_PROGRAMMINGS,
                   static_cast<std::uint16_t>(ReadU16Le(monitor, MONITOR_PROGRAMMINGS) + 1));
    }
    savingLeftMs_ = savingTimeMs;
    // The old image is kept so that stuck bytes can be put back after the store.
    const auto before = image;
    store(image, first, data);
    for (const int at : faults.stuckBytes) {
        if (at >= 0 && at < IMAGE_SIZE) {
            image[static_cast<std::size_t>(at)] = before[static_cast<std::size_t>(at)];
        }
    }
}

std::vector<std::uint8_t> UnitSimulator::monitorReply(int first, int length)
{
    // Stepping at offset 0 moves the engine once per pass when the data is read block by block.
    if (engine && first == 0) {
        engine->step(monitor);
    }
    WriteU16Le(monitor, MONITOR_SAVING_MS, static_cast<std::uint16_t>(savingLeftMs_));
    std::vector<std::uint8_t> data = slice(monitor, first, length);
    // The time is lowered after the copy, and when the field's first byte is in the reply. With
    // the defaults successive replies show 2100, 1750, 1400 and so on, reaching 0 in the seventh.
    if (first <= MONITOR_SAVING_MS && MONITOR_SAVING_MS < first + length) {
        savingLeftMs_ = std::max(0, savingLeftMs_ - savingStepMs);
    }
    return data;
}

int UnitSimulator::wMaxData() const
{
    // An announced frame size below the overhead gives 0, so reads are answered without data.
    return std::clamp(maxFrameSize - W_OVERHEAD, 0, W_MAX_BUILT_DATA);
}
