#pragma once

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

class QLocalServer;
class QLocalSocket;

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

// Receives port-sharing messages on a local socket that only the same user
// can reach: the socket file is the owner's alone and every peer's user id
// is checked. Messages arrive on the thread of the event loop.
class PortShareServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const PortShareMessage&)>;

    explicit PortShareServer(Handler handler, QObject* parent = nullptr);
    ~PortShareServer() override;

    // Listens at `socketPath`, replacing a socket file that nobody serves any
    // more. False when another program serves it or it cannot be made.
    bool listen(const std::string& socketPath);
    void close();

private:
    void acceptConnections();
    void readRecords(QLocalSocket* socket);

    Handler handler_;
    QLocalServer* server_ = nullptr;
};

// Sends one message to the program serving `socketPath`; false when none
// took it within `timeoutMs`.
bool PostPortShareMessage(const std::string& socketPath, const PortShareMessage& message,
                          int timeoutMs = 500);

} // namespace platform
