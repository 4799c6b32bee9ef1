#pragma once

#include "common/tick_clock.h"
#include "link/ccom.h"
#include "platform/serial_ports.h"

#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>

// The port manager: one CCOM record for every COM number 0..255. Opens and
// closes are posted as requests and carried out once per timer tick by
// ManagePorts on the GUI thread, which starts one I/O thread per port being
// opened. Time limits count LinkTimeMs of `clock`.
class CCOMIOSYS {
public:
    static constexpr int PORT_COUNT = 256;
    static constexpr std::uint32_t SCAN_INTERVAL_MS = 1000;
    static constexpr std::uint32_t OPEN_LIMIT_MS = 5000;

    explicit CCOMIOSYS(platform::SerialPorts& serialPorts, const TickClock& clock = programClock());
    // Closes every open port and joins every port thread.
    ~CCOMIOSYS();

    CCOMIOSYS(const CCOMIOSYS&) = delete;
    CCOMIOSYS& operator=(const CCOMIOSYS&) = delete;

    // Requests; ports outside 0..255 are ignored. Opening a port that is not
    // closed closes it first, so a new baud rate takes effect.
    void OpenPort(int port, int baud);
    void ClosePort(int port);
    void CloseAllPorts();

    // Once per timer tick: rescans the ports every second and carries the
    // requests forward.
    void ManagePorts();

    // Reads the present ports; true when the set changed.
    bool ScanPorts();

    CCOM& port(int number) { return (*ports_).at(static_cast<std::size_t>(number)); }
    const CCOM& port(int number) const { return (*ports_).at(static_cast<std::size_t>(number)); }
    bool isPresent(int number) const
    {
        return isPortNumber(number) && present_[static_cast<std::size_t>(number)];
    }
    bool isOpen(int number) const;
    // Open with no close asked for or under way: a port about to close still
    // holds what arrived before, and must be opened afresh before use.
    bool staysOpen(int number) const;
    // True for numbers outside 0..255 too: nothing can be open there.
    bool isClosed(int number) const;
    // Why the port's last open failed (errno), 0 when it worked or none was tried.
    int openError(int number) const;
    // Counts the failed opens of every port: an open error can only have
    // appeared where this moved since it was last read.
    std::uint32_t failedOpens() const { return failedOpens_.load(std::memory_order_acquire); }
    // The device behind a COM number, for menus.
    std::string devicePath(int number) const { return serialPorts_.devicePath(number); }

    bool scannedOnce() const { return scannedOnce_; }
    // Set when the ports or the connection changed; the COM menu clears it.
    bool portListChanged() const { return portListChanged_; }
    void clearPortListChanged() { portListChanged_ = false; }

protected:
    static bool isPortNumber(int number) { return number >= 0 && number < PORT_COUNT; }

    const TickClock& clock_;
    bool portListChanged_ = false;
    // Ends every thread of the link.
    std::atomic<bool> stop_{false};
    // Raised by the port threads whenever they moved bytes.
    platform::WakeEvent linkActivity_;
    std::atomic<std::uint32_t> failedOpens_{0};

private:
    void manage(CCOM& port, std::uint32_t now);
    void startPortThread(CCOM& port, std::uint32_t now);
    static void giveCommand(CCOM& port, std::uint8_t command);

    platform::SerialPorts& serialPorts_;
    std::unique_ptr<std::array<CCOM, PORT_COUNT>> ports_;
    // The ports with a request or a thread: the only ones ManagePorts has
    // work for, so that it need not look at every record each tick.
    std::bitset<PORT_COUNT> managed_;
    // The ports the last scan found, apart from the records: the search
    // looks through all of them every tick.
    std::bitset<PORT_COUNT> present_;
    bool scannedOnce_ = false;
    std::uint32_t lastScanTime_ = 0;
};
