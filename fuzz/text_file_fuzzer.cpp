// The text-file loader against a byte-by-byte splitter. The input's bytes are the file; its first
// byte also decides whether the storage already holds a line and how many lines it may take, and
// its first bytes drive a few edits of the loaded lines, checked against a vector of strings.
// The same file read in blocks of lines, of a size its second byte gives, must give the same
// lines.
#include "fuzz/fuzz_support.h"
#include "runtime/errors.h"
#include "runtime/line_blocks.h"
#include "runtime/line_storage.h"
#include "runtime/text_file.h"
#include "tests/support/reference_lines.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vorlix::fuzz {
namespace {

void Expect(const LineStorage& lines, const std::vector<std::string>& expected,
            const std::string& step) {
    if (lines.Count() != expected.size()) {
        Fail("line count", step + ": " + std::to_string(lines.Count()) + " lines, expected " +
                               std::to_string(expected.size()));
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (lines.Line(i) != expected[i]) {
            Fail("line text", step + ": line " + std::to_string(i) + " differs");
        }
    }
}

} // namespace
} // namespace vorlix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlix;
    using namespace vorlix::fuzz;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    WriteTempFile(bytes);
    const std::uint8_t choice = size > 0 ? data[0] : 0;

    LineStorage lines;
    std::vector<std::string> expected;
    if ((choice & 0x40) != 0) {
        lines.Add("kept");
        expected.push_back("kept");
    }
    const std::size_t maxLines =
        (choice & 0x80) != 0 ? expected.size() + (choice & 0x0F) : 1u << 30;
    const std::vector<std::string> fileLines = testing::ReferenceLines(bytes);
    const bool fits = expected.size() + fileLines.size() <= maxLines;
    for (const std::string& line : fileLines) {
        if (expected.size() < maxLines) {
            expected.push_back(line);
        }
    }
    bool refused = false;
    try {
        LoadTextFile(TempFilePath(), lines, maxLines);
    } catch (const EOutOfResources& error) {
        refused = std::string(error.what()) == "Unable to insert a line";
    } catch (const Exception& error) {
        Fail("load", error.what());
    }
    if (refused == fits) {
        Fail("load", fits ? "refused lines within the limit" : "took more lines than the limit");
    }
    Expect(lines, expected, "load");

    {
        TextFileReader file(TempFilePath());
        LineBlockReader reader(file, 1u << 30, size > 1 ? data[1] % 97 + 1 : 1);
        std::vector<std::string> blockLines;
        LineBlock block;
        while (reader.Next(block)) {
            for (std::size_t i = 0; i < block.Count(); ++i) {
                blockLines.emplace_back(block.Line(i));
            }
        }
        if (blockLines != fileLines) {
            Fail("blocks", "lines read in blocks differ from the byte-by-byte split");
        }
    }

    // Edits after loading: rewrites, shorter and longer, and deletions, as the column lists make.
    for (std::size_t step = 0; step < std::min<std::size_t>(size, 48) && !expected.empty();
         ++step) {
        const std::uint8_t b = data[step];
        const std::size_t index = (b * 7u + step) % expected.size();
        switch (b % 4) {
        case 0:
        case 1: {
            const std::string text(static_cast<std::size_t>(b) * (b % 5),
                                   static_cast<char>('a' + step % 26));
            lines.Put(index, text);
            expected[index] = text;
            break;
        }
        case 2:
            lines.Delete(index);
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(index));
            break;
        default:
            lines.Add(bytes.substr(step, b % 16));
            expected.emplace_back(bytes.substr(step, b % 16));
            break;
        }
        Expect(lines, expected, "edit " + std::to_string(step));
    }
    return 0;
}
