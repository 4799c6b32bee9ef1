#pragma once

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>

class QLocalSocket;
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
    int idleMs = 10000;
    // When accepting fails (no descriptor left), the server tries again
    // after this pause; the waiting connection stays queued meanwhile.
    int acceptRetryMs = 200;
};

// Receives port-sharing messages on a local socket that only the same user
// can reach: the socket file is the owner's alone and every peer's user id
// is checked. Messages arrive on the thread of the event loop. A failed
// accept never ends the listening; peers beyond the limit are turned away
// and silent ones are dropped.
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
    void acceptConnections();
    void adoptPeer(int descriptor);
    void dropPeer(QLocalSocket* socket);
    void readRecords(QLocalSocket* socket);

    Handler handler_;
    PortSharePeerLimits limits_;
    int listener_ = -1;
    std::string socketPath_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* acceptRetry_ = nullptr;
    std::set<QLocalSocket*> peers_;
};

// Sends one message to the program serving `socketPath`; false when none
// took it within `timeoutMs`.
bool PostPortShareMessage(const std::string& socketPath, const PortShareMessage& message,
                          int timeoutMs = 500);

} // namespace platform
