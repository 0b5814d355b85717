#pragma once

#include <algorithm>
#include <limits>

namespace vorlix {

// The levels of the detail rows a run writes, noted as they are written, so that the range of
// the whole run can be read from two rows' levels instead of from every row.
//
// Why that gives what reading every row gives. A level from 0 to below 10^7 prints in fixed
// form as digits with at most one separator: printing (nearest 18 digits, then half away from
// zero to at most 8 significant digits) never puts a larger level below a smaller one, and
// neither does reading such a text back (correctly rounded). So the lowest and the highest level
// read back as the lowest and the highest of all the levels read back.
class WrittenLevels {
public:
    void Add(double level) {
        inOrder_ = inOrder_ && level >= 0 && level < kPlainBelow;
        lowest_ = std::min(lowest_, level);
        highest_ = std::max(highest_, level);
    }

    // Whether every level added reads back in the order of the levels.
    bool ReadBackInOrder() const { return inOrder_; }
    double Lowest() const { return lowest_; }
    double Highest() const { return highest_; }

private:
    static constexpr double kPlainBelow = 1e7;

    bool inOrder_ = true;
    double lowest_ = std::numeric_limits<double>::infinity();
    double highest_ = -std::numeric_limits<double>::infinity();
};

} // namespace vorlix
