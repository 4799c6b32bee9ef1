/*
 * Wraps each device made by ListedSerialPorts and forwards its calls, counting bytes in the
 * Traffic of the path it has open. Each call first books the bytes of the read before it as
 * delivered, then goes to the inner device. Tests read the same counters through traffic().
 */
#include "support/counted_serial_ports.h"

#include <mutex>

class CountedSerialPorts::Device : public platform::SerialDevice {
public:
    Device(CountedSerialPorts& owner, std::unique_ptr<platform::SerialDevice> inner)
        : owner_(owner), inner_(std::move(inner))
    {
    }

    bool open(const std::string& path, int baud) override
    {
        confirmDelivery();
        if (!inner_->open(path, baud)) {
            return false;
        }
        // Reopening a path finds the same counters and sets them to zero before the hook runs, so
        // the hook sees a fresh line.
        traffic_ = &owner_.trafficFor(path);
        traffic_->written.store(0);
        traffic_->delivered.store(0);
        traffic_->unconfirmed.store(0);
        if (owner_.openedHook_) {
            owner_.openedHook_(path);
        }
        return true;
    }

    void close() override
    {
        confirmDelivery();
        inner_->close();
    }

    int write(std::span<const std::uint8_t> bytes) override
    {
        confirmDelivery();
        const int count = inner_->write(bytes);
        if (traffic_ != nullptr && count > 0) {
            traffic_->written += count;
        }
        return count;
    }

    int read(std::span<std::uint8_t> buffer) override
    {
        confirmDelivery();
        const int count = inner_->read(buffer);
        if (traffic_ != nullptr && count > 0) {
            // Stored, not added: confirmDelivery has just emptied it. A read of 5 bytes leaves 5
            // here, and the next call moves them to delivered.
            traffic_->unconfirmed.store(count);
        }
        return count;
    }

private:
    // The port thread is back at the device: what it read last is in the ring.
    void confirmDelivery()
    {
        if (traffic_ != nullptr) {
            traffic_->delivered += traffic_->unconfirmed.exchange(0);
        }
    }

    CountedSerialPorts& owner_;
    std::unique_ptr<platform::SerialDevice> inner_;
    // Null until the first successful open, so nothing is counted before.
    Traffic* traffic_ = nullptr;
};

const CountedSerialPorts::Traffic& CountedSerialPorts::traffic(const std::string& path)
{
    return trafficFor(path);
}

CountedSerialPorts::Traffic& CountedSerialPorts::trafficFor(const std::string& path)
{
    std::lock_guard lock(mutex_);
    std::unique_ptr<Traffic>& traffic = traffic_[path];
    // The lock covers the map only; the Traffic lives on the heap and is not removed, so the
    // reference stays valid after the lock is gone.
    if (!traffic) {
        traffic = std::make_unique<Traffic>();
    }
    return *traffic;
}

std::unique_ptr<platform::SerialDevice> CountedSerialPorts::makeDevice()
{
    // The qualified name makes the base class's device; a plain call would recurse.
    return std::make_unique<Device>(*this, ListedSerialPorts::makeDevice());
}
