#include "analysis/scene/chart_svg.h"

#include "analysis/columns/bar_stamp.h"
#include "analysis/scene/signal_picture.h"
#include "analysis/scene/xml_text.h"
#include "analysis/writers/report_text.h"
#include "runtime/float_ops.h"
#include "runtime/int_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorlix::analysis {

namespace {

constexpr int kLargestCell = 12;
constexpr int kSmallestCell = 4;
constexpr int kTallestGrid = 8000; // cells shrink beyond this, down to the smallest cell
constexpr int kLabelFont = 9;
constexpr int kLabelPitch = kLabelFont + 2;
constexpr double kLabelCharWidth = 5.5;
constexpr int kTitleFont = 13;
constexpr double kTitleCharWidth = 7.2;
constexpr int kTitleHeight = 30;
constexpr int kBottomHeight = 34;
constexpr int kYearPitch = 12;
constexpr int kMargin = 8;

const ReportColumn& Column(const ColumnReport& report, ColumnSpan span, int index) {
    return report.columns[static_cast<std::size_t>(span.first - 1 + index)];
}

std::string PriceText(long double price, int priceDigits) {
    std::string text;
    AppendPrice(text, StoreDouble(price), priceDigits);
    return text;
}

long double RowLevel(const ColumnReport& report, const PictureLayout& layout, std::int64_t row) {
    if (report.grid) {
        return report.LevelPrice(layout.topBox - row);
    }
    return layout.topLevel - static_cast<long double>(row) * report.settings->boxSize;
}

// The row of a column's first box: the lowest of an x column, the highest of an o column.
std::int64_t FirstBoxRow(const ColumnReport& report, const PictureLayout& layout,
                         const ReportColumn& column) {
    const bool rising = column.mark == 'x';
    if (report.grid) {
        return layout.topBox - (rising ? column.bottomLevel : column.topLevel);
    }
    return RowOf(report, layout, rising ? column.low : column.high);
}

char MonthCharacter(int month) {
    return month < 10 ? static_cast<char>('0' + month) : static_cast<char>('A' + month - 10);
}

// The time marks of the drawn columns: month characters in boxes, years under columns.
struct TimeMarks {
    struct Month {
        int column; // drawn column, from 0
        std::int64_t box;
        char character;
    };
    std::vector<Month> months; // in drawing order
    struct Year {
        int column;
        int year;
        int stack; // 0, or 1 and more under a column that saw several years begin
    };
    std::vector<Year> years;
    int deepestStack = 0;
};

std::optional<YearMonth> YearMonthOfLine(const ColumnReport& report, int line) {
    return YearMonthOf(report.stamps.Of(line).date);
}

// A month or year is new against the bar before it that had a date: the last bar of the
// column before the drawn ones, or for the first column the first line of the computation.
TimeMarks FindTimeMarks(const ColumnReport& report, ColumnSpan span) {
    TimeMarks marks;
    std::optional<YearMonth> previous =
        span.first > 1 ? YearMonthOfLine(report, Column(report, span, -1).lastLine)
                       : YearMonthOfLine(report, report.settings->firstLine);
    for (int index = 0; index <= span.last - span.first; ++index) {
        const ReportColumn& column = Column(report, span, index);
        std::int64_t box = 0;
        int yearsHere = 0;
        for (const BoxFill& fill : report.Fills(column)) {
            const std::optional<YearMonth> when = YearMonthOfLine(report, fill.line);
            if (when && previous && *when != *previous) {
                marks.months.push_back({index, box, MonthCharacter(when->month)});
                if (when->year != previous->year) {
                    marks.years.push_back({index, when->year, yearsHere});
                    marks.deepestStack = std::max(marks.deepestStack, yearsHere);
                    ++yearsHere;
                }
            }
            if (when) {
                previous = when;
            }
            box += fill.boxes;
        }
    }
    return marks;
}

// The picture's text, handed to the stream in large pieces.
class SvgText {
public:
    explicit SvgText(std::ostream& out)
        : out_(out) {}
    ~SvgText() { Flush(); }
    SvgText(const SvgText&) = delete;
    SvgText& operator=(const SvgText&) = delete;

