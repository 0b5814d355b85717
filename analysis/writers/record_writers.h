#pragma once

#include "forms/column_settings.h"

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace vorlix::analysis {

// A field of the records a writer writes: its name, which is the csv header's and the json key,
// and whether its value is a text, which json quotes, or a number, written as it stands.
struct RecordField {
    const char* name;
    bool isText;
};

// One value of a record; an absent one is an empty csv field and a json null. Writers refill
// the same values record after record, so the texts keep their room.
struct RecordValue {
    std::string text;
    bool present = true;
};

// Records as csv: the header of the field names, then one line per record.
class CsvRecordWriter {
public:
    CsvRecordWriter(std::ostream& out, std::span<const RecordField> fields);
    void Write(std::span<const RecordValue> values);

private:
    std::ostream& out_;
    std::string line_;
};

// Records as a json array of objects keyed by the field names, one object to a line. The
// constructor writes head, the text before the array's '['; Finish ends the array and writes
// tail. indent is the array's own indent; its records stand two spaces further in.
class JsonRecordWriter {
public:
    JsonRecordWriter(std::ostream& out, std::span<const RecordField> fields, std::string_view head,
                     std::string_view indent);
    void Write(std::span<const RecordValue> values);
    void Finish(std::string_view tail);

private:
    std::ostream& out_;
    std::span<const RecordField> fields_;
    std::string indent_;
    std::string text_;
    bool empty_ = true;
};

// Writes a record for each item through writer (either writer above), its values filled by
// fill(values, item) into the same values each time.
template <typename Writer, typename Items, typename Fill>
void WriteRecords(Writer& writer, const Items& items, std::span<RecordValue> values, Fill fill) {
    for (const auto& item : items) {
        for (RecordValue& value : values) {
            value.text.clear();
            value.present = true;
        }
        fill(values, item);
        writer.Write(values);
    }
}

// Appends a csv field: as it stands, or quoted (quotes doubled) where it holds a comma, a quote
// or a line break.
void AppendCsvField(std::string& out, std::string_view text);

// The opening of the json documents about a report, up to the comma after its "settings": the
// settings the computation used (method, cell, reversal, box size in price units, price
// decimals, direction, volume, lines), or null when no computation started.
std::string ReportJsonHead(const std::optional<ColumnSettings>& settings);

} // namespace vorlix::analysis
