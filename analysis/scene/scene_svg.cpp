/*
 * Writes a finished chart scene as SVG text, taking positions from the scene and only choosing
 * elements, colours and order. WriteSceneSvg passes one SvgText buffer through the writer
 * functions, and since SVG paints in document order, their sequence decides what covers what. The
 * glyphs defined first are what the boxes later refer to by id. A summarised layout gets bars
 * where a full one gets grid, marks and month characters.
 */
#include "analysis/scene/scene_svg.h"

#include "analysis/scene/xml_text.h"
#include "runtime/float_text.h"
#include "runtime/int_text.h"

#include <string>
#include <string_view>

namespace vorlix::analysis {

namespace {

// Keeps the decimal separator a point, the only one SVG numbers accept.
const TFormatSettings kPoint{'.'};

// The picture's text, handed to the stream in large pieces.
class SvgText {
public:
    // Holds a reference only, so the stream must outlive this object.
    explicit SvgText(std::ostream& out)
        : out_(out) {}
    // Writes the last piece, so each way out of WriteSceneSvg delivers its text without an
    // explicit flush.
    ~SvgText() { Flush(); }
    // A copy would hold the same pending text and write it a second time.
    SvgText(const SvgText&) = delete;
    SvgText& operator=(const SvgText&) = delete;

