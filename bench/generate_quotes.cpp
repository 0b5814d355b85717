// Writes a quotes file of N random-walk lines: generate_quotes N FILE [LARGEST_WICK]
#include "quote_walk.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Exits with 2 for a wrong number of arguments or a negative wick, and with 1 when the file cannot
// be opened, written or closed.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: generate_quotes LINES FILE [LARGEST_WICK]\n");
        return 2;
    }
    const long long lines = std::atoll(argv[1]);
    std::FILE* file = std::fopen(argv[2], "wb");
    if (file == nullptr || lines < 0) {
        std::perror(argv[2]);
        return 1;
    }
    const long long largestWick = argc == 4 ? std::atoll(argv[3]) : 7;
    if (largestWick < 0) {
        std::fprintf(stderr, "the largest wick must not be negative\n");
        return 2;
    }
    vorlix::bench::QuoteWalk walk(1, largestWick);
    std::string chunk;
    for (long long line = 0; line < lines; ++line) {
        walk.AppendLine(chunk);
        // Lines gather until the chunk holds 1,048,576 bytes, which saves a write per line; the
        // last line writes whatever is left, however little.
        if (chunk.size() >= (1 << 20) || line + 1 == lines) {
            if (std::fwrite(chunk.data(), 1, chunk.size(), file) != chunk.size()) {
                std::perror(argv[2]);
                return 1;
            }
            chunk.clear();
        }
    }
    // Closing flushes what the C library still buffers, so a full disk may show only here.
    return std::fclose(file) == 0 ? 0 : 1;
}
