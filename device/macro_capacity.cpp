/*
 * Answers whether a macro library fits a keyboard by running the same budget check and frame
 * builders the uploads use. A verdict of Fits therefore means the builder would produce a frame.
 * The protocol family of the device type picks which checks apply.
 */
#include "device/macro_capacity.h"

#include "device/device_types.h"
#include "device/hid_device_manager.h"
#include "device/key_functions.h"
#include "device/output_reports.h"
#include "device/type2_reports.h"

namespace qx {
namespace {

int StepCount(const std::vector<MacroSteps>& library) {
    int steps = 0;
    for (const MacroSteps& m : library) steps += static_cast<int>(m.steps.size());
    return steps;
}

bool BudgetAllows(const std::vector<MacroSteps>& library) {
    return MacroLibraryFits(static_cast<int>(library.size()), StepCount(library));
}

}  // namespace

int MaxLibraryMacros(int deviceType) {
    // Only the feature family has a directory limit; every other family answers 0.
    return FamilyOf(deviceType) == ProtocolFamily::Feature ? static_cast<int>(kFeatureMacroDirectoryEntries) : 0;
}

MacroCapacity CheckMacroLibrary(int deviceType, const std::vector<MacroSteps>& library) {
    switch (FamilyOf(deviceType)) {
    case ProtocolFamily::Feature:
        // The directory count is checked first, so a library over both limits reports
        // TooManyMacros.
        if (library.size() > kFeatureMacroDirectoryEntries) return MacroCapacity::TooManyMacros;
        if (!BudgetAllows(library) || !BuildFeatureMacroFrame(library)) return MacroCapacity::TooManySteps;
        return MacroCapacity::Fits;
    case ProtocolFamily::OutputReport:
        if (!BudgetAllows(library) || !BuildOutputMacroStream(library)) return MacroCapacity::TooManySteps;
        return MacroCapacity::Fits;
    case ProtocolFamily::BbAa:
        // The binding report carries the events after its header; what does not fit is cut.
        for (const MacroSteps& m : library)
            if (Type2MacroEvents(m.steps).size() > kLargeFeatureReportSize - kType2BindEventsStart)
                return MacroCapacity::TooManySteps;
        return MacroCapacity::Fits;
    case ProtocolFamily::None: break;
    }
    return MacroCapacity::Fits;
}

}  // namespace qx