    SvgText& operator<<(std::string_view text) {
        text_ += text;
        // Once more than 65536 bytes are pending they go to the stream, so a large chart is never
        // held whole in memory.
        if (text_.size() > (1 << 16)) {
            Flush();
        }
        return *this;
    }
    SvgText& operator<<(std::int64_t number) { return *this << std::string_view(IntToStr(number)); }
    // Without this overload a plain int would be ambiguous between the 64-bit, char and double
    // ones.
    SvgText& operator<<(int number) { return *this << static_cast<std::int64_t>(number); }
    SvgText& operator<<(char c) { return *this << std::string_view(&c, 1); }
    // Coordinates with at most two decimals: enough for any screen, short in the file.
    SvgText& operator<<(double value) {
        return *this << std::string_view(FloatToStrF(value, ffFixed, 15, 2, kPoint));
    }
    // Text from the data or the user, escaped.
    SvgText& Escaped(std::string_view bytes) {
        // Goes straight into the buffer without the size check; the next << makes up for it.
        AppendXmlText(text_, bytes);
        return *this;
    }
    void Flush() {
        out_ << text_;
        text_.clear();
    }

private:
    std::ostream& out_;
    std::string text_;
};

void WriteGlyphs(SvgText& svg, const SceneGlyphs& glyphs) {
    // Formatted separately because << would round the width to two decimals.
    const std::string stroke = FloatToStr(glyphs.strokeWidth, kPoint);
    svg << "<defs>\n<path id=\"x\" fill=\"none\" stroke=\"" << kRisingColour << "\" stroke-width=\""
        << stroke << "\" d=\"M" << glyphs.near << " " << glyphs.near << "L" << glyphs.far << " "
        << glyphs.far << "M" << glyphs.far << " " << glyphs.near << "L" << glyphs.near << " "
        << glyphs.far << "\"/>\n"
        << "<circle id=\"o\" fill=\"none\" stroke=\"" << kFallingColour << "\" stroke-width=\""
        << stroke << "\" cx=\"" << glyphs.centre << "\" cy=\"" << glyphs.centre << "\" r=\""
        << glyphs.radius << "\"/>\n</defs>\n";
}

// The title goes out twice: as the title element, which browsers use as the picture's name, and as
// visible text. The casts drop any fraction of a pixel.
void WriteTitle(SvgText& svg, const ChartScene& scene) {
    svg << "<title>";
    svg.Escaped(scene.title);
    svg << "</title>\n<text x=\"" << static_cast<int>(scene.titleAt.x) << "\" y=\""
        << static_cast<int>(scene.titleAt.y) << "\" font-size=\"" << kTitleFontSize << "\">";
    svg.Escaped(scene.title);
    svg << "</text>\n";
}

void WriteGrid(SvgText& svg, const PictureLayout& layout) {
    // Widened before multiplying, so the product is not limited to the range of int.
    const std::int64_t width = static_cast<std::int64_t>(layout.columns) * layout.cell;
    const std::int64_t height = layout.rows * layout.cell;
    svg << "<path stroke=\"" << kGridColour << "\" stroke-width=\"1\" d=\"";
    // Both loops include the end, since n rows have n + 1 edges: 3 rows of 10 pixels give lines at
    // 0, 10, 20 and 30 below the top. All lines share one path, each a move followed by a relative
    // stroke.
    for (std::int64_t row = 0; row <= layout.rows; ++row) {
        svg << "M" << layout.left << " " << layout.top + row * layout.cell << "h" << width;
    }
    for (int column = 0; column <= layout.columns; ++column) {
        svg << "M" << layout.left + column * layout.cell << " " << layout.top << "v" << height;
    }
    svg << "\"/>\n";
}

void WriteScales(SvgText& svg, const ChartScene& scene) {
    // Both scales use the same labels at the same heights and differ only in x and anchor: the
    // left texts end at their x, the right ones start at it.
    const auto side = [&](int x) {
        for (const ScenePriceLabel& label : scene.priceLabels) {
            svg << "<text x=\"" << x << "\" y=\"" << label.y << "\">" << label.text << "</text>";
        }
    };
    svg << "<g font-size=\"" << kLabelFontSize << "\" fill=\"" << kTextColour
        << "\" text-anchor=\"end\">";
    side(scene.leftLabelX);
    svg << "</g>\n<g font-size=\"" << kLabelFontSize << "\" fill=\"" << kTextColour << "\">";
    side(scene.rightLabelX);
    svg << "</g>\n";
}

void WriteLevelLines(SvgText& svg, const ChartScene& scene) {
    const int width = scene.GridRight() - scene.layout.left;
    svg << "<path fill=\"none\" stroke=\"" << kTextColour
        << "\" stroke-width=\"1\" stroke-dasharray=\"4 3\" d=\"";
    // Without any levels the path data stays empty, which draws nothing.
    for (const int y : scene.levelLineYs) {
        svg << "M" << scene.layout.left << " " << y << "h" << width;
    }
    svg << "\"/>\n";
}

// Each column a group whose title a browser shows over any of its boxes.
void WriteBoxes(SvgText& svg, const ChartScene& scene) {
    const int cell = scene.layout.cell;
    svg << "<g>\n";
    for (const SceneColumn& column : scene.columns) {
        svg << "<g><title>";
        svg.Escaped(column.description);
        svg << "</title>";
        // The rectangle is invisible but still catches the pointer, so the title also shows
        // between the strokes of the marks. A column without drawn boxes gets none.
        if (column.boxCount > 0) {
            svg << "<rect x=\"" << column.x << "\" y=\"" << column.top << "\" width=\"" << cell
                << "\" height=\"" << column.bottom - column.top << "\" fill-opacity=\"0\"/>";
        }
        std::size_t index = 0;
        for (const SceneBox& box : scene.BoxesOf(column)) {
            // Boxes that carry a month character get no mark here; WriteMonths puts the character
            // in its place.
            if (box.month == '\0') {
                svg << "<use href=\"#" << (box.rising ? 'x' : 'o') << "\" x=\"" << box.x
                    << "\" y=\"" << box.y << "\"/>";
                // Breaks the line after boxes 15, 31 and so on, counted from 0, to keep lines
                // moderate. The count includes month boxes, but a month box at such a place brings
                // no break.
                if (index % 16 == 15) {
                    svg << "\n";
                }
            }
            ++index;
        }
        svg << "</g>\n";
    }
    svg << "</g>\n";
}

void WriteMonths(SvgText& svg, const ChartScene& scene) {
    const SceneGlyphs& glyphs = scene.glyphs;
    // The group is opened at the first month found, so a scene without months gets no empty group.
    bool any = false;
    for (const SceneBox& box : scene.boxes) {
        if (box.month == '\0') {
            continue;
        }
        if (!any) {
            svg << "<g font-size=\"" << glyphs.monthFontSize
                << "\" font-weight=\"bold\" text-anchor=\"middle\">";
            any = true;
        }
        // The character replaces the mark, so its colour alone tells whether the box is rising or
        // falling.
        svg << "<text x=\"" << box.x + glyphs.monthX << "\" y=\"" << box.y + glyphs.monthBaseline
            << "\" fill=\"" << (box.rising ? kRisingColour : kFallingColour) << "\">" << box.month
            << "</text>";
    }
    if (any) {
        svg << "</g>\n";
    }
}

// A summarised picture: each pixel column a bar across the boxes it spans, in the colour of the
// mark most of them hold.
void WritePixelColumns(SvgText& svg, const ChartScene& scene) {
    // One pass and one path for each colour, so the colour is written once however many bars there
    // are. Each bar falls in exactly one of the two passes.
    for (const bool rising : {true, false}) {
        svg << "<path fill=\"" << (rising ? kRisingColour : kFallingColour) << "\" d=\"";
        for (const ScenePixelColumn& column : scene.pixelColumns) {
            if (column.MostlyRising() == rising) {
                // Runs round the bar's corners: x 10, top 20, width 2 and bottom 50 visit (10,20),
                // (12,20), (12,50) and (10,50), then close.
                svg << "M" << column.x << " " << column.top << "h" << column.width << "V"
                    << column.bottom << "h" << -column.width << "Z";
            }
        }
        svg << "\"/>\n";
    }
}

void WriteColumnLabels(SvgText& svg, const ChartScene& scene) {
    svg << "<g font-size=\"" << kLabelFontSize << "\" fill=\"" << kTextColour
        << "\" text-anchor=\"middle\">";
    for (const SceneColumnNumber& number : scene.columnNumbers) {
        svg << "<text x=\"" << number.x << "\" y=\"" << scene.columnNumberY << "\">"
            << number.number << "</text>";
    }
    // Numbers share one height, while each year brings its own y, so several years under one
    // column can stand below each other.
    for (const SceneYear& year : scene.years) {
        svg << "<text x=\"" << year.x << "\" y=\"" << year.y << "\" font-weight=\"bold\">"
            << year.year << "</text>";
    }
    svg << "</g>\n";
}

// Sets the look of the classes that WriteSignals puts on its elements, which carry no colours
// themselves. Renaming a class must be done in both places.
void WriteSignalStyle(SvgText& svg) {
    svg << "<style>\n"
        << ".support, .resistance { stroke-width: 1.5; stroke-dasharray: 4 3; fill: none; }\n"
        << ".support { stroke: " << kRisingColour << "; }\n.resistance { stroke: " << kFallingColour
        << "; }\n.bullish { fill: " << kRisingColour << "; }\n.bearish { fill: "
        << kFallingColour
        // A halo of the background keeps the short names readable over the marks of the next
        // column.
        << "; }\n.bullish text, .bearish text { font: bold " << kSignalFontSize
        << "px sans-serif; paint-order: stroke; stroke: " << kBackgroundColour
        << "; stroke-width: 2px; }\n</style>\n";
}

void WriteSignals(SvgText& svg, const ChartScene& scene) {
    WriteSignalStyle(svg);
    for (const SceneTrendLine& line : scene.trendLines) {
        svg << "<line class=\"" << std::string_view(line.bullish ? "support" : "resistance")
            << "\" x1=\"" << line.from.x << "\" y1=\"" << line.from.y << "\" x2=\"" << line.to.x
            << "\" y2=\"" << line.to.y << "\"/>\n";
    }
    // Marks come after the trend lines so that they are painted over them.
    for (const SceneSignalMark& mark : scene.signalMarks) {
        // H keeps the y of baseLeft, so the base is level and needs only its right x. By AddMark's
        // factors, a cell of 10 pixels puts the tip 3 pixels right of the base's left end, and the
        // base is 6 wide.
        svg << "<g class=\"" << std::string_view(mark.up ? "bullish" : "bearish")
            << "\"><path d=\"M" << mark.tip.x << ' ' << mark.tip.y << 'L' << mark.baseLeft.x << ' '
            << mark.baseLeft.y << 'H' << mark.baseRight << "Z\"/><text x=\"" << mark.textAt.x
            << "\" y=\"" << mark.textAt.y << "\">" << mark.text << "</text></g>\n";
    }
}

} // namespace

void WriteSceneSvg(std::ostream& out, const ChartScene& scene) {
    SvgText svg(out);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << scene.width << "\" height=\""
        << scene.height << "\" viewBox=\"0 0 " << scene.width << " " << scene.height
        << "\" font-family=\"" << kSceneFontFamily << "\">\n";
    WriteGlyphs(svg, scene.glyphs);
    // Has to precede everything visible, or it would cover it.
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"" << kBackgroundColour << "\"/>\n";
    WriteTitle(svg, scene);
    // A chart without columns ends as a complete picture with just background and title.
    if (scene.layout.columns == 0) {
        svg << "</svg>\n";
        return;
    }
    // A summarised layout has no whole-pixel cell to space grid lines by.
    if (!scene.layout.Summarised()) {
        WriteGrid(svg, scene.layout);
    }
    WriteScales(svg, scene);
    if (scene.levelLinesAsked) {
        WriteLevelLines(svg, scene);
    }
    if (scene.layout.Summarised()) {
        WritePixelColumns(svg, scene);
    } else {
        WriteBoxes(svg, scene);
        WriteMonths(svg, scene);
    }
    WriteColumnLabels(svg, scene);
    if (scene.signalsAsked) {
        WriteSignals(svg, scene);
    }
    svg << "</svg>\n";
}

} // namespace vorlix::analysis
