/*
 * Passes touch gestures on to a presenter, and lets a sequence wait for chosen ones. The view owns
 * three recognizers and translates their events into presenter calls. The task works from the
 * other end: it maps each configured gesture to an event of the gesture handler and completes on
 * it.
 */
#include "slots/animation/gestures.h"

#include <stdexcept>

namespace Qor::Slots::Gestures {

void GestureHandlerView::Describe(Core::TypeTable<GestureHandlerView>& type) {
  type.Base<Engine::Component>().Inject(&GestureHandlerView::Init);
}

void GestureHandlerView::Init(IGestureHandlerPresenter& gestureHandlerPresenter) {
  constexpr float kCurveReportDegrees = 5;
  presenter = gestureHandlerPresenter;
  swipeRecognizer = Core::Make<Engine::SwipeRecognizer>();
  tapRecognizer = Core::Make<Engine::TapRecognizer>();
  curveRecognizer = Core::Make<Engine::CurveRecognizer>();
  // Set before the recognizer starts, so the step applies from the first curve.
  curveRecognizer->reportStep = kCurveReportDegrees;

  // Handlers are attached before the recognizers start, so no early gesture goes unheard.
  swipeRecognizer->Recognized.Add(this, &GestureHandlerView::OnSwipe);
  tapRecognizer->Recognized.Add(this, [this] { presenter->NotifyUserTap(); });
  curveRecognizer->Recognized.Add(this, [this](float degrees) { presenter->NotifyUserCurve(degrees); });
  curveRecognizer->Completed.Add(this, [this] { presenter->NotifyGestureCompleted(); });

  swipeRecognizer->Start();
  tapRecognizer->Start();
  curveRecognizer->Start();
}

// The directions are separate flags, so a swipe with both down and left set sends two
// notifications, down first.
void GestureHandlerView::OnSwipe(Engine::SwipeDirections directions) {
  if (directions.down) presenter->NotifyUserSwipeDown();
  if (directions.left) presenter->NotifyUserSwipeLeft();
  if (directions.right) presenter->NotifyUserSwipeRight();
  if (directions.up) presenter->NotifyUserSwipeUp();
}

void WaitForUserTapTask::Wait() {
  for (const UserGesture gesture : gestureConfig.Gestures) CompleteOn(EventOf(gesture));
  // With no gestures there is no event to wait for, and the sequence would stay here for good.
  if (gestureConfig.Gestures.empty()) Complete();
}

Core::Event<>& WaitForUserTapTask::EventOf(UserGesture gesture) const {
  switch (gesture) {
    case UserGesture::TAP:
      return gestureHandler.OnTap;
    case UserGesture::SWIPE_DOWN:
      return gestureHandler.OnSwipeDown;
    case UserGesture::SWIPE_UP:
      return gestureHandler.OnSwipeUp;
    case UserGesture::SWIPE_LEFT:
      return gestureHandler.OnSwipeLeft;
    case UserGesture::SWIPE_RIGHT:
      return gestureHandler.OnSwipeRight;
  }
  // Reached only by a value outside the enumeration, and it then leaves through Wait.
  throw std::out_of_range("Unknown gesture");
}

}  // namespace Qor::Slots::Gestures