    SvgText& operator<<(std::string_view text) {
        text_ += text;
        if (text_.size() > (1 << 16)) {
            Flush();
        }
        return *this;
    }
    SvgText& operator<<(std::int64_t number) { return *this << std::string_view(IntToStr(number)); }
    SvgText& operator<<(int number) { return *this << static_cast<std::int64_t>(number); }
    // Text from the data or the user, escaped.
    void Escaped(std::string_view bytes) { AppendXmlText(text_, bytes); }
    void Flush() {
        out_ << text_;
        text_.clear();
    }

private:
    std::ostream& out_;
    std::string text_;
};

std::string TitleText(const ColumnReport& report, ColumnSpan span, std::string_view name) {
    const ColumnSettings& settings = *report.settings;
    const int columnCount = static_cast<int>(report.columns.size());
    const bool whole = span.first == 1 && span.last == columnCount;
    // Part of the chart: the lines and dates of the columns shown.
    const int firstLine = whole ? settings.firstLine : Column(report, span, 0).firstLine;
    const int lastLine =
        whole ? settings.lastLine : Column(report, span, span.last - span.first).lastLine;
    std::string title(name);
    title += " \xE2\x80\x94 box ";
    if (settings.boxSize != 0) {
        AppendNumber(title, settings.boxSize);
    }
    if (!settings.scale.empty()) {
        title += settings.boxSize != 0 ? " (" + settings.scale + ")" : settings.scale;
    }
    title += ", reversal " + IntToStr(settings.reversal);
    if (settings.method != ColumnMethod::Vorlix) {
        title += ", ";
        title += MethodName(settings.method);
        title += " method";
    }
    title += ", lines " + IntToStr(firstLine) + "\xE2\x80\x93" + IntToStr(lastLine);
    title += ", " + StampText(report.stamps.Of(firstLine)) + " \xE2\x80\x93 " +
             StampText(report.stamps.Of(lastLine));
    if (!whole) {
        title += ", columns " + IntToStr(span.first) + "\xE2\x80\x93" + IntToStr(span.last) +
                 " of " + IntToStr(columnCount);
    }
    return title;
}

void WriteTitle(SvgText& svg, const std::string& title) {
    svg << "<title>";
    svg.Escaped(title);
    svg << "</title>\n<text x=\"" << kMargin << "\" y=\"19\" font-size=\"" << kTitleFont << "\">";
    svg.Escaped(title);
    svg << "</text>\n";
}

void WriteGrid(SvgText& svg, const PictureLayout& layout) {
    const std::int64_t width = static_cast<std::int64_t>(layout.columns) * layout.cell;
    const std::int64_t height = layout.rows * layout.cell;
    svg << "<path stroke=\"" << kGridColour << "\" stroke-width=\"1\" d=\"";
    for (std::int64_t row = 0; row <= layout.rows; ++row) {
        svg << "M" << layout.left << " " << layout.top + row * layout.cell << "h" << width;
    }
    for (int column = 0; column <= layout.columns; ++column) {
        svg << "M" << layout.left + column * layout.cell << " " << layout.top << "v" << height;
    }
    svg << "\"/>\n";
}

void WriteScales(SvgText& svg, const ColumnReport& report, const PictureLayout& layout) {
    const int priceDigits = report.settings->priceDigits;
    const int right = layout.left + layout.columns * layout.cell;
    std::string left;
    std::string rightSide;
    const long double box = report.settings->boxSize;
    for (std::int64_t row = 0; row < layout.rows; ++row) {
        const long double level = RowLevel(report, layout, row);
        // Labels on box lines whose index is a multiple of n, so thinned scales show round
        // prices and both sides agree.
        const std::int64_t index = report.grid ? layout.topBox - row : std::llround(level / box);
        if (index % layout.labelEvery != 0) {
            continue;
        }
        const std::string price = PriceText(level, priceDigits);
        const std::string y = IntToStr(layout.top + row * layout.cell + layout.cell / 2 + 3);
        left +=
            "<text x=\"" + IntToStr(layout.left - 4) + "\" y=\"" + y + "\">" + price + "</text>";
        rightSide += "<text x=\"" + IntToStr(right + 4) + "\" y=\"" + y + "\">" + price + "</text>";
    }
    svg << "<g font-size=\"" << kLabelFont << "\" fill=\"" << kTextColour
        << "\" text-anchor=\"end\">" << left << "</g>\n";
    svg << "<g font-size=\"" << kLabelFont << "\" fill=\"" << kTextColour << "\">" << rightSide
        << "</g>\n";
}

void WriteBoxes(SvgText& svg, const ColumnReport& report, ColumnSpan span,
                const PictureLayout& layout, const TimeMarks& marks) {
    svg << "<g>\n";
    auto month = marks.months.begin();
    std::string monthTexts;
    for (int index = 0; index < layout.columns; ++index) {
        const ReportColumn& column = Column(report, span, index);
        const bool rising = column.mark == 'x';
        const std::int64_t firstRow = FirstBoxRow(report, layout, column);
        const int x = layout.left + index * layout.cell;
        for (std::int64_t box = 0; box < column.boxes; ++box) {
            const std::int64_t y = layout.top + (firstRow + (rising ? -box : box)) * layout.cell;
            // A column that stepped back holds its first box in the other mark.
            const bool risingBox = column.stepsBack && box == 0 ? !rising : rising;
            if (month != marks.months.end() && month->column == index && month->box == box) {
                monthTexts += "<text x=\"" + IntToStr(x + layout.cell / 2) + "\" y=\"" +
                              IntToStr(y + layout.cell - layout.cell / 6) + "\" fill=\"";
                monthTexts += risingBox ? kRisingColour : kFallingColour;
                monthTexts += "\">";
                monthTexts += month->character;
                monthTexts += "</text>";
                ++month;
                continue;
            }
            svg << "<use href=\"#" << std::string_view(risingBox ? "x" : "o") << "\" x=\"" << x
                << "\" y=\"" << y << "\"/>";
            if (box % 16 == 15) {
                svg << "\n";
            }
        }
        svg << "\n";
    }
    svg << "</g>\n";
    if (!monthTexts.empty()) {
        svg << "<g font-size=\"" << layout.cell - 1
            << "\" font-weight=\"bold\" text-anchor=\"middle\">" << monthTexts << "</g>\n";
    }
}

void WriteColumnLabels(SvgText& svg, const PictureLayout& layout, ColumnSpan span,
                       const TimeMarks& marks) {
    const int below = layout.top + static_cast<int>(layout.rows) * layout.cell;
    const auto centre = [&](int index) {
        return layout.left + index * layout.cell + layout.cell / 2;
    };
    svg << "<g font-size=\"" << kLabelFont << "\" fill=\"" << kTextColour
        << "\" text-anchor=\"middle\">";
    for (int number = (span.first + 9) / 10 * 10; number <= span.last; number += 10) {
        svg << "<text x=\"" << centre(number - span.first) << "\" y=\"" << below + 12 << "\">"
            << number << "</text>";
    }
    for (const TimeMarks::Year& year : marks.years) {
        svg << "<text x=\"" << centre(year.column) << "\" y=\""
            << below + 26 + year.stack * kYearPitch << "\" font-weight=\"bold\">" << year.year
            << "</text>";
    }
    svg << "</g>\n";
}

void WriteLevelLines(SvgText& svg, const ColumnReport& report, const PictureLayout& layout,
                     std::span<const double> levels) {
    const std::int64_t width = static_cast<std::int64_t>(layout.columns) * layout.cell;
    svg << "<path fill=\"none\" stroke=\"" << kTextColour
        << "\" stroke-width=\"1\" stroke-dasharray=\"4 3\" d=\"";
    for (const double level : levels) {
        const std::int64_t box = std::llround(Divide(level, report.settings->boxSize));
        if (box <= layout.topBox && box >= layout.BottomBox()) {
            svg << "M" << layout.left << " "
                << static_cast<std::int64_t>(layout.Y(box)) + layout.cell / 2 << "h" << width;
        }
    }
    svg << "\"/>\n";
}

void WriteGlyphs(SvgText& svg, int cell) {
    const std::string near = IntToStr(cell / 5 + 1);
    const std::string far = IntToStr(cell - cell / 5 - 1);
    const std::string stroke = cell >= 10 ? "1.6" : "1";
    svg << "<defs>\n<path id=\"x\" fill=\"none\" stroke=\"" << kRisingColour << "\" stroke-width=\""
        << stroke << "\" d=\"M" << near << " " << near << "L" << far << " " << far << "M" << far
        << " " << near << "L" << near << " " << far << "\"/>\n"
        << "<circle id=\"o\" fill=\"none\" stroke=\"" << kFallingColour << "\" stroke-width=\""
        << stroke << "\" cx=\"" << std::string_view(IntToStr(cell / 2)) << "\" cy=\""
        << std::string_view(IntToStr(cell / 2)) << "\" r=\""
        << std::string_view(IntToStr(cell / 2 - cell / 5)) << "\"/>\n</defs>\n";
}

void WriteSignals(SvgText& svg, const PictureLayout& layout, const ChartSignals& signals) {
    std::string marks = "<style>\n";
    marks += SignalsSvgStyle();
    marks += "</style>\n";
    AppendSignalsSvg(marks, signals, layout);
    svg << marks;
}

} // namespace

