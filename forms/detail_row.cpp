#include "forms/detail_row.h"

#include "forms/string_segment.h"
#include "runtime/float_text.h"
#include "runtime/int_text.h"

#include <array>

namespace vorlix {

namespace {

constexpr char kFieldDelimiter = '|';

} // namespace

DetailRow DetailRow::Parse(std::string_view row) {
    std::array<std::string_view, 4> fields;
    SplitSegments(row, kFieldDelimiter, fields);
    return {fields[0], fields[1], fields[2], fields[3]};
}

void DetailRow::Append(std::string& text, double level, int priceDigits, std::int64_t boxes,
                       char mark, std::int64_t volumePerBox) {
    text += PriceText(level, priceDigits);
    text += kFieldDelimiter;
    text += IntToStr(boxes);
    text += kFieldDelimiter;
    text += mark;
    text += kFieldDelimiter;
    text += IntToStr(volumePerBox);
}

std::string PriceText(double price, int priceDigits) {
    return FloatToStrF(price, ffFixed, 8, priceDigits);
}

} // namespace vorlix
