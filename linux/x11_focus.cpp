#include "linux/x11_focus.h"

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "linux/process_program.h"
#include "storage/utf8_text.h"

namespace qx::linux_cli {
namespace {

// Replies are malloc'ed by xcb.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

Reply<xcb_get_property_reply_t> Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom, uint32_t longs) {
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, longs), nullptr));
}

// The first 32-bit value of a property; 0 when it has none.
uint32_t FirstCard32(xcb_get_property_reply_t* reply) {
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply) < 4) return 0;
    uint32_t value;
    std::memcpy(&value, xcb_get_property_value(reply), sizeof value);
    return value;
}

std::string Bytes(xcb_get_property_reply_t* reply) {
    if (!reply || reply->format != 8) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply)),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply)));
}

// WM_NAME of type STRING is Latin-1.
std::wstring FromLatin1(const std::string& text) {
    std::wstring wide;
    for (unsigned char c : text) wide.push_back(static_cast<wchar_t>(c));
    return wide;
}

}  // namespace

std::unique_ptr<X11Focus> X11Focus::Open() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return nullptr;
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) {
        xcb_disconnect(c);
        return nullptr;
    }
    std::unique_ptr<X11Focus> focus(new X11Focus(c, screens.data->root));
    if (!focus->InternAtoms()) return nullptr;
    // Subscribed before the first read, so no change between the two is missed.
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, focus->root_, XCB_CW_EVENT_MASK, &events);
    xcb_flush(c);
    return focus;
}

X11Focus::X11Focus(xcb_connection_t* connection, unsigned root) : connection_(connection), root_(root) {}

X11Focus::~X11Focus() { xcb_disconnect(connection_); }

int X11Focus::Fd() const { return xcb_get_file_descriptor(connection_); }

bool X11Focus::InternAtoms() {
    activeAtom_ = Intern(connection_, "_NET_ACTIVE_WINDOW");
    pidAtom_ = Intern(connection_, "_NET_WM_PID");
    nameAtom_ = Intern(connection_, "_NET_WM_NAME");
    utf8Atom_ = Intern(connection_, "UTF8_STRING");
    return activeAtom_ != XCB_ATOM_NONE && pidAtom_ != XCB_ATOM_NONE && nameAtom_ != XCB_ATOM_NONE;
}

unsigned X11Focus::ActiveWindow() {
    const auto reply = Property(connection_, root_, activeAtom_, 1);
    return FirstCard32(reply.get());
}

std::wstring X11Focus::Title(unsigned window) {
    const auto name = Property(connection_, window, nameAtom_, kRuleTitleMaxChars * 4);
    if (name && name->type == utf8Atom_ && name->value_len > 0) return FromUtf8(Bytes(name.get()));
    const auto legacy = Property(connection_, window, XCB_ATOM_WM_NAME, kRuleTitleMaxChars * 4);
    const std::string text = Bytes(legacy.get());
    return legacy && legacy->type == XCB_ATOM_STRING ? FromLatin1(text) : FromUtf8(text);
}

FocusedProgram X11Focus::ActiveProgram(unsigned window) {
    FocusedProgram focused;
    if (window == XCB_WINDOW_NONE) return focused;
    const auto pid = Property(connection_, window, pidAtom_, 1);
    focused.program = ProgramOfProcess(static_cast<pid_t>(FirstCard32(pid.get())));
    focused.title = Title(window);
    return focused;
}

void X11Focus::WatchTitleOf(unsigned window) {
    // Event masks are each client's own: this changes nothing for other programs. A window
    // already gone answers with an error event, which the next drain throws away.
    const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    const uint32_t properties = XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (lastWindow_ != XCB_WINDOW_NONE) xcb_change_window_attributes(connection_, lastWindow_, XCB_CW_EVENT_MASK, &none);
    if (window != XCB_WINDOW_NONE) xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &properties);
    lastWindow_ = window;
}

FocusNews X11Focus::Receive(FocusedProgram& focused) {
    FocusNews news = FocusNews::None;
    bool activeChanged = first_;
    bool titleChanged = false;
    first_ = false;
    // Events that come while a reply is awaited wait in xcb's queue, where poll() cannot see them:
    // they are taken before the watcher sleeps again.
    while (true) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
                const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
                if (property->window == root_ && property->atom == activeAtom_) activeChanged = true;
                if (property->window == lastWindow_ && lastWindow_ != XCB_WINDOW_NONE &&
                    (property->atom == nameAtom_ || property->atom == XCB_ATOM_WM_NAME)) {
                    titleChanged = true;
                }
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection_)) return FocusNews::Broken;
        if (activeChanged) {
            activeChanged = false;
            titleChanged = false;
            const unsigned window = ActiveWindow();
            // Window managers set the property again for the same window; only another window is news.
            if (reported_ && window == lastWindow_) continue;
            // Subscribed before the title is read, so no later change of it is missed.
            WatchTitleOf(window);
            reported_ = true;
            current_ = ActiveProgram(window);
        } else if (titleChanged) {
            // The window in front named itself anew (a browser's tab, an editor's file).
            titleChanged = false;
            std::wstring title = Title(lastWindow_);
            if (title == current_.title) continue;
            current_.title = std::move(title);
        } else {
            return news;
        }
        focused = current_;
        news = FocusNews::Changed;
    }
}

}  // namespace qx::linux_cli
