#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

// An HTTP server on 127.0.0.1 for tests whose one answer never ends: after
// the head it writes body bytes as fast as the client takes them, on a
// thread of its own, so that it goes on while the test's thread is busy. It
// stops when the client hangs up, after LIMIT_BYTES or after LIMIT_SECONDS.
class EndlessHttpServer {
public:
    static constexpr std::int64_t LIMIT_BYTES = std::int64_t(1) << 30;
    static constexpr int LIMIT_SECONDS = 20;

    EndlessHttpServer();
    ~EndlessHttpServer();
    EndlessHttpServer(const EndlessHttpServer&) = delete;
    EndlessHttpServer& operator=(const EndlessHttpServer&) = delete;

    // "127.0.0.1:<port>", the form the update server setting takes.
    std::string address() const;

    // Body bytes the client's side took so far.
    std::int64_t bodyBytesSent() const { return bodyBytesSent_.load(); }

private:
    void serve();
    void answer(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::int64_t> bodyBytesSent_{0};
    std::thread thread_;
};
