#pragma once

#include <QObject>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace platform {

// The message through which a sibling tool borrows the serial port, and the
// calibration notice of service mode goes out: message number, word
// parameter (a port number or a value) and long parameter (what to do).
constexpr std::uint32_t PORTSHARE_MESSAGE = 0x8309;
constexpr std::uint32_t PORTSHARE_RELEASE = 0x7FFFFFA1;       // release the connected port
constexpr std::uint32_t PORTSHARE_RESET_RELEASE = 0x7FFFFFA2; // reset the unit, then release
constexpr std::uint32_t PORTSHARE_RETAKE = 0x7FFFFFA4;        // take the released port back
constexpr std::uint32_t PORTSHARE_CALIBRATION = 0x7FFFFFB0;   // a new calibration value

struct PortShareMessage {
    std::int32_t wParam = 0;
    std::uint32_t lParam = 0;

    bool operator==(const PortShareMessage&) const = default;
};

// On the socket a message is 12 bytes: the message number, wParam and
// lParam, each 32 bits little-endian.
constexpr int PORTSHARE_RECORD_SIZE = 12;
using PortShareRecord = std::array<std::uint8_t, PORTSHARE_RECORD_SIZE>;

PortShareRecord EncodePortShareMessage(const PortShareMessage& message);
// None for a record of another message number.
std::optional<PortShareMessage>
DecodePortShareMessage(std::span<const std::uint8_t, PORTSHARE_RECORD_SIZE> record);

// Socket names in the settings folder: ours, where sibling tools send the
// port-sharing message, and the calibration tool's.
constexpr const char* PORTSHARE_SOCKET_NAME = "portshare.socket";
constexpr const char* CALIBRATION_SOCKET_NAME = "calibration.socket";

// How many peers the server keeps at once, and how long one may stay silent.
struct PortSharePeerLimits {
    int maxPeers = 8;
    // Counted from the peer's last whole message (or from its coming): bytes
    // that never make a message do not keep a slot.
    int idleMs = 10000;
    // When accepting fails (no descriptor left), the server tries again
    // after this pause; the waiting connection stays queued meanwhile.
    int acceptRetryMs = 200;
};

// Receives port-sharing messages on a local socket that only the same user
// can reach: the socket file is the owner's alone and every peer's user id
// is checked. Messages arrive on the thread of the event loop, in the order
// they were sent. Everything a peer sent is read before it is let go: one
// that hung up is let go at once, a silent one after the idle time. Peers
// beyond the limit wait in the socket's queue until a slot is free, and a
// failed accept never ends the listening.
class PortShareServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const PortShareMessage&)>;

    explicit PortShareServer(Handler handler, PortSharePeerLimits limits = {},
                             QObject* parent = nullptr);
    ~PortShareServer() override;

    // Listens at `socketPath`, replacing a socket file that nobody serves any
    // more. False when another program serves it or it cannot be made.
    bool listen(const std::string& socketPath);
    void close();

    bool isListening() const { return listener_ >= 0; }
    int peerCount() const { return static_cast<int>(peers_.size()); }

private:
    struct Peer;

    void serve();
    void readPeers();
    bool readPeer(Peer& peer);
    void acceptWaiting();
    bool adoptPeer(int descriptor);
    void dropPeer(const Peer* peer);
    void dropIfSilent(const Peer* peer);
    void deliver();

    Handler handler_;
    PortSharePeerLimits limits_;
    int listener_ = -1;
    std::string socketPath_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* acceptRetry_ = nullptr;
    // In the order they came.
    std::vector<std::unique_ptr<Peer>> peers_;
    // Read, not yet handed to the handler.
    std::deque<PortShareMessage> received_;
    bool delivering_ = false;
};

// Sends one message to the program serving `socketPath`; false when none
// took it within `timeoutMs`. A server of ours reads every message it took.
bool PostPortShareMessage(const std::string& socketPath, const PortShareMessage& message,
                          int timeoutMs = 500);

} // namespace platform
