#pragma once
// Whether a keyboard can hold a macro library, asked before anything is stored: the same limits
// the uploads apply when they silently send nothing (or cut a macro), answered up front.
#include <vector>

#include "device/feature_reports.h"

namespace qx {

enum class MacroCapacity {
    Fits,
    TooManySteps,    // the library, or one macro of it, is larger than the keyboard's memory
    TooManyMacros,   // more macros than the keyboard's directory has entries
};

// The verdict for uploading library (every stored macro with its steps, in list order) to a
// keyboard of deviceType. Types 1 and 3 check the library budget, the 100-entry directory and the
// 3200-byte frame; types 5 and 6 the budget and their frame; type 2, which holds one macro per
// slot, that every macro's events fit one key-binding report. Unknown types hold anything.
MacroCapacity CheckMacroLibrary(int deviceType, const std::vector<MacroSteps>& library);

// The most macros a keyboard of deviceType keeps in its library; 0 when it has no such limit.
int MaxLibraryMacros(int deviceType);

}  // namespace qx
