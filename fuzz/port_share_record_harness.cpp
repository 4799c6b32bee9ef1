#include "fuzz_harness.h"

#include "platform/port_share_channel.h"

#include <algorithm>

// A record from the port-sharing socket: one that decodes encodes back to
// the same bytes.
void FuzzPortShareRecord(FuzzInput input)
{
    platform::PortShareRecord record{};
    std::copy_n(input.begin(), std::min(input.size(), record.size()), record.begin());
    if (const auto message = platform::DecodePortShareMessage(record)) {
        FuzzExpect(platform::EncodePortShareMessage(*message) == record,
                   "a decoded record encodes back the same");
    }
}
