#include "platform/port_share_channel.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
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

PortShareServer::PortShareServer(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler))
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
    QLocalServer::removeServer(path);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) {
        close();
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &PortShareServer::acceptConnections);
    return true;
}

void PortShareServer::close()
{
    if (server_ != nullptr) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
}

void PortShareServer::acceptConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const std::optional<unsigned> peer =
            peerUserId(static_cast<int>(socket->socketDescriptor()));
        if (!peer || *peer != geteuid()) {
            socket->abort();
            continue;
        }
        socket->setReadBufferSize(QUEUED_RECORDS * PORTSHARE_RECORD_SIZE);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRecords(socket); });
        readRecords(socket);
    }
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
