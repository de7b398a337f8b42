#pragma once
// The manual page qxkb(1) and the bash completion script, written from the parser qxkb runs
// (CommandLine), so they list exactly the commands and options qxkb accepts.
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace qx::linux_cli {

// A command and the words that reach it from qxkb: {} for qxkb itself, {"macro", "create"}.
struct DocumentedCommand {
    std::vector<std::string> path;
    const CLI::App* app = nullptr;
};

// qxkb and every subcommand below it, depth first in the order help lists them.
std::vector<DocumentedCommand> DocumentedCommands(const CLI::App& root);
// Every option command accepts, hidden ones and those of its option groups included, but --help.
std::vector<const CLI::Option*> AcceptedOptions(const CLI::App& command);
// What a user may type to command: its options and those of its option groups, without the hidden
// ones and without --help, which every command has.
std::vector<const CLI::Option*> ShownOptions(const CLI::App& command);
// Its positional arguments, in order.
std::vector<const CLI::Option*> Positionals(const CLI::App& command);
// The named subcommands directly below command (option groups are nameless and left out).
std::vector<const CLI::App*> NamedSubcommands(const CLI::App& command);
// Whether the option takes a value (flags do not).
bool TakesValue(const CLI::Option& option);
// The placeholder for an option's value ("INT", "TEXT"), empty for a flag.
std::string ValueName(const CLI::Option& option);

// qxkb(1) in man(7) roff, for version.
std::string ManualPage(const CLI::App& root, const std::string& version);
// A bash script that defines _qxkb and registers it with complete.
std::string BashCompletion(const CLI::App& root);

}  // namespace qx::linux_cli
