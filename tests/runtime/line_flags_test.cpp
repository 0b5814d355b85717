/*
 * Puts LineFlags and a std::vector<bool> through the same random changes and compares the two
 * after each step. ExpectSame does the comparing, from single flags to counts and searches in both
 * directions. The generator has a fixed seed, so the same changes come in the same order on every
 * run and a failure can be found again by the step it prints.
 */
#include "runtime/line_flags.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace vorlix {
namespace {

// Everything the flags answer, against a plain vector of bools.
void ExpectSame(const LineFlags& flags, const std::vector<bool>& model, int step) {
    // A size mismatch has to end the function here, or the loop below would ask for flags that do
    // not exist.
    ASSERT_EQ(flags.Size(), model.size()) << "step " << step;
    for (std::size_t index = 0; index < model.size(); ++index) {
        ASSERT_EQ(flags.Get(index), model[index]) << "step " << step << " flag " << index;
    }
    EXPECT_EQ(flags.Count(), static_cast<std::size_t>(std::count(model.begin(), model.end(), true)))
        << "step " << step;
    // The start can lie one past the end, where the model's start is clamped: with 6 flags the
    // starts are 0 and 7, and Find(7, value) must give 6. The size is also the answer when no flag
    // matches.
    for (std::size_t from = 0; from <= model.size() + 1; from += 7) {
        for (const bool value : {false, true}) {
            const auto start =
                model.begin() + static_cast<std::ptrdiff_t>(std::min(from, model.size()));
            const auto found = std::find(start, model.end(), value);
            EXPECT_EQ(flags.Find(from, value), static_cast<std::size_t>(found - model.begin()))
                << "step " << step << " from " << from << " value " << value;
        }
    }
    // The distance from a reverse iterator to rend is one more than the index. With flags 0, 1, 0
    // it is 2, so the last set flag is 1.
    const auto last = std::find(model.rbegin(), model.rend(), true);
    EXPECT_EQ(flags.FindLastSet(), last == model.rend()
                                       ? model.size()
                                       : static_cast<std::size_t>(model.rend() - last - 1))
        << "step " << step;
}

// Random changes of every kind, on lists that grow and shrink across word boundaries.
TEST(LineFlags, AnswersAsAVectorOfBoolsThroughEveryChange) {
    std::mt19937 random(21);
    LineFlags flags;
    std::vector<bool> model;
    for (int step = 0; step < 4000; ++step) {
        const unsigned choice = random() % 8;
        const std::size_t size = model.size();
        // An empty list gets an Add whatever was drawn, which keeps the random() % size below from
        // dividing by zero.
        if (choice == 0 || size == 0) {
            const bool value = random() % 2 == 0;
            flags.Add(value);
            model.push_back(value);
        } else if (choice == 1) {
            const std::size_t index = random() % size;
            const bool value = random() % 2 == 0;
            flags.Set(index, value);
            model[index] = value;
        } else if (choice == 2) {
            // The end is exclusive. It may equal first, and first may equal the size, so empty
            // ranges occur too, even at the very end.
            const std::size_t first = random() % (size + 1);
            const std::size_t end = first + random() % (size - first + 1);
            const bool value = random() % 2 == 0;
            flags.Fill(first, end, value);
            std::fill(model.begin() + static_cast<std::ptrdiff_t>(first),
                      model.begin() + static_cast<std::ptrdiff_t>(end), value);
        } else if (choice == 3) {
            const std::size_t index = random() % size;
            flags.Remove(index);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
        } else if (choice == 4) {
            flags.RemoveLast();
            model.pop_back();
        } else if (choice == 5) {
            const std::size_t newSize = random() % 300;
            flags.Resize(newSize);
            model.resize(newSize, false);
        } else if (choice == 6 && random() % 20 == 0) {
            flags.Clear();
            model.clear();
        } else {
            flags.Fill(0, size, true);
            std::fill(model.begin(), model.end(), true);
        }
        ExpectSame(flags, model, step);
        // A fatal failure inside ExpectSame ends only that function, so the loop has to stop
        // itself.
        if (HasFatalFailure()) {
            return;
        }
    }
}

} // namespace
} // namespace vorlix
