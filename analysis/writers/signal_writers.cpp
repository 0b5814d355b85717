#include "analysis/writers/signal_writers.h"

#include "analysis/columns/bar_stamp.h"
#include "analysis/writers/columns_csv.h"
#include "analysis/writers/columns_json.h"
#include "analysis/writers/json_text.h"
#include "analysis/writers/report_text.h"
#include "runtime/int_text.h"

#include <array>
#include <optional>
#include <string>

namespace vorlix::analysis {

namespace {

// A signal's fields in the order of the csv header; json takes the names as its keys.
struct SignalFields {
    static constexpr std::array<const char*, 7> kNames{"column", "line",  "date",     "time",
                                                       "name",   "price", "objective"};
    static constexpr std::array<bool, 7> kIsText{false, false, true, true, true, false, false};

    SignalFields(const ColumnReport& report, const Signal& signal) {
        DateTimeTexts stamp = LineDateTime(report, signal.line);
        const ReportSettings& settings = *report.settings;
        values[0] = IntToStr(signal.column);
        values[1] = IntToStr(signal.line);
        values[2] = std::move(stamp.date);
        values[3] = std::move(stamp.time);
        values[4] = SignalName(signal.kind);
        AppendPrice(values[5].emplace(), BoxLevel(signal.box, settings.boxSize),
                    settings.priceDigits);
        if (signal.objective) {
            AppendPrice(values[6].emplace(), BoxLevel(*signal.objective, settings.boxSize),
                        settings.priceDigits);
        }
    }

    std::array<std::optional<std::string>, 7> values;
};

std::string_view TrendJson(Trend trend) {
    switch (trend) {
    case Trend::Up:
        return "\"up\"";
    case Trend::Down:
        return "\"down\"";
    case Trend::None:
        break;
    }
    return "null";
}

} // namespace

void WriteSignalsCsv(std::ostream& out, const ColumnReport& report, const ChartSignals& found) {
    std::string line;
    for (const char* name : SignalFields::kNames) {
        line += line.empty() ? "" : ",";
        line += name;
    }
    out << line << '\n';
    for (const Signal& signal : found.signals) {
        const SignalFields fields(report, signal);
        line.clear();
        for (std::size_t field = 0; field < fields.values.size(); ++field) {
            line += field == 0 ? "" : ",";
            AppendCsvField(line, fields.values[field].value_or(""));
        }
        line += '\n';
        out << line;
    }
}

void WriteSignalsJson(std::ostream& out, const ColumnReport& report, const ChartSignals& found) {
    std::string text = "{\n  \"settings\": ";
    if (report.settings) {
        AppendSettingsJson(text, *report.settings);
    } else {
        text += "null";
    }
    text += ",\n  \"trend\": ";
    text += TrendJson(found.trend);
    text += ",\n  \"signals\": [";
    out << text;
    const char* separator = "\n    ";
    for (const Signal& signal : found.signals) {
        const SignalFields fields(report, signal);
        text = separator;
        for (std::size_t field = 0; field < fields.values.size(); ++field) {
            text += field == 0 ? "{" : ", ";
            AppendJsonString(text, SignalFields::kNames[field]);
            text += ": ";
            const std::optional<std::string>& value = fields.values[field];
            if (!value) {
                text += "null";
            } else if (SignalFields::kIsText[field]) {
                AppendJsonString(text, *value);
            } else {
                text += *value;
            }
        }
        text += '}';
        out << text;
        separator = ",\n    ";
    }
    out << (found.signals.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

} // namespace vorlix::analysis
