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
    const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

struct Estado {
    xcb_connection_t* c = nullptr;
    xcb_window_t win = 0;
    xcb_atom_t state = XCB_ATOM_NONE, skip = XCB_ATOM_NONE;
};

std::optional<Estado> EstadoX11(QWidget* window) {
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Estado e;
    e.c = x11 ? x11->connection() : nullptr;
    if (!e.c) return std::nullopt;
    e.win = static_cast<xcb_window_t>(window->winId());
    e.state = Atom(e.c, "_NET_WM_STATE");
    e.skip = Atom(e.c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (e.state == XCB_ATOM_NONE || e.skip == XCB_ATOM_NONE) return std::nullopt;
    return e;
}

// The window's _NET_WM_STATE atoms other than the skip-taskbar one, and whether it was there.
std::vector<xcb_atom_t> OutrosEstados(const Estado& e, bool& tinha) {
    std::vector<xcb_atom_t> atoms;
    tinha = false;
    const auto cookie = xcb_get_property(e.c, 0, e.win, e.state, XCB_ATOM_ATOM, 0, 1024);
    if (xcb_get_property_reply_t* r = xcb_get_property_reply(e.c, cookie, nullptr)) {
        if (r->format == 32 && r->type == XCB_ATOM_ATOM) {
            const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
            for (int i = 0, n = xcb_get_property_value_length(r) / 4; i < n; ++i) {
                if (v[i] == e.skip) tinha = true;
                else atoms.push_back(v[i]);
            }
        }
        std::free(r);
    }
    return atoms;
}

}  // namespace
#endif

void SetSkipTaskBar(QWidget* window, bool skip) {
#ifdef MV_UI_XCB
    const auto e = EstadoX11(window);
    if (!e) return;
    if (!window->isVisible()) {
        // Not mapped yet: the state is the window's own property, which the
        // toolkit merges with its states when it maps the window.
        bool tinha = false;
        std::vector<xcb_atom_t> atoms = OutrosEstados(*e, tinha);
        if (skip) atoms.push_back(e->skip);
        xcb_change_property(e->c, XCB_PROP_MODE_REPLACE, e->win, e->state, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(atoms.size()), atoms.data());
    } else {
        // Mapped: the window manager owns the state; ask it.
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(e->c)).data;
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = e->win;
        ev.type = e->state;
        ev.data.data32[0] = skip ? 1 : 0;  // _NET_WM_STATE_ADD / _REMOVE
        ev.data.data32[1] = e->skip;
        ev.data.data32[3] = 1;  // from a normal application
        xcb_send_event(e->c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&ev));
    }
    xcb_flush(e->c);
#else
    (void)window;
    (void)skip;
#endif
}

std::optional<bool> SkipsTaskBar(QWidget* window) {
#ifdef MV_UI_XCB
    const auto e = EstadoX11(window);
    if (!e) return std::nullopt;
    bool tinha = false;
    OutrosEstados(*e, tinha);
    return tinha;
#else
    (void)window;
    return std::nullopt;
#endif
}

}  // namespace platform::ui::detail
