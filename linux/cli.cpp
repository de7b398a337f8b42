/*
 * Builds qxkb's command-line parser with CLI11 and runs the chosen command. Parts owns the
 * CLI::App together with every variable its options write into. Each subcommand's callback fires
 * only once parsing has succeeded, and it stores in run a closure over those variables; list and
 * watch also raise flags. RunQxkb parses argv and turns parser errors into exit codes. It then
 * fills SessionOptions from the global options and the locale, answers list before any path is
 * resolved, and only then starts a Session and calls run. CommandLine builds the same Parts only
 * so that its App can be described.
 */
#include "linux/cli.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

#include "app/language.h"
#include "device/device_types.h"
#include "linux/commands.h"
#include "linux/xdg_paths.h"

namespace qx::linux_cli {
namespace {

// "1, 2, 3, 5, 6": the keyboard table's types.
std::string DefinedTypeList() {
    std::string list;
    // The separator is added only once list already holds a number, so there is no leading comma;
    // an empty DefinedDeviceTypes gives an empty string.
    for (int type : DefinedDeviceTypes()) list += (list.empty() ? "" : ", ") + std::to_string(type);
    return list;
}

// Chinese output for a Chinese locale, English for every other; names are read in both anyway.
int LanguageFromLocale() {
    // The first variable that is set and non-empty decides, and the rest are not read: LC_ALL=C
    // with LANG=zh_CN.UTF-8 gives English.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // rfind from position 0 is a prefix test: "zh_TW.UTF-8" gives Chinese, while "en_US.UTF-8"
        // or "C" gives English.
        return std::string(value).rfind("zh", 0) == 0 ? kLangChinese : kLangEnglish;
    }
    return kLangEnglish;
}

// Options given before the subcommand; simulate stays nullopt unless --simulate appears, and
// deviceType keeps 0 when -t is absent.
struct GlobalOptions {
    std::optional<std::string> simulate;
    std::string wireLog;
    int deviceType = 0;
};

Output OutputOf(bool json) { return json ? Output::Json : Output::Text; }

}  // namespace

// The parser and everything its options and callbacks fill in.
struct CommandLine::Parts {
    explicit Parts(Streams streams);

    Streams io;
    CLI::App app{"qxkb: lighting, key functions and macros of QxKB RGB keyboards"};
    GlobalOptions global;
    // Each subcommand sets the function that runs it once parsing succeeded.
    std::function<int(Session&)> run;
    // Set only by watch's callback; RunQxkb uses it to open the database without a keyboard for
    // every command except watch.
    bool watching = false;
    // list sets this instead of run, because ListKeyboards takes only SessionOptions and is
    // answered before any Session exists.
    bool listing = false;
    bool listJson = false;

    // Stays nullopt without -p, and ShowProfile receives it as it is.
    std::optional<int> showProfile;
    bool showJson = false;
    std::string effectValue;
    bool effectList = false;
    bool effectJson = false;
    std::string colourValue;
    std::vector<std::string> colourKeys;
    std::string assignKey;
    // Filled by assign's option group, which lets exactly one of its members be given.
    FunctionChoice choice;
    std::string macroName, macroNewName;
    // Keeps MacroOptions' defaults (repeat 1, delay 1) unless -r or -d is given.
    MacroOptions macroOptions;
    bool macroListJson = false;
    int profileNumber = 1;
    std::string exportFile, importFile;
    std::string ruleProgram, ruleTitle, focusProgram, focusTitle;
    int ruleProfile = 1;
    int ruleId = 0;
    bool rulesJson = false;
    WatchOptions watchOptions;
};

