/*
 * Keeps a recording file in step with a growing IgnLog through positioned writes on one
 * descriptor. create() opens the file and writes the padded header, sync() appends what is new,
 * and finish() replaces the file with the compact form. fd_ tells whether a file is open, written_
 * how far sync() got, and failed_ stops further writes after an error.
 */
#include "link/ignlog_writer.h"

#include "params/replacement_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IgnLogWriter::~IgnLogWriter()
{
    close();
}

bool IgnLogWriter::create(const std::filesystem::path& file, const IgnLog& log)
{
    close();
    // Non-blocking, so that a pipe or device chosen by mistake cannot hang
    // the window; only a regular file is taken.
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    struct stat info {};
    // close() resets fd_ to -1, so a rejected file type and a failed open both end in the check
    // below.
    if (fd_ >= 0 && (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))) {
        close();
    }
    if (fd_ < 0) {
        return false;
    }
    file_ = file;
    written_ = 0;
    failed_ = false;
    // The full-size header puts the data at byte 24256 from the start, so no record has to move as
    // the table grows.
    if (!writeAt(EncodeIgnLogHeader(log, IGNLOG_MAX_HEADER_LENGTH), 0)) {
        close();
        return false;
    }
    sync(log);
    return true;
}

bool IgnLogWriter::writeAt(std::span<const std::uint8_t> bytes, std::size_t position)
{
    // A failed record write thus also holds back its table entry and the counts that would name
    // it.
    if (fd_ < 0 || failed_) {
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t done =
            ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(position));
        if (done < 0 && errno == EINTR) {
            continue;
        }
        // Zero bytes written counts as failure too, or the loop would spin without progress.
        if (done <= 0) {
            failed_ = true;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(done));
        position += static_cast<std::size_t>(done);
    }
    return true;
}

void IgnLogWriter::sync(const IgnLog& log)
{
    if (fd_ < 0) {
        return;
    }
    // The record before its table entry, the entries before the counts: a
    // crash between two writes leaves the counts naming complete records.
    const std::span<const std::uint8_t> data(log.data);
    // Records lie back to back, so one write from the first new offset covers them all; with
    // nothing new, that index would be past the table.
    if (written_ < log.recordCount()) {
        const std::size_t from = log.offsets[static_cast<std::size_t>(written_)];
        writeAt(data.subspan(from), IGNLOG_MAX_HEADER_LENGTH + from);
    }
    writeAt(EncodeOffsetTable(log, written_),
            IGNLOG_HEADER_SIZE + 2 * static_cast<std::size_t>(written_));
    writeAt(EncodeIgnLogCounts(log), IGNLOG_COUNTS_AT);
    written_ = log.recordCount();
}

void IgnLogWriter::flushToDisk()
{
    if (fd_ >= 0) {
        ::fdatasync(fd_);
    }
}

bool IgnLogWriter::finish(const IgnLog& log)
{
    if (fd_ < 0) {
        return false;
    }
    sync(log);
    ReplacementFile compact(file_);
    const std::vector<std::uint8_t> bytes = EncodeIgnLog(log);
    const bool written = compact.write(bytes.data(), bytes.size()) && compact.commit(true);
    close();
    return written;
}

void IgnLogWriter::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}
