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
    ports_.setOpenedHook([this](const std::string& path) { recordOpen(path); });
}

UnitOnPseudoTerminal& PtyLink::addUnit(int number, UnitSimulator unit, int baud)
{
    auto line = std::make_unique<UnitOnPseudoTerminal>(std::move(unit));
    line->setRequiredBaud(baud);
    EXPECT_TRUE(line->start()) << "no pseudo-terminal";
    ports_.add(number, line->devicePath());
    std::lock_guard lock(linesMutex_);
    units_.push_back({number, std::move(line)});
    return *units_.back().unit;
}

void PtyLink::recordOpen(const std::string& path)
{
    std::lock_guard lock(linesMutex_);
    for (const Line& line : units_) {
        if (line.unit->devicePath() == path) {
            line.base->heard.store(line.unit->bytesHeard());
            line.base->sent.store(line.unit->bytesSent());
        }
    }
}

bool PtyLink::lineBusy()
{
    std::lock_guard lock(linesMutex_);
    for (const Line& line : units_) {
        if (line.unit->busy()) {
            return true;
        }
        if (!link_->isOpen(line.number)) {
            continue;
        }
        const CountedSerialPorts::Traffic& traffic = ports_.traffic(line.unit->devicePath());
        if (line.unit->bytesHeard() - line.base->heard.load() < traffic.written.load()) {
            return true; // still between the port and the unit
        }
        // Read downstream first: a byte that moves on meanwhile is counted
        // nowhere and keeps the line busy, never the other way round.
        const std::int64_t delivered = traffic.delivered.load();
        const std::int64_t unconfirmed = traffic.unconfirmed.load();
        const int waiting = line.unit->bytesWaitingForPort();
        // A full ring leaves the rest in the device's queue on purpose.
        if (link_->port(line.number).ring.freeSpace() > 0 && (unconfirmed > 0 || waiting > 0)) {
            return true;
        }
        if (line.unit->bytesSent() - line.base->sent.load() > delivered + unconfirmed + waiting) {
            return true; // a reply still between the unit and the port
        }
    }
    return false;
}

bool PtyLink::connect(int maxTicks)
{
    return driver_->tickUntil([&] { return link_->connectedPort() != 0; }, maxTicks);
}
