#pragma once
// qxkb's command line: the options and subcommands, parsed with CLI11, run against a session. The
// manual page and the bash completion are written from the same parser, so neither can drift
// from what qxkb accepts.
#include <CLI/CLI.hpp>
#include <memory>

namespace qx::linux_cli {

// The whole program: parses argv, runs the command, returns the exit code: 0 for --help, 2
// (kExitUsage) for a command line the parser refuses, else the command's. Nothing escapes.
int RunQxkb(int argc, const char* const* argv);

// The parser RunQxkb runs, its options bound to storage of its own: for describing the command
// line, never for running a command.
class CommandLine {
public:
    CommandLine();
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;
    const CLI::App& App() const;

private:
    friend int RunQxkb(int argc, const char* const* argv);
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace qx::linux_cli
