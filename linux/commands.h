#pragma once
// The commands of qxkb, each one function over a started session. They call the same controller
// operations the window's buttons and menus call, so each puts the window's bytes on the wire.
// Every one returns the exit code; a failure has printed one line to the error stream.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "linux/session.h"

namespace qx::linux_cli {

// Exit codes: scripts tell a refused command line (usage) from a command that could not be done.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

struct Streams {
    std::ostream& out;
    std::ostream& err;
};

// Prints "qxkb: message" to err and returns kExitFailure.
int Fail(Streams io, const std::wstring& message);
// Prints "qxkb: message" to err and returns kExitUsage.
int UsageFail(Streams io, const std::wstring& message);

// What a listing prints: lines in the user's language, or one JSON document for scripts whose
// names are English whatever the locale (its shape is in the README).
enum class Output { Text, Json };
// Text for the terminal (UTF-8).
std::string Narrow(const std::wstring& text);

// Keyboards and their settings.
int ListKeyboards(const SessionOptions& options, Output output, Streams io);
int ShowProfile(Session& session, std::optional<int> profile, Output output, Streams io);
int ListEffects(Session& session, Output output, Streams io);
int ChooseEffect(Session& session, const std::string& effect, Streams io);
int ColourKeys(Session& session, const std::string& colour, const std::vector<std::string>& keys, Streams io);

struct FunctionChoice {
    std::optional<std::string> system, multimedia, mouse, combination, macro;
    bool toDefault = false;
};
int AssignFunction(Session& session, const std::string& key, const FunctionChoice& choice, Streams io);
int SelectProfile(Session& session, int profile, Streams io);
int ResetKeyboard(Session& session, Streams io);
int ApplyStored(Session& session, Streams io);

// Macros.
struct MacroOptions {
    std::string stepsFile;
    int repeat = 1;
    int repeatDelay = 1;
};
int CreateMacro(Session& session, const std::string& name, const MacroOptions& options, Streams io);
int ListMacros(Session& session, Output output, Streams io);
int ShowMacro(Session& session, const std::string& name, Streams io);
int RenameMacro(Session& session, const std::string& name, const std::string& newName, Streams io);
int DeleteMacro(Session& session, const std::string& name, Streams io);

// All settings of the model as one file.
int ExportTo(Session& session, const std::string& file, Streams io);
int ImportFrom(Session& session, const std::string& file, Streams io);

// Profiles by application: the model's rules, and the program in front reported by a script.
int ListRules(Session& session, Output output, Streams io);
int AddRule(Session& session, const std::string& program, int profile, const std::string& title, Streams io);
int RemoveRule(Session& session, int ruleId, Streams io);
// The profile the program in front calls for, made current as qxkb profile makes it; prints
// "profile N" when it changed, nothing when it stays.
int ReportFocus(Session& session, const std::string& program, const std::string& title, Streams io);

struct WatchOptions {
    std::string arrivals;   // a pipe of simulated arrivals; empty for udev
    std::string focus;      // a pipe of "PROGRAM<TAB>TITLE" lines; empty for the X display
};
// qxkb watch.
int Watch(Session& session, const WatchOptions& options, Streams io);

}  // namespace qx::linux_cli
