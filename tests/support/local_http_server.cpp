/*
 * Serves canned HTTP responses through Qt signals, so requests progress only while the event loop
 * runs. Each connection gathers its request in its own buffer until the header is complete; the
 * path is then recorded and the answer set at that moment is sent.
 */
#include "support/local_http_server.h"

#include <QTcpSocket>
#include <memory>

LocalHttpServer::LocalHttpServer()
{
    // With no port given, the system picks a free one, which address() reports.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
}

std::string LocalHttpServer::address() const
{
    return "127.0.0.1:" + std::to_string(server_.serverPort());
}

void LocalHttpServer::answer(int status, QByteArray body, bool contentLength)
{
    answers_ = true;
    status_ = status;
    body_ = std::move(body);
    contentLength_ = contentLength;
}

void LocalHttpServer::accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this,
                [this, socket, request] { readRequest(*socket, *request); });
    }
}

void LocalHttpServer::readRequest(QTcpSocket& socket, QByteArray& request)
{
    request += socket.readAll();
    // A header may arrive in pieces; until its closing blank line is in, the bytes wait for the
    // next readyRead.
    if (!request.contains("\r\n\r\n")) {
        return;
    }
    socket.disconnect(this); // one request per connection
    // "GET /a HTTP/1.1" gives "/a".
    paths.append(QString::fromLatin1(request.split(' ').value(1)));
    if (!answers_) {
        // The socket stays open, so the client is left waiting.
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status_) + " Canned\r\n";
    if (contentLength_) {
        head += "Content-Length: " + QByteArray::number(body_.size()) + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    socket.write(head + body_);
    // Closes only after the pending bytes are written.
    socket.disconnectFromHost();
}
