#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <string>

namespace vorlix::bench {

// Quote lines of a seeded random walk in the file's layout
// (date,time,open,high,low,close,volume), about 53 bytes each. Minute bars of a currency pair:
// most bars stay inside one box, some move the column, now and then one reverses it. Prices move
// in units of 0.00001; a wick reaches at most largestWick units beyond the bar's body, so a
// larger wick gives more reversals of the default chart (box 0.001, reversal 3), that is more
// and shorter columns.
class QuoteWalk {
public:
    explicit QuoteWalk(std::uint64_t seed = 1, std::int64_t largestWick = 7)
        : state_(seed * 0x9E3779B97F4A7C15ULL + 1)
        , wickRange_(largestWick + 1) {}

    void AppendLine(std::string& out) {
        const std::int64_t open = price_;
        const std::int64_t close = open + Next(41) - 20;
        const std::int64_t high = std::max(open, close) + Next(wickRange_);
        const std::int64_t low = std::min(open, close) - Next(wickRange_);
        price_ = std::clamp<std::int64_t>(close, 50'000, 200'000);
        AppendStamp(out);
        for (const std::int64_t value : {open, high, low, close}) {
            out += ',';
            AppendPrice(out, value);
        }
        out += ',';
        AppendNumber(out, 1 + Next(900));
        out += '\n';
        ++minute_;
    }

private:
    std::int64_t Next(std::int64_t range) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::int64_t>(state_ % static_cast<std::uint64_t>(range));
    }

    static void AppendNumber(std::string& out, std::int64_t value, int width = 0) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        for (auto length = end - digits; length < width; ++length) {
            out += '0';
        }
        out.append(digits, end);
    }

    // Prices in units of 0.00001, written with five decimals.
    static void AppendPrice(std::string& out, std::int64_t value) {
        AppendNumber(out, value / 100'000);
        out += '.';
        AppendNumber(out, value % 100'000, 5);
    }

    void AppendStamp(std::string& out) {
        const std::int64_t day = minute_ / 1440;
        AppendNumber(out, 2000 + day / 336);
        out += '.';
        AppendNumber(out, 1 + day / 28 % 12, 2);
        out += '.';
        AppendNumber(out, 1 + day % 28, 2);
        out += ',';
        AppendNumber(out, minute_ / 60 % 24, 2);
        out += ':';
        AppendNumber(out, minute_ % 60, 2);
    }

    std::uint64_t state_;
    std::int64_t wickRange_;
    std::int64_t price_ = 120'000;
    std::int64_t minute_ = 0;
};

// Writes `count` lines of a fresh walk to `path`, a megabyte at a time.
inline void WriteQuoteWalk(const std::string& path, std::int64_t count) {
    std::ofstream file(path, std::ios::binary);
    QuoteWalk walk;
    std::string chunk;
    for (std::int64_t i = 0; i < count; ++i) {
        walk.AppendLine(chunk);
        if (chunk.size() >= (1 << 20)) {
            file << chunk;
            chunk.clear();
        }
    }
    file << chunk;
}

} // namespace vorlix::bench
