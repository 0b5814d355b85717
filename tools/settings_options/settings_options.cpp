/*
 * Declares the chart options on a command line, checks them against each other and hands them on
 * as stream settings. The readers given to AddValue hold references into the settings and write to
 * them while arguments are parsed, so the settings object has to outlive the parsing. Options may
 * come in any order, which is why clashes between them wait for ResolveMethodSettings and
 * CheckLineChoice after the last one is read. ResolveMethodSettings also brings the box into the
 * form the method needs, and StreamSettingsOf expects that to have happened.
 */
#include "tools/settings_options/settings_options.h"

#include "analysis/columns/exact_price.h"

namespace vorlix::options {

void AddSettingsOptions(CommandLine& commandLine, SettingsOptions& settings) {
    // The fields of the main window judge the texts, as they judge what is typed into them.
    const auto text = [](std::string& field) {
        // The capture refers to the string inside settings, not to the parameter of the outer
        // lambda, so the reader stays usable after that lambda has returned.
        return [&field](std::string_view value) {
            field = value;
            return std::string();
        };
    };
    std::string methodNames;
    // Gives vorlix|textbook|close for the help. The names come from the table that ReadChoice
    // matches below, so the help cannot name a method that the reader refuses.
    for (const auto& [name, method] : kMethodChoices) {
        methodNames += methodNames.empty() ? "" : "|";
        methodNames += name;
    }
    commandLine.AddValue(
        kSettingsGroup, "--method", methodNames,
        "the rules the columns are built by (default vorlix, the\n"
        "window's); textbook reads high and low as exact decimals and\n"
        "draws the columns as the textbooks do, close does the same\n"
        "with the close alone (see docs/methods.md)",
        [&settings](std::string_view value) {
            // The span is spelled out because the template cannot deduce its parameter from a
            // std::array.
            return ReadChoice(
                settings.method, value,
                std::span<const std::pair<std::string_view, ColumnMethod>>(kMethodChoices));
        });
    commandLine.AddValue(kSettingsGroup, "--box", "DECIMAL",
                         "the box in price units, such as 0.25, 100 or 0.0005, instead\n"
                         "of --cell",
                         [&settings](std::string_view value) {
                             // Only the text is kept; whether it is a usable price is decided in
                             // ResolveMethodSettings, where the method is known too.
                             settings.box = std::string(value);
                             return std::string();
                         });
    commandLine.AddValue(
        kSettingsGroup, "--scale", "fixed|traditional|percent:P|atr:N",
        "the boxes of the textbook methods (default fixed, the box of\n"
        "--box or --cell); traditional takes the box from the price by\n"
        "the classic table, percent:P makes boxes of P percent, atr:N\n"
        "one box of the N-bar average true range (see docs/methods.md)",
        [&settings](std::string_view value) {
            // Parsed into a local first, so a refused value leaves the scale as it was.
            const std::optional<analysis::BoxScale> scale = analysis::ParseBoxScale(value);
            if (!scale) {
                return "takes fixed, traditional, percent:P with P above 0 or atr:N with N "
                       "from 1 to 10000, not '" +
                       std::string(value) + "'";
            }
            settings.scale = *scale;
            return std::string();
        });
    commandLine.AddValue(kSettingsGroup, "--cell", "TEXT", "cell size in points (default 10)",
                         [&settings](std::string_view value) {
                             settings.cell = value;
                             // The text alone cannot tell the default 10 from a typed 10. The flag
                             // can, and the clashes with --box and --scale are judged by it.
                             settings.cellGiven = true;
                             return std::string();
                         });
    commandLine.AddValue(kSettingsGroup, "--reversal", "TEXT", "reversal in boxes (default 3)",
                         text(settings.reversal));
    commandLine.AddValue(kSettingsGroup, "--point", "TEXT",
                         "point size; price decimals come from it instead of the file",
                         [&settings](std::string_view value) {
                             settings.point = std::string(value);
                             return std::string();
                         });
    commandLine.AddValue(
        kSettingsGroup, "--direction", "auto|up|down",
        "direction of the first column (default auto)", [&settings](std::string_view value) {
            // Set for auto as well, so --direction auto is refused with a textbook method just as
            // up and down are.
            settings.directionGiven = true;
            return ReadChoice(
                settings.direction, value,
                {{"auto", Direction::Auto}, {"up", Direction::Up}, {"down", Direction::Down}});
        });
    commandLine.AddValue(
        kSettingsGroup, "--lines", "FIRST:LAST",
        "compute over lines FIRST to LAST only (1-based, inclusive)",
        [&settings](std::string_view value) { return ReadRange(settings.lines, value); });
    commandLine.AddFlag(kSettingsGroup, "--volume",
                        "show the average volume per box in the column rows", settings.volume);
    commandLine.AddValue(
        kSettingsGroup, "--decimal-separator", "C", "decimal separator instead of the locale's",
        [&settings](std::string_view value) {
            // Passes one byte from '!' to '~'. A space, a control character, an empty value and a
            // character of several UTF-8 bytes all fail. Digits are shut out next, since a
            // separator that is a digit could not be told from the number around it.
            const bool printable = value.size() == 1 && value[0] > ' ' && value[0] < 0x7f;
            if (!printable || (value[0] >= '0' && value[0] <= '9')) {
                return "takes one printable character other than a digit, not '" +
                       std::string(value) + "'";
            }
            settings.decimalSeparator = value[0];
            return std::string();
        });
    commandLine.AddValue(kSettingsGroup, "--fields", "MAP",
                         "the file's columns by number, e.g. date=1,time=2,open=3,high=4,low=5,"
                         "close=6,volume=7 (the default without a header); datetime=N for one "
                         "date-time field; overrides a header",
                         [&settings](std::string_view value) {
                             // The text goes back to the command line as it is, and there an empty
                             // one means that the value was taken.
                             std::string error;
                             settings.fields = analysis::ParseFieldMap(value, error);
                             return error;
                         });
    commandLine.AddValue(kSettingsGroup, "--date-order", "dmy|mdy",
                         "how dates written NN/NN/YYYY are read: day or month first",
                         [&settings](std::string_view value) {
                             return ReadChoice(settings.dateOrder, value,
                                               {{"dmy", analysis::DateOrder::DayFirst},
                                                {"mdy", analysis::DateOrder::MonthFirst}});
                         });
    commandLine.AddValue(
        kSettingsGroup, "--from", "DATE",
        "compute from the first line dated on or after DATE (YYYY-MM-DD, "
        "optionally with HH:MM)",
        [&settings](std::string_view value) { return ReadTimeLimit(settings.from, value); });
    commandLine.AddValue(
        kSettingsGroup, "--to", "DATE", "compute up to the last line dated on or before DATE",
        [&settings](std::string_view value) { return ReadTimeLimit(settings.to, value); });
}

// On success a textbook method has box set to a price above 0, which
// FileComputation::BuildByMethod dereferences without a test, while vorlix has the size in cell
// and box unset. Call it once per parse: with a textbook method and --cell the box is filled in
// here, and a second call would take the two for a clash.
std::string ResolveMethodSettings(SettingsOptions& options) {
    // Close counts as a textbook method here and in the checks below.
    const bool textbook = options.method != ColumnMethod::Vorlix;
    if (textbook && options.directionGiven) {
        return "--direction belongs to --method vorlix; the textbook methods find the direction "
               "of the first column themselves";
    }
    if (textbook) {
        // ParseWholeNumber refuses -3 and 2.5, and the comparison refuses 0. BuildByMethod can
        // then convert the same text with StrToInt. For vorlix the text is passed on as typed.
        const std::optional<int> reversal = ParseWholeNumber(options.reversal);
        if (!reversal || *reversal < 1) {
            return "--reversal takes a whole number of boxes, at least 1, with --method " +
                   std::string(MethodName(options.method)) + ", not '" + options.reversal + "'";
        }
    }
    if (options.box && options.cellGiven) {
        return "--box and --cell both give the box; give one of them";
    }
    if (options.scale.kind != analysis::ScaleKind::Fixed) {
        const std::string scale = "--scale " + options.scale.Name();
        if (!textbook) {
            return scale + " belongs to the textbook methods; --method vorlix keeps the fixed box";
        }
        // Reached by the textbook methods only. The default cell does not count as given, so a
        // scale other than fixed still gets a box below, 0.001 from the default of 10 points.
        if (options.box || options.cellGiven) {
            return scale + " sets the box itself; leave out --box and --cell";
        }
    }
    constexpr int kPointPlaces = 4; // a point is 0.0001
    if (options.box) {
        const std::optional<analysis::ExactPrice> box = analysis::ReadExactPrice(*options.box);
        // A text can be a well-formed price and still be zero, which would leave the columns
        // without a box size.
        if (!box || box->units == 0) {
            return "--box takes a price above 0, digits with at most one point and 9 decimals, "
                   "not '" +
                   *options.box + "'";
        }
        if (!textbook) {
            // A box of 0.25 becomes a cell of 2500 points. The box is then cleared so that the
            // size is held in one place only.
            options.cell = analysis::ShiftedText(*box, kPointPlaces);
            options.box.reset();
            return {};
        }
        // Stored as text again because the later steps read the box from text with ReadExactPrice.
        options.box = analysis::ExactPriceText(*box);
        return {};
    }
    // Without --box the vorlix method keeps its cell exactly as typed.
    if (!textbook) {
        return {};
    }
    const std::optional<analysis::ExactPrice> cell = analysis::ReadExactPrice(options.cell);
    // 10 points become a box of 0.001. A cell with six decimals would need ten in the box, more
    // than the nine that are allowed, and ends in the error below.
    const std::optional<analysis::ExactPrice> box =
        cell ? analysis::Shifted(*cell, kPointPlaces) : std::nullopt;
    if (!box || box->units == 0) {
        return "--cell takes a number of points above 0 whose box of 0.0001 each has at most "
               "9 decimals, digits with at most one point, not '" +
               options.cell + "'";
    }
    options.box = analysis::ExactPriceText(*box);
    return {};
}

// Either of --from and --to is enough for a clash. Without this check FileComputation::SelectLines
// would follow --lines and drop the dates without a word.
std::string CheckLineChoice(const SettingsOptions& settings) {
    if (settings.lines && (settings.from || settings.to)) {
        return "--lines chooses the lines by number, --from and --to by date; give one or the "
               "other";
    }
    return {};
}

analysis::StreamSettings StreamSettingsOf(const SettingsOptions& settings) {
    analysis::StreamSettings stream;
    stream.method = settings.method;
    stream.cell = settings.cell;
    // The box is unset for vorlix once resolved, so it goes over as an empty text and the cell
    // carries the size.
    stream.box = settings.box.value_or(std::string());
    stream.scale = settings.scale;
    stream.reversal = settings.reversal;
    stream.point = settings.point;
    // Auto leaves manualMark as StreamSettings sets it up, so no mark is forced on the first
    // column.
    if (settings.direction != Direction::Auto) {
        stream.manualMark = settings.direction == Direction::Up ? 'x' : 'o';
    }
    stream.volume = settings.volume;
    if (settings.lines) {
        // Both numbers go over unchanged, still counted from 1 with the last line included.
        stream.lines = analysis::LineSpan{settings.lines->first, settings.lines->last};
    }
    stream.decimalSeparator = settings.decimalSeparator;
    stream.fields = settings.fields;
    stream.dateOrder = settings.dateOrder;
    stream.limits = {settings.from, settings.to};
    return stream;
}

} // namespace vorlix::options
