/*
 * Finds a unit by sending identify probes on several serial ports side by side. On each tick
 * SearchStep lets the base class manage the ports and then runs the slots through a state machine:
 * take a port, open it, probe with one protocol row, wait, and go on to the next row or port.
 * examineReply turns a received frame into an identification; a matching device type leads to
 * connect, which copies the slot into connection_ and empties the slots. The slots share the port
 * choice in portSettings_ and keep off each other's ports through heldBySlot. Once connected,
 * SearchStep just manages the ports.
 */
#include "link/ccomsearch.h"

#include "link/device_types.h"
#include "link/ign_frame.h"
#include "link/w_frame.h"

#include <cstdio>

namespace {

constexpr int CONNECTED_PRIORITY = 100;
constexpr int UNMATCHED_PRIORITY = 10;
constexpr int UNMATCHED_SHOW_MS = 6000;
constexpr int SHOW_UNTIL_REPLACED = -1;

constexpr std::uint8_t IGN_IDENT_REPLY = IGN_CMD_MONITOR | IGN_REPLY;

} // namespace

CCOMSEARCH::CCOMSEARCH(platform::SerialPorts& serialPorts, const TickClock& clock)
    : CCOMIOSYS(serialPorts, clock), protocolTable_(STORED_PROTOCOL_ROWS),
      expectedTypeLow_(OWN_DEVICE_TYPE)
{
}

void CCOMSEARCH::setExpectedType(int low, int high)
{
    expectedTypeLow_ = low;
    expectedTypeHigh_ = high;
}

void CCOMSEARCH::SearchStep()
{
    ManagePorts();
    if (!scannedOnce() || connectedPort_ != 0 || !linkEnabled_) {
        return;
    }
    // A negative setting turns the search off. The slots give up their ports here, so that a
    // search turned on again starts with fresh ports; the closes are posted and carried out by the
    // next ManagePorts.
    if (portSettings_.ComPort < 0) {
        for (SearchSlot& slot : slots_) {
            if (slot.port != 0) {
                ClosePort(slot.port);
            }
            slot.port = 0;
            slot.state = SLOT_FREE;
        }
        return;
    }
    for (int k = 0; k < SLOT_COUNT; ++k) {
        // False ends the round for the remaining slots: either a connection was made and the slots
        // are empty, or a fixed port leaves them nothing to search.
        if (!runSlot(k)) {
            return;
        }
    }
}

