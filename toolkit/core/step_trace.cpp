#include "toolkit/core/step_trace.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace QxUI {

namespace {
struct Record {
    LONGLONG ticks;
    DWORD thread;
    const char* label;
    long long value;
    bool hasValue;
};

struct Trace {
    wchar_t path[MAX_PATH] = {};
    bool on = false;
    LARGE_INTEGER frequency = {};
    std::mutex lock;  // the multimedia timer thread repaints too
    std::vector<Record> records;

    Trace() {
        on = ::GetEnvironmentVariableW(L"QXKB_TRACE", path, MAX_PATH) > 0;
        if (!on) return;
        ::QueryPerformanceFrequency(&frequency);
        records.reserve(1 << 16);
        std::atexit(TraceFlush);
    }
};

// Never destroyed: the flush at exit runs after the destructors of function-local statics
// registered later than it.
Trace& TheTrace() {
    static Trace* trace = new Trace;
    return *trace;
}

void Add(const char* label, long long value, bool hasValue) {
    Trace& t = TheTrace();
    if (!t.on) return;
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    std::lock_guard<std::mutex> hold(t.lock);
    t.records.push_back({now.QuadPart, ::GetCurrentThreadId(), label, value, hasValue});
}
}  // namespace

void TraceStep(const char* label) { Add(label, 0, false); }

void TraceStep(const char* label, long long value) { Add(label, value, true); }

void TraceFlush() {
    Trace& t = TheTrace();
    if (!t.on) return;
    std::lock_guard<std::mutex> hold(t.lock);
    FILE* out = _wfopen(t.path, L"ab");
    if (!out) return;
    // One line per step: the moment in ms, the thread, the label and its number, if any.
    const double perMs = static_cast<double>(t.frequency.QuadPart) / 1000.0;
    for (const Record& r : t.records) {
        if (r.hasValue)
            std::fprintf(out, "%.3f %lu %s %lld\n", static_cast<double>(r.ticks) / perMs, r.thread, r.label, r.value);
        else
            std::fprintf(out, "%.3f %lu %s\n", static_cast<double>(r.ticks) / perMs, r.thread, r.label);
    }
    std::fclose(out);
    t.records.clear();
}

}  // namespace QxUI
