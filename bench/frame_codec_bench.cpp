// Encoding and parsing speed of each frame protocol. Parsing must keep far
// ahead of the line: the "lines_at_115200" counter says how many 115200-baud
// lines (11520 bytes/s) one parser could serve.
#include "link/frame_parser.h"
#include "link/ign_frame.h"
#include "link/w_frame.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr double LINE_BYTES_PER_SECOND = 115200.0 / 10; // 8 data bits, start and stop bit

const int PROTOCOLS[] = {PROTOCOL_WCOM,   PROTOCOL_WCOMS,  PROTOCOL_IGN50,
                         PROTOCOL_IGN100, PROTOCOL_IGN150, PROTOCOL_IGN300};

// A reply frame of the protocol as large as the unit sends: 512 data bytes
// for W, one block for IGN.
std::vector<std::uint8_t> replyFrame(int protocol)
{
    std::vector<std::uint8_t> data(512);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(i * 13);
    }
    std::vector<std::uint8_t> frame(W_MAX_FRAME);
    int size = 0;
    if (IsWProtocol(protocol)) {
        const std::uint32_t options =
            W_OPTION_REPLY | (protocol == PROTOCOL_WCOMS ? W_OPTION_WORD_SUM : 0);
        size = BuildWFrame(frame, W_CMD_READ | options << 16, 0, 512, data);
    } else {
        size = BuildIgnFrame(protocol, frame, IGN_CMD_READ | IGN_REPLY, 0, data, 0);
    }
    frame.resize(static_cast<std::size_t>(size));
    return frame;
}

void BM_Encode(benchmark::State& state)
{
    const int protocol = PROTOCOLS[state.range(0)];
    const std::vector<std::uint8_t> reference = replyFrame(protocol);
    for (auto _ : state) {
        benchmark::DoNotOptimize(replyFrame(protocol));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reference.size()));
    state.SetLabel(std::to_string(protocol));
}

void BM_Parse(benchmark::State& state)
{
    const int protocol = PROTOCOLS[state.range(0)];
    const std::vector<std::uint8_t> frame = replyFrame(protocol);
    CFrameParser parser;
    parser.SetProtocol(protocol, 175);
    ReceiveRing ring;
    std::int64_t frames = 0;

    for (auto _ : state) {
        std::span<const std::uint8_t> rest(frame);
        while (!rest.empty()) {
            rest = rest.subspan(static_cast<std::size_t>(ring.write(rest, 0)));
            while (ring.size() > 0) {
                frames += parser.ParseBytes(ring) ? 1 : 0;
            }
        }
    }
    if (frames != state.iterations()) {
        state.SkipWithError("a frame was lost");
    }
    const auto bytes = state.iterations() * static_cast<std::int64_t>(frame.size());
    state.SetBytesProcessed(bytes);
    state.counters["lines_at_115200"] = benchmark::Counter(
        static_cast<double>(bytes) / LINE_BYTES_PER_SECOND, benchmark::Counter::kIsRate);
    state.SetLabel(std::to_string(protocol));
}

BENCHMARK(BM_Encode)->DenseRange(0, std::size(PROTOCOLS) - 1);
BENCHMARK(BM_Parse)->DenseRange(0, std::size(PROTOCOLS) - 1);

} // namespace