ColumnSpan PictureColumns(const ColumnReport& report, std::optional<ColumnSpan> requested) {
    const int count = static_cast<int>(report.columns.size());
    if (requested) {
        return {requested->first, std::min(requested->last, count)};
    }
    return {std::max(1, count - kPictureColumnsByDefault + 1), count};
}

PictureLayout LayOutPicture(const ColumnReport& report, ColumnSpan span) {
    PictureLayout layout;
    layout.firstColumn = span.first;
    layout.columns = std::max(0, span.last - span.first + 1);
    if (layout.columns > 0 && report.grid) {
        std::int64_t top = Column(report, span, 0).topLevel;
        std::int64_t bottom = Column(report, span, 0).bottomLevel;
        for (int index = 1; index < layout.columns; ++index) {
            top = std::max(top, Column(report, span, index).topLevel);
            bottom = std::min(bottom, Column(report, span, index).bottomLevel);
        }
        layout.topBox = top;
        layout.topLevel = report.LevelPrice(top);
        layout.rows = top - bottom + 1;
    } else if (layout.columns > 0) {
        double high = Column(report, span, 0).high;
        double low = Column(report, span, 0).low;
        for (int index = 1; index < layout.columns; ++index) {
            high = std::max(high, Column(report, span, index).high);
            low = std::min(low, Column(report, span, index).low);
        }
        layout.topLevel = high;
        layout.topBox = std::llround(Divide(high, report.settings->boxSize));
        layout.rows = RowOf(report, layout, low) + 1;
    }
    layout.cell = static_cast<int>(std::clamp<std::int64_t>(
        kTallestGrid / std::max<std::int64_t>(layout.rows, 1), kSmallestCell, kLargestCell));
    layout.labelEvery = (kLabelPitch + layout.cell - 1) / layout.cell;
    std::size_t labelChars = 1;
    if (layout.rows > 0) {
        const int digits = report.settings->priceDigits;
        labelChars = std::max(PriceText(layout.topLevel, digits).size(),
                              PriceText(RowLevel(report, layout, layout.rows - 1), digits).size());
    }
    const int labelWidth = static_cast<int>(static_cast<double>(labelChars) * kLabelCharWidth) + 8;
    layout.left = kMargin + labelWidth;
    layout.top = kTitleHeight;
    layout.width = layout.left + layout.columns * layout.cell + labelWidth + kMargin;
    layout.height = layout.top + static_cast<int>(layout.rows) * layout.cell + kBottomHeight;
    return layout;
}

