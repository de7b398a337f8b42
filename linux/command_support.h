#pragma once
// What several commands check before they act.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "exchange/settings_json.h"
#include "linux/commands.h"

namespace qx::linux_cli {

// nullopt when a supported keyboard is connected; otherwise the exit code after the line that
// says what is missing (a keyboard, or access to its node and the udev rule that gives it).
std::optional<int> RequireKeyboard(Session& session, Streams io);
// nullopt when the model's database can be written now; otherwise the exit code after the line
// that says it is locked.
std::optional<int> RequireWritableDatabase(Session& session, Streams io);
// A listing's JSON document on the output, indented, with a final newline.
void PrintJson(Streams io, const nlohmann::json& document);
// The version every listing's JSON document carries; it changes only when a field changes meaning
// or goes away.
constexpr int kJsonOutputVersion = 1;
// Macros as both `show` and `macro list` print them in JSON.
nlohmann::json MacrosJson(ConfigDatabase& database);
// The whole file, or nullopt.
std::optional<std::string> ReadWholeFile(const std::string& path);
// The stored macro called name.
std::optional<MacroRow> FindMacro(ConfigDatabase& database, const std::wstring& name);
// The id of the macro called name, 0 when there is none.
int FindMacroId(Session& session, const std::wstring& name);

}  // namespace qx::linux_cli
