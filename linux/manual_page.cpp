// qxkb(1): the commands and options come from the parser; the prose around them is written here.
#include <sstream>

#include "linux/command_line_docs.h"
#include "linux/commands.h"

namespace qx::linux_cli {
namespace {

// Text safe in roff: backslashes and hyphens escaped, no line taken for a request.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        // "\e" prints a literal backslash in roff, and "\-" prints a real minus sign rather than a
        // hyphen that may be broken.
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // Only the text's first character is checked: a leading '.' or '\'' would be read as a
    // request, and the zero-width "\&" in front of it prevents that.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// "\fB" and "\fI" switch the font and "\fR" switches back. The text is escaped before it is
// wrapped, so the font escapes themselves stay intact.
std::string Bold(const std::string& text) { return "\\fB" + Roff(text) + "\\fR"; }
std::string Italic(const std::string& text) { return "\\fI" + Roff(text) + "\\fR"; }

// "-p, --profile INT" in bold and italics.
std::string OptionTerm(const CLI::Option& option) {
    std::string term;
    // Short names come first, then long names, joined by ", ". For example, short p, long profile
    // and value INT give "\fB\-p\fR, \fB\-\-profile\fR \fIINT\fR".
    for (const std::string& name : option.get_snames()) term += (term.empty() ? "" : ", ") + Bold("-" + name);
    for (const std::string& name : option.get_lnames()) term += (term.empty() ? "" : ", ") + Bold("--" + name);
    // An option without a value name, such as a flag, gets no italic argument.
    const std::string value = ValueName(option);
    if (!value.empty()) term += " " + Italic(value);
    return term;
}

std::string PositionalTerm(const CLI::Option& positional) {
    std::string term = Italic(positional.get_name());
    // The "..." goes outside the italics. An optional positional that takes several values, such
    // as KEYS, becomes "[\fIKEYS\fR...]".
    if (positional.get_expected_max() > 1) term += "...";
    return positional.get_required() ? term : "[" + term + "]";
}

void Entry(std::ostream& out, const std::string& term, const std::string& description) {
    // ".TP" starts a tagged paragraph: the next line is the tag and the lines after it form the
    // indented body. The term arrives already escaped, and only the description is escaped here.
    out << ".TP\n" << term << '\n' << Roff(description) << '\n';
}

void Command(std::ostream& out, const DocumentedCommand& command) {
    std::string name;
    // The words of the path are joined by spaces, so {"rules", "add"} becomes "rules add".
    for (const std::string& word : command.path) name += (name.empty() ? "" : " ") + word;
    out << ".SS \"" << name << "\"\n";
    // The synopsis line lists, in this order: the global options, the command's name, "[options]"
    // when it shows any, each positional, and "command" when it has named subcommands.
    out << Bold("qxkb") << " [" << Italic("global options") << "] " << Bold(name);
    const std::vector<const CLI::Option*> options = ShownOptions(*command.app);
    if (!options.empty()) out << " [" << Italic("options") << "]";
    for (const CLI::Option* positional : Positionals(*command.app)) out << ' ' << PositionalTerm(*positional);
    const std::vector<const CLI::App*> subcommands = NamedSubcommands(*command.app);
    if (!subcommands.empty()) out << ' ' << Italic("command");
    // ".br" ends the synopsis line, so the description starts on a line of its own, closed by a
    // full stop.
    out << "\n.br\n" << Roff(command.app->get_description()) << ".\n";
    for (const std::string& alias : command.app->get_aliases()) out << "Also called " << Bold(alias) << ".\n";
    // The entries follow the synopsis order: positionals first, then options, then subcommands.
    for (const CLI::Option* positional : Positionals(*command.app)) {
        Entry(out, Italic(positional->get_name()), positional->get_description());
    }
    for (const CLI::Option* option : options) Entry(out, OptionTerm(*option), option->get_description());
    for (const CLI::App* sub : subcommands) Entry(out, Bold(sub->get_name()), sub->get_description());
}

// The prose sections are roff already, with hyphens escaped by hand, so they are written out as
// they are and not passed through Roff.
const char kDescription[] = R"(.SH DESCRIPTION
.B qxkb
sets what the keys of a QxKB keyboard send, its light effect, the colours of single keys, its five
profiles and its macros. Every change is stored at once in a database of the keyboard model and
sent to the keyboard; the settings stay in the database while the keyboard is away.
.PP
The keyboards are opened through their hidraw nodes. The udev rule
.I /usr/lib/udev/rules.d/70\-qxkb.rules
gives the user at the seat access to them.
.B qxkb watch
sends the stored settings to every keyboard that arrives, and again when logind says the machine
woke from sleep; the user unit
.B qxkb\-watch.service
runs it:
.B systemctl \-\-user enable \-\-now qxkb\-watch
.PP
Profiles can follow the program in front.
.B qxkb rules add
names a program by its executable's file name (without case;
.I .exe
may be left out) and a profile, optionally only for windows whose title holds a text. On X11
.B qxkb watch
follows the active window and switches once a window has stayed in front for a moment; any
program without a rule brings back the profile last chosen with
.BR "qxkb profile" .
Where qxkb cannot see the active window (Wayland), a script of the desktop reports it with
.BR "qxkb focus" .
)";

