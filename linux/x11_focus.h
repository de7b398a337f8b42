#pragma once
// The program in front on an X11 display: the window manager names the active window in the root
// window's _NET_ACTIVE_WINDOW, and each change of it, like each new title of the active window, is
// a PropertyNotify on the display's connection, which the watcher waits on like any other
// descriptor.
#include <memory>
#include <string>

#include "linux/focus_source.h"

struct xcb_connection_t;

namespace qx::linux_cli {

class X11Focus : public FocusSource {
public:
    // The display DISPLAY names; nullptr when there is none or it refuses the connection.
    static std::unique_ptr<X11Focus> Open();
    ~X11Focus() override;
    X11Focus(const X11Focus&) = delete;
    X11Focus& operator=(const X11Focus&) = delete;

    int Fd() const override;
    // The first call reports the window in front at the start; later ones another window in
    // front, or a new title of the one there.
    FocusNews Receive(FocusedProgram& focused) override;

private:
    X11Focus(xcb_connection_t* connection, unsigned root);
    bool InternAtoms();
    // The active window's program and title; an empty program when no window is active.
    FocusedProgram ActiveProgram(unsigned window);
    std::wstring Title(unsigned window);
    unsigned ActiveWindow();
    // Hears the title changes of window from now on, and no longer those of the one before.
    void WatchTitleOf(unsigned window);

    xcb_connection_t* connection_;
    unsigned root_;
    unsigned activeAtom_ = 0, pidAtom_ = 0, nameAtom_ = 0, utf8Atom_ = 0;
    bool first_ = true;
    // The window last reported, whose title changes are heard, and what was reported.
    unsigned lastWindow_ = 0;
    bool reported_ = false;
    FocusedProgram current_;
};

}  // namespace qx::linux_cli
