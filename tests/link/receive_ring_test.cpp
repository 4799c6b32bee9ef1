/*
 * Checks the two buffers that carry bytes between the port thread and its user: the ring for
 * received bytes and the single-piece buffer for sending. Each is first driven from one thread to
 * pin its limits, then shared by one producer thread and one consumer thread to show that nothing
 * is lost or reordered.
 */
#include "link/receive_ring.h"
#include "link/send_buffer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ReceiveRingTest, KeepsOneSlotFreeAndWrapsAround)
{
    ReceiveRing ring;
    const Bytes many(400, 0xAB);
    // A write takes what fits and returns that count, so 400 bytes offered to an empty ring fill
    // it and the rest are left out.
    EXPECT_EQ(ring.write(many, 0), ReceiveRing::RING_CAPACITY);
    EXPECT_EQ(ring.freeSpace(), 0);
    EXPECT_EQ(ring.write(Bytes{1}, 0), 0);

    std::uint8_t byte = 0;
    std::uint32_t arrivalMs = 0;
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(ring.pop(byte, arrivalMs));
    }
    const Bytes counting = {1, 2, 3, 4, 5};
    EXPECT_EQ(ring.write(counting, 50), 5);
    ring.discardAll();
    EXPECT_EQ(ring.size(), 0);
    EXPECT_FALSE(ring.pop(byte, arrivalMs));
    EXPECT_EQ(ring.write(counting, 100), 5);
    for (std::uint8_t expected : counting) {
        ASSERT_TRUE(ring.pop(byte, arrivalMs));
        EXPECT_EQ(byte, expected);
        EXPECT_EQ(arrivalMs, 100u) << "each byte keeps the time it arrived";
    }
}

TEST(ReceiveRingTest, HandsBytesBetweenThreadsInOrder)
{
    constexpr int TOTAL = 200000;
    ReceiveRing ring;
    std::thread port([&] {
        int sent = 0;
        while (sent < TOTAL) {
            Bytes piece;
            // The values follow from the position in the stream, so the reader can work out each
            // expected byte without a shared list.
            for (int i = sent; i < TOTAL && i < sent + 97; ++i) {
                piece.push_back(static_cast<std::uint8_t>(i % 251));
            }
            // Only the accepted bytes count: if 40 of 97 fit, the next piece is rebuilt from the
            // 41st.
            sent += ring.write(piece, 0);
        }
    });
    int received = 0;
    bool inOrder = true;
    std::uint8_t byte = 0;
    std::uint32_t arrivalMs = 0;
    // Goes on popping after a wrong byte, because the writer could not finish and be joined while
    // the ring stayed full.
    while (received < TOTAL) {
        if (ring.pop(byte, arrivalMs)) {
            inOrder = inOrder && byte == received % 251;
            ++received;
        }
    }
    port.join();
    EXPECT_TRUE(inOrder);
}

TEST(SendBufferTest, BelongsToOneSideAtATime)
{
    SendBuffer buffer;
    const Bytes piece = {1, 2, 3};
    EXPECT_FALSE(buffer.offer({}));
    EXPECT_FALSE(buffer.offer(Bytes(SendBuffer::SEND_BUFFER_SIZE + 1)));
    ASSERT_TRUE(buffer.offer(piece));
    // The first piece still waits, so the second is refused and must not overwrite it.
    EXPECT_FALSE(buffer.offer(piece));
    EXPECT_EQ(Bytes(buffer.pending().begin(), buffer.pending().end()), piece);

    buffer.markSent();

    // Each piece the producer hands over reaches the port thread intact.
    constexpr int PIECES = 20000;
    long portSum = 0;
    std::thread port([&] {
        for (int seen = 0; seen < PIECES;) {
            const auto pending = buffer.pending();
            if (!pending.empty()) {
                portSum += pending[0] + pending[1];
                // Hands the buffer back, so the sums must be taken from `pending` before this
                // call.
                buffer.markSent();
                ++seen;
            }
        }
    });
    long offeredSum = 0;
    for (int offered = 0; offered < PIECES;) {
        const Bytes next = {static_cast<std::uint8_t>(offered % 200), 7};
        if (buffer.offer(next)) {
            offeredSum += next[0] + next[1];
            ++offered;
        }
    }
    // The join also makes the plain `portSum` readable here without a lock.
    port.join();
    EXPECT_TRUE(buffer.isFree());
    EXPECT_EQ(portSum, offeredSum);
}

} // namespace
