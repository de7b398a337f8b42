#pragma once
// The check before the editor stores a macro: would the keyboard still hold the whole library
// with this macro in it? A macro it cannot hold is refused with a message instead of being
// stored and then left out of (or cut in) the upload.
#include <string>
#include <vector>

#include "device/feature_reports.h"
#include "device/macro_capacity.h"
#include "storage/config_database.h"

namespace qx {

// Every stored macro with its steps, in list order.
std::vector<MacroSteps> ReadStoredLibrary(ConfigDatabase& database);

// stored with macro macroId's steps replaced by steps; macroId < 1 (not stored yet) adds the macro
// at the end, where a new macro's list index will be.
std::vector<MacroSteps> LibraryAfterSave(std::vector<MacroSteps> stored, int macroId,
                                         const std::vector<MacroRecordRow>& steps);

// What the user reads when a save is refused, in languageId; empty for MacroCapacity::Fits.
std::wstring MacroCapacityMessage(MacroCapacity verdict, int deviceType, int languageId);

}  // namespace qx
