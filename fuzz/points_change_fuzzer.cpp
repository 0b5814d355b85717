// GetPointsChange against its definition, PointsChangeReference. Input: reversal (4 bytes),
// mark, a shape byte, level, price and box (8 bytes each). The shape byte may put the price a
// whole number of boxes away from the level, give or take a few units in the last place, where
// truncation is most delicate.
#include "forms/dialog_unit.h"
#include "forms/unitvorlix.h"
#include "fuzz/fuzz_support.h"
#include "runtime/errors.h"
#include "tests/support/points_change_reference.h"
#include "toolkit/application.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace vorlix::fuzz {
namespace {

double DoubleAt(const std::uint8_t* bytes) {
    double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

} // namespace
} // namespace vorlix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlix;
    using namespace vorlix::fuzz;
    if (size < 30) {
        return 0;
    }
    static TApplication app;
    static TForm1& form = app.CreateForm<TForm1>();
    const TFormatSettings comma{','};
    form.FixFormatSettings(comma);

    std::int32_t reversal;
    std::memcpy(&reversal, data, sizeof reversal);
    const char mark = (data[4] & 1) != 0 ? 'x' : 'o';
    const std::uint8_t shape = data[5];
    // Prices and boxes are never negative (StrToReal drops signs); a level may be, after manual
    // runs that went down past zero.
    const double level = DoubleAt(data + 6);
    double price = std::fabs(DoubleAt(data + 14));
    const double box = std::fabs(DoubleAt(data + 22));
    if (!std::isfinite(level) || !std::isfinite(price) || !std::isfinite(box)) {
        return 0;
    }
    if ((shape & 0x80) != 0) {
        const int boxes = static_cast<std::int8_t>(data[14]);
        const long double target = static_cast<long double>(level) +
                                   (mark == 'x' ? boxes : -boxes) * static_cast<long double>(box);
        price = std::fabs(static_cast<double>(target));
        for (int step = 0; step < (shape & 7) && std::isfinite(price); ++step) {
            price = std::nextafter(price, (shape & 8) != 0 ? 0.0 : HUGE_VAL);
        }
        if (!std::isfinite(price)) {
            return 0;
        }
    }

    const std::string expected =
        testing::PointsChangeReference(reversal, mark, level, price, box, comma);
    std::string got;
    try {
        got = std::to_string(form.GetPointsChange(reversal, mark, level, price, box));
    } catch (const Exception& error) {
        got = error.what();
    }
    if (got != expected) {
        char shown[200];
        std::snprintf(shown, sizeof shown, "R %d mark %c level %.17g price %.17g box %.17g",
                      reversal, mark, level, price, box);
        Fail("GetPointsChange",
             std::string(shown) + "\nexpected " + expected + "\ngot      " + got);
    }
    return 0;
}
