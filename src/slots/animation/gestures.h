// Taps, swipes and circular drags anywhere on the machine.
#pragma once

#include <vector>

#include "engine/input/gestures.h"
#include "engine/scene/component.h"
#include "slots/sequences/event_task.h"

namespace Qor::Slots::Gestures {

CORE_ENUM(UserGesture, TAP, SWIPE_DOWN, SWIPE_UP, SWIPE_LEFT, SWIPE_RIGHT);

struct GestureConfigVO {
  static void Describe(Core::TypeTable<GestureConfigVO>& type) {
    type.Field("Gestures", &GestureConfigVO::Gestures);
  }

  std::vector<UserGesture> Gestures;
};

// Silent unless the game has a GestureHandlerView.
class IGestureHandlerExecutor {
 public:
  virtual ~IGestureHandlerExecutor() = default;

  // With the degrees turned since the last report.
  Core::Event<float> OnCurve;
  // A circular drag has ended.
  Core::Event<> OnComplete;
  Core::Event<> OnTap;
  Core::Event<> OnSwipeDown;
  Core::Event<> OnSwipeLeft;
  Core::Event<> OnSwipeUp;
  Core::Event<> OnSwipeRight;
};

class IGestureHandlerPresenter {
 public:
  virtual ~IGestureHandlerPresenter() = default;

  virtual void NotifyUserTap() = 0;
  virtual void NotifyUserSwipeDown() = 0;
  virtual void NotifyUserSwipeRight() = 0;
  virtual void NotifyUserSwipeLeft() = 0;
  virtual void NotifyUserSwipeUp() = 0;
  virtual void NotifyUserCurve(float deltaRotation) = 0;
  virtual void NotifyGestureCompleted() = 0;
};

class GestureHandlerPresenter final : public Core::Object,
                                      public IGestureHandlerExecutor,
                                      public IGestureHandlerPresenter {
 public:
  void NotifyUserTap() override { OnTap.Raise(); }
  void NotifyUserSwipeDown() override { OnSwipeDown.Raise(); }
  void NotifyUserSwipeRight() override { OnSwipeRight.Raise(); }
  void NotifyUserSwipeLeft() override { OnSwipeLeft.Raise(); }
  void NotifyUserSwipeUp() override { OnSwipeUp.Raise(); }
  void NotifyUserCurve(float deltaRotation) override { OnCurve.Raise(deltaRotation); }
  void NotifyGestureCompleted() override { OnComplete.Raise(); }
};

// Listens to the whole screen from its injection until it is destroyed.
class GestureHandlerView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GestureHandlerView>& type);

  void Init(IGestureHandlerPresenter& gestureHandlerPresenter);

 private:
  void OnSwipe(Engine::SwipeDirections directions);

  Core::Own<Engine::SwipeRecognizer> swipeRecognizer;
  Core::Own<Engine::TapRecognizer> tapRecognizer;
  Core::Own<Engine::CurveRecognizer> curveRecognizer;
  Core::Ref<IGestureHandlerPresenter> presenter;
};

// Waits for the first of its gestures. With none listed it completes at once.
class WaitForUserTapTask final : public Sequences::EventTask {
 public:
  WaitForUserTapTask(IGestureHandlerExecutor& gestureHandler, GestureConfigVO gestureConfig)
      : gestureHandler(gestureHandler), gestureConfig(std::move(gestureConfig)) {}

 private:
  void Wait() override;
  Core::Event<>& EventOf(UserGesture gesture) const;

  IGestureHandlerExecutor& gestureHandler;
  GestureConfigVO gestureConfig;
};

}  // namespace Qor::Slots::Gestures
