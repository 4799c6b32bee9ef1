/*
 * Converts a recorded log between its file bytes and the IgnLog in memory. A file is a fixed
 * header, a table of 16-bit record offsets, and the data area with the records end to end.
 * AppendRecord and ParseIgnLog both keep log.offsets in step with log.data, and RecordAt relies on
 * that. The encoders write the same layout that ParseIgnLog checks field by field before it trusts
 * a length.
 */
#include "link/ignlog_file.h"

#include "link/byte_order.h"

#include <algorithm>
#include <cstring>

namespace {

// Header fields by offset.
constexpr std::size_t AT_HEADER_LENGTH = 0;
constexpr std::size_t AT_START_TIME = 4;
constexpr std::size_t AT_SYSTEM_VERSION = 8;
constexpr std::size_t AT_MONITORS = 24;
constexpr std::size_t AT_KEY = 60;
constexpr std::size_t AT_VERSION_TEXT = 62;
constexpr std::size_t AT_DATA_LENGTH = IGNLOG_COUNTS_AT;
constexpr std::size_t AT_INITIAL_RECORDS = IGNLOG_COUNTS_AT + 4;
constexpr std::size_t AT_RECORD_COUNT = IGNLOG_COUNTS_AT + 6;

constexpr std::size_t AT_RECORD_TYPE = 2;
constexpr std::size_t AT_RECORD_TIME = 4;

// The sign matters to the parser: a stored 0xFFFF reads as -1 and fails the range tests.
std::int16_t readI16(std::span<const std::uint8_t> bytes, std::size_t pos)
{
    return static_cast<std::int16_t>(ReadU16Le(bytes, pos));
}

void writeI16(std::span<std::uint8_t> bytes, std::size_t pos, int value)
{
    WriteU16Le(bytes, pos, static_cast<std::uint16_t>(value));
}

// Monitor positions are kept as i16; a value beyond that range is clamped
// rather than wrapped into a wrong place.
int clampI16(int value)
{
    // A left edge of 40000 is stored as 32767; wrapped it would come back as -25536.
    return std::clamp(value, -32768, 32767);
}

// The bytes a record of this type must hold for the player to replay it.
int minimumLength(int type)
{
    // An unknown type needs only its head, so a log holding one still loads. Because the result is
    // at least the head, the parser moves forward with every record it accepts.
    switch (type) {
    case LOG_PC_IMAGE:
    case LOG_UNIT_IMAGE:
        return LOG_IMAGE_LENGTH;
    case LOG_MONITOR_FRAME:
        return LOG_MONITOR_FRAME_LENGTH;
    case LOG_VIEW_STATE:
        return LOG_VIEW_STATE_LENGTH;
    default:
        return LOG_RECORD_HEAD;
    }
}

IgnLogHeader decodeHeader(std::span<const std::uint8_t> bytes)
{
    IgnLogHeader header;
    header.startTime = static_cast<std::int32_t>(ReadU32Le(bytes, AT_START_TIME));
    for (std::size_t i = 0; i < header.systemVersion.size(); ++i) {
        header.systemVersion[i] =
            static_cast<std::int32_t>(ReadU32Le(bytes, AT_SYSTEM_VERSION + 4 * i));
    }
    for (std::size_t i = 0; i < header.monitors.size(); ++i) {
        const std::size_t at = AT_MONITORS + 8 * i;
        // The file order is left, width, top, height, as EncodeIgnLogHeader writes it; the members
        // of ScreenBox must be declared in that order for this list to fit.
        header.monitors[i] = {readI16(bytes, at), readI16(bytes, at + 2), readI16(bytes, at + 4),
                              readI16(bytes, at + 6)};
    }
    header.key = readI16(bytes, AT_KEY);
    const auto* text = reinterpret_cast<const char*>(bytes.data() + AT_VERSION_TEXT);
    // The bounded length stops at the end of the field when the text has no NUL.
    header.versionText.assign(text, strnlen(text, IGNLOG_VERSION_TEXT_SIZE));
    header.initialRecords = readI16(bytes, AT_INITIAL_RECORDS);
    return header;
}

} // namespace

