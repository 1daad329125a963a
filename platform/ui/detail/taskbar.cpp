#include "platform/ui/detail/qt.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef MV_UI_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>
#endif

namespace platform::ui::detail {

#ifdef MV_UI_XCB
namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)), name);
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    std::free(r);
    return a;
}

}  // namespace
#endif

void SetSkipTaskBar(QWidget* window, bool skip) {
#ifdef MV_UI_XCB
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    const auto win = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE"), skipTaskBar = Atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskBar == XCB_ATOM_NONE) return;
    if (!window->isVisible()) {
        // Not mapped yet: the state is the window's own property, which the
        // toolkit merges with its states when it maps the window.
        std::vector<xcb_atom_t> atoms;
        const auto cookie = xcb_get_property(c, 0, win, state, XCB_ATOM_ATOM, 0, 1024);
        if (xcb_get_property_reply_t* r = xcb_get_property_reply(c, cookie, nullptr)) {
            if (r->format == 32 && r->type == XCB_ATOM_ATOM) {
                const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
                for (int i = 0, n = xcb_get_property_value_length(r) / 4; i < n; ++i)
                    if (v[i] != skipTaskBar) atoms.push_back(v[i]);
            }
            std::free(r);
        }
        if (skip) atoms.push_back(skipTaskBar);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, state, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(atoms.size()), atoms.data());
    } else {
        // Mapped: the window manager owns the state; ask it.
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = win;
        ev.type = state;
        ev.data.data32[0] = skip ? 1 : 0;  // _NET_WM_STATE_ADD / _REMOVE
        ev.data.data32[1] = skipTaskBar;
        ev.data.data32[3] = 1;  // from a normal application
        xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&ev));
    }
    xcb_flush(c);
#else
    (void)window;
    (void)skip;
#endif
}

}  // namespace platform::ui::detail
