#include "support/reply_hiding_a_frame.h"

#include "link/ign_frame.h"
#include "link/protocol_codes.h"

std::vector<std::uint8_t> ReplyHidingAFrame(int protocol, int code, std::vector<std::uint8_t> data,
                                            std::span<const std::uint8_t> follower)
{
    const auto n = static_cast<std::size_t>(IgnDataSize(protocol));
    data.resize(n);
    data[n - 1] = follower[0];
    std::vector<std::uint8_t> reply(n + 2);
    BuildIgnFrame(protocol, reply, code, 0, data, 0);
    // The follower's bytes XOR to 0xFF: the false frame ends with its first
    // n and leaves out its last two.
    const std::uint8_t hidingCheck = follower[0] ^ follower[n] ^ follower[n + 1];
    data[0] ^= reply.back() ^ hidingCheck;
    BuildIgnFrame(protocol, reply, code, 0, data, 0);
    return reply;
}
