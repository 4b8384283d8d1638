/*
 * Starts SDL's video subsystem, creates a window with a graphics device on it, and turns SDL's
 * event queue into WindowEvents. The constructor needs a running video driver before it can create
 * the window, and the window before the device. Close undoes this in reverse and serves both the
 * destructor and a constructor that fails halfway. Pointer positions leave here in drawing pixels
 * from the bottom left, whereas SDL counts window units from the top left.
 */
#include "engine/render/window.h"

#include <SDL.h>
#include <fmt/core.h>

#include <stdexcept>
#include <string_view>

#include "engine/render/graphics_device.h"

namespace Engine {
namespace {

// The override priority puts `driver` ahead of the SDL_VIDEODRIVER environment variable. The hint
// is reset afterwards so that a later start of the subsystem is not bound to it.
bool StartVideoDriver(const char* driver) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return started;
}

void StartOffscreenVideo() {
  // Without a window to close, an interrupt must end the process rather than become a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // With SDL_VIDEODRIVER set to "dummy", the offscreen driver is not tried at all. With any other
  // value, or none, "offscreen" goes first and "dummy" is the fallback.
  const bool dummyOnly = asked && std::string_view(asked) == "dummy";
  if ((!dummyOnly && StartVideoDriver("offscreen")) || StartVideoDriver("dummy")) return;
  throw std::runtime_error(fmt::format("Cannot draw without a display: {}", SDL_GetError()));
}

void StartDisplayVideo() {
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    // SDL settles for an invisible window when it finds no display.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // An invisible driver is accepted only if the environment variable is set. Otherwise the
    // subsystem is stopped here, because the constructor calls this function outside its try block
    // and would not clean up.
    if (SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy")) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  throw std::runtime_error("There is no display to open a window on. Start the game from a desktop.");
}

std::optional<WindowEvent::Kind> WindowChangeKind(int change) {
  switch (change) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return WindowEvent::Kind::FocusGained;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return WindowEvent::Kind::FocusLost;
    case SDL_WINDOWEVENT_MINIMIZED:
      return WindowEvent::Kind::Minimized;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      return WindowEvent::Kind::Restored;
    // SDL sends this for each change of size, whoever caused it. SDL_WINDOWEVENT_RESIZED would
    // come on top of it for some of them, so it is left to the default case and a resize is
    // reported once.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return WindowEvent::Kind::Resized;
    default:
      return std::nullopt;
  }
}

WindowEvent MakeWindowEvent(WindowEvent::Kind kind, Vec2 position = {}, std::string text = {}) {
  return {kind, position, {}, std::move(text)};
}

}  // namespace

Window::Window(const WindowOptions& options) : offscreen(options.offscreen) {
  Uint32 flags = 0;
  if (options.offscreen) {
    StartOffscreenVideo();
  } else {
    StartDisplayVideo();
    flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  // The video subsystem runs from here on, and a constructor that throws does not get its
  // destructor run, so the handler calls Close itself.
  try {
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
    if (!window) throw std::runtime_error(fmt::format("Cannot open a window: {}", SDL_GetError()));
    if (!options.offscreen) SDL_SetWindowMinimumSize(window, 320, 180);
    device = std::make_unique<GraphicsDevice>(window, options.software, !options.offscreen);
    // A current context means that the device draws through OpenGL. Without one `takeFrame` stays
    // null and Present does no more than the device's own Present.
    if (options.offscreen && SDL_GL_GetCurrentContext() != nullptr) {
      takeFrame = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    }
  } catch (...) {
    Close();
    throw;
  }
}

Window::~Window() {
  Close();
}

void Window::Close() {
  // The device was built on the window, so it goes first.
  device.reset();
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Present() {
  device->Present();
  if (takeFrame != nullptr) takeFrame();
}

Vec2 Window::Size() const {
  return device->Size();
}

bool Window::IsMinimized() const {
  return minimizedOffscreen || (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

float Window::Density() const {
  float diagonal = 0;
  const bool known = SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &diagonal, nullptr, nullptr) == 0;
  return known && diagonal > 0 ? diagonal : 96;
}

Vec2 Window::ToScreen(int x, int y) const {
  int width = 1;
  int height = 1;
  SDL_GetWindowSize(window, &width, &height);
  // The half moves the point to the middle of its unit, and the ratio turns units into pixels. In
  // an 800x600 window drawn at 1600x1200, (0, 0) becomes (0.5, 599.5) and then (1, 1199).
  return Vec2(x + 0.5f, height - y - 0.5f) * Size() / Vec2(width, height);
}

std::optional<WindowEvent> Window::Poll() {
  using enum WindowEvent::Kind;
  SDL_Event event;
  // Events of no interest leave the switch but not the loop, so an empty result means that the
  // queue is drained.
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        return MakeWindowEvent(event.type == SDL_MOUSEBUTTONDOWN ? PointerDown : PointerUp,
                               ToScreen(event.button.x, event.button.y));
      case SDL_MOUSEMOTION:
        return MakeWindowEvent(PointerMove, ToScreen(event.motion.x, event.motion.y));
      case SDL_MOUSEWHEEL:
        return WindowEvent{Wheel,
                           ToScreen(event.wheel.mouseX, event.wheel.mouseY),
                           {event.wheel.preciseX, event.wheel.preciseY},
                           {}};
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // A held Escape would back out of every screen in turn.
        if (event.key.repeat && event.key.keysym.sym == SDLK_ESCAPE) break;
        // Repeats of keys other than Escape pass as further KeyDown events, as for a held
        // Backspace.
        return MakeWindowEvent(event.type == SDL_KEYDOWN ? KeyDown : KeyUp, {},
                               SDL_GetKeyName(event.key.keysym.sym));
      case SDL_TEXTINPUT:
        return MakeWindowEvent(Text, {}, event.text.text);
      case SDL_WINDOWEVENT:
        if (auto kind = WindowChangeKind(event.window.event)) return MakeWindowEvent(*kind);
        break;
      case SDL_QUIT:
        return MakeWindowEvent(Quit);
      default:
        break;
    }
  }
  return std::nullopt;
}

void Window::WaitForEvent(float seconds) {
  // The null pointer leaves the event in the queue for Poll to take. The cast cuts off fractions
  // of a millisecond, so 0.0005 seconds does not wait at all.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000));
}

}  // namespace Engine
