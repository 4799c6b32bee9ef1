#pragma once

#include "common/status_slots.h"
#include "link/ccomcom.h"
#include "support/counted_serial_ports.h"
#include "support/link_driver.h"
#include "support/recording_label.h"
#include "support/unit_on_pseudo_terminal.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The link end to end: simulated units on pseudo-terminals listed as the
// only serial ports, the link with its own hand-stepped clock, the effective
// protocol table and status slot 1 recorded.
class PtyLink {
public:
    PtyLink();

    // Starts `unit` on a pseudo-terminal that shows up as COMn; it hears only
    // `baud` (0: any rate).
    UnitOnPseudoTerminal& addUnit(int number, UnitSimulator unit, int baud);

    // Ticks until a unit is connected; false when none was within `maxTicks`.
    bool connect(int maxTicks = 400);

    CCOMCOM& link() { return *link_; }
    LinkDriver& driver() { return *driver_; }

    TickClock clock;
    RecordingLabel connectionLabel;
    StatusSlots statusSlots;

private:
    // True while bytes are on their way on a line: written by the port but
    // not yet taken by the unit, taken but not yet answered, or answered but
    // not yet in an open port's ring (unless the ring is full).
    bool lineBusy();

    // What a unit had heard and sent when its port was last opened: the
    // open's flush drops what was on the line before.
    struct Baseline {
        std::atomic<std::int64_t> heard{0};
        std::atomic<std::int64_t> sent{0};
    };
    struct Line {
        int number;
        std::unique_ptr<UnitOnPseudoTerminal> unit;
        std::unique_ptr<Baseline> base = std::make_unique<Baseline>();
    };
    void recordOpen(const std::string& path);

    std::mutex linesMutex_; // the port threads look lines up when they open
    std::vector<Line> units_;
    CountedSerialPorts ports_;
    std::unique_ptr<CCOMCOM> link_; // declared after the lines, so it ends first
    std::unique_ptr<LinkDriver> driver_;
};
