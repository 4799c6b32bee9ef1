#pragma once

#include <cstdint>
#include <span>
#include <vector>

// An IGN reply of `code` carrying `data` (cut or padded to the frame's data
// size) with its first data byte changed so that the reply hides a false
// frame: its last data byte is the code `follower` starts with, and its check
// byte makes those two bytes and the first data bytes of `follower` a frame
// with a good check. A parser that starts a frame anywhere inside the reply
// but at its first byte takes that false frame for `follower`.
std::vector<std::uint8_t> ReplyHidingAFrame(int protocol, int code, std::vector<std::uint8_t> data,
                                            std::span<const std::uint8_t> follower);
