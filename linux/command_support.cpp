/*
 * Helpers that several commands share: error lines with their exit codes, JSON printing, checks
 * for a connected keyboard and a writable database, whole-file reading and lookup of macros by
 * name. Each Require check returns nullopt to let the command go on, or the exit code after
 * printing one line.
 */
#include "linux/command_support.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "storage/utf8_text.h"

namespace qx::linux_cli {

namespace {
// Where the udev rule is installed, for the hint on a permission error.
const char kUdevRuleHint[] =
    "install the udev rule that gives you access to the keyboard: sudo cp 70-qxkb.rules /etc/udev/rules.d/ "
    "(cmake --install puts it in <prefix>/lib/udev/rules.d/), then sudo udevadm control --reload && "
    "sudo udevadm trigger, and plug the keyboard in again";
}  // namespace

int Fail(Streams io, const std::wstring& message) {
    io.err << "qxkb: " << Narrow(message) << '\n';
    return kExitFailure;
}

int UsageFail(Streams io, const std::wstring& message) {
    // Prints the same line as Fail, then discards Fail's kExitFailure in favour of kExitUsage.
    Fail(io, message);
    return kExitUsage;
}

void PrintJson(Streams io, const nlohmann::json& document) {
    // Names come from the database: text that is not UTF-8 is replaced, never thrown over.
    io.out << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

nlohmann::json MacrosJson(ConfigDatabase& database) {
    std::vector<MacroRow> macros;
    database.GetMacros(macros);
    nlohmann::json list = nlohmann::json::array();
    for (const MacroRow& macro : macros) {
        std::vector<MacroRecordRow> steps;
        // Each macro's steps are fetched only to count them: one database query for each macro.
        database.GetMacroRecords(macro.macroId, steps);
        list.push_back({{"name", Narrow(macro.name)},
                        {"steps", steps.size()},
                        {"repeat", macro.playTimes},
                        {"repeat_delay", macro.delayTime}});
    }
    return list;
}

std::string Narrow(const std::wstring& text) { return ToUtf8(text); }

std::optional<int> RequireKeyboard(Session& session, Streams io) {
    if (session.Controller().IsConnected()) return std::nullopt;
    // A keyboard whose node was refused gets the udev hint instead of the generic line, and still
    // exits with kExitFailure.
    if (const HidrawBackend* hidraw = session.Hidraw(); hidraw && !hidraw->DeniedNode().empty()) {
        io.err << "qxkb: no permission to open " << hidraw->DeniedNode() << "; " << kUdevRuleHint << '\n';
        return kExitFailure;
    }
    return Fail(io, L"no supported keyboard is connected (qxkb list shows what is found)");
}

std::optional<int> RequireWritableDatabase(Session& session, Streams io) {
    ConfigDatabase& database = session.Controller().Database();
    // A write transaction is the only sure test: it waits for other writers as every operation
    // does, and is given back at once.
    ConfigDatabase::Batch probe(database);
    if (probe.IsActive()) return std::nullopt;
    return Fail(io, LockedDatabaseMessage(database));
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // An empty file that opens yields an empty string, not nullopt.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::optional<MacroRow> FindMacro(ConfigDatabase& database, const std::wstring& name) {
    std::vector<MacroRow> macros;
    database.GetMacros(macros);
    for (const MacroRow& macro : macros) {
        // An exact, case-sensitive match; when two macros share a name, the first one GetMacros
        // returns wins.
        if (macro.name == name) return macro;
    }
    return std::nullopt;
}

int FindMacroId(Session& session, const std::wstring& name) {
    const std::optional<MacroRow> macro = FindMacro(session.Controller().Database(), name);
    // Callers take 0 to mean that no macro has this name.
    return macro ? macro->macroId : 0;
}

}  // namespace qx::linux_cli
