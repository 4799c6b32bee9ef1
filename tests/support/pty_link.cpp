#include "support/pty_link.h"

#include <gtest/gtest.h>

PtyLink::PtyLink()
    : link_(std::make_unique<CCOMCOM>(ports_, clock)),
      driver_(std::make_unique<LinkDriver>(*link_, clock))
{
    FillProtocolPlaceholders(link_->protocolTable(), OWN_PROTOCOL_ROW.protocol,
                             OWN_PROTOCOL_ROW.baud, OWN_PROTOCOL_ROW.probeMs);
    statusSlots.InitStatusSlots(&connectionLabel, nullptr, nullptr, nullptr);
    link_->setStatusSlots(&statusSlots);
    driver_->setLineBusy([this] { return lineBusy(); });
}

UnitOnPseudoTerminal& PtyLink::addUnit(int number, UnitSimulator unit, int baud)
{
    auto line = std::make_unique<UnitOnPseudoTerminal>(std::move(unit));
    line->setRequiredBaud(baud);
    EXPECT_TRUE(line->start()) << "no pseudo-terminal";
    ports_.add(number, line->devicePath());
    units_.push_back({number, std::move(line)});
    return *units_.back().unit;
}

bool PtyLink::lineBusy() const
{
    for (const Line& line : units_) {
        if (line.unit->busy()) {
            return true;
        }
        // A full ring leaves the rest in the device's queue on purpose.
        if (link_->isOpen(line.number) && link_->port(line.number).ring.freeSpace() > 0 &&
            line.unit->bytesWaitingForPort() > 0) {
            return true;
        }
    }
    return false;
}

bool PtyLink::connect(int maxTicks)
{
    return driver_->tickUntil([&] { return link_->connectedPort() != 0; }, maxTicks);
}
