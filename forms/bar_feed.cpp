#include "forms/bar_feed.h"

namespace vorlix {

namespace {

// Below this many lines a second thread saves less than a millisecond or two.
constexpr std::size_t kLinesWorthAThread = 1 << 20;

} // namespace

bool ReadOnSecondThread(BarReading reading, std::size_t lines) {
    switch (reading) {
    case BarReading::OnCallerThread:
        return false;
    case BarReading::OnSecondThread:
        return true;
    case BarReading::Automatic:
        break;
    }
    return lines >= kLinesWorthAThread && std::thread::hardware_concurrency() > 1;
}

template class BasicBarFeed<QuoteBarReader>;

} // namespace vorlix
