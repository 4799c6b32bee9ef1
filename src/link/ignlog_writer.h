#pragma once

#include "link/ignlog_file.h"

#include <filesystem>

// Writes a recording while it is made, so that a crash of the program loses
// nothing that was recorded. While recording the file keeps room for the
// whole offset table (header length 24256): each record goes to its place
// after that room, then its table entry, then the header's counts, so the
// file on disk is a complete recording at every moment. At the end the file
// is written once more in its compact form (header length 256 + 2 x count)
// beside the target and renamed over it.
class IgnLogWriter {
public:
    IgnLogWriter() = default;
    ~IgnLogWriter();
    IgnLogWriter(const IgnLogWriter&) = delete;
    IgnLogWriter& operator=(const IgnLogWriter&) = delete;

    // Creates the file (an existing one is replaced) with the header of
    // `log`. False when it cannot be created.
    bool create(const std::filesystem::path& file, const IgnLog& log);
    // Writes the records of `log` not written yet, then the header's counts.
    // A failed write is remembered; finish() still writes everything.
    void sync(const IgnLog& log);
    // Asks the system to put what was written on the disk, so that a power
    // cut also loses no more than what came since.
    void flushToDisk();
    // Writes the whole recording in its compact form and closes the file.
    // False when that failed; the file then holds what sync() wrote.
    bool finish(const IgnLog& log);
    void close();

    bool isOpen() const { return fd_ >= 0; }

private:
    bool writeAt(std::span<const std::uint8_t> bytes, std::size_t position);

    std::filesystem::path file_;
    int fd_ = -1;
    int written_ = 0; // records on disk
    bool failed_ = false;
};
