#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The requests the tool sends to the unit, for tests that play the tool's part.
enum class UnitRequest { Identify, ReadIdentity, Read, Write, Monitor, Reset };

// Builds a request frame of `protocol`. W frames carry `first` as their
// address and, for the reads, `length` as their data; IGN frames name the
// block that holds `first` and carry the device type in identify and monitor
// requests. `data` is the payload of writes and monitor requests.
std::vector<std::uint8_t> BuildUnitRequest(int protocol, UnitRequest request, int first,
                                           std::span<const std::uint8_t> data = {}, int length = 0,
                                           int deviceType = 96);

// The data bytes of a reply frame: W data, or the N bytes of an IGN frame.
std::span<const std::uint8_t> ReplyPayload(int protocol, std::span<const std::uint8_t> frame);
