#pragma once

#include <optional>

#include "core/event.h"
#include "engine/input/pointer.h"

namespace Engine {

// Watches the pointer itself, whatever lies under it. It listens from Start until Stop or its own end.
class GestureRecognizer : public Core::Object {
 public:
  void Start();
  void Stop();

  // The part of the screen where a gesture may begin; anywhere when absent.
  std::optional<Rect> area;

 protected:
  virtual void OnBegin(const Pointer& pointer) {}
  virtual void OnMove(const Pointer& pointer) {}
  virtual void OnEnd(const Pointer& pointer) {}

  double SecondsHeld() const;
  // From the press to the pointer, in design pixels.
  static Vec2 Travel(const Pointer& pointer);

 private:
  void Press(const Pointer& pointer);
  void Move(const Pointer& pointer);
  void Release(const Pointer& pointer);

  Core::Scope listening{this};
  double pressedAt = 0;
  bool tracking = false;
};

// Any touch, as it begins.
class TouchRecognizer final : public GestureRecognizer {
 public:
  Core::Event<> Recognized;

 private:
  void OnBegin(const Pointer& pointer) override { Recognized.Raise(); }
};

// A short touch that stays in place.
class TapRecognizer final : public GestureRecognizer {
 public:
  Core::Event<> Recognized;

 private:
  void OnBegin(const Pointer& pointer) override { strayed = false; }
  void OnMove(const Pointer& pointer) override;
  void OnEnd(const Pointer& pointer) override;

  bool strayed = false;
};

// A diagonal swipe sets two of these.
struct SwipeDirections {
  bool left = false;
  bool right = false;
  bool up = false;
  bool down = false;

  bool operator==(const SwipeDirections&) const = default;
};

// A quick stroke, reported once as soon as it is long enough.
class SwipeRecognizer final : public GestureRecognizer {
 public:
  Core::Event<SwipeDirections> Recognized;

 private:
  void OnBegin(const Pointer& pointer) override { reported = false; }
  void OnMove(const Pointer& pointer) override;

  bool reported = false;
};

// A drag in any direction.
class DragRecognizer final : public GestureRecognizer {
 public:
  // The movement in screen pixels since the last report.
  Core::Event<Vec2> Recognized;
  Core::Event<> Completed;

 private:
  void OnBegin(const Pointer& pointer) override { dragging = false; }
  void OnMove(const Pointer& pointer) override;
  void OnEnd(const Pointer& pointer) override;

  bool dragging = false;
};

// A drag along a curve, as when turning a wheel.
class CurveRecognizer final : public GestureRecognizer {
 public:
  // The least turn that is reported, in degrees.
  float reportStep = 20;

  // How far the stroke has turned since the last report; anticlockwise is positive.
  Core::Event<float> Recognized;
  Core::Event<> Completed;

 private:
  void OnBegin(const Pointer& pointer) override;
  void OnMove(const Pointer& pointer) override;
  void OnEnd(const Pointer& pointer) override;

  Vec2 lastPoint;
  std::optional<Vec2> lastHeading;
  float unreportedTurn = 0;
  bool reported = false;
};

}  // namespace Engine
