/*
 * Accepts one client on its own thread, reads the request up to the blank line, then sends a head
 * and a long run of spaces. The constructor opens the socket before it starts serve, which hands
 * the client to answer. Sockets are non-blocking and each wait lasts at most POLL_MS, so the loops
 * keep looking at stopping_ and the deadline. The destructor sets that flag, joins the thread and
 * closes the listener last.
 */
#include "support/endless_http_server.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int POLL_MS = 20;
// No Content-Length is given, so the body lasts until the connection closes.
constexpr std::string_view HEAD = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";

bool waitFor(int fd, short events)
{
    // poll also returns for a hang-up or an error; the recv or send that follows then reports it.
    pollfd ready{fd, events, 0};
    return ::poll(&ready, 1, POLL_MS) > 0;
}

} // namespace

EndlessHttpServer::EndlessHttpServer()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // sin_port stays 0, so the system picks a free port and getsockname reads it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 1) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread(&EndlessHttpServer::serve, this);
}

EndlessHttpServer::~EndlessHttpServer()
{
    stopping_.store(true);
    if (thread_.joinable()) {
        thread_.join();
    }
    if (listener_ >= 0) {
        ::close(listener_);
    }
}

std::string EndlessHttpServer::address() const
{
    return "127.0.0.1:" + std::to_string(port_);
}

void EndlessHttpServer::serve()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(LIMIT_SECONDS);
    while (!stopping_.load() && std::chrono::steady_clock::now() < deadline) {
        if (!waitFor(listener_, POLLIN)) {
            continue;
        }
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client >= 0) {
            answer(client);
            ::close(client);
            return; // one answer per server
        }
    }
}

void EndlessHttpServer::answer(int client)
{
    // Counted anew from the accept, so waiting and answering can take LIMIT_SECONDS each.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(LIMIT_SECONDS);
    const auto goOn = [&] {
        return !stopping_.load() && std::chrono::steady_clock::now() < deadline;
    };
    std::string request;
    char buffer[1024];
    // The whole request is searched, so an end split over two reads is found.
    while (goOn() && request.find("\r\n\r\n") == std::string::npos) {
        if (!waitFor(client, POLLIN)) {
            continue;
        }
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    std::string_view head = HEAD;
    const std::vector<char> body(64 * 1024, ' ');
    while (goOn() && bodyBytesSent_.load() < LIMIT_BYTES) {
        if (!waitFor(client, POLLOUT)) {
            continue;
        }
        const std::string_view piece =
            head.empty() ? std::string_view(body.data(), body.size()) : head;
        // MSG_NOSIGNAL turns a closed connection into an error instead of a SIGPIPE that would end
        // the test program.
        const ssize_t sent = ::send(client, piece.data(), piece.size(), MSG_NOSIGNAL);
        if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        }
        if (sent <= 0) {
            return; // the client hung up
        }
        if (head.empty()) {
            bodyBytesSent_ += sent;
        } else {
            // A send may take only part: after 30 of the 38 head bytes, the last 8 go next.
            head.remove_prefix(static_cast<std::size_t>(sent));
        }
    }
}
