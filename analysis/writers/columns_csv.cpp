/*
 * Writes a report's columns as csv by looping over the shared field table, once for the header and
 * once per column. A report without columns still gets its header line.
 */
#include "analysis/writers/columns_csv.h"

#include "analysis/writers/column_fields.h"

#include <string_view>

namespace vorlix::analysis {

void AppendCsvField(std::string& out, std::string_view text) {
    if (text.find_first_of("\",\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    // Inside the quotes each quote is written twice, so a"b becomes "a""b".
    out += '"';
    for (const char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

void WriteColumnsCsv(std::ostream& out, const ColumnReport& report) {
    std::string line;
    for (const ColumnField& field : kColumnFields) {
        line += line.empty() ? "" : ",";
        line += field.name;
    }
    out << line << '\n';
    std::string value;
    for (const ReportColumn& column : report.columns) {
        line.clear();
        for (const ColumnField& field : kColumnFields) {
            // Compares addresses to find the first field, so the loop variable has to stay a
            // reference; a copy would never match and every line would start with a comma.
            if (&field != &kColumnFields.front()) {
                line += ',';
            }
            // The value is built apart from the line because the need for quotes depends on the
            // whole field.
            value.clear();
            field.append(value, report, column);
            AppendCsvField(line, value);
        }
        line += '\n';
        out << line;
    }
}

} // namespace vorlix::analysis
