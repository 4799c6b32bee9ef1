#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <string>

class QTcpSocket;

// An HTTP server on 127.0.0.1 for tests, run by the test's own event loop.
// It answers every request with one canned response, or, once told so, reads
// requests and never answers. It records the path of every request.
class LocalHttpServer : public QObject {
public:
    LocalHttpServer();

    // "127.0.0.1:<port>", the form the update server setting takes.
    std::string address() const;

    // Answers with status and body; without contentLength the end of the body
    // is marked only by closing the connection.
    void answer(int status, QByteArray body, bool contentLength = true);
    void neverAnswer() { answers_ = false; }

    // Request paths in the order they arrived.
    QStringList paths;

private:
    void accept();
    void readRequest(QTcpSocket& socket, QByteArray& request);

    QTcpServer server_;
    bool answers_ = true;
    int status_ = 200;
    QByteArray body_;
    bool contentLength_ = true;
};
