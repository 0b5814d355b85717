#pragma once

#include "analysis/columns/textbook_columns.h"

#include <string_view>

namespace vorlix::analysis {

// Reads the bar of a common quote line a word per field instead of a byte at a time: fields
// separated by commas, those asked for among the first eight, each of one to eight bytes within
// the line's first 64, the prices digits with at most one point and the volume digits.
// highField and lowField are field numbers (the same for the close method), volumeField 0 for
// none; with a closeField, the close goes to *close. False for any other line, which the caller
// reads field by field, with its errors.
bool ReadShortExactBar(std::string_view line, int highField, int lowField, int volumeField,
                       ExactBar& bar, int closeField = 0, ExactPrice* close = nullptr);

} // namespace vorlix::analysis
