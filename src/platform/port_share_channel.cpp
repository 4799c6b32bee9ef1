#include "platform/port_share_channel.h"

#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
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
// Read from one peer at a time, so that a peer that keeps sending cannot
// hold the event loop; what is left is read on the next turn.
constexpr std::size_t RECORDS_PER_READ = 16;
constexpr int READS_PER_TURN = 4;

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

// This runs when the process may have no descriptor left, and the undefined
// behaviour sanitizer's dynamic type check opens a pipe to probe memory: with
// none free it reports a sound object as broken. The calls and members of
// the functions so marked are of types that are fixed, so they go unchecked.
#if defined(__clang__) || defined(__GNUC__)
#define WITHOUT_DYNAMIC_TYPE_CHECK __attribute__((no_sanitize("vptr")))
#else
#define WITHOUT_DYNAMIC_TYPE_CHECK
#endif

struct PortShareServer::Peer {
    int descriptor = -1;
    QSocketNotifier* readable = nullptr;
    // Runs from the last whole message on.
    QTimer* silence = nullptr;
    // The start of a message whose rest has not come yet.
    PortShareRecord record{};
    std::size_t recordBytes = 0;
};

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
    connect(notifier_, &QSocketNotifier::activated, this, &PortShareServer::serve);
    acceptRetry_ = new QTimer(this);
    acceptRetry_->setSingleShot(true);
    acceptRetry_->setInterval(limits_.acceptRetryMs);
    connect(acceptRetry_, &QTimer::timeout, this, &PortShareServer::serve);
    return true;
}

void PortShareServer::close()
{
    while (!peers_.empty()) {
        dropPeer(peers_.front().get());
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

WITHOUT_DYNAMIC_TYPE_CHECK void PortShareServer::serve()
{
    readPeers();
    acceptWaiting();
    deliver();
}

// Every peer in the order it came: a message that was sent before another
// was posted is read before it.
WITHOUT_DYNAMIC_TYPE_CHECK void PortShareServer::readPeers()
{
    for (std::size_t i = 0; i < peers_.size();) {
        if (readPeer(*peers_[i])) {
            ++i;
        } else {
            dropPeer(peers_[i].get());
        }
    }
}

// False when the peer has hung up (or its socket failed) and everything it
// sent has been read.
WITHOUT_DYNAMIC_TYPE_CHECK bool PortShareServer::readPeer(Peer& peer)
{
    std::array<std::uint8_t, RECORDS_PER_READ * PORTSHARE_RECORD_SIZE> bytes{};
    for (int read = 0; read < READS_PER_TURN; ++read) {
        const ssize_t got = ::recv(peer.descriptor, bytes.data(), bytes.size(), MSG_DONTWAIT);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(got); ++i) {
            peer.record[peer.recordBytes++] = bytes[i];
            if (peer.recordBytes < PORTSHARE_RECORD_SIZE) {
                continue;
            }
            peer.recordBytes = 0;
            peer.silence->start();
            if (const auto message = DecodePortShareMessage(peer.record)) {
                received_.push_back(*message);
            }
        }
    }
    return true;
}

// Takes waiting connections while a slot is free; the others stay queued
// in the socket until a peer leaves.
WITHOUT_DYNAMIC_TYPE_CHECK void PortShareServer::acceptWaiting()
{
    if (listener_ < 0) {
        return;
    }
    while (peers_.size() < static_cast<std::size_t>(limits_.maxPeers)) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            // Read with the others, which came first and may have sent since
            // they were last read.
            if (adoptPeer(fd)) {
                readPeers();
            }
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED) {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            notifier_->setEnabled(true);
            return;
        }
        // Out of descriptors, most likely: the connection stays queued.
        // Pausing keeps the ready listener from spinning the event loop.
        notifier_->setEnabled(false);
        acceptRetry_->start();
        return;
    }
    // Every slot taken: a listener with connections queued stays ready, so it
    // is not watched until a peer leaves.
    notifier_->setEnabled(false);
}

bool PortShareServer::adoptPeer(int descriptor)
{
    const std::optional<unsigned> peerUser = peerUserId(descriptor);
    if (!peerUser || *peerUser != geteuid()) {
        ::close(descriptor);
        return false;
    }
    auto peer = std::make_unique<Peer>();
    peer->descriptor = descriptor;
    peer->readable = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(peer->readable, &QSocketNotifier::activated, this, &PortShareServer::serve);
    peer->silence = new QTimer(this);
    peer->silence->setSingleShot(true);
    peer->silence->setInterval(limits_.idleMs);
    const Peer* key = peer.get();
    connect(peer->silence, &QTimer::timeout, this, [this, key] { dropIfSilent(key); });
    peer->silence->start();
    peers_.push_back(std::move(peer));
    return true;
}

void PortShareServer::dropPeer(const Peer* peer)
{
    const auto found = std::find_if(peers_.begin(), peers_.end(),
                                    [peer](const auto& p) { return p.get() == peer; });
    if (found == peers_.end()) {
        return;
    }
    // Not deleted here: this may run inside their own signals.
    (*found)->readable->setEnabled(false);
    (*found)->readable->deleteLater();
    (*found)->silence->stop();
    (*found)->silence->deleteLater();
    ::close((*found)->descriptor);
    peers_.erase(found);
}

// What the peer sent last still counts, and a whole message keeps it.
void PortShareServer::dropIfSilent(const Peer* peer)
{
    readPeers();
    const auto found = std::find_if(peers_.begin(), peers_.end(),
                                    [peer](const auto& p) { return p.get() == peer; });
    if (found != peers_.end() && !(*found)->silence->isActive()) {
        dropPeer(peer);
    }
    acceptWaiting();
    deliver();
}

// The handler may run an event loop of its own that serves the socket again;
// the messages then still go out one at a time, in order.
WITHOUT_DYNAMIC_TYPE_CHECK void PortShareServer::deliver()
{
    if (delivering_) {
        return;
    }
    delivering_ = true;
    while (!received_.empty()) {
        const PortShareMessage message = received_.front();
        received_.pop_front();
        handler_(message);
    }
    delivering_ = false;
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
