/*
 * Writes records as csv or as a json array from a field list and rows of values. A writer opens
 * its output in the constructor, with the csv header or the json head and bracket, and Write then
 * adds one record per call. A json writer also needs Finish after the last record to close the
 * array. ReportJsonHead supplies the settings part that a report's json begins with.
 */
#include "analysis/writers/record_writers.h"

#include "analysis/columns/column_report.h"
#include "analysis/writers/json_text.h"
#include "analysis/writers/report_text.h"
#include "runtime/int_text.h"

namespace vorlix::analysis {

namespace {

const char* DirectionName(const ColumnSettings& settings) {
    if (!settings.manualDirection) {
        return "auto";
    }
    return settings.startMark == 'x' ? "up" : "down";
}

void AppendSettingsJson(std::string& out, const ColumnSettings& settings) {
    out += "{\"method\": \"";
    out += MethodName(settings.method);
    // A box that changes with the price has no one size.
    const bool boxChanges = !settings.scale.empty() && settings.boxSize == 0;
    // Both sizes turn to null together, and only when a scale is set and the box size is 0. With a
    // scale and a box size of 0.5 the numbers are written as usual.
    const auto appendSize = [&out, boxChanges](double size) {
        if (boxChanges) {
            out += "null";
        } else {
            AppendNumber(out, size);
        }
    };
    out += "\", \"cell\": ";
    appendSize(settings.cellSize);
    out += ", \"reversal\": ";
    out += IntToStr(settings.reversal);
    out += ", \"box_size\": ";
    appendSize(settings.boxSize);
    // The key is left out when there is no scale, so a reader of the json must treat it as
    // optional.
    if (!settings.scale.empty()) {
        out += ", \"scale\": ";
        AppendJsonString(out, settings.scale);
    }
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

} // namespace

// Only a comma, a quote or a line break brings quotes; a text with spaces goes out as it is.
void AppendCsvField(std::string& out, std::string_view text) {
    if (text.find_first_of("\",\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

CsvRecordWriter::CsvRecordWriter(std::ostream& out, std::span<const RecordField> fields)
    : out_(out) {
    for (const RecordField& field : fields) {
        // An empty line marks the first field, which works as long as that field has a name.
        line_ += line_.empty() ? "" : ",";
        line_ += field.name;
    }
    line_ += '\n';
    out_ << line_;
}

void CsvRecordWriter::Write(std::span<const RecordValue> values) {
    line_.clear();
    for (const RecordValue& value : values) {
        // Tests the position and not whether line_ is empty, because the first value may be absent
        // or blank and the comma after it must still appear.
        if (&value != &values.front()) {
            line_ += ',';
        }
        // An absent value leaves its place empty between the commas, so later fields keep their
        // column.
        if (value.present) {
            AppendCsvField(line_, value.text);
        }
    }
    line_ += '\n';
    out_ << line_;
}

JsonRecordWriter::JsonRecordWriter(std::ostream& out, std::span<const RecordField> fields,
                                   std::string_view head, std::string_view indent)
    : out_(out)
    , fields_(fields)
    , indent_(indent) {
    out_ << head << '[';
}

// Values are matched to fields by index, so there must be at least as many values as fields.
// Absent ones become null, texts are escaped, and other values go out unquoted, so they must
// already be valid json.
void JsonRecordWriter::Write(std::span<const RecordValue> values) {
    text_ = empty_ ? "\n" : ",\n";
    text_ += indent_;
    text_ += "  ";
    for (std::size_t field = 0; field < fields_.size(); ++field) {
        text_ += field == 0 ? "{" : ", ";
        AppendJsonString(text_, fields_[field].name);
        text_ += ": ";
        const RecordValue& value = values[field];
        if (!value.present) {
            text_ += "null";
        } else if (fields_[field].isText) {
            AppendJsonString(text_, value.text);
        } else {
            text_ += value.text;
        }
    }
    text_ += '}';
    out_ << text_;
    empty_ = false;
}

void JsonRecordWriter::Finish(std::string_view tail) {
    // Without records the result is [] on one line; after records the bracket goes on its own line
    // at the writer's indent.
    if (!empty_) {
        out_ << '\n' << indent_;
    }
    out_ << ']' << tail;
}

std::string ReportJsonHead(const std::optional<ColumnSettings>& settings) {
    std::string head = "{\n  \"settings\": ";
    if (settings) {
        AppendSettingsJson(head, *settings);
    } else {
        head += "null";
    }
    // The trailing comma means the caller must add another key and later close the object.
    head += ',';
    return head;
}

} // namespace vorlix::analysis