std::int64_t RowOf(const ColumnReport& report, const PictureLayout& layout, double level) {
    return std::llround(
        Divide(static_cast<long double>(layout.topLevel) - level, report.settings->boxSize));
}

void WriteChartSvg(std::ostream& out, const ColumnReport& report, ColumnSpan span,
                   std::string_view name, const ChartSignals* signals,
                   std::span<const double> levelLines) {
    const PictureLayout layout = LayOutPicture(report, span);
    const std::string title = report.settings ? TitleText(report, span, name) : std::string();
    // A title longer than the grid widens the picture; bytes overcount the characters a little.
    const int width = std::max(
        layout.width,
        static_cast<int>(static_cast<double>(title.size()) * kTitleCharWidth) + 2 * kMargin);
    const TimeMarks marks = layout.columns > 0 ? FindTimeMarks(report, span) : TimeMarks{};
    const int height = layout.height + marks.deepestStack * kYearPitch;
    SvgText svg(out);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height
        << "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n";
    WriteGlyphs(svg, layout.cell);
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"" << kBackgroundColour << "\"/>\n";
    WriteTitle(svg, title);
    if (layout.columns == 0) {
        svg << "</svg>\n";
        return;
    }
    WriteGrid(svg, layout);
    WriteScales(svg, report, layout);
    if (!levelLines.empty()) {
        WriteLevelLines(svg, report, layout, levelLines);
    }
    WriteBoxes(svg, report, span, layout, marks);
    WriteColumnLabels(svg, layout, span, marks);
    if (signals != nullptr) {
        WriteSignals(svg, layout, *signals);
    }
    svg << "</svg>\n";
}

} // namespace vorlix::analysis
