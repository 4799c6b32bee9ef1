#pragma once

#include "common/program_version.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A monitor recording (*.ignlog), little-endian: a 256-byte header, a table
// of 16-bit record offsets and the records back to back. Each record has an
// 8-byte head (i16 length including the head, type byte, 0, u32 ms since the
// recording started) and its payload.
constexpr int IGNLOG_HEADER_SIZE = 256;
constexpr int IGNLOG_MAX_RECORDS = 12000;
constexpr int IGNLOG_MAX_HEADER_LENGTH = IGNLOG_HEADER_SIZE + 2 * IGNLOG_MAX_RECORDS;
constexpr int IGNLOG_MAX_DATA = 2000000;
constexpr int IGNLOG_KEY = PROGRAM_VERSION;
constexpr int IGNLOG_MONITOR_COUNT = 4;
// The version text's field, its NUL included.
constexpr int IGNLOG_VERSION_TEXT_SIZE = 186;

constexpr int LOG_RECORD_HEAD = 8;

// Record types and the lengths this program writes.
constexpr int LOG_CONNECTION = 1;
constexpr int LOG_PC_IMAGE = 2;
constexpr int LOG_UNIT_IMAGE = 3;
constexpr int LOG_MONITOR_FRAME = 4;
constexpr int LOG_VIEW_STATE = 5;
constexpr int LOG_CONNECTION_LENGTH = 84; // port byte, text of at most 74 bytes and NUL
constexpr int LOG_IMAGE_LENGTH = 1058;
constexpr int LOG_MONITOR_FRAME_LENGTH = 158; // MonitorFrame bytes 0..149
constexpr int LOG_VIEW_STATE_LENGTH = 92;
constexpr int LOG_CONNECTION_TEXT_MAX = 74;

// One display monitor of the recording PC.
struct ScreenBox {
    int left = 0;
    int width = 0;
    int top = 0;
    int height = 0;
};

struct IgnLogHeader {
    std::int64_t startTime = 0; // seconds since 1970
    // The Windows version fields (major, minor, build, platform id). This
    // program runs on Linux and leaves them 0, as for "not available".
    std::array<std::int32_t, 4> systemVersion{};
    std::array<ScreenBox, IGNLOG_MONITOR_COUNT> monitors{};
    int key = IGNLOG_KEY;
    std::string versionText;
    int initialRecords = 0;
};

// A recording in memory: the records back to back in `data`, where each
// starts at its entry of `offsets`.
struct IgnLog {
    IgnLogHeader header;
    std::vector<std::uint8_t> data;
    std::vector<std::uint32_t> offsets;

    int recordCount() const { return static_cast<int>(offsets.size()); }
};

struct IgnLogRecord {
    int type = 0;
    std::uint32_t timeMs = 0;
    std::span<const std::uint8_t> payload; // from byte 8 to the record's end
};

// Record `index` (0 <= index < recordCount) of a log that was parsed or
// built here, so that its length is known to lie inside the data.
IgnLogRecord RecordAt(const IgnLog& log, int index);

// Adds a record at the end of the data.
void AppendRecord(IgnLog& log, int type, std::uint32_t timeMs,
                  std::span<const std::uint8_t> payload);

// The header and offset table with `headerLength` bytes (256 + 2 x count
// or more: the table is padded with zeros and the data starts after it).
std::vector<std::uint8_t> EncodeIgnLogHeader(const IgnLog& log, int headerLength);
// The data length, initial records and record count, the header's last
// bytes from IGNLOG_COUNTS_AT on.
constexpr int IGNLOG_COUNTS_AT = 248;
std::array<std::uint8_t, IGNLOG_HEADER_SIZE - IGNLOG_COUNTS_AT>
EncodeIgnLogCounts(const IgnLog& log);
// The offset table's entries from record `first` on, 2 bytes each.
std::vector<std::uint8_t> EncodeOffsetTable(const IgnLog& log, int first);
// The whole file, its header length 256 + 2 x record count.
std::vector<std::uint8_t> EncodeIgnLog(const IgnLog& log);

// Why a file is not a playable recording.
enum class IgnLogProblem {
    None,
    Truncated,      // the file ends before its header, table or data
    OtherKey,       // another program version wrote it (`key` says which)
    BadHeader,      // counts or lengths outside the format's limits
    BadRecord,      // a record's length or type does not fit the data
    OffsetMismatch, // the offset table disagrees with the record lengths
};

struct IgnLogParse {
    IgnLog log;
    IgnLogProblem problem = IgnLogProblem::None;
    int key = 0;
};

// Reads a recording from the bytes of its file. Every count, length and
// offset is checked against the bytes there are: the records are walked by
// their lengths, and each table entry must be the low 16 bits of where its
// record starts (the table alone cannot reach past 64 KB of data).
IgnLogParse ParseIgnLog(std::span<const std::uint8_t> file);
