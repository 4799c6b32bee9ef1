#include "platform/port_share_channel.h"

#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// Time to learn whether a program still serves a socket file.
constexpr int PROBE_MS = 200;
// A peer may queue this many messages before we read them.
constexpr qint64 QUEUED_RECORDS = 16;

void putU32(PortShareRecord& record, int at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        record[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::uint32_t getU32(std::span<const std::uint8_t, PORTSHARE_RECORD_SIZE> record, int at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(record[static_cast<std::size_t>(at + i)]) << (8 * i);
    }
    return value;
}

QString qtPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The uid of the process at the other end of a connected local socket; none
// when the system does not tell.
std::optional<unsigned> peerUserId(int socketDescriptor)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof credentials) {
        return std::nullopt;
    }
    return credentials.uid;
}

} // namespace

PortShareRecord EncodePortShareMessage(const PortShareMessage& message)
{
    PortShareRecord record{};
    putU32(record, 0, PORTSHARE_MESSAGE);
    putU32(record, 4, static_cast<std::uint32_t>(message.wParam));
    putU32(record, 8, message.lParam);
    return record;
}

std::optional<PortShareMessage>
DecodePortShareMessage(std::span<const std::uint8_t, PORTSHARE_RECORD_SIZE> record)
{
    if (getU32(record, 0) != PORTSHARE_MESSAGE) {
        return std::nullopt;
    }
    return PortShareMessage{static_cast<std::int32_t>(getU32(record, 4)), getU32(record, 8)};
}

PortShareServer::PortShareServer(Handler handler, PortSharePeerLimits limits, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), limits_(limits)
{
}

PortShareServer::~PortShareServer()
{
    close();
}

bool PortShareServer::listen(const std::string& socketPath)
{
    close();
    const QString path = qtPath(socketPath);
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(PROBE_MS)) {
        return false; // another copy of the program serves it
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ::unlink(socketPath.c_str());

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return false;
    }
    // The peer check below stands guard in the moment before chmod.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(socketPath.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return false;
    }
    listener_ = fd;
    socketPath_ = socketPath;
    notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PortShareServer::acceptConnections);
    acceptRetry_ = new QTimer(this);
    acceptRetry_->setSingleShot(true);
    acceptRetry_->setInterval(limits_.acceptRetryMs);
    connect(acceptRetry_, &QTimer::timeout, this, &PortShareServer::acceptConnections);
    return true;
}

void PortShareServer::close()
{
    while (!peers_.empty()) {
        dropPeer(*peers_.begin());
    }
    delete notifier_;
    notifier_ = nullptr;
    delete acceptRetry_;
    acceptRetry_ = nullptr;
    if (listener_ >= 0) {
        ::close(listener_);
        listener_ = -1;
        ::unlink(socketPath_.c_str());
    }
}

// This runs when the process may have no descriptor left, and the undefined
// behaviour sanitizer's dynamic type check opens a pipe to probe memory: with
// none free it reports a sound object as broken. The calls here are on members
// whose type is fixed, so that check is left out of this function alone.
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize("vptr")))
#endif
void PortShareServer::acceptConnections()
{
    notifier_->setEnabled(true);
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            adoptPeer(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            // Out of descriptors, most likely: the connection stays queued.
            // Pausing keeps the ready listener from spinning the event loop.
            notifier_->setEnabled(false);
            acceptRetry_->start();
        }
        return;
    }
}

void PortShareServer::adoptPeer(int descriptor)
{
    const std::optional<unsigned> peer = peerUserId(descriptor);
    if (!peer || *peer != geteuid() || peerCount() >= limits_.maxPeers) {
        ::close(descriptor);
        return;
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(descriptor);
        delete socket;
        return;
    }
    peers_.insert(socket);
    socket->setReadBufferSize(QUEUED_RECORDS * PORTSHARE_RECORD_SIZE);
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(limits_.idleMs);
    connect(idle, &QTimer::timeout, this, [this, socket] { dropPeer(socket); });
    // What a peer sent just before it hung up still counts.
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        readRecords(socket);
        dropPeer(socket);
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle] {
        idle->start();
        readRecords(socket);
    });
    idle->start();
    readRecords(socket);
}

void PortShareServer::dropPeer(QLocalSocket* socket)
{
    if (peers_.erase(socket) == 0) {
        return;
    }
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void PortShareServer::readRecords(QLocalSocket* socket)
{
    PortShareRecord record{};
    while (socket->bytesAvailable() >= PORTSHARE_RECORD_SIZE) {
        if (socket->read(reinterpret_cast<char*>(record.data()), PORTSHARE_RECORD_SIZE) !=
            PORTSHARE_RECORD_SIZE) {
            socket->abort();
            return;
        }
        if (const auto message = DecodePortShareMessage(record)) {
            handler_(*message);
        }
    }
}

bool PostPortShareMessage(const std::string& socketPath, const PortShareMessage& message,
                          int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(qtPath(socketPath));
    if (!socket.waitForConnected(timeoutMs)) {
        return false;
    }
    const PortShareRecord record = EncodePortShareMessage(message);
    const bool sent = socket.write(reinterpret_cast<const char*>(record.data()),
                                   PORTSHARE_RECORD_SIZE) == PORTSHARE_RECORD_SIZE &&
                      socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}

} // namespace platform
