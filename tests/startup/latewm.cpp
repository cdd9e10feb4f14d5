// A window manager for the start-up test that gets ready late, as a window
// manager at a slow login does:
//
//   latewm SECONDS
//
// From its first moment it holds the display's redirection (the X server
// hands it every request to show a top-level window), and it writes
// "redirecting" to its standard output once the server has granted that.
// It drops every such request until SECONDS after the first one, as openbox
// does while it sets itself up, and writes "dropped 0x..." for each. Then it
// announces itself (_NET_SUPPORTING_WM_CHECK), writes "ready", and from then
// on shows each window asked for and marks it managed (WM_STATE Normal),
// writing "shown 0x...". Size and place requests are granted as asked, at any
// time. With SECONDS 0 it is ready at once.
//
// Counting from the first request rather than from its own start makes the
// race the same however long the program takes to start on a loaded machine.
#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t atom(xcb_connection_t *connection, std::string_view name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void say(const char *what, xcb_window_t window = XCB_WINDOW_NONE)
{
    if (window == XCB_WINDOW_NONE)
        std::printf("%s\n", what);
    else
        std::printf("%s 0x%x\n", what, window);
    std::fflush(stdout);
}

// Grants a size and place request as asked.
void configure(xcb_connection_t *connection, const xcb_configure_request_event_t &request)
{
    uint32_t values[7];
    int count = 0;
    const uint16_t mask = request.value_mask;
    if (mask & XCB_CONFIG_WINDOW_X)
        values[count++] = static_cast<uint32_t>(request.x);
    if (mask & XCB_CONFIG_WINDOW_Y)
        values[count++] = static_cast<uint32_t>(request.y);
    if (mask & XCB_CONFIG_WINDOW_WIDTH)
        values[count++] = request.width;
    if (mask & XCB_CONFIG_WINDOW_HEIGHT)
        values[count++] = request.height;
    if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH)
        values[count++] = request.border_width;
    if (mask & XCB_CONFIG_WINDOW_SIBLING)
        values[count++] = request.sibling;
    if (mask & XCB_CONFIG_WINDOW_STACK_MODE)
        values[count++] = request.stack_mode;
    xcb_configure_window(connection, request.window, mask, values);
}

// Announces the window manager as EWMH asks: a window of its own named on the
// root window and on itself.
void announce(xcb_connection_t *connection, xcb_screen_t *screen)
{
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t name = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    const xcb_window_t own = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, own, screen->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, own, check, XCB_ATOM_WINDOW, 32, 1, &own);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, own, name, utf8, 8, 6, "latewm");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, screen->root, check, XCB_ATOM_WINDOW, 32, 1,
                        &own);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: latewm SECONDS\n");
        return 2;
    }
    const std::chrono::seconds delay(std::atoi(argv[1]));
    std::optional<Clock::time_point> readyAt;
    if (delay.count() == 0)
        readyAt = Clock::now();

    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "latewm: cannot connect to the X server\n");
        return 1;
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    xcb_screen_t *screen = screens.data;

    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(connection, xcb_change_window_attributes_checked(
                                              connection, screen->root, XCB_CW_EVENT_MASK, &events)),
            &std::free);
        error) {
        std::fprintf(stderr, "latewm: another window manager runs on this display\n");
        return 1;
    }
    say("redirecting");

    const xcb_atom_t wmState = atom(connection, "WM_STATE");
    bool ready = false;
    for (;;) {
        if (!ready && readyAt && Clock::now() >= *readyAt) {
            announce(connection, screen);
            xcb_flush(connection);
            ready = true;
            say("ready");
        }
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(connection),
                                                                           &std::free);
        if (!event) {
            if (xcb_connection_has_error(connection))
                return 0; // the X server ended
            int timeout = -1;
            if (!ready && readyAt) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*readyAt - Clock::now());
                timeout = static_cast<int>(std::max<long long>(left.count(), 0)) + 1;
            }
            pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&descriptor, 1, timeout);
            continue;
        }
        switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
            const auto *request = reinterpret_cast<xcb_map_request_event_t *>(event.get());
            if (!ready) {
                if (!readyAt)
                    readyAt = Clock::now() + delay;
                say("dropped", request->window);
                break;
            }
            // WM_STATE: Normal, no icon window.
            const uint32_t state[2] = {1, XCB_WINDOW_NONE};
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->window, wmState, wmState, 32, 2,
                                state);
            xcb_map_window(connection, request->window);
            xcb_flush(connection);
            say("shown", request->window);
            break;
        }
        case XCB_CONFIGURE_REQUEST:
            configure(connection, *reinterpret_cast<xcb_configure_request_event_t *>(event.get()));
            xcb_flush(connection);
            break;
        default:
            break;
        }
    }
}
