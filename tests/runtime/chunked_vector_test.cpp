// A vector in chunks, checked against std::vector over chunk boundaries (chunks of four here).
#include "runtime/chunked_vector.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace vorlix {
namespace {

using Chunked = ChunkedVector<int, 4>;

// Copies through the iterators, so each comparison also checks the walk from chunk to chunk.
std::vector<int> Elements(const Chunked& chunked) {
    return {chunked.begin(), chunked.end()};
}

// Holds 0 to count - 1, so every value equals its index.
Chunked Counted(int count) {
    Chunked chunked;
    for (int value = 0; value < count; ++value) {
        chunked.push_back(value);
    }
    return chunked;
}

TEST(ChunkedVectorTest, InsertsAndResizesAsAVectorDoesAcrossChunks) {
    struct Case {
        int count;
        std::size_t position; // where 100 is inserted
        std::size_t resized;
    };
    // The counts lie at and around multiples of four, with inserts at the front, inside and at the
    // end. For {8, 5, 12}, 100 goes in before 5 and makes nine elements; the resize then adds
    // three zeros.
    for (const Case& c : {Case{0, 0, 0}, Case{3, 3, 9}, Case{4, 0, 4}, Case{4, 4, 2},
                          Case{8, 5, 12}, Case{9, 8, 3}, Case{11, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.count << " at " << c.position << " to " << c.resized);
        Chunked chunked = Counted(c.count);
        std::vector<int> model = Elements(chunked);
        const auto inserted =
            chunked.insert(chunked.begin() + static_cast<std::ptrdiff_t>(c.position), 100);
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(c.position), 100);
        EXPECT_EQ(*inserted, 100);
        EXPECT_EQ(Elements(chunked), model);
        // Safe to read even for the empty case, since the insert has just added an element.
        EXPECT_EQ(chunked.back(), model.back());
        chunked.resize(c.resized);
        model.resize(c.resized);
        EXPECT_EQ(Elements(chunked), model);
        EXPECT_EQ(chunked.size(), model.size());
        EXPECT_EQ(chunked.empty(), model.empty());
        // It goes on growing from where it was cut.
        chunked.push_back(7);
        model.push_back(7);
        EXPECT_EQ(Elements(chunked), model);
    }
}

// Pointers into a full chunk must survive growth, where std::vector would move its elements. Four
// elements fill the first chunk exactly, and 996 more follow.
TEST(ChunkedVectorTest, ElementsOfAFullChunkStayWhereTheyAreAsTheListGrows) {
    Chunked chunked = Counted(4);
    const int* first = &chunked[0];
    const int* fourth = &chunked[3];
    for (int value = 4; value < 1000; ++value) {
        chunked.push_back(value);
    }
    EXPECT_EQ(&chunked[0], first);
    EXPECT_EQ(&chunked[3], fourth);
    EXPECT_EQ(chunked.at(999), 999);
    EXPECT_THROW(chunked.at(1000), std::out_of_range);
}

TEST(ChunkedVectorTest, ServesTheStandardAlgorithmsAndCopies) {
    // Nine elements take three chunks, so sorting has to move values between them.
    Chunked chunked{5, 3, 9, 1, 7, 2, 8, 6, 4};
    std::stable_sort(chunked.begin(), chunked.end());
    EXPECT_THAT(Elements(chunked), testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(*std::lower_bound(chunked.begin(), chunked.end(), 6), 6);
    // No element reaches 10, so the search must end exactly at end().
    EXPECT_EQ(std::lower_bound(chunked.begin(), chunked.end(), 10), chunked.end());
    const Chunked copy = chunked;
    // Clearing the source shows that the copy has elements of its own.
    chunked.clear();
    EXPECT_TRUE(chunked.empty());
    EXPECT_EQ(copy.size(), 9u);
    EXPECT_EQ(copy.front(), 1);
    EXPECT_EQ(copy.back(), 9);
}

} // namespace
} // namespace vorlix
