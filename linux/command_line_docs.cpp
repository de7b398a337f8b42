/*
 * Walks a CLI11 parser tree to answer what the manual page and completion writers ask: which
 * commands exist, and their options, positionals and value placeholders. CLI11 keeps option groups
 * as nameless subcommands, so an empty name tells a group from a named subcommand, and a command's
 * options are gathered from the command itself and from its groups.
 */
#include "linux/command_line_docs.h"

namespace qx::linux_cli {
namespace {

// path is taken by value so that each branch extends its own copy. The parent is pushed before its
// children, giving {} then {"macro"} then {"macro","create"}.
void Collect(const CLI::App& command, std::vector<std::string> path, std::vector<DocumentedCommand>& out) {
    out.push_back({path, &command});
    for (const CLI::App* sub : NamedSubcommands(command)) {
        std::vector<std::string> below = path;
        below.push_back(sub->get_name());
        Collect(*sub, below, out);
    }
}

}  // namespace

std::vector<DocumentedCommand> DocumentedCommands(const CLI::App& root) {
    std::vector<DocumentedCommand> commands;
    Collect(root, {}, commands);
    return commands;
}

std::vector<const CLI::App*> NamedSubcommands(const CLI::App& command) {
    return command.get_subcommands([](const CLI::App* sub) { return !sub->get_name().empty(); });
}

std::vector<const CLI::Option*> AcceptedOptions(const CLI::App& command) {
    const auto accepted = [](const CLI::App& owner) {
        return owner.get_options(
            [&owner](const CLI::Option* option) { return option->nonpositional() && option != owner.get_help_ptr(); });
    };
    std::vector<const CLI::Option*> options = accepted(command);
    // Option groups are nameless subcommands of their own, each with a --help of its own.
    for (const CLI::App* group : command.get_subcommands([](const CLI::App* sub) { return sub->get_name().empty(); })) {
        for (const CLI::Option* option : accepted(*group)) options.push_back(option);
    }
    return options;
}

std::vector<const CLI::Option*> ShownOptions(const CLI::App& command) {
    std::vector<const CLI::Option*> options = AcceptedOptions(command);
    // An empty group is how CLI11 hides an option, so these options are accepted but left
    // undocumented.
    std::erase_if(options, [](const CLI::Option* option) { return option->get_group().empty(); });
    return options;
}

std::vector<const CLI::Option*> Positionals(const CLI::App& command) {
    return command.get_options([](const CLI::Option* option) { return option->get_positional(); });
}

// Flags expect at most zero values, so this is false for --json and true for -p.
bool TakesValue(const CLI::Option& option) { return option.get_expected_max() > 0; }

std::string ValueName(const CLI::Option& option) {
    if (!TakesValue(option)) return {};
    // The parser appends its checks ("INT:INT in [1 - 5]"); the placeholder is the part before.
    const std::string type = option.get_type_name();
    // With no ':' find returns npos and substr keeps the whole name, e.g. "TEXT".
    return type.substr(0, type.find(':'));
}

}  // namespace qx::linux_cli
