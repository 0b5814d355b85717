#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace vorlix::options {

enum class Command { Run, Help, Version, UsageError };

struct ParsedArguments {
    Command command = Command::Run;
    std::string error;              // for UsageError: what was wrong, one line
    std::vector<std::string> files; // the arguments that are no options, in their order
};

// Takes an option's value as it was typed; returns what is wrong with it, to follow the option's
// name in the usage error ("takes auto, up or down, not 'sideways'"), or nothing when it was taken.
using ValueReader = std::function<std::string(std::string_view value)>;

// An option as the help and the manual page spell it.
struct OptionSpelling {
    std::string group; // the heading it is listed under
    std::string name;  // "--cell"
    std::string value; // "TEXT"; empty for an option that takes no value
};

// The options of one program, each written once: its help text and its parsing both come from
// here. "--name value" and "--name=value" both work, a value may start with a dash
// ("--reversal -3"), "-" is a FILE and "--" ends the options. --help and --version are built in.
class CommandLine {
public:
    // usage: the lines the help opens with; description and footer: the text before and after
    // the options.
    CommandLine(std::string usage, std::string description, std::string footer);
    CommandLine(CommandLine&&) noexcept;
    CommandLine& operator=(CommandLine&&) noexcept;
    ~CommandLine();

    // flag is set when the option is given.
    void AddFlag(std::string group, std::string name, std::string help, bool& flag);
    void AddValue(std::string group, std::string name, std::string value, std::string help,
                  ValueReader read);

    // The arguments after the program name. Options are taken in their order, so the first thing
    // wrong is the one reported, and a later option overrides an earlier one.
    ParsedArguments Parse(std::span<const std::string_view> arguments);

    std::string Help() const;
    std::vector<OptionSpelling> Spellings() const;

private:
    void AddSwitch(std::string group, std::string name, std::string help,
                   std::function<void()> given);
    const CLI::Option* LongOption(std::string_view argument) const;

    std::unique_ptr<CLI::App> app_;
};

} // namespace vorlix::options
