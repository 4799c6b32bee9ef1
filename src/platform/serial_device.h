#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// One serial port as the link's port threads use it: opened for this program
// alone, written and read without blocking for long. Used by one thread at a
// time.
class SerialDevice {
public:
    virtual ~SerialDevice() = default;

    // Opens `path` raw, 8 data bits, no parity, 1 stop bit at `baud`, without
    // flow control, both queues flushed. False when the device cannot be
    // opened, is held by another program or does not take the rate.
    virtual bool open(const std::string& path, int baud) = 0;

    // Why the last open failed, as an errno value (EACCES: the user may not
    // use the port); 0 after an open that worked or when the reason is not
    // known.
    virtual int openError() const { return 0; }

    // Drops what is still queued, puts back the settings found at open and
    // releases the device. Nothing happens when it is not open.
    virtual void close() = 0;

    // Writes the bytes, waiting at most about 100 ms for room; returns how
    // many went out.
    virtual int write(std::span<const std::uint8_t> bytes) = 0;

    // Takes what has arrived, at most buffer.size() bytes, without waiting;
    // returns how many.
    virtual int read(std::span<std::uint8_t> buffer) = 0;

    // A descriptor that poll() reports readable when bytes have arrived, so
    // that the port thread can sleep until then; -1 when there is none and
    // the device must be asked in short intervals.
    virtual int descriptor() const { return -1; }
};

} // namespace platform
