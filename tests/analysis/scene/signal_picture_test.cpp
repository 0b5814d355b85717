// Where the picture draws trend lines and signal marks: only within the columns and boxes it
// shows, a line cut where it leaves them.
#include "analysis/scene/signal_picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorlix::analysis {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(SignalPictureTest, LinesAndMarksStayWithinTheDrawnColumnsAndBoxes) {
    ChartSignals found;
    // A resistance from column 1 at box 121 broken in column 7; a support from column 6 at 109.
    found.lines = {{false, 1, 7, 121, true}, {true, 6, 12, 109, false}};
    found.signals = {{SignalKind::DoubleBottomSell, 2, 2, 113, 99, std::nullopt},
                     {SignalKind::ResistanceBroken, 7, 7, 115, std::nullopt, std::nullopt}};
    // Columns 3 to 12 and boxes 110 to 120 drawn, column 3 at x 100, box 120 at y 20.
    const PictureLayout layout{.cell = 10,
                               .left = 100,
                               .top = 20,
                               .firstColumn = 3,
                               .columns = 10,
                               .rows = 11,
                               .topBox = 120};
    std::string svg;
    AppendSignalsSvg(svg, found, layout);

    // The resistance enters at column 3 in box 119 and ends at its break in column 7, box 115.
    EXPECT_THAT(svg, HasSubstr("<line class=\"resistance\" x1=\"105.00\" y1=\"35.00\" "
                               "x2=\"145.00\" y2=\"75.00\"/>"));
    // The support's first box, 109, lies below the picture: it starts in column 7, box 110.
    EXPECT_THAT(svg, HasSubstr("<line class=\"support\" x1=\"145.00\" y1=\"125.00\" "
                               "x2=\"195.00\" y2=\"75.00\"/>"));
    // Column 2 is not drawn; the break in column 7 points up beside box 115.
    EXPECT_THAT(svg, Not(HasSubstr(">DB<")));
    EXPECT_THAT(svg,
                HasSubstr("<g class=\"bullish\"><path d=\"M153.00 70.00L150.00 76.00H156.00Z\"/>"
                          "<text x=\"157.00\" y=\"78.00\">RB</text></g>"));
}

} // namespace
} // namespace vorlix::analysis
