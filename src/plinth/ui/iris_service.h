#pragma once

#include "core/event.h"
#include "engine/math.h"

namespace Qor::Modules::UI::Iris {

// The circle that closes over the screen and opens again. A position runs from (0, 0) at the bottom left of
// the screen to (1, 1). The events are raised on every call, whether or not anything moves.
class IUIIrisService {
 public:
  static constexpr float DefaultSpeed = 1;
  static inline const Engine::Vec2 ScreenCenter{0.5f, 0.5f};

  virtual ~IUIIrisService() = default;

  virtual void InstantiateIris() = 0;
  virtual void Open(float speed, Engine::Vec2 screenPosition) = 0;
  virtual void Close(float speed, Engine::Vec2 screenPosition) = 0;
  // Takes it off the screen; it still counts as open or closed.
  virtual void Hide() = 0;

  void Open(float speed = DefaultSpeed) { Open(speed, ScreenCenter); }
  void Close(float speed = DefaultSpeed) { Close(speed, ScreenCenter); }
  void Open(Engine::Vec2 screenPosition) { Open(DefaultSpeed, screenPosition); }
  void Close(Engine::Vec2 screenPosition) { Close(DefaultSpeed, screenPosition); }

  Core::Event<> OpenRequested;
  Core::Event<> CloseRequested;
  Core::Event<> HideRequested;
};

}  // namespace Qor::Modules::UI::Iris
