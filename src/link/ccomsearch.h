#pragma once

#include "common/status_slots.h"
#include "link/ccomiosys.h"
#include "link/protocol_table.h"
#include "link/search_slot.h"

#include <array>

// The port choice the settings keep: ComPort is -1 for no port, 0 for the
// automatic search and n for COMn alone; ComPortAuto is where the automatic
// search goes on, the port of the last connection once one is made.
struct LinkPortSettings {
    int ComPort = 0;
    int ComPortAuto = 1;
};

// The connection search: while no unit is connected, three probe slots walk
// the protocol table on three ports at once, once per timer tick, and the
// first unit of the expected device type becomes the connection. GUI thread
// only.
class CCOMSEARCH : public CCOMIOSYS {
public:
    static constexpr int SLOT_COUNT = 3;
    static constexpr std::uint32_t OPEN_WAIT_MS = 600;
    static constexpr std::uint32_t COOLDOWN_MS = 300;

    // The protocol table starts as stored, placeholders included; the owner
    // fills them (FillProtocolPlaceholders).
    explicit CCOMSEARCH(platform::SerialPorts& serialPorts,
                        const TickClock& clock = programClock());

    // Once per timer tick: manages the ports, then probes while unconnected.
    void SearchStep();

    ProtocolTableRows& protocolTable() { return protocolTable_; }
    LinkPortSettings& portSettings() { return portSettings_; }
    const LinkPortSettings& portSettings() const { return portSettings_; }

    // Where the connection texts go (status slot 1); none when null.
    void setStatusSlots(StatusSlots* statusSlots) { statusSlots_ = statusSlots; }

    // The device type a unit must report: low part compared, both parts
    // (high << 8 | low) sent in IGN probes and monitor frames.
    void setExpectedType(int low, int high);
    int expectedTypeLow() const { return expectedTypeLow_; }
    int expectedTypeWord() const { return expectedTypeHigh_ << 8 | expectedTypeLow_; }

    // 0 while no unit is connected.
    int connectedPort() const { return connectedPort_; }
    // Cleared while the port is lent to another program.
    bool linkEnabled() const { return linkEnabled_; }
    void setLinkEnabled(bool enabled) { linkEnabled_ = enabled; }

    const SearchSlot& connection() const { return connection_; }
    const SearchSlot& slot(int k) const { return slots_.at(static_cast<std::size_t>(k)); }

protected:
    SearchSlot connection_;
    int connectedPort_ = 0;

private:
    // False when the whole step ends here.
    bool runSlot(int k);
    void sendProbe(SearchSlot& slot);
    void examineReply(SearchSlot& slot);
    void connect(int k);
    void showUnmatched(const SearchSlot& slot);
    const ProtocolTableRow& rowAt(int index) const;
    // The next present port that no slot holds, 0 when there is none.
    int takeNextFreePort();
    bool heldBySlot(int port) const;

    std::array<SearchSlot, SLOT_COUNT> slots_;
    ProtocolTableRows protocolTable_;
    LinkPortSettings portSettings_;
    StatusSlots* statusSlots_ = nullptr;
    bool linkEnabled_ = true;
    int expectedTypeLow_;
    int expectedTypeHigh_ = 0;
};
