#include "fuzz_harness.h"

#include "platform/port_share_channel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int SETTLE_MS = 5000;

// The server's socket notifiers need an application object; the fuzz
// programs and the replay tests have none of their own.
void ensureApplication()
{
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    static int argc = 1;
    static char name[] = "fuzz_port_share_stream";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// A sibling tool's end of the socket; -1 when it cannot connect.
int connectPeer(const std::string& socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof address.sun_path) {
        return -1;
    }
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (peer >= 0 &&
        ::connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(peer);
        return -1;
    }
    return peer;
}

} // namespace

// A peer's stream on the port-sharing socket, sent in pieces of 1 to 16
// bytes (the first byte tells) with the server reading between them: the
// server hands over the message of every whole record in the order sent,
// however the records were cut, and lets the peer go once it hung up.
void FuzzPortShareStream(FuzzInput input)
{
    if (input.empty()) {
        return;
    }
    ensureApplication();
    const std::size_t piece = 1 + input[0] % 16u;
    const FuzzInput stream = input.subspan(1);
    std::vector<platform::PortShareMessage> expected;
    for (std::size_t at = 0; at + platform::PORTSHARE_RECORD_SIZE <= stream.size();
         at += platform::PORTSHARE_RECORD_SIZE) {
        if (const auto message = platform::DecodePortShareMessage(
                stream.subspan(at).first<platform::PORTSHARE_RECORD_SIZE>())) {
            expected.push_back(*message);
        }
    }

    const FuzzScratchFolder folder;
    std::vector<platform::PortShareMessage> handled;
    platform::PortShareServer server(
        [&](const platform::PortShareMessage& message) { handled.push_back(message); });
    const std::string socketPath = (folder.path() / platform::PORTSHARE_SOCKET_NAME).string();
    FuzzExpect(server.listen(socketPath), "the server listens");
    const int peer = connectPeer(socketPath);
    FuzzExpect(peer >= 0, "a peer connects");
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        const FuzzInput part = stream.subspan(at, std::min(piece, stream.size() - at));
        const ssize_t sent = ::send(peer, part.data(), part.size(), MSG_NOSIGNAL);
        QCoreApplication::processEvents();
        if (sent != static_cast<ssize_t>(part.size())) {
            ::close(peer);
            FuzzExpect(false, "the server takes what the peer sends");
        }
    }
    ::close(peer);
    const QDeadlineTimer deadline(SETTLE_MS);
    while ((server.peerCount() > 0 || handled.size() < expected.size()) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    FuzzExpect(handled == expected, "every whole record's message is handed over in order");
    FuzzExpect(server.peerCount() == 0, "a peer that hung up is let go");
}
