/*
 * Builds the list of macros, with their steps, that a save would leave behind, and the message
 * shown when that list does not fit. ReadStoredLibrary loads each macro's records from the
 * database, and LibraryAfterSave folds the edited steps into a copy of that list.
 * MacroCapacityMessage turns a verdict into text, filling in the device's macro limit where the
 * text asks for it.
 */
#include "window_rules/macro_capacity_check.h"

#include "resources/ui_texts.h"

namespace qx {
namespace {
constexpr int kTextTooManySteps = 560;
constexpr int kTextTooManyMacros = 561;
}  // namespace

// Makes one extra GetMacroRecords query per macro; each row is moved into its entry, so macros is
// left holding moved-from rows.
std::vector<MacroSteps> ReadStoredLibrary(ConfigDatabase& database) {
    std::vector<MacroRow> macros;
    database.GetMacros(macros);
    std::vector<MacroSteps> library;
    library.reserve(macros.size());
    for (MacroRow& macro : macros) {
        MacroSteps entry{std::move(macro), {}};
        database.GetMacroRecords(entry.macro.macroId, entry.steps);
        library.push_back(std::move(entry));
    }
    return library;
}

// An id above 0 that matches no stored macro also falls through and is appended as a new entry.
std::vector<MacroSteps> LibraryAfterSave(std::vector<MacroSteps> stored, int macroId,
                                         const std::vector<MacroRecordRow>& steps) {
    if (macroId > 0) {
        for (MacroSteps& m : stored)
            if (m.macro.macroId == macroId) {
                m.steps = steps;
                return stored;
            }
    }
    MacroSteps added;
    added.macro.macroId = macroId;
    added.steps = steps;
    stored.push_back(std::move(added));
    return stored;
}

std::wstring MacroCapacityMessage(MacroCapacity verdict, int deviceType, int languageId) {
    switch (verdict) {
    case MacroCapacity::Fits: return {};
    case MacroCapacity::TooManySteps: return GetUIText(kTextTooManySteps, languageId);
    case MacroCapacity::TooManyMacros: {
        std::wstring text = GetUIText(kTextTooManyMacros, languageId);
        // Only the first %1 is replaced; a text without one is returned as read.
        if (const auto at = text.find(L"%1"); at != std::wstring::npos)
            text.replace(at, 2, std::to_wstring(MaxLibraryMacros(deviceType)));
        return text;
    }
    }
    return {};
}

}  // namespace qx
