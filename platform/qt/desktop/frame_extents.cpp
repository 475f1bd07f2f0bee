#include "platform/qt/desktop/frame_extents.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace tokei {

namespace {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> Own(Reply* reply) {
  return Owned<Reply>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const auto reply = Own(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a property, or none.
std::vector<uint32_t> Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                               xcb_atom_t type) {
  const auto reply =
      Own(xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1024), nullptr));
  if (!reply || reply->format != 32) return {};
  const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// A window on the X server: its connection, its id, and where it stands in its parent.
struct X11Window {
  xcb_connection_t* c;
  xcb_window_t id;
  Owned<xcb_get_geometry_reply_t> geometry;
};

std::optional<X11Window> X11WindowOf(QWidget* window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return std::nullopt;
  xcb_connection_t* c = x11->connection();
  const auto id = static_cast<xcb_window_t>(window->winId());
  auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
  if (!geometry) return std::nullopt;
  return X11Window{c, id, std::move(geometry)};
}

// _NET_FRAME_EXTENTS' left, right, top and bottom.
QMargins Margins(const std::vector<uint32_t>& lrtb) {
  return QMargins(static_cast<int>(lrtb[0]), static_cast<int>(lrtb[2]), static_cast<int>(lrtb[1]),
                  static_cast<int>(lrtb[3]));
}

}  // namespace

std::optional<QMargins> FrameExtents(QWidget* window) {
  const std::optional<X11Window> w = X11WindowOf(window);
  if (!w) return std::nullopt;
  xcb_connection_t* c = w->c;
  const xcb_window_t id = w->id;
  const xcb_window_t root = w->geometry->root;

  // Only a window manager that says it answers is asked.
  const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
  const std::vector<uint32_t> supported =
      Property(c, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
  if (request == XCB_ATOM_NONE ||
      std::find(supported.begin(), supported.end(), request) == supported.end()) {
    return std::nullopt;
  }

  xcb_client_message_event_t ask{};
  ask.response_type = XCB_CLIENT_MESSAGE;
  ask.format = 32;
  ask.window = id;
  ask.type = request;
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ask));
  xcb_flush(c);
  // The answer is a property on the window; it comes within milliseconds, later from a window
  // manager kept busy. One that says it answers and never does costs the start-up a second, once.
  using namespace std::chrono_literals;
  const auto give_up = std::chrono::steady_clock::now() + 1s;
  do {
    const std::vector<uint32_t> lrtb = Property(c, id, extents, XCB_ATOM_CARDINAL);
    if (lrtb.size() == 4) return Margins(lrtb);
    std::this_thread::sleep_for(2ms);
  } while (std::chrono::steady_clock::now() < give_up);
  return std::nullopt;
}

std::optional<QRect> FramePlace(QWidget* window) {
  const std::optional<X11Window> w = X11WindowOf(window);
  if (!w) return std::nullopt;
  const auto place = Own(xcb_translate_coordinates_reply(
      w->c, xcb_translate_coordinates(w->c, w->id, w->geometry->root, 0, 0), nullptr));
  if (!place) return std::nullopt;
  const QRect inside(place->dst_x, place->dst_y, w->geometry->width, w->geometry->height);
  // The frame the window manager has put around it, if any.
  const std::vector<uint32_t> lrtb =
      Property(w->c, w->id, Atom(w->c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
  return lrtb.size() == 4 ? inside.marginsAdded(Margins(lrtb)) : inside;
}

}  // namespace tokei
