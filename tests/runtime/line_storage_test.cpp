/*
 * Checks LineStorage, which keeps the bytes of its lines in one buffer, through appends, rewrites,
 * deletes, batches and failed allocations. The tests make the same changes to a plain vector of
 * strings and compare it with Contents. Two tests let each allocation fail in turn:
 * FailAllocationAfter arms the failure, AllocationFailed tells whether it was met, and a call with
 * -1 disarms it before the test builds its own strings.
 */
#include "runtime/line_storage.h"
#include "tests/support/allocation_failures.h"
#include "tests/support/storage_lines.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace vorlix {
namespace {

using Lines = std::vector<std::string>;
using testing::Contents;

LineStorage Holding(const Lines& lines) {
    LineStorage storage;
    for (const std::string& line : lines) {
        storage.Add(line);
    }
    return storage;
}

struct PutCase {
    const char* name;
    std::size_t index;
    std::string text;
};

TEST(LineStoragePut, ReplacesOneLineAndLeavesTheOthers) {
    const Lines start{"alpha", "", "gamma", "delta"};
    // Position and length are varied together, because they decide whether a new text can take the
    // old one's place. Each case begins with a fresh storage, so no rewrite depends on the layout
    // an earlier case left.
    const PutCase cases[] = {
        {"tail longer", 3, "delta-delta"},
        {"tail shorter", 3, "d"},
        {"tail emptied", 3, ""},
        {"middle shorter", 2, "ga"},
        {"middle same length", 2, "GAMMA"},
        {"middle longer", 2, "gamma-gamma"},
        {"empty filled", 1, "beta"},
        {"first longer", 0, "alpha-alpha-alpha"},
    };
    for (const PutCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineStorage storage = Holding(start);
        storage.Put(c.index, c.text);
        Lines expected = start;
        expected[c.index] = c.text;
        EXPECT_EQ(Contents(storage), expected);
        // and again, so a line that moved to the end is rewritten correctly too
        storage.Put(c.index, "again");
        expected[c.index] = "again";
        EXPECT_EQ(Contents(storage), expected);
    }
}

// Builds the argument of DeleteFlagged, where true marks a line that goes.
LineFlags Flags(const std::vector<bool>& values) {
    LineFlags flags;
    for (const bool value : values) {
        flags.Add(value);
    }
    return flags;
}

TEST(LineStorageDeleteFlagged, KeepsTheOthersInOrder) {
    const Lines start{"a", "bb", "", "dddd", "e"};
    // The patterns delete nothing, the first line, the last, every other one, a run in the middle,
    // and all. The fourth, for example, leaves "bb" and "dddd".
    const std::vector<std::vector<bool>> patterns{
        {false, false, false, false, false}, {true, false, false, false, false},
        {false, false, false, false, true},  {true, false, true, false, true},
        {false, true, true, true, false},    {true, true, true, true, true},
    };
    for (const auto& flags : patterns) {
        LineStorage storage = Holding(start);
        storage.DeleteFlagged(Flags(flags));
        Lines expected;
        for (std::size_t i = 0; i < start.size(); ++i) {
            if (!flags[i]) {
                expected.push_back(start[i]);
            }
        }
        EXPECT_EQ(Contents(storage), expected);
        storage.Add("new");
        storage.Put(0, "rewritten");
        expected.push_back("new");
        expected[0] = "rewritten";
        EXPECT_EQ(Contents(storage), expected);
    }
}

// Rewrites of a short list, as the column list gets them, in every shape: tail and middle,
// shorter and longer, lines taken from the storage itself, deletes and appends. Compaction runs
// many times on the way; every line must stay intact and the buffer must stay small.
TEST(LineStorage, ManyRewritesKeepEveryLineAndBoundedMemory) {
    std::mt19937 random(7);
    LineStorage storage;
    Lines model;
    // Gives 0 to 39 copies of one letter, so bytes from a neighbouring line usually stand out.
    auto text = [&] { return std::string(random() % 40, static_cast<char>('a' + random() % 26)); };
    for (int step = 0; step < 60000; ++step) {
        const unsigned choice = random() % 100;
        // Of 100 draws, 10 append, 5 append a copy, 5 copy one line over another, 3 delete a line
        // and 1 deletes by flags. From 24 to 69 the last line is rewritten, and from 70 up a
        // random one. An empty list always appends, so model.size() is never a zero divisor.
        if (model.empty() || choice < 10) {
            const std::string line = text();
            storage.Add(line);
            model.push_back(line);
        } else if (choice < 15) {
            const std::size_t from = random() % model.size();
            // The text comes from the very storage that is about to grow, so it must arrive whole
            // even if the buffer moves during the call.
            storage.Add(storage.Line(from));
            model.push_back(model[from]);
        } else if (choice < 20) {
            const std::size_t from = random() % model.size();
            const std::size_t to = random() % model.size();
            // Both indexes can be the same, so a line is also put over itself.
            storage.Put(to, storage.Line(from));
            model[to] = model[from];
        } else if (choice < 23 && model.size() > 1) {
            const std::size_t index = random() % model.size();
            storage.Delete(index);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
        } else if (choice < 24) {
            std::vector<bool> flags(model.size());
            Lines kept;
            for (std::size_t i = 0; i < model.size(); ++i) {
                flags[i] = random() % 4 == 0;
                if (!flags[i]) {
                    kept.push_back(model[i]);
                }
            }
            storage.DeleteFlagged(Flags(flags));
            model = kept;
        } else {
            // mostly the last line, as a growing column list rewrites it
            const std::size_t index = choice < 70 ? model.size() - 1 : random() % model.size();
            const std::string line = text();
            storage.Put(index, line);
            model[index] = line;
        }
        // Clearing here keeps at most 50 lines of under 40 bytes alive, which the limit on the
        // buffer below depends on.
        if (model.size() > 50) {
            storage.Clear();
            model.clear();
        }
        ASSERT_EQ(storage.Count(), model.size()) << "step " << step;
        // The count and the buffer size are checked at each step, the full contents at every 97th
        // and once more after the loop.
        if (step % 97 == 0) {
            ASSERT_EQ(Contents(storage), model) << "step " << step;
        }
        // Live text stays under 50 * 40 = 2000 bytes, so the limit is twice that plus 8192, or
        // 12192 bytes. A buffer that kept every replaced text would pass it long before 60000
        // steps.
        ASSERT_LE(storage.Buffer().size(), 2 * 50 * 40 + 8192u) << "step " << step;
    }
    EXPECT_EQ(Contents(storage), model);
}

// One scripted change, kept as data so that it can be replayed on the model as well. For Put the
// index is the line to rewrite, for AddCopyOf the line to copy, and Add ignores it; AddCopyOf
// ignores the text.
struct Step {
    enum Kind { Add, Put, AddCopyOf } kind;
    std::size_t index;
    std::string text;
};

// Each allocation that a run of appends and rewrites makes is made to fail in turn: the step
// that meets the failure changes nothing, and the storage stays usable.
TEST(LineStorage, StepWithoutMemoryChangesNothing) {
    std::vector<Step> steps;
    for (std::size_t i = 0; i < 40; ++i) {
        steps.push_back({Step::Add, 0, "line " + std::to_string(i)});
    }
    for (std::size_t i = 0; i < 40; i += 3) {
        steps.push_back({Step::Put, i, std::string(30 + i, 'w')});
    }
    steps.push_back({Step::AddCopyOf, 5, ""});
    steps.push_back({Step::Put, 40, std::string(300, 't')});

    // Each pass allows one allocation more than the last. The loop ends with the first run that
    // meets no failure, since by then every allocation of the script has had its turn.
    for (long allowed = 0;; ++allowed) {
        SCOPED_TRACE(::testing::Message() << "failing allocation " << allowed);
        LineStorage storage;
        std::size_t done = 0;
        testing::FailAllocationAfter(allowed);
        try {
            for (const Step& step : steps) {
                if (step.kind == Step::Add) {
                    storage.Add(step.text);
                } else if (step.kind == Step::Put) {
                    storage.Put(step.index, step.text);
                } else {
                    storage.Add(storage.Line(step.index));
                }
                // Reached only when the step returned normally, so after a failure done is the
                // index of the step that threw, and the model replays just the steps before it.
                ++done;
            }
        } catch (const std::bad_alloc&) {
        }
        // The outcome is read and the failure disarmed before the model is built, so that the
        // model's own allocations cannot fail.
        const bool failed = testing::AllocationFailed();
        testing::FailAllocationAfter(-1);

        Lines model;
        for (std::size_t i = 0; i < done; ++i) {
            const Step& step = steps[i];
            if (step.kind == Step::Put) {
                model[step.index] = step.text;
            } else {
                model.push_back(step.kind == Step::Add ? step.text : model[step.index]);
            }
        }
        ASSERT_EQ(Contents(storage), model);
        // An append and a rewrite after the failure would bring out offsets or lengths that the
        // abandoned step had left half changed.
        storage.Add("after");
        model.push_back("after");
        storage.Put(0, "rewritten after");
        model[0] = "rewritten after";
        ASSERT_EQ(Contents(storage), model);
        if (!failed) {
            break;
        }
    }
}

// The loader hands over its lines in batches, which go in whole or not at all: each allocation a
// batch needs is made to fail in turn, and the storage keeps exactly its lines and stays usable.
TEST(LineStorage, BatchWithoutMemoryAddsNoLine) {
    // Starts count from the beginning of the whole buffer, not of the batch. "kept" takes bytes 0
    // to 3, so "a" is at 4, the newline at 5 and "bcd" at 6 to 8. The third span has length 0 and
    // adds an empty line.
    const std::uint64_t starts[] = {4, 6, 6};
    const std::uint32_t lengths[] = {1, 3, 0};
    for (long allowed = 0;; ++allowed) {
        SCOPED_TRACE(::testing::Message() << "failing allocation " << allowed);
        LineStorage storage = Holding({"kept"});
        const std::string bytes = "a\nbcd";
        // The bytes are placed in the buffer first and AddSpans then makes lines of them. The
        // newline lies in no span, so it belongs to no line.
        storage.Buffer().append(bytes.data(), bytes.size());
        testing::FailAllocationAfter(allowed);
        try {
            storage.AddSpans(starts, lengths, 3);
        } catch (const std::bad_alloc&) {
        }
        const bool failed = testing::AllocationFailed();
        testing::FailAllocationAfter(-1);

        // There are just two allowed outcomes, so a storage left with "kept" and "a" would match
        // neither.
        Lines model = failed ? Lines{"kept"} : Lines{"kept", "a", "bcd", ""};
        ASSERT_EQ(Contents(storage), model);
        // The batch's bytes were appended before the failure, so this shows that a new line does
        // not pick up bytes that no line owns.
        storage.Add("after");
        model.push_back("after");
        ASSERT_EQ(Contents(storage), model);
        if (!failed) {
            break;
        }
    }
}

} // namespace
} // namespace vorlix
