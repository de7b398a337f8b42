// qxkb watch: udev arrivals, or simulated ones from a pipe, logind's resumes, and the program in
// front from the X display or a pipe.
#include <fcntl.h>

#include <cstdlib>

#include "linux/command_support.h"
#include "linux/logind_resumes.h"
#include "linux/pipe_arrivals.h"
#include "linux/pipe_focus.h"
#include "linux/udev_arrivals.h"
#include "linux/watcher.h"
#include "linux/x11_focus.h"
#include "storage/utf8_text.h"

namespace qx::linux_cli {
namespace {

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// The X display's focus. A Wayland session's X display (Xwayland) sees only the X programs, so
// there a line says that the program in front is not followed, as it does for a display that
// refuses; with no display at all it stays quiet: a watcher started before the desktop, or on a
// machine without one, has nothing to follow.
std::unique_ptr<FocusSource> DisplayFocus(Streams io) {
    if (Set("WAYLAND_DISPLAY")) {
        io.err << "qxkb: the program in front cannot be followed on Wayland; report it with qxkb focus (see the README)"
               << std::endl;
        return nullptr;
    }
    if (auto x11 = X11Focus::Open()) return x11;
    if (Set("DISPLAY")) {
        io.err << "qxkb: cannot connect to the X display " << std::getenv("DISPLAY")
               << ": the program in front is not followed" << std::endl;
    }
    return nullptr;
}

}  // namespace

int Watch(Session& session, const WatchOptions& options, Streams io) {
    std::unique_ptr<ArrivalSource> source;
    if (!options.arrivals.empty()) {
        if (!session.Simulator()) return Fail(io, L"--arrivals needs --simulate");
        // Opening blocks until the writer opens its end, so the first wait never sees a pipe
        // without a writer (which would read as its end).
        const int fd = ::open(options.arrivals.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return Fail(io, L"cannot open " + FromUtf8(options.arrivals));
        source = std::make_unique<PipeArrivals>(fd, *session.Simulator());
    } else {
        source = UdevArrivals::Open();
        if (!source) return Fail(io, L"cannot listen to udev for keyboards that arrive");
    }
    std::unique_ptr<FocusSource> focus;
    if (!options.focus.empty()) {
        // Opened after the arrivals, blocking the same way: the writer opens them in this order.
        const int fd = ::open(options.focus.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return Fail(io, L"cannot open " + FromUtf8(options.focus));
        focus = std::make_unique<PipeFocus>(fd);
    } else {
        focus = DisplayFocus(io);
    }
    // Subscribed before the line below, so whoever waits for it misses no resume.
    std::string busError;
    const std::unique_ptr<LogindResumes> resumes = LogindResumes::Open(busError);
    if (!resumes) {
        io.err << "qxkb: no system bus (" << busError << "): settings are not sent again after sleep" << std::endl;
    }
    io.out << "watching for keyboards" << (focus ? " and the program in front" : "") << std::endl;
    return RunWatcher(session.Controller(), *source, resumes.get(), focus.get(), io.err);
}

}  // namespace qx::linux_cli
