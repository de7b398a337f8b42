// A small X client for the focus tests. "x_window window TITLE" maps a window with the title and
// this process's _NET_WM_PID, prints its id and stays until the display goes. "x_window activate
// ID" does what a window manager does when a window comes to the front: it names the window in
// the root's _NET_ACTIVE_WINDOW (the virtual display has no window manager of its own).
// "x_window title ID TITLE" gives the window a new title, as a browser does for another tab.
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

int MapWindow(xcb_connection_t* c, xcb_screen_t* screen, const std::string& title) {
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    const uint32_t pid = static_cast<uint32_t>(::getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Intern(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Intern(c, "_NET_WM_NAME"), Intern(c, "UTF8_STRING"), 8,
                        static_cast<uint32_t>(title.size()), title.data());
    xcb_map_window(c, window);
    xcb_flush(c);
    std::printf("%u\n", window);
    std::fflush(stdout);
    // Until the display closes the connection.
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) std::free(event);
    return 0;
}

// A round trip: what was asked is done when this process ends.
void Sync(xcb_connection_t* c) {
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

int Activate(xcb_connection_t* c, xcb_screen_t* screen, const char* id) {
    const uint32_t window = static_cast<uint32_t>(std::strtoul(id, nullptr, 10));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, Intern(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32,
                        1, &window);
    Sync(c);
    return 0;
}

int Retitle(xcb_connection_t* c, const char* id, const std::string& title) {
    const uint32_t window = static_cast<uint32_t>(std::strtoul(id, nullptr, 10));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Intern(c, "_NET_WM_NAME"), Intern(c, "UTF8_STRING"), 8,
                        static_cast<uint32_t>(title.size()), title.data());
    Sync(c);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "window" || mode == "activate") && argc == 3) && !(mode == "title" && argc == 4)) {
        std::fprintf(stderr, "usage: x_window window TITLE | x_window activate ID | x_window title ID TITLE\n");
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "x_window: no display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const int code = mode == "window"     ? MapWindow(c, screens.data, argv[2])
                     : mode == "activate" ? Activate(c, screens.data, argv[2])
                                          : Retitle(c, argv[2], argv[3]);
    xcb_disconnect(c);
    return code;
}
