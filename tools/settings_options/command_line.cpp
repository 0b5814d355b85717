#include "tools/settings_options/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <utility>

namespace vorlix::options {
namespace {

// A usage error found while an option's value is read.
class WrongArgument : public CLI::ParseError {
public:
    explicit WrongArgument(std::string message)
        : CLI::ParseError(std::move(message), CLI::ExitCodes::ValidationError) {}
};

constexpr const char* kInformation = "Information";

// The usage lines first, then the description, the groups of options one blank line apart with
// help and version last, and the footer; the options' help starts in the column the help has
// always used.
class HelpLayout : public CLI::Formatter {
public:
    explicit HelpLayout(std::string usage)
        : usage_(std::move(usage)) {
        column_width(27);
    }

    std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
        std::string text = usage_ + "\n" + make_description(app);
        std::vector<std::string> groups = app->get_groups();
        std::stable_partition(groups.begin(), groups.end(),
                              [](const std::string& group) { return group != kInformation; });
        for (const std::string& group : groups) {
            text += "\n" + group + ":\n";
            for (const CLI::Option* option : app->get_options([&group](const CLI::Option* option) {
                     return option->get_group() == group;
                 })) {
                text += make_option(option, false);
            }
        }
        return text + "\n" + make_footer(app);
    }

private:
    std::string usage_;
};

bool LooksLikeOption(std::string_view argument) {
    return argument.size() > 1 && argument.front() == '-';
}

ParsedArguments UsageError(std::string message) {
    ParsedArguments parsed;
    parsed.command = Command::UsageError;
    parsed.error = std::move(message);
    return parsed;
}

} // namespace

CommandLine::CommandLine(std::string usage, std::string description, std::string footer)
    : app_(std::make_unique<CLI::App>(std::move(description))) {
    app_->formatter(std::make_shared<HelpLayout>(std::move(usage)));
    app_->footer(std::move(footer));
    // What CLI11 cannot place is sorted out after it parses: files, and options nobody knows.
    app_->allow_extras();
    app_->set_help_flag();
    AddSwitch(kInformation, "--help", "show this text", [] { throw CLI::CallForHelp(); });
    AddSwitch(kInformation, "--version", "show the version", [] { throw CLI::CallForVersion(); });
}

CommandLine::CommandLine(CommandLine&&) noexcept = default;
CommandLine& CommandLine::operator=(CommandLine&&) noexcept = default;
CommandLine::~CommandLine() = default;

void CommandLine::AddSwitch(std::string group, std::string name, std::string help,
                            std::function<void()> given) {
    app_->add_option(
            std::move(name),
            [given = std::move(given)](const CLI::results_t&) {
                given();
                return true;
            },
            std::move(help))
        ->type_size(0)
        ->expected(0, 0)
        ->trigger_on_parse()
        ->group(std::move(group));
}

void CommandLine::AddFlag(std::string group, std::string name, std::string help, bool& flag) {
    AddSwitch(std::move(group), std::move(name), std::move(help), [&flag] { flag = true; });
}

void CommandLine::AddValue(std::string group, std::string name, std::string value, std::string help,
                           ValueReader read) {
    auto take = [name, read = std::move(read)](const CLI::results_t& results) {
        const std::string wrong = read(results.front());
        if (!wrong.empty()) {
            throw WrongArgument(name + " " + wrong);
        }
        return true;
    };
    app_->add_option(name, std::move(take), std::move(help))
        ->option_text(std::move(value))
        ->trigger_on_parse()
        ->group(std::move(group));
}

const CLI::Option* CommandLine::LongOption(std::string_view argument) const {
    if (!argument.starts_with("--")) {
        return nullptr;
    }
    return app_->get_option_no_throw(std::string(argument.substr(0, argument.find('='))));
}

ParsedArguments CommandLine::Parse(std::span<const std::string_view> arguments) {
    // CLI11 reads three spellings its own way, so they are settled before it reads the rest:
    // "--name=" would take the next argument as the value instead of the empty text,
    // "--switch=text" would give a switch a value, and a "--" that is an option's value
    // ("--point --") would end the options.
    std::vector<std::string> options;
    std::string_view misspelt; // a switch given a value; the reading stops there
    std::size_t next = 0;
    while (next < arguments.size() && arguments[next] != "--") {
        const std::string_view argument = arguments[next++];
        const std::size_t equals = argument.find('=');
        const CLI::Option* option = LongOption(argument);
        const bool takesValue = option != nullptr && option->get_items_expected_min() > 0;
        if (option != nullptr && !takesValue && equals != std::string_view::npos) {
            misspelt = argument;
            break;
        }
        if (takesValue && equals + 1 == argument.size()) {
            options.emplace_back(argument.substr(0, equals));
            options.emplace_back();
            continue;
        }
        options.emplace_back(argument);
        if (takesValue && equals == std::string_view::npos && next < arguments.size()) {
            options.emplace_back(arguments[next++]);
        }
    }
    // CLI11 takes the arguments last first.
    std::reverse(options.begin(), options.end());

    ParsedArguments parsed;
    try {
        app_->parse(std::move(options));
    } catch (const CLI::CallForHelp&) {
        parsed.command = Command::Help;
    } catch (const CLI::CallForVersion&) {
        parsed.command = Command::Version;
    } catch (const CLI::ArgumentMismatch&) {
        // The one value CLI11 can miss is that of an option at the very end.
        parsed = UsageError(std::string(arguments.back()) + " needs a value");
    } catch (const CLI::ParseError& error) {
        parsed = UsageError(error.what());
    }
    // What CLI11 could not place: an unknown option before whatever stopped the reading is the
    // first thing wrong; the rest are files.
    for (std::string& argument : app_->remaining()) {
        if (LooksLikeOption(argument)) {
            return UsageError("unknown option '" + argument + "'");
        }
        parsed.files.push_back(std::move(argument));
    }
    if (!misspelt.empty()) {
        return parsed.command == Command::Run
                   ? UsageError("unknown option '" + std::string(misspelt) + "'")
                   : parsed;
    }
    for (++next; next < arguments.size(); ++next) {
        parsed.files.emplace_back(arguments[next]);
    }
    return parsed;
}

std::string CommandLine::Help() const {
    return app_->help();
}

std::vector<OptionSpelling> CommandLine::Spellings() const {
    std::vector<OptionSpelling> spellings;
    for (const CLI::Option* option : app_->get_options()) {
        spellings.push_back({option->get_group(), option->get_name(), option->get_option_text()});
    }
    return spellings;
}

} // namespace vorlix::options