bool CCOMSEARCH::runSlot(int k)
{
    // The checks below are separate ifs in the order a slot passes through its states, so one pass
    // can carry it over several of them: a port found open is probed, pumped and looked at for a
    // reply in the same tick.
    SearchSlot& slot = slots_[static_cast<std::size_t>(k)];
    const std::uint32_t now = clock_.linkTimeMs();
    // A port kept open from the last row probes the next row in the same
    // tick: the checks run once more.
    for (int pass = 0; pass < 2; ++pass) {
        if (slot.state == SLOT_COOLDOWN) {
            // A port that has not reported closed after more than 300 ms is given up together with
            // its untried rows.
            if (now - slot.stateTime > COOLDOWN_MS) {
                slot.port = 0;
                slot.state = SLOT_FREE;
            } else if (isClosed(slot.port)) {
                slot.state = SLOT_FREE; // the port stays, so its next row follows
            }
        }
        if (slot.state == SLOT_OPENING) {
            if (now - slot.stateTime > OPEN_WAIT_MS) {
                slot.state = SLOT_PORT_FAILED;
            }
            if (staysOpen(slot.port)) { // an open port wins over the time limit
                sendProbe(slot);
                slot.stateTime = now;
                slot.state = SLOT_SENT_ONCE;
            }
        }
        const ProtocolTableRow& row = rowAt(slot.row);
        if (slot.state == SLOT_SENT_ONCE || slot.state == SLOT_SENT_AGAIN) {
            // A row gets two waits of probeMs. With a probeMs of 100 the probe is repeated after
            // more than 100 ms, and the row fails when as much time again has passed without a
            // reply.
            if (now - slot.stateTime > static_cast<std::uint32_t>(row.probeMs)) {
                if (slot.state == SLOT_SENT_ONCE) {
                    slot.state = SLOT_SENT_AGAIN;
                    slot.stateTime = now;
                    // The probe is sent anew only when it has gone out whole; otherwise its rest
                    // goes on, so that the unit does not get a frame broken off and begun again.
                    if (slot.parser.outgoingRemaining() == 0) {
                        slot.parser.restartOutgoing();
                    }
                } else {
                    slot.state = SLOT_PROTOCOL_FAILED;
                }
            }
        }
        if (slot.state == SLOT_SENT_ONCE || slot.state == SLOT_SENT_AGAIN) {
            CCOM& line = port(slot.port);
            slot.parser.PumpTx(line.send);
            if (slot.parser.ParseBytes(line.ring)) {
                examineReply(slot);
            }
        }
        if (slot.state == SLOT_IDENTIFIED) {
            if (!staysOpen(slot.port)) {
                // The port is being closed under the slot: a unit there could
                // not be spoken to.
                slot.state = SLOT_PORT_FAILED;
            } else if (slot.unit.deviceType == expectedTypeLow_) {
                connect(k);
                return false;
            } else {
                // A unit of another type is shown to the user, then its port is dropped like a
                // failed one and the search goes on.
                showUnmatched(slot);
                slot.state = SLOT_PORT_FAILED;
            }
        }
        if (slot.state == SLOT_PORT_FAILED) {
            // A failed port loses its remaining rows, while a failed protocol below keeps the port
            // number so that the next row can follow.
            ClosePort(slot.port);
            slot.port = 0;
            slot.stateTime = now;
            slot.state = SLOT_COOLDOWN;
        }
        if (slot.state == SLOT_PROTOCOL_FAILED) {
            const ProtocolTableRow& next = rowAt(slot.row + 1);
            if (slot.port != 0 && next.protocol != PROTOCOL_TABLE_END && next.baud == row.baud) {
                slot.state = SLOT_FREE; // same rate: the port stays open for the next row
            } else {
                ClosePort(slot.port);
                slot.stateTime = now;
                slot.state = SLOT_COOLDOWN;
            }
        }
        if (slot.state != SLOT_FREE) {
            return true;
        }
        if (slot.port != 0) {
            // After the last row the index reaches the end row, the port is let go and another one
            // is taken below, starting again at row 0.
            ++slot.row;
            if (rowAt(slot.row).protocol == PROTOCOL_TABLE_END) {
                slot.port = 0;
            }
        }
        if (slot.port == 0) {
            if (portSettings_.ComPort > 0) {
                if (k != 0) {
                    return false; // a fixed port is searched by the first slot alone
                }
                slot.port = portSettings_.ComPort;
            } else {
                // With no port to take, the slot stays free and asks again on the next tick.
                slot.port = takeNextFreePort();
                if (slot.port == 0) {
                    return true;
                }
            }
            slot.row = 0;
        }
        const ProtocolTableRow& probeRow = rowAt(slot.row);
        slot.parser.SetProtocol(probeRow.protocol, probeRow.probeMs);
        slot.stateTime = now;
        slot.state = SLOT_OPENING;
        // A port kept from the slot's last row is probed as it stands; one
        // still closing (a connection just ended) is opened afresh, so that
        // nothing it received before counts as a reply.
        if (!staysOpen(slot.port)) {
            OpenPort(slot.port, probeRow.baud);
            return true;
        }
    }
    return true;
}

void CCOMSEARCH::sendProbe(SearchSlot& slot)
{
    const ProtocolTableRow& row = rowAt(slot.row);
    slot.parser.SetProtocol(row.protocol, row.probeMs);
    // The frame is built in the parser's own buffer, so a repeat needs no more than
    // restartOutgoing.
    const std::span<std::uint8_t> frame = slot.parser.outgoingBuffer();
    int size = 0;
    if (IsWProtocol(row.protocol)) {
        // The options travel in the upper 16 bits of the command word, above W_CMD_IDENTIFY.
        const std::uint32_t options = row.protocol == PROTOCOL_WCOMS ? W_OPTION_WORD_SUM : 0;
        size = BuildWFrame(frame, W_CMD_IDENTIFY | options << 16, 0, 0, {});
    } else {
        size = BuildIgnFrame(row.protocol, frame, IGN_CMD_MONITOR, 0, {}, expectedTypeWord());
    }
    slot.parser.setOutgoingLength(size);
    slot.parser.restartOutgoing();
    slot.parser.PumpTx(port(slot.port).send);
}

