// The bash completion of qxkb: commands, options and the values the parser knows, from the parser.
#include <set>
#include <sstream>

#include "device/device_types.h"
#include "linux/command_line_docs.h"

namespace qx::linux_cli {
namespace {

// Options and arguments that name a file; every other value is left to the user.
const std::set<std::string> kFileValues = {"--steps", "--wire-log", "file"};

// The separator goes only between words: {"a", "b"} with "|" gives "a|b", and an empty list gives
// an empty string.
template <class Words>
std::string Joined(const Words& words, const char* separator) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : separator) + word;
    return text;
}

// Short names come before long names, so back() is the last long name whenever the option has one.
std::vector<std::string> OptionNames(const CLI::Option& option) {
    std::vector<std::string> names;
    for (const std::string& name : option.get_snames()) names.push_back("-" + name);
    for (const std::string& name : option.get_lnames()) names.push_back("--" + name);
    return names;
}

// The defined device type numbers, space-separated, offered as values for --type and for
// --simulate (which also offers none).
std::string TypeWords() {
    std::vector<std::string> words;
    for (int type : DefinedDeviceTypes()) words.push_back(std::to_string(type));
    return Joined(words, " ");
}

}  // namespace

// Builds two bash case tables. pathCases turns the words typed so far into a command path, and
// commandCases gives each path's options, subcommands and file flag. Options that take values are
// sorted by what they complete to.
std::string BashCompletion(const CLI::App& root) {
    const std::vector<DocumentedCommand> commands = DocumentedCommands(root);
    // Every option that takes a value, by the values it completes to.
    std::set<std::string> fileOptions, typeOptions, simulateOptions, otherValueOptions;
    std::ostringstream pathCases, commandCases;
    for (const DocumentedCommand& command : commands) {
        const std::string path = Joined(command.path, " ");
        std::vector<std::string> options = {"-h", "--help"};
        for (const CLI::Option* option : AcceptedOptions(*command.app)) {
            const std::vector<std::string> names = OptionNames(*option);
            // Only options with a group are offered as completions. An option without a group can
            // still take a value and is still sorted into a bucket.
            if (!option->get_group().empty()) options.insert(options.end(), names.begin(), names.end());
            if (!TakesValue(*option)) continue;
            // The bucket is chosen by the last name, normally the long one, so the short and long
            // spellings land together.
            std::set<std::string>& bucket = kFileValues.count(names.back())    ? fileOptions
                                            : names.back() == "--type"         ? typeOptions
                                            : names.back() == "--simulate"     ? simulateOptions
                                                                               : otherValueOptions;
            bucket.insert(names.begin(), names.end());
        }
        const std::string prefix = command.path.empty() ? "" : path + " ";
        std::vector<std::string> subcommands;
        for (const CLI::App* sub : NamedSubcommands(*command.app)) {
            subcommands.push_back(sub->get_name());
            const std::string below = prefix + sub->get_name();
            std::vector<std::string> spellings = {sub->get_name()};
            spellings.insert(spellings.end(), sub->get_aliases().begin(), sub->get_aliases().end());
            // Each spelling, aliases included, is quoted with the parent path so it matches the
            // "${path:+$path }$word" pattern the script tests.
            for (std::string& spelling : spellings) spelling = "\"" + prefix + spelling + "\"";
            pathCases << "            " << Joined(spellings, "|") << ") path=\"" << below << "\" ;;\n";
        }
        bool files = false;
        // A command completes file names when any of its positionals is named in kFileValues.
        for (const CLI::Option* positional : Positionals(*command.app)) files |= kFileValues.count(positional->get_name()) > 0;
        commandCases << "        \"" << path << "\") options=\"" << Joined(options, " ") << "\" commands=\""
                     << Joined(subcommands, " ") << "\" files=" << (files ? 1 : 0) << " ;;\n";
    }
    const auto alternatives = [](const std::set<std::string>& names) {
        // An empty set would leave a bare ")" and break the case statement, so a pattern that no
        // typed word matches stands in.
        return names.empty() ? std::string("--never-an-option--") : Joined(names, "|");
    };
    // The union of all value options lets the script skip the word after any of them, so an
    // option's value is never taken for a command name.
    std::set<std::string> valueOptions = fileOptions;
    for (const auto* list : {&typeOptions, &simulateOptions, &otherValueOptions}) valueOptions.insert(list->begin(), list->end());

    std::ostringstream out;
    out << "# bash completion for qxkb; written from its command line by the build.\n"
           "_qxkb() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
           "    local path=\"\" word i skip=0\n"
           "    # The command so far: the words that name commands, past options and their values.\n"
           "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
           "        word=${COMP_WORDS[i]}\n"
           "        if ((skip)); then skip=0; continue; fi\n"
           "        case \"$word\" in\n"
           "            " << alternatives(valueOptions) << ") skip=1; continue ;;\n"
           "            -*) continue ;;\n"
           "        esac\n"
           "        case \"${path:+$path }$word\" in\n"
        << pathCases.str()
        << "        esac\n"
           "    done\n"
           "    case \"$prev\" in\n"
           "        " << alternatives(typeOptions) << ") COMPREPLY=($(compgen -W \"" << TypeWords() << "\" -- \"$cur\")); return ;;\n"
           "        " << alternatives(simulateOptions) << ") COMPREPLY=($(compgen -W \"" << TypeWords() << " none\" -- \"$cur\")); return ;;\n"
           "        " << alternatives(fileOptions) << ") COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n"
           "        " << alternatives(otherValueOptions) << ") COMPREPLY=(); return ;;\n"
           "    esac\n"
           "    local options=\"\" commands=\"\" files=0\n"
           "    case \"$path\" in\n"
        << commandCases.str()
        << "    esac\n"
           "    if [[ $cur == -* ]]; then\n"
           "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
           "    elif [[ -n $commands ]]; then\n"
           "        COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))\n"
           "    elif ((files)); then\n"
           "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
           "    fi\n"
           "}\n"
           "complete -F _qxkb qxkb\n";
    return out.str();
}

}  // namespace qx::linux_cli
