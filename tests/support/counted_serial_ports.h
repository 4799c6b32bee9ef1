#pragma once

#include "support/listed_serial_ports.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// Listed serial ports whose devices count what the port threads did with
// each line since it was last opened, so that a test can wait on what
// actually happened instead of on a quiet spell.
class CountedSerialPorts : public ListedSerialPorts {
public:
    struct Traffic {
        std::atomic<std::int64_t> written{0};   // bytes the port thread wrote
        std::atomic<std::int64_t> delivered{0}; // bytes read and put into the ring
        // Bytes just read whose copy into the ring is not yet confirmed. The
        // port thread copies them before it calls the device again, so the
        // next call (or a full ring) confirms them.
        std::atomic<std::int64_t> unconfirmed{0};
    };

    // Runs on the port thread after every successful open of `path`, once
    // the open's flush has dropped whatever was queued.
    void setOpenedHook(std::function<void(const std::string& path)> hook)
    {
        openedHook_ = std::move(hook);
    }

    // The counters of the line at `path` (made on first use, kept for good).
    const Traffic& traffic(const std::string& path);

    std::unique_ptr<platform::SerialDevice> makeDevice() override;

private:
    class Device;
    Traffic& trafficFor(const std::string& path);

    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<Traffic>> traffic_;
    std::function<void(const std::string&)> openedHook_;
};
