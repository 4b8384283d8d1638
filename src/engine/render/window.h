#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/math.h"

struct SDL_Window;

namespace Engine {

class GraphicsDevice;

/// Something the player or the desktop did to the window.
struct WindowEvent {
  enum class Kind {
    PointerDown,
    PointerMove,
    PointerUp,
    Wheel,
    KeyDown,
    KeyUp,
    Text,
    FocusGained,
    FocusLost,
    Minimized,
    Restored,
    Resized,
    Quit,
  };

  Kind kind = Kind::Quit;
  /// Of the pointer, in screen pixels from the bottom left.
  Vec2 position;
  /// In notches; positive is right and away from the player.
  Vec2 wheel;
  /// The UTF-8 text typed, or the key's name: "Escape", "Return", "Backspace", "Left", "Space", "A".
  std::string text;
};

struct WindowOptions {
  std::string title = "Brightwell";
  int width = static_cast<int>(kDesignWidth);
  int height = static_cast<int>(kDesignHeight);
  bool fullscreen = false;
  /// Draws without a display.
  bool offscreen = false;
  /// Skips the graphics driver.
  bool software = false;
};

/// The game's window and the device that draws in it.
class Window {
 public:
  /// Throws, with a message meant for the player, when there is no display.
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  GraphicsDevice& Device() { return *device; }
  /// Shows what was drawn. With no display to take the frame, the graphics driver is made to take it at
  /// once, as a display would; otherwise it gathers frames until its memory is full.
  void Present();
  /// In pixels, which on a high-density screen are more than the size asked for.
  Vec2 Size() const;
  bool IsMinimized() const;
  bool IsOffscreen() const { return offscreen; }
  /// An offscreen window has no desktop to minimise it; the app says when a made-up event does.
  void SetMinimizedOffscreen(bool minimized) { minimizedOffscreen = offscreen && minimized; }
  /// Dots per inch of the screen that shows the window; 96 when it does not say.
  float Density() const;

  /// The next waiting event, if any.
  std::optional<WindowEvent> Poll();
  /// Sleeps until an event is waiting, or for `seconds` at most.
  void WaitForEvent(float seconds);

 private:
  Vec2 ToScreen(int x, int y) const;
  void Close();

  bool offscreen;
  bool minimizedOffscreen = false;
  SDL_Window* window = nullptr;
  std::unique_ptr<GraphicsDevice> device;
  // The driver's own call that takes the frame, where the device draws through one offscreen.
  void (*takeFrame)() = nullptr;
};

}  // namespace Engine