// The callbacks capture this, so they read and write the fields of this Parts object alone, and
// only while it lives.
CommandLine::Parts::Parts(Streams streams) : io(streams) {
    app.name("qxkb");
    // Exactly one subcommand: qxkb with none, or with two at the top level, is a parser error and
    // so exits with kExitUsage.
    app.require_subcommand(1);
    app.add_option("--simulate", global.simulate,
                   "Work on simulated keyboards of these device types (\"5\", \"3,6\", \"none\") instead of hidraw");
    // needs turns --wire-log without --simulate into a parser error rather than an option that is
    // silently ignored.
    app.add_option("--wire-log", global.wireLog, "With --simulate: write every report, answer and pause to FILE")
        ->needs("--simulate");
    // The check accepts only the defined types, the same set the help text lists, so an unknown
    // number fails during parsing.
    app.add_option("-t,--type", global.deviceType,
                   "Work on this model's settings when no keyboard is connected (" + DefinedTypeList() + ")")
        ->check(CLI::IsMember(DefinedDeviceTypes()));
    const char* const jsonHelp = "Print one JSON document for scripts (English names)";

    auto* list = app.add_subcommand("list", "List the supported keyboards that are present");
    list->add_flag("--json", listJson, jsonHelp);
    // No run is set here; RunQxkb returns through ListKeyboards before run would be called.
    list->callback([this] { listing = true; });

    auto* show = app.add_subcommand("show", "Show a profile's stored effect, key functions, colours and macros");
    show->add_option("-p,--profile", showProfile, "Profile 1-5 (default: the current one)")->check(CLI::Range(1, 5));
    show->add_flag("--json", showJson, jsonHelp);
    show->callback([this] { run = [this](Session& s) { return ShowProfile(s, showProfile, OutputOf(showJson), io); }; });

    auto* effect = app.add_subcommand("effect", "Choose the light effect by number or by name");
    effect->add_option("effect", effectValue, "Effect number (from 1) or name, English or Chinese");
    auto* effectListFlag = effect->add_flag("-l,--list", effectList, "List the effects of the keyboard");
    effect->add_flag("--json", effectJson, "With --list: print one JSON document for scripts (English names)")
        ->needs(effectListFlag);
    effect->callback([this] {
        // --list wins over a given effect. Because the positional is optional, naming neither one
        // reaches the usage error below and not the parser.
        run = [this](Session& s) {
            if (effectList) return ListEffects(s, OutputOf(effectJson), io);
            if (effectValue.empty()) return UsageFail(io, L"name an effect, or --list");
            return ChooseEffect(s, effectValue, io);
        };
    });

    auto* colour = app.add_subcommand("colour", "Colour keys, named as the layout names them, with RRGGBB");
    // "color" reaches the same subcommand, options and callback.
    colour->alias("color");
    colour->add_option("colour", colourValue, "Colour as hexadecimal RRGGBB (\"#ff8000\", \"ff8000\")")->required();
    // A vector positional takes every word after the colour, so there is one colour and then one
    // or more keys.
    colour->add_option("keys", colourKeys, "Keys: labels (\"Esc\", \"F1\"), descriptions (\"Left Shift\") or codes (\"0x29\")")
        ->required();
    colour->callback([this] { run = [this](Session& s) { return ColourKeys(s, colourValue, colourKeys, io); }; });

    auto* assign = app.add_subcommand("assign", "Give a key a function, or its default back");
    assign->add_option("key", assignKey, "The key, as the layout names it")->required();
    auto* functions = assign->add_option_group("function", "The function to assign");
    functions->add_option("--system", choice.system, "System command (\"Lock PC\", \"Show Desktop\", ...)");
    functions->add_option("--multimedia", choice.multimedia, "Multimedia (\"Play/Pause\", \"Mute\", ...)");
    functions->add_option("--mouse", choice.mouse, "Mouse button (\"Left Button\", \"Forward\", ...)");
    functions->add_option("--combo", choice.combination, "Key combination (\"Ctrl+A\", \"Right Alt+F4\", \"Esc\")");
    functions->add_option("--macro", choice.macro, "A stored macro by name");
    functions->add_flag("--default", choice.toDefault, "The key's own function");
    // Exactly one of the six, with --default counting as one: giving none or two of them is a
    // parser error.
    functions->require_option(1);
    assign->callback([this] { run = [this](Session& s) { return AssignFunction(s, assignKey, choice, io); }; });

    auto* macro = app.add_subcommand("macro", "Create, list, show, rename and delete macros");
    // macro runs nothing of its own; a named action is required, and its callback sets run.
    macro->require_subcommand(1);
    auto* create = macro->add_subcommand("create", "Store a macro with steps from a file");
    create->add_option("name", macroName, "Name of the new macro")->required();
    create->add_option("-s,--steps", macroOptions.stepsFile,
                       "File of steps, one a line: down KEY, up KEY, delay MS, mouse-down BUTTON, mouse-up BUTTON")
        ->required();
    create->add_option("-r,--repeat", macroOptions.repeat, "Times the macro plays (1-255)")->check(CLI::Range(1, 255));
    // The range is 0 to 65535, so a delay of 0 is accepted while -r must be at least 1.
    create->add_option("-d,--repeat-delay", macroOptions.repeatDelay, "Delay between repeats in milliseconds")
        ->check(CLI::Range(0, 65535));
    create->callback([this] { run = [this](Session& s) { return CreateMacro(s, macroName, macroOptions, io); }; });
    auto* macroList = macro->add_subcommand("list", "List the stored macros");
    macroList->add_flag("--json", macroListJson, jsonHelp);
    macroList->callback([this] { run = [this](Session& s) { return ListMacros(s, OutputOf(macroListJson), io); }; });
    auto* showMacro = macro->add_subcommand("show", "Print a macro's steps in the steps file's form");
    // create, show, rename and delete all bind macroName; only one of them parses per invocation,
    // so they never overwrite each other.
    showMacro->add_option("name", macroName, "Macro name")->required();
    showMacro->callback([this] { run = [this](Session& s) { return ShowMacro(s, macroName, io); }; });
    auto* rename = macro->add_subcommand("rename", "Rename a macro");
    rename->add_option("name", macroName, "Macro name")->required();
    rename->add_option("new-name", macroNewName, "New name")->required();
    rename->callback([this] { run = [this](Session& s) { return RenameMacro(s, macroName, macroNewName, io); }; });
    auto* remove = macro->add_subcommand("delete", "Delete a macro");
    remove->add_option("name", macroName, "Macro name")->required();
    remove->callback([this] { run = [this](Session& s) { return DeleteMacro(s, macroName, io); }; });

    auto* profile = app.add_subcommand(
        "profile", "Make a profile the current one and send it; it holds while no rule of qxkb rules matches");
    profile->add_option("profile", profileNumber, "Profile 1-5")->required()->check(CLI::Range(1, 5));
    profile->callback([this] { run = [this](Session& s) { return SelectProfile(s, profileNumber, io); }; });

    auto* rules = app.add_subcommand("rules", "List, add and remove the rules that choose a profile by the program in front");
    rules->require_subcommand(1);
    auto* rulesList = rules->add_subcommand("list", "List the model's rules and the profile chosen by hand");
    rulesList->add_flag("--json", rulesJson, jsonHelp);
    rulesList->callback([this] { run = [this](Session& s) { return ListRules(s, OutputOf(rulesJson), io); }; });
    auto* rulesAdd = rules->add_subcommand("add", "While PROGRAM is in front, make PROFILE current");
    rulesAdd->add_option("program", ruleProgram, "The executable's file name, without case (\"firefox\", \"game.exe\")")
        ->required();
    rulesAdd->add_option("profile", ruleProfile, "Profile 1-5")->required()->check(CLI::Range(1, 5));
    rulesAdd->add_option("--title", ruleTitle, "Only while the window's title holds this text (without case)");
    rulesAdd->callback([this] {
        run = [this](Session& s) { return AddRule(s, ruleProgram, ruleProfile, ruleTitle, io); };
    });
    auto* rulesRemove = rules->add_subcommand("remove", "Remove a rule by the number qxkb rules list shows");
    // PositiveNumber refuses 0 and negatives before RemoveRule is reached, so 0 never reaches
    // RemoveRule from this command line.
    rulesRemove->add_option("rule", ruleId, "The rule's number")->required()->check(CLI::PositiveNumber);
    rulesRemove->callback([this] { run = [this](Session& s) { return RemoveRule(s, ruleId, io); }; });

    auto* focus = app.add_subcommand(
        "focus", "Report the program in front: its rule's profile, or the one chosen by hand, becomes current");
    focus->add_option("program", focusProgram, "The executable's file name or path")->required();
    focus->add_option("--title", focusTitle, "The window's title");
    focus->callback([this] { run = [this](Session& s) { return ReportFocus(s, focusProgram, focusTitle, io); }; });

    app.add_subcommand("reset", "Reset the keyboard and the stored settings to their defaults")->callback([this] {
        run = [this](Session& s) { return ResetKeyboard(s, io); };
    });
    app.add_subcommand("apply", "Send everything stored for the current profile again")->callback([this] {
        run = [this](Session& s) { return ApplyStored(s, io); };
    });

    auto* exportCommand = app.add_subcommand("export", "Write all settings of the model to a JSON file");
    exportCommand->add_option("file", exportFile, "The file, or - for the output")->required();
    exportCommand->callback([this] { run = [this](Session& s) { return ExportTo(s, exportFile, io); }; });
    auto* importCommand = app.add_subcommand("import", "Replace all settings of the model with a JSON file's");
    importCommand->add_option("file", importFile, "A file written by qxkb export")->required();
    importCommand->callback([this] { run = [this](Session& s) { return ImportFrom(s, importFile, io); }; });

    auto* watch = app.add_subcommand("watch",
                                     "Send the stored settings to every supported keyboard that arrives, and again after "
                                     "sleep; follow the program in front on X11");
    // An empty group hides the option from help, and ShownOptions leaves it out of the manual page
    // and the completion as well.
    watch->add_option("--arrivals", watchOptions.arrivals,
                      "With --simulate: a pipe of \"add TYPE\" / \"remove TYPE\" lines")
        ->group("");
    watch->add_option("--focus-events", watchOptions.focus, "A pipe of \"PROGRAM<TAB>TITLE\" lines instead of X11")
        ->group("");
    watch->callback([this] {
        // Sets watching alongside run, so the session is started without opening the database when
        // no keyboard is present.
        watching = true;
        run = [this](Session& s) { return Watch(s, watchOptions, io); };
    });
}