// The index must lie within log.offsets; it is not checked here. The payload is a view into
// log.data, so it must not be used after an AppendRecord, which may move the bytes.
IgnLogRecord RecordAt(const IgnLog& log, int index)
{
    const std::span<const std::uint8_t> data(log.data);
    const std::size_t at = log.offsets[static_cast<std::size_t>(index)];
    const auto length = static_cast<std::size_t>(readI16(data, at));
    return {data[at + AT_RECORD_TYPE], ReadU32Le(data, at + AT_RECORD_TIME),
            data.subspan(at + LOG_RECORD_HEAD, length - LOG_RECORD_HEAD)};
}

// The stored length is an i16 that includes the head, so head and payload together must not exceed
// 32767 bytes. The payload must not point into log.data, because the resize may move that buffer
// before the copy.
void AppendRecord(IgnLog& log, int type, std::uint32_t timeMs,
                  std::span<const std::uint8_t> payload)
{
    // The old end of the data is the new record's offset, so it is taken before the resize.
    const std::size_t at = log.data.size();
    log.offsets.push_back(static_cast<std::uint32_t>(at));
    log.data.resize(at + LOG_RECORD_HEAD + payload.size());
    const std::span<std::uint8_t> record = std::span(log.data).subspan(at);
    writeI16(record, 0, static_cast<int>(LOG_RECORD_HEAD + payload.size()));
    record[AT_RECORD_TYPE] = static_cast<std::uint8_t>(type);
    record[AT_RECORD_TYPE + 1] = 0;
    WriteU32Le(record, AT_RECORD_TIME, timeMs);
    std::copy(payload.begin(), payload.end(), record.begin() + LOG_RECORD_HEAD);
}

// The length must cover the fixed header plus two bytes for each record, or the table copy would
// run past the buffer. A longer header is allowed and leaves zeros between the table and the data.
std::vector<std::uint8_t> EncodeIgnLogHeader(const IgnLog& log, int headerLength)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(headerLength), 0);
    const std::span<std::uint8_t> out(bytes);
    const IgnLogHeader& header = log.header;
    writeI16(out, AT_HEADER_LENGTH, headerLength);
    WriteU32Le(out, AT_START_TIME, static_cast<std::uint32_t>(header.startTime));
    for (std::size_t i = 0; i < header.systemVersion.size(); ++i) {
        WriteU32Le(out, AT_SYSTEM_VERSION + 4 * i,
                   static_cast<std::uint32_t>(header.systemVersion[i]));
    }
    for (std::size_t i = 0; i < header.monitors.size(); ++i) {
        const ScreenBox& box = header.monitors[i];
        const std::size_t at = AT_MONITORS + 8 * i;
        writeI16(out, at, clampI16(box.left));
        writeI16(out, at + 2, clampI16(box.width));
        writeI16(out, at + 4, clampI16(box.top));
        writeI16(out, at + 6, clampI16(box.height));
    }
    writeI16(out, AT_KEY, header.key);
    // One byte less than the field is copied, so the zero fill ends even a text that was cut.
    const std::size_t textLength =
        std::min<std::size_t>(header.versionText.size(), IGNLOG_VERSION_TEXT_SIZE - 1);
    std::memcpy(bytes.data() + AT_VERSION_TEXT, header.versionText.data(), textLength);
    const auto counts = EncodeIgnLogCounts(log);
    std::copy(counts.begin(), counts.end(), bytes.begin() + IGNLOG_COUNTS_AT);
    const std::vector<std::uint8_t> table = EncodeOffsetTable(log, 0);
    std::copy(table.begin(), table.end(), bytes.begin() + IGNLOG_HEADER_SIZE);
    return bytes;
}

std::array<std::uint8_t, IGNLOG_HEADER_SIZE - IGNLOG_COUNTS_AT>
EncodeIgnLogCounts(const IgnLog& log)
{
    std::array<std::uint8_t, IGNLOG_HEADER_SIZE - IGNLOG_COUNTS_AT> counts{};
    // The field constants count from the start of the file, while this array begins at
    // IGNLOG_COUNTS_AT, hence the subtractions.
    WriteU32Le(counts, AT_DATA_LENGTH - IGNLOG_COUNTS_AT,
               static_cast<std::uint32_t>(log.data.size()));
    writeI16(counts, AT_INITIAL_RECORDS - IGNLOG_COUNTS_AT, log.header.initialRecords);
    writeI16(counts, AT_RECORD_COUNT - IGNLOG_COUNTS_AT, log.recordCount());
    return counts;
}

