#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "engine/input/pointer.h"
#include "engine/render/window.h"

namespace Engine {

class Renderer;

// Turns the events of a window, or of a script, into calls on the handlers of engine/input/pointer.h, and
// keeps the state of the pointer and the keys for code that asks each frame.
class Input final : public Core::Object {
 public:
  static constexpr std::string_view kBackKey = "Escape";

  explicit Input(Renderer& renderer);

  // Throws when there is none.
  static Input& Current();
  // Null when there is none.
  static Input* TryCurrent();

  // The event takes effect at the start of the next frame.
  void Post(WindowEvent event) { waiting.push_back(std::move(event)); }

  // The global switch. While it is off no handler hears anything; gestures and the state below go on.
  bool Enabled() const { return enabled; }
  void SetEnabled(bool isEnabled);

  const Pointer& GetPointer() const { return pointer; }
  bool PointerHeld() const { return held; }
  // These are true for one frame.
  bool PointerPressed() const { return pressedThisFrame; }
  bool PointerReleased() const { return releasedThisFrame; }
  bool KeyPressed(std::string_view key) const;
  bool BackPressed() const { return KeyPressed(kBackKey); }

  // The topmost node that takes hits at a point of the screen, or null.
  Node* NodeAt(Vec2 screenPoint) const;
  float PixelsPerUnit() const;
  Renderer& GetRenderer() const { return renderer; }

  // Sends the keyboard to a handler until another takes it or the player presses elsewhere.
  void SetFocus(Core::Ref<IKeyboardHandler> handler);
  IKeyboardHandler* Focus() const { return focus.Get(); }

  // The pointer itself, whatever lies under it. Moved is raised only while it is held.
  Core::Event<Pointer> Pressed;
  Core::Event<Pointer> Moved;
  Core::Event<Pointer> Released;
  Core::Event<> BackKeyPressed;

 private:
  void BeginFrame();
  void Handle(const WindowEvent& event);
  void HandleKey(const std::string& key);
  void Press();
  void Move(Vec2 position);
  void Release(bool mayTap);
  void StartDrag();
  void EndPress();
  void EndDrag();
  void SetHovered(Node* node);

  Renderer& renderer;
  std::vector<WindowEvent> waiting;
  std::vector<std::string> keysThisFrame;
  Pointer pointer;
  bool enabled = true;
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;

  // The nodes whose handlers the present touch concerns.
  Core::Ref<Node> pressTarget;
  Core::Ref<Node> tapTarget;
  Core::Ref<Node> dragTarget;
  Core::Ref<Node> hovered;
  Core::Ref<IKeyboardHandler> focus;
};

}  // namespace Engine