// App hands the parser out as const, so it cannot be parsed through CommandLine and these
// callbacks never fire.
CommandLine::CommandLine() : parts_(std::make_unique<Parts>(Streams{std::cout, std::cerr})) {}
CommandLine::~CommandLine() = default;
const CLI::App& CommandLine::App() const { return parts_->app; }

int RunQxkb(int argc, const char* const* argv) {
    // Built directly and not through CommandLine, so the parser and the variables bound to it live
    // on this stack frame for the whole run.
    CommandLine::Parts line(Streams{std::cout, std::cerr});
    const Streams io = line.io;
    try {
        line.app.parse(argc, argv);
    } catch (const CLI::Error& e) {
        // Help and version are answered with 0; everything else the parser refuses is a usage error.
        return line.app.exit(e, io.out, io.err) == 0 ? kExitOk : kExitUsage;
    }

    SessionOptions options;
    options.simulate = line.global.simulate;
    options.wireLog = line.global.wireLog;
    options.deviceType = line.global.deviceType;
    options.language = LanguageFromLocale();
    // Only watch leaves the database closed while no keyboard is connected.
    options.openDatabaseWithoutKeyboard = !line.watching;
    // list needs neither the data directory nor the layout, so it still works when HOME is unset
    // or the layout is not installed.
    if (line.listing) return ListKeyboards(options, OutputOf(line.listJson), io);

    const auto dataRoot = DataRoot();
    const auto configDirectory = ConfigDirectory();
    // Every other command stops here when neither the XDG variables nor HOME give a directory.
    if (!dataRoot || !configDirectory) return Fail(io, L"neither XDG_DATA_HOME/XDG_CONFIG_HOME nor HOME is set");
    const auto layout = LayoutDirectory();
    if (!layout) return Fail(io, L"KeyboardLayout.xml is not installed beside qxkb or in ../share/qxkb");
    options.dataRoot = *dataRoot;
    options.settingsFile = *configDirectory / "settings";
    options.layoutDirectory = *layout;

    Session session(options, io.out);
    // A session that fails to start prints its error and returns kExitFailure before any command
    // runs.
    if (const auto error = session.Start()) return Fail(io, *error);
    // run is set at this point: the parse succeeded with exactly one leaf subcommand, and every
    // leaf other than list sets run in its callback.
    return line.run(session);
}

}  // namespace qx::linux_cli
