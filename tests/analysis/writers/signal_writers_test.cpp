// The csv and json texts of the signals of the worked example in docs/signals.md, computed from
// its quote bars in a comma locale: the texts for scripts still carry points.
#include "analysis/columns/column_recorder.h"
#include "analysis/writers/signal_writers.h"
#include "tests/forms/engine_fixture.h"
#include "tests/support/box_path.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vorlix::testing {
namespace {

// Writes the signals of one computed chart as csv and json and compares the texts with the
// expected ones. The constructor does the whole computation, so each test starts with a finished
// recording. Written passes the recorder's report and the signals found in it to the writer under
// test. The last test ignores the recording and uses an empty report instead.
class SignalWritersTest : public EngineTest {
protected:
    SignalWritersTest() {
        // Attached before the form processes, so that the recorder sees the columns being built.
        form.SetColumnObserver(&recorder);
        form.eCellSize.SetText("10000");
        Load(SignalsExampleBars());
        Run([this] { form.process(); });
    }

    // The writer gets the report beside the signals because the output also needs the settings and
    // the dates of the lines; both arguments must come from the same computation.
    template <typename Writer> std::string Written(Writer write) {
        std::ostringstream out;
        write(out, recorder.Report(), analysis::FindSignals(recorder.Report()));
        return out.str();
    }

    analysis::ColumnRecorder recorder{form.List1};
};

// Each bar makes one column here, so column and line agree. The objective counts the signal
// column's boxes three times from its start: column 4 falls from 117 to 112, six boxes, so 117 -
// 18 = 99; column 9 rises from 113 to 118, so 113 + 18 = 131. A count that does not exist leaves
// its field empty but keeps the comma, so a line break ends in two commas.
TEST_F(SignalWritersTest, Csv) {
    EXPECT_EQ(Written(analysis::WriteSignalsCsv),
              "column,line,date,time,name,price,objective,horizontal_objective\n"
              "4,4,2024-03-04,10:00,double-bottom-sell,113.00,99.00,110.00\n"
              "6,6,2024-03-06,10:00,double-bottom-sell,111.00,97.00,\n"
              "7,7,2024-03-07,10:00,resistance-broken,115.00,,\n"
              "9,9,2024-03-09,10:00,triple-top-buy,117.00,131.00,125.00\n"
              "11,11,2024-03-11,10:00,bullish-catapult,119.00,133.00,137.00\n"
              "12,12,2024-03-12,10:00,support-broken,115.00,,\n"
              "12,12,2024-03-12,10:00,double-bottom-sell,113.00,98.00,111.00\n");
}

TEST_F(SignalWritersTest, Json) {
    const std::string json = Written(analysis::WriteSignalsJson);
    // The text is cut at the trend key and compared in two halves, which keeps a settings mismatch
    // apart from one in the signals.
    EXPECT_EQ(json.substr(0, json.find("\"trend\"")),
              "{\n  \"settings\": {\"method\": \"vorlix\", \"cell\": 10000, \"reversal\": 3, "
              "\"box_size\": 1, "
              "\"price_decimals\": 2, \"direction\": \"auto\", \"volume\": false, "
              "\"lines\": {\"first\": 1, \"last\": 12}},\n  ");
    // Where the csv leaves a field empty, the json writes null, so every signal carries the same
    // keys. Column 12 appears twice, with the line break at 115 before the sell at 113, in the
    // order the falling column filled those boxes.
    EXPECT_EQ(json.substr(json.find("\"trend\"")),
              "\"trend\": \"down\",\n"
              "  \"signals\": [\n"
              "    {\"column\": 4, \"line\": 4, \"date\": \"2024-03-04\", \"time\": \"10:00\", "
              "\"name\": \"double-bottom-sell\", \"price\": 113.00, \"objective\": 99.00, "
              "\"horizontal_objective\": 110.00},\n"
              "    {\"column\": 6, \"line\": 6, \"date\": \"2024-03-06\", \"time\": \"10:00\", "
              "\"name\": \"double-bottom-sell\", \"price\": 111.00, \"objective\": 97.00, "
              "\"horizontal_objective\": null},\n"
              "    {\"column\": 7, \"line\": 7, \"date\": \"2024-03-07\", \"time\": \"10:00\", "
              "\"name\": \"resistance-broken\", \"price\": 115.00, \"objective\": null, "
              "\"horizontal_objective\": null},\n"
              "    {\"column\": 9, \"line\": 9, \"date\": \"2024-03-09\", \"time\": \"10:00\", "
              "\"name\": \"triple-top-buy\", \"price\": 117.00, \"objective\": 131.00, "
              "\"horizontal_objective\": 125.00},\n"
              "    {\"column\": 11, \"line\": 11, \"date\": \"2024-03-11\", \"time\": \"10:00\", "
              "\"name\": \"bullish-catapult\", \"price\": 119.00, \"objective\": 133.00, "
              "\"horizontal_objective\": 137.00},\n"
              "    {\"column\": 12, \"line\": 12, \"date\": \"2024-03-12\", \"time\": \"10:00\", "
              "\"name\": \"support-broken\", \"price\": 115.00, \"objective\": null, "
              "\"horizontal_objective\": null},\n"
              "    {\"column\": 12, \"line\": 12, \"date\": \"2024-03-12\", \"time\": \"10:00\", "
              "\"name\": \"double-bottom-sell\", \"price\": 113.00, \"objective\": 98.00, "
              "\"horizontal_objective\": 111.00}\n"
              "  ]\n}\n");
}

// The fixture has computed a chart by now, but this report is separate and empty. A missing trend
// is written as null, not as a name, and the signals remain an array, so a script can loop over
// them without a special case.
TEST_F(SignalWritersTest, NoComputationNoSettingsAndNoSignals) {
    const analysis::ColumnReport empty;
    std::ostringstream out;
    analysis::WriteSignalsJson(out, empty, analysis::FindSignals(empty));
    EXPECT_EQ(out.str(), "{\n  \"settings\": null,\n  \"trend\": null,\n  \"signals\": []\n}\n");
}

} // namespace
} // namespace vorlix::testing
