/*
 * Turns parsed settings into the texts the window edits, and those texts back into settings. The
 * way back builds an argument list from the filled-in choices and runs it through the command
 * line's parser, so typed values meet the same checks in both places. Conflicting settings are
 * cleared before parsing, and the method's own rules are applied after it.
 */
#include "chart/chart_settings.h"

#include "analysis/columns/exact_price.h"

#include <string_view>
#include <utility>
#include <vector>

namespace vorlix::chart {
namespace {

constexpr int kPointPlaces = 4; // a point is 0.0001 in price

std::string TimeText(const std::optional<analysis::BarTime>& time) {
    std::string text;
    if (time) {
        analysis::AppendIsoTime(text, *time);
    }
    return text;
}

// The box of a cell in points, or nothing when the cell is no exact decimal.
std::string BoxOfCell(const std::string& cell) {
    const std::optional<analysis::ExactPrice> points = analysis::ReadExactPrice(cell);
    const std::optional<analysis::ExactPrice> box =
        points ? analysis::Shifted(*points, kPointPlaces) : std::nullopt;
    // A cell of 0.0010 gives the box 10; a zero cell gives an empty text, which leaves the option
    // out.
    return box && box->units != 0 ? analysis::ExactPriceText(*box) : std::string();
}

} // namespace

SettingsChoices ChoicesOf(const options::SettingsOptions& given) {
    // An explicit box wins over a cell, and without either the choice stays empty.
    std::string box = given.box ? *given.box : given.cellGiven ? BoxOfCell(given.cell) : "";
    return {.method = std::string(MethodName(given.method)),
            .scale = given.scale.Name(),
            .box = std::move(box),
            .reversal = given.reversal,
            .from = TimeText(given.from),
            .to = TimeText(given.to)};
}

ResolvedSettings ApplyChoices(const options::SettingsOptions& given,
                              const SettingsChoices& choices) {
    ResolvedSettings resolved{given, {}};
    options::SettingsOptions& settings = resolved.settings;
    // The offered settings go back to their defaults first, so an empty choice means the default
    // and not the command line's value.
    const options::SettingsOptions defaults;
    settings.method = defaults.method;
    settings.scale = defaults.scale;
    settings.box.reset();
    settings.reversal = defaults.reversal;
    settings.from.reset();
    settings.to.reset();
    const bool scaleSetsBox = !choices.scale.empty() && choices.scale != "fixed";
    if (!choices.box.empty() || scaleSetsBox) {
        settings.cell = defaults.cell;
        settings.cellGiven = false;
    }
    if (!choices.from.empty() || !choices.to.empty()) {
        settings.lines.reset();
    }

    std::vector<std::string_view> arguments;
    // The list holds views into choices, which must stay alive until Parse has read them.
    const auto add = [&arguments](std::string_view name, const std::string& value) {
        if (!value.empty()) {
            arguments.push_back(name);
            arguments.push_back(value);
        }
    };
    add("--method", choices.method);
    add("--scale", choices.scale);
    add("--box", choices.box);
    add("--reversal", choices.reversal);
    add("--from", choices.from);
    add("--to", choices.to);
    options::CommandLine commandLine("", "", "");
    options::AddSettingsOptions(commandLine, settings);
    const options::ParsedArguments read = commandLine.Parse(arguments);
    // The settings may be partly read at this point, so callers must look at error before using
    // them.
    if (read.command == options::Command::UsageError) {
        resolved.error = read.error;
        return resolved;
    }
    if (settings.method != ColumnMethod::Vorlix) {
        settings.direction = defaults.direction;
        settings.directionGiven = false;
    }
    resolved.error = options::ResolveMethodSettings(settings);
    // The first error is kept; the line check runs on settled settings only.
    if (resolved.error.empty()) {
        resolved.error = options::CheckLineChoice(settings);
    }
    return resolved;
}

} // namespace vorlix::chart
