/*
 * Counts, for each calendar day, the files running and the files on buy, by adding up changes. A
 * file puts +1 on the day a stretch begins and -1 on the day after it ends, and one running sum
 * over the calendar turns these into counts. Days without a bar in any file are summed but not
 * returned. Each file's days and states must be ascending, because front and back are taken as the
 * earliest and the latest.
 */
#include "analysis/breadth/bullish_percent.h"

#include <algorithm>
#include <limits>

namespace vorlix::analysis {

std::vector<BreadthDay> BullishPercent(std::span<const FileBreadth> files) {
    std::int32_t first = std::numeric_limits<std::int32_t>::max();
    std::int32_t last = std::numeric_limits<std::int32_t>::min();
    for (const FileBreadth& file : files) {
        if (!file.days.empty()) {
            first = std::min(first, file.days.front());
            last = std::max(last, file.days.back());
        }
    }
    std::vector<BreadthDay> series;
    // The starting values hold only when no file had a day, so this is the case of nothing to
    // count.
    if (first > last) {
        return series;
    }
    // Changes of the two counts by day, summed in one pass over the calendar.
    const std::size_t span = static_cast<std::size_t>(last - first) + 2;
    std::vector<std::int32_t> filesChange(span, 0);
    std::vector<std::int32_t> onBuyChange(span, 0);
    std::vector<bool> traded(span, false);
    const auto at = [first](std::int32_t day) { return static_cast<std::size_t>(day - first); };
    for (const FileBreadth& file : files) {
        if (file.days.empty()) {
            continue;
        }
        ++filesChange[at(file.days.front())];
        --filesChange[at(file.days.back()) + 1];
        for (const std::int32_t day : file.days) {
            traded[at(day)] = true;
        }
        for (std::size_t index = 0; index < file.states.size(); ++index) {
            if (!file.states[index].onBuy) {
                continue;
            }
            // A state holds until the next one, or through the file's last bar, so a file leaves
            // both counts on the same day. A buy on day 3 and a sell on day 7 count as on buy for
            // days 3 to 6.
            const std::int32_t until =
                index + 1 < file.states.size() ? file.states[index + 1].day : file.days.back() + 1;
            ++onBuyChange[at(file.states[index].day)];
            --onBuyChange[at(until)];
        }
    }
    int counted = 0;
    int onBuy = 0;
    for (std::int32_t day = first; day <= last; ++day) {
        // The sums must move on untraded days too, or a change that falls on one would be lost.
        counted += filesChange[at(day)];
        onBuy += onBuyChange[at(day)];
        if (traded[at(day)]) {
            series.push_back({day, counted, onBuy});
        }
    }
    return series;
}

} // namespace vorlix::analysis
