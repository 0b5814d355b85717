#include "runtime/byte_buffer.h"
#include "tests/support/allocation_failures.h"

#include <gtest/gtest.h>
#include <new>
#include <random>
#include <string>
#include <string_view>

namespace vorlix {
namespace {

std::string_view Bytes(const ByteBuffer& buffer) {
    return {buffer.data(), buffer.size()};
}

// Appends, resizes that grow and shrink, and reserves in random order against a string doing
// the same: every byte written stays where it was through each move of the buffer.
TEST(ByteBuffer, KeepsItsBytesThroughEveryGrowth) {
    std::mt19937 random(13);
    ByteBuffer buffer;
    std::string model;
    for (int step = 0; step < 20000; ++step) {
        const unsigned choice = random() % 10;
        if (choice < 6) {
            const std::string text(random() % 50, static_cast<char>('a' + random() % 26));
            buffer.append(text.data(), text.size());
            model += text;
        } else if (choice < 8) {
            const std::size_t size = random() % (model.size() + 100);
            buffer.resize(size);
            if (size > model.size()) {
                // The new bytes are the caller's to fill.
                const std::string fill(size - model.size(), '#');
                std::copy(fill.begin(), fill.end(), buffer.data() + model.size());
                model += fill;
            }
            model.resize(size);
        } else if (choice < 9) {
            buffer.reserve(random() % (2 * model.size() + 10));
        } else if (random() % 50 == 0) {
            buffer.resize(0);
            model.clear();
        }
        ASSERT_EQ(buffer.size(), model.size()) << "step " << step;
        ASSERT_GE(buffer.capacity(), buffer.size()) << "step " << step;
        if (step % 101 == 0) {
            ASSERT_EQ(Bytes(buffer), model) << "step " << step;
        }
    }
    EXPECT_EQ(Bytes(buffer), model);
}

// Each step in turn on one buffer: growing past the room takes twice the room or the size asked
// for, whichever is more; reserving takes exactly what is asked for; shrinking keeps the room.
TEST(ByteBuffer, GrowingDoublesTheRoomAndReserveTakesItExactly) {
    struct Step {
        bool reserve;
        std::size_t amount;
        std::size_t size;
        std::size_t capacity;
    };
    const Step steps[] = {
        {false, 100, 100, 100},   {false, 101, 101, 200}, {false, 1000, 1000, 1000},
        {true, 1500, 1000, 1500}, {true, 10, 1000, 1500}, {false, 0, 0, 1500},
    };
    ByteBuffer buffer;
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message()
                     << (step.reserve ? "reserve " : "resize ") << step.amount);
        if (step.reserve) {
            buffer.reserve(step.amount);
        } else {
            buffer.resize(step.amount);
        }
        EXPECT_EQ(buffer.size(), step.size);
        EXPECT_EQ(buffer.capacity(), step.capacity);
    }
}

TEST(ByteBuffer, MovingHandsOverTheBytesAndLeavesAnEmptyBuffer) {
    ByteBuffer source;
    source.append("bytes", 5);
    ByteBuffer target(std::move(source));
    EXPECT_EQ(Bytes(target), "bytes");
    EXPECT_EQ(source.size(), 0u);
    EXPECT_EQ(source.capacity(), 0u);
    target = ByteBuffer();
    EXPECT_EQ(target.size(), 0u);
    EXPECT_EQ(target.capacity(), 0u);
}

TEST(ByteBuffer, GrowthWithoutMemoryLeavesTheBufferAsItWas) {
    ByteBuffer buffer;
    buffer.append("kept", 4);
    const std::size_t capacity = buffer.capacity();
    testing::FailAllocationAfter(0);
    EXPECT_THROW(buffer.append(" and more", 9), std::bad_alloc);
    EXPECT_TRUE(testing::AllocationFailed());
    testing::FailAllocationAfter(0);
    EXPECT_THROW(buffer.resize(capacity + 1), std::bad_alloc);
    testing::FailAllocationAfter(-1);
    EXPECT_EQ(Bytes(buffer), "kept");
    EXPECT_EQ(buffer.capacity(), capacity);
    buffer.append(" and more", 9);
    EXPECT_EQ(Bytes(buffer), "kept and more");
}

} // namespace
} // namespace vorlix