void CCOMSEARCH::examineReply(SearchSlot& slot)
{
    // Echo is checked before any decoding. A frame that is neither echo nor identify reply leaves
    // the state alone, and the slot goes on waiting until its time runs out.
    if (slot.parser.receivedIsEcho()) {
        slot.state = SLOT_PORT_FAILED; // the line hands back what we send: no unit there
        return;
    }
    const int protocol = slot.parser.protocol();
    const std::span<const std::uint8_t> frame = slot.parser.receivedFrame();
    if (IsIgnProtocol(protocol)) {
        if (frame[0] == IGN_IDENT_REPLY && DecodeIgnIdent(protocol, frame, slot.unit)) {
            slot.state = SLOT_IDENTIFIED;
        }
        return;
    }
    const auto reply = ReadWFrame(frame);
    if (reply && reply->command == W_CMD_IDENTIFY && reply->kind() == W_KIND_REPLY) {
        slot.unit = DecodeWIdentReply(reply->data);
        slot.state = SLOT_IDENTIFIED;
    }
}

void CCOMSEARCH::connect(int k)
{
    const SearchSlot& found = slots_[static_cast<std::size_t>(k)];
    // Copied before the slots are emptied below, because `found` refers to one of them.
    connection_ = found;
    for (int j = 0; j < SLOT_COUNT; ++j) {
        SearchSlot& slot = slots_[static_cast<std::size_t>(j)];
        // The port of slot k is left out: it must stay open for the connection.
        if (j != k && slot.port != 0) {
            ClosePort(slot.port);
        }
    }
    const int port = connection_.port;
    for (SearchSlot& slot : slots_) {
        slot.port = 0;
        slot.state = SLOT_FREE;
    }
    portListChanged_ = true;
    // An automatic search after this connection begins at the same port.
    portSettings_.ComPortAuto = port;
    linkEnabled_ = true;
    connectedPort_ = port;
    if (statusSlots_ != nullptr) {
        const char* name = connection_.unit.displayName.c_str();
        char text[256];
        // One string carries the three languages, hence the name three times; snprintf cuts what
        // goes beyond 255 bytes.
        std::snprintf(text, sizeof text, "###%s connected##%s verbunden##%s připojen", name, name,
                      name);
        statusSlots_->ShowStatusText(StatusSlots::SLOT_CONNECTION, text, SHOW_UNTIL_REPLACED,
                                     clBlack, clWhite, CONNECTED_PRIORITY);
    }
}

void CCOMSEARCH::showUnmatched(const SearchSlot& slot)
{
    if (statusSlots_ == nullptr) {
        return;
    }
    const char* name = slot.unit.displayName.c_str();
    char text[256];
    std::snprintf(text, sizeof text,
                  "###COM %i:%s (unmatched)##COM %i:%s verbunden (unübertroffen)"
                  "##COM %i:%s připojen (nekompatibilní)",
                  slot.port, name, slot.port, name, slot.port, name);
    statusSlots_->ShowStatusText(StatusSlots::SLOT_CONNECTION, text, UNMATCHED_SHOW_MS, clBlack,
                                 clRed, UNMATCHED_PRIORITY);
}

const ProtocolTableRow& CCOMSEARCH::rowAt(int index) const
{
    // A table without its end row ends where the array does.
    static constexpr ProtocolTableRow END_ROW = {PROTOCOL_TABLE_END, 0, 0};
    // Lets runSlot ask for slot.row + 1 without a range check; the static row keeps the returned
    // reference valid.
    return index >= 0 && index < PROTOCOL_TABLE_ROWS
               ? protocolTable_[static_cast<std::size_t>(index)]
               : END_ROW;
}

int CCOMSEARCH::takeNextFreePort()
{
    constexpr int LAST_PORT = PORT_COUNT - 1;
    int candidate = portSettings_.ComPortAuto;
    // With COM3 and COM7 present and ComPortAuto at 4, the candidates 4 to 7 lead to COM7 and 8 is
    // stored; the next call runs from 8 to 255, wraps to 1 and finds COM3. 256 tries cover the 255
    // usable numbers.
    for (int tries = 0; tries < PORT_COUNT; ++tries, ++candidate) {
        if (candidate < 1 || candidate > LAST_PORT) {
            candidate = 1;
        }
        if (isPresent(candidate) && !heldBySlot(candidate)) {
            portSettings_.ComPortAuto = candidate == LAST_PORT ? 1 : candidate + 1;
            return candidate;
        }
    }
    return 0;
}

bool CCOMSEARCH::heldBySlot(int port) const
{
    // An empty slot holds 0 and candidates start at 1, so empty slots do not block a port.
    for (const SearchSlot& slot : slots_) {
        if (slot.port == port) {
            return true;
        }
    }
    return false;
}