const char kFiles[] = R"(.SH FILES
.TP
.I $XDG_DATA_HOME/qxkb/db/
The settings of each keyboard model, one SQLite database each
.RI ( ~/.local/share/qxkb/db/ ).
.TP
.I $XDG_CONFIG_HOME/qxkb/settings
The last keyboard type and each model's current profile
.RI ( ~/.config/qxkb/settings ).
.TP
.I /usr/share/qxkb/KeyboardLayout.xml
The keys of each model, their names and light positions.
.TP
.I /usr/lib/udev/rules.d/70\-qxkb.rules
Access to the keyboards' hidraw nodes for the user at the seat.
.TP
.I /usr/lib/systemd/user/qxkb\-watch.service
The user unit that runs
.BR "qxkb watch" .
.SH ENVIRONMENT
.TP
.BR LC_ALL ", " LC_MESSAGES ", " LANG
A Chinese locale (zh...) prints messages and names in Chinese, any other in English. Names are
read in both languages alike. JSON output is English always.
.TP
.BR XDG_DATA_HOME ", " XDG_CONFIG_HOME ", " HOME
Where the files above are kept.
.TP
.B DBUS_SYSTEM_BUS_ADDRESS
The system bus
.B qxkb watch
hears logind on; without one it follows arrivals only.
.TP
.BR DISPLAY ", " WAYLAND_DISPLAY
The X display whose active window
.B qxkb watch
follows. In a Wayland session
.RB ( WAYLAND_DISPLAY
set) it says once that the program in front cannot be followed there, and follows arrivals only;
without either it says nothing.
)";

const char kScripts[] = R"(.SH "OUTPUT FOR SCRIPTS"
.BR list ", " show ", " "effect \-\-list" ", " "macro list" " and " "rules list"
take
.B \-\-json
and then print one JSON document with English names, keys named as
.B colour
and
.B assign
take them, and a field
.B version
that changes only when a field changes meaning or goes away. A failed listing prints nothing on
the output.
)";

const char kExamples[] = R"(.SH EXAMPLES
.EX
qxkb list
qxkb effect \-\-list
qxkb effect Breath
qxkb colour ff8000 Esc F1 "Left Shift"
qxkb assign F5 \-\-multimedia Play/Pause
qxkb macro create hello \-\-steps hello.txt
qxkb profile 2
qxkb rules add firefox 3 \-\-title Mail
qxkb focus /usr/bin/gimp \-\-title "Untitled \- GIMP"
qxkb \-\-simulate 5 show \-\-json
.EE
.SH "SEE ALSO"
.BR systemctl (1),
.BR udevadm (8)
)";

}  // namespace

// The page is built from top to bottom: header, name, synopsis, description, global options,
// commands, script output, exit status, files and examples. The header has an empty date field.
std::string ManualPage(const CLI::App& root, const std::string& version) {
    std::ostringstream out;
    out << ".TH QXKB 1 \"\" \"qxkb " << Roff(version) << "\" \"User Commands\"\n";
    // The first sentence of the parser's description, after "qxkb: ".
    std::string summary = root.get_description();
    // For example, "qxkb: sets the keys" keeps "sets the keys". Without ": " the whole description
    // is kept.
    if (const auto colon = summary.find(": "); colon != std::string::npos) summary = summary.substr(colon + 2);
    out << ".SH NAME\nqxkb \\- " << Roff(summary) << '\n';
    out << ".SH SYNOPSIS\n" << Bold("qxkb") << " [" << Italic("global options") << "] " << Italic("command") << " ["
        << Italic("options") << "] [" << Italic("arguments") << "]\n";
    out << kDescription;
    out << ".SH \"GLOBAL OPTIONS\"\n";
    for (const CLI::Option* option : ShownOptions(root)) Entry(out, OptionTerm(*option), option->get_description());
    // The help entry is written here by hand, after the options that ShownOptions returns for the
    // root.
    Entry(out, Bold("-h") + ", " + Bold("--help"), "Print the options of qxkb or of the command before it, and exit");
    out << ".SH COMMANDS\n";
    const std::vector<DocumentedCommand> commands = DocumentedCommands(root);
    // Index 0 is skipped; the other commands follow in the order DocumentedCommands returns them.
    for (std::size_t i = 1; i < commands.size(); ++i) Command(out, commands[i]);
    out << kScripts;
    out << ".SH \"EXIT STATUS\"\n";
    // The exit codes are printed from the same constants the program exits with, so the page
    // follows them if they change.
    Entry(out, Bold(std::to_string(kExitOk)), "The command was done (and --help).");
    Entry(out, Bold(std::to_string(kExitFailure)),
          "The command could not be done: no keyboard, no access to its node, an unknown key, effect or macro, a file "
          "that cannot be read, a database locked by another program. One line on the error output says why.");
    Entry(out, Bold(std::to_string(kExitUsage)),
          "The command line is wrong: an unknown command or option, a missing or malformed argument.");
    out << kFiles << kExamples;
    return out.str();
}

}  // namespace qx::linux_cli
