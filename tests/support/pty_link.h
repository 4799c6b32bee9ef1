#pragma once

#include "common/status_slots.h"
#include "support/recording_label.h"
#include "link/ccomcom.h"
#include "support/link_driver.h"
#include "support/listed_serial_ports.h"
#include "support/unit_on_pseudo_terminal.h"

#include <memory>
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
    // True while a unit works on a request or its reply still waits to be
    // read into an open port's ring.
    bool lineBusy() const;

    struct Line {
        int number;
        std::unique_ptr<UnitOnPseudoTerminal> unit;
    };
    std::vector<Line> units_;
    ListedSerialPorts ports_;
    std::unique_ptr<CCOMCOM> link_; // declared after the lines, so it ends first
    std::unique_ptr<LinkDriver> driver_;
};
