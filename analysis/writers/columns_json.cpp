/*
 * Writes a report as one json object with its settings and its columns. The settings are spelled
 * out key by key, while the columns come from the shared field table. The text goes to the stream
 * in pieces, one per column, so the full document is not held in memory.
 */
#include "analysis/writers/columns_json.h"

#include "analysis/writers/column_fields.h"
#include "analysis/writers/json_text.h"
#include "analysis/writers/report_text.h"
#include "runtime/int_text.h"

namespace vorlix::analysis {

namespace {

// The start mark counts only when the direction was set by hand; otherwise the answer is "auto"
// whatever the mark. Any mark other than x reads as "down".
const char* DirectionName(const ReportSettings& settings) {
    if (!settings.manualDirection) {
        return "auto";
    }
    return settings.startMark == 'x' ? "up" : "down";
}

} // namespace

// The method name goes between the quotes without escaping, so it must not hold a quote, a
// backslash or a control character.
void AppendSettingsJson(std::string& out, const ReportSettings& settings) {
    out += "{\"method\": \"";
    out += MethodName(settings.method);
    out += "\", \"cell\": ";
    AppendNumber(out, settings.cellSize);
    out += ", \"reversal\": ";
    out += IntToStr(settings.reversal);
    out += ", \"box_size\": ";
    AppendNumber(out, settings.boxSize);
    out += ", \"price_decimals\": ";
    out += IntToStr(settings.priceDigits);
    out += ", \"direction\": \"";
    out += DirectionName(settings);
    out += "\", \"volume\": ";
    out += settings.showVolume ? "true" : "false";
    out += ", \"lines\": {\"first\": ";
    out += IntToStr(settings.firstLine);
    out += ", \"last\": ";
    out += IntToStr(settings.lastLine);
    out += "}}";
}

namespace {

void AppendColumn(std::string& out, const ColumnReport& report, const ReportColumn& column) {
    std::string value;
    const char* separator = "{";
    for (const ColumnField& field : kColumnFields) {
        out += separator;
        AppendJsonString(out, field.name);
        out += ": ";
        // A text is built in value first because it has to be escaped as a whole. A number is
        // appended straight to the output, so its function must produce a valid json number.
        if (field.isText) {
            value.clear();
            field.append(value, report, column);
            AppendJsonString(out, value);
        } else {
            field.append(out, report, column);
        }
        separator = ", ";
    }
    out += '}';
}

} // namespace

void WriteColumnsJson(std::ostream& out, const ColumnReport& report) {
    std::string text = "{\n  \"settings\": ";
    if (report.settings) {
        AppendSettingsJson(text, *report.settings);
    } else {
        text += "null";
    }
    text += ",\n  \"columns\": [";
    out << text;
    // The first column follows a plain line break and later ones a comma and a line break, so no
    // comma trails the last one.
    const char* separator = "\n    ";
    for (const ReportColumn& column : report.columns) {
        text = separator;
        AppendColumn(text, report, column);
        out << text;
        separator = ",\n    ";
    }
    // Without columns the bracket closes at once and gives "columns": []; otherwise it goes on a
    // line of its own.
    out << (report.columns.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

} // namespace vorlix::analysis
