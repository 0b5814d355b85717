// The layout reader of quote files: headers, separators, field maps and dates. The input's first
// byte says whether its first line is a --fields text; the next line is the file's first line,
// and the lines after it are read as bars and dates by the layout found. Nothing may crash or
// raise anything but a conversion error, a layout is always one that can give a bar, and dates
// read back from their ISO text to the same time.
#include "analysis/quotes/bar_time.h"
#include "analysis/quotes/field_map.h"
#include "analysis/quotes/quote_layout.h"
#include "forms/quote_bar.h"
#include "fuzz/fuzz_support.h"
#include "runtime/errors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlix::fuzz {
namespace {

std::string_view TakeLine(std::string_view& bytes) {
    const std::size_t end = bytes.find('\n');
    const std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
    return line;
}

std::optional<analysis::FieldMap> ChosenFields(std::string_view text) {
    std::string error;
    const std::optional<analysis::FieldMap> map = analysis::ParseFieldMap(text, error);
    if (map.has_value() == !error.empty()) {
        Fail("field map", "a map and an error, or neither, for: " + std::string(text));
    }
    if (map) {
        std::string again;
        if (analysis::ParseFieldMap(analysis::FieldMapText(*map), again) != map) {
            Fail("field map", "does not read back from its text: " + analysis::FieldMapText(*map));
        }
    }
    return map;
}

void CheckDates(const analysis::QuoteLayout& layout, std::string_view line) {
    for (const analysis::DateOrder order :
         {analysis::DateOrder::Unstated, analysis::DateOrder::DayFirst}) {
        analysis::BarTime time;
        if (analysis::ReadLineTime(layout, line, order, time) != analysis::TimeReading::Read) {
            continue;
        }
        std::string iso;
        analysis::AppendIsoTime(iso, time);
        analysis::BarTime again;
        if (analysis::ReadBarTime(iso, "", order, again) != analysis::TimeReading::Read ||
            again.Key() != time.Key()) {
            Fail("dates",
                 "the ISO text " + iso + " does not read back, from: " + std::string(line));
        }
    }
}

} // namespace
} // namespace vorlix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlix;
    using namespace vorlix::fuzz;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool withFields = size > 0 && (data[0] & 1) != 0;
    if (size > 0) {
        bytes.remove_prefix(1);
    }
    std::optional<analysis::FieldMap> chosen;
    if (withFields) {
        chosen = ChosenFields(TakeLine(bytes));
        if (!chosen) {
            return 0;
        }
    }
    const analysis::LayoutFinding finding = analysis::FindLayout(TakeLine(bytes), chosen);
    if (finding.layout.has_value() == !finding.error.empty()) {
        Fail("layout", "a layout and an error, or neither");
    }
    if (!finding.layout) {
        return 0;
    }
    if (!analysis::FieldMapProblem(finding.layout->fields).empty()) {
        Fail("layout",
             "a map that gives no bar: " + analysis::FieldMapText(finding.layout->fields));
    }
    const QuoteBarReader reader(TFormatSettings{}, finding.layout->BarFields());
    while (!bytes.empty()) {
        const std::string_view line = TakeLine(bytes);
        try {
            reader.Read(line);
            reader.Open(line);
        } catch (const EConvertError&) {
            // A field that is no number: the window's own message, for the caller to show.
        }
        CheckDates(*finding.layout, line);
    }
    return 0;
}
