/*
 * Writes one text line per column, joining the short column row and the detail row with a TAB.
 * Format, decimals and the volume switch come from the report's settings, so a report without
 * settings writes nothing. Each column must have at least one box, because the volume is divided
 * by the box count.
 */
#include "analysis/writers/column_table.h"

#include "forms/detail_row.h"
#include "runtime/float_text.h"
#include "runtime/int_text.h"

namespace vorlix::analysis {

void WriteColumnTable(std::ostream& out, const ColumnReport& report) {
    if (!report.settings) {
        return;
    }
    const ColumnSettings& settings = *report.settings;
    std::string line;
    for (const ReportColumn& column : report.columns) {
        line.clear();
        AppendIntToStr(line, column.boxes);
        line += column.MarkText();
        if (settings.showVolume) {
            // Dividing as long double keeps the fraction: a volume of 7 over 2 boxes is 3.5 here,
            // while the detail row below shows 3.
            const long double average = static_cast<long double>(column.volume) / column.boxes;
            line += " - объём";
            AppendFloatToStrF(line, average, ffFixed, 4, 1, settings.format);
        }
        line += '\t';
        // The last box of an x column is its highest, and that of any other column its lowest.
        AppendPriceText(line, column.mark == 'x' ? column.high : column.low, settings.priceDigits,
                        settings.format);
        line += '|';
        AppendIntToStr(line, column.boxes);
        line += '|';
        line += column.MarkText();
        line += '|';
        AppendIntToStr(line, column.volume / column.boxes);
        line += '\n';
        out << line;
    }
}

} // namespace vorlix::analysis