// Starts at record `first`, so the entries of newly added records can be encoded alone; a `first`
// at or beyond the end gives an empty table.
std::vector<std::uint8_t> EncodeOffsetTable(const IgnLog& log, int first)
{
    std::vector<std::uint8_t> table;
    for (std::size_t i = static_cast<std::size_t>(first); i < log.offsets.size(); ++i) {
        // Only the low 16 bits fit the table; readers walk the lengths.
        table.push_back(static_cast<std::uint8_t>(log.offsets[i] & 0xFF));
        table.push_back(static_cast<std::uint8_t>(log.offsets[i] >> 8 & 0xFF));
    }
    return table;
}

std::vector<std::uint8_t> EncodeIgnLog(const IgnLog& log)
{
    // The header ends right behind the table, so three records add 6 bytes and the data follow at
    // once.
    std::vector<std::uint8_t> bytes =
        EncodeIgnLogHeader(log, IGNLOG_HEADER_SIZE + 2 * log.recordCount());
    bytes.insert(bytes.end(), log.data.begin(), log.data.end());
    return bytes;
}

IgnLogParse ParseIgnLog(std::span<const std::uint8_t> file)
{
    IgnLogParse result;
    // Drops a half-read log but keeps result.key, so that the caller can still see which key the
    // file carried.
    const auto fail = [&result](IgnLogProblem problem) {
        result.problem = problem;
        result.log = {};
        return result;
    };
    if (file.size() < IGNLOG_HEADER_SIZE) {
        return fail(IgnLogProblem::Truncated);
    }
    result.key = readI16(file, AT_KEY);
    if (result.key != IGNLOG_KEY) {
        return fail(IgnLogProblem::OtherKey);
    }
    const int headerLength = readI16(file, AT_HEADER_LENGTH);
    const int count = readI16(file, AT_RECORD_COUNT);
    const int initial = readI16(file, AT_INITIAL_RECORDS);
    const auto dataLength = static_cast<std::int32_t>(ReadU32Le(file, AT_DATA_LENGTH));
    // These bounds come before the casts to size_t below, where a negative length would become a
    // huge one. The smallest accepted header length also puts the whole offset table inside the
    // header, so the loop can read it.
    if (count < 0 || count > IGNLOG_MAX_RECORDS || initial < 0 || initial > count ||
        headerLength < IGNLOG_HEADER_SIZE + 2 * count || headerLength > IGNLOG_MAX_HEADER_LENGTH ||
        dataLength < 0 || dataLength > IGNLOG_MAX_DATA) {
        return fail(IgnLogProblem::BadHeader);
    }
    // Only a file that is too short fails; bytes behind the data area are ignored.
    if (file.size() <
        static_cast<std::size_t>(headerLength) + static_cast<std::size_t>(dataLength)) {
        return fail(IgnLogProblem::Truncated);
    }

    IgnLog& log = result.log;
    log.header = decodeHeader(file);
    const auto data =
        file.subspan(static_cast<std::size_t>(headerLength), static_cast<std::size_t>(dataLength));
    log.data.assign(data.begin(), data.end());
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        // The head must fit before its length and type can be read.
        if (at + LOG_RECORD_HEAD > data.size()) {
            return fail(IgnLogProblem::BadRecord);
        }
        const int length = readI16(data, at);
        // A negative length fails the first test, so the cast in the second sees only positive
        // values.
        if (length < minimumLength(data[at + AT_RECORD_TYPE]) ||
            at + static_cast<std::size_t>(length) > data.size()) {
            return fail(IgnLogProblem::BadRecord);
        }
        // The table holds just the low 16 bits, so the offset is cut the same way: a record at
        // 70000 must be listed as 4464. log.offsets keeps the full value.
        if (ReadU16Le(file, IGNLOG_HEADER_SIZE + 2 * static_cast<std::size_t>(i)) !=
            static_cast<std::uint16_t>(at)) {
            return fail(IgnLogProblem::OffsetMismatch);
        }
        log.offsets.push_back(static_cast<std::uint32_t>(at));
        at += static_cast<std::size_t>(length);
    }
    return result;
}
