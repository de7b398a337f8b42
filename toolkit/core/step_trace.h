#pragma once
// Where the time goes: with QXKB_TRACE naming a file, TraceStep records a label and the moment
// (the performance counter, in milliseconds) in memory; the records are appended to that file
// when the process ends. Without the variable a step costs one test of a flag. Labels are
// string literals: only the pointer is kept.
#include "toolkit/core/qxui_export.h"

namespace QxUI {

QXUI_API void TraceStep(const char* label);
// The same with a number beside the label (a size, an id, a count).
QXUI_API void TraceStep(const char* label, long long value);
// Writes what is recorded so far and empties the record; also runs at exit.
QXUI_API void TraceFlush();

}  // namespace QxUI
