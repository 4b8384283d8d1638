/*
 * Sets animator parameters, either one authored on a component or any parameter of a view found by
 * its id. A view registers with the controller when it starts and leaves when it is destroyed. In
 * between, the controller looks up the id for each call and forwards the value to the view, which
 * passes it to its animator. A call for an id that is not registered is logged and dropped, so
 * callers need not know whether the view exists yet.
 */
#include "slots/animation/animated_views.h"

#include <stdexcept>

#include "slots/logging/log.h"

namespace Qor::Slots::Animation {

void AnimatorParameterSetter::Describe(Core::TypeTable<AnimatorParameterSetter>& type) {
  using Self = AnimatorParameterSetter;
  type.Base<Engine::Component>()
      .Field("animator", &Self::animator)
      .Field("parameterType", &Self::parameterType)
      .Field("parameterName", &Self::parameterName)
      .Field("boolValue", &Self::boolValue)
      .Field("intValue", &Self::intValue)
      .Field("floatValue", &Self::floatValue)
      .Method("Execute", &Self::Execute);
}

void AnimatorParameterSetter::OnCreate() {
  // An animator assigned in the content wins; only an empty field is filled from the node.
  if (!animator) animator = GetNode().Get<Engine::Animator>();
  if (parameterName.empty()) Log::ERROR("Parameter name is empty");
}

// Only the value field that matches parameterType is used, and a trigger needs none. Each known
// kind returns from the switch, so the log line is reached only by a number outside the
// enumeration.
void AnimatorParameterSetter::Execute() {
  switch (parameterType) {
    case Engine::ParameterKind::Float:
      return animator->SetFloat(parameterName, floatValue);
    case Engine::ParameterKind::Int:
      return animator->SetInt(parameterName, intValue);
    case Engine::ParameterKind::Bool:
      return animator->SetBool(parameterName, boolValue);
    case Engine::ParameterKind::Trigger:
      return animator->SetTrigger(parameterName);
  }
  Log::ERROR("Unknown paramter type '{0}'", static_cast<int>(parameterType));
}

namespace AnimatedViews {

void AnimatedView::Describe(Core::TypeTable<AnimatedView>& type) {
  type.Base<Engine::Component>()
      .Inject(&AnimatedView::SetDependencies)
      .Field("id", &AnimatedView::id)
      .Field("animator", &AnimatedView::animator);
}

// Call this before the view starts, because OnStart registers it under the id held at that moment.
void AnimatedView::Construct(std::string viewId, Engine::Animator& viewAnimator) {
  id = std::move(viewId);
  animator = viewAnimator;
}

void AnimatedView::OnCreate() {
  if (!animator) animator = GetNode().GetInChildren<Engine::Animator>();
}

void AnimatedView::OnStart() {
  // Without a registry the view still works for direct callers, but cannot be reached by id.
  if (registry) registry->Register(*this);
}

void AnimatedView::OnDestroy() {
  if (registry) registry->Deregister(*this);
}

void AnimatedViewsController::Describe(Core::TypeTable<AnimatedViewsController>& type) {
  type.Inject(&AnimatedViewsController::Init);
}

void AnimatedViewsController::Register(IAnimatedView& view) {
  // A taken id leaves the map as it was, so the first view stays reachable when the second is
  // refused.
  if (!animatedViews.emplace(view.ID(), view).second)
    throw std::invalid_argument("Two animated views have the id '" + view.ID() + "'");
}

void AnimatedViewsController::Deregister(IAnimatedView& view) {
  // A view that was refused must not take the holder of its id with it.
  const auto found = animatedViews.find(view.ID());
  // The lookup goes by id, so a view's id must not change while it is registered. If views A and B
  // share an id and B was refused, destroying B finds A here and leaves it in place.
  if (found != animatedViews.end() && found->second.Get() == &view) animatedViews.erase(found);
}

IAnimatedView* AnimatedViewsController::Find(const std::string& id) const {
  const auto found = animatedViews.find(id);
  if (found != animatedViews.end()) return found->second.Get();
  Log::ERROR("Failed to find animated view '{0}'", id);
  return nullptr;
}

IAnimatedView* AnimatedViewsController::FindSettable(const std::string& id) const {
  // Returns before Find, so a value held back for this reason leaves no error in the log. Without
  // an award model the id is treated like any other.
  if (id == "Toaster" && awards != nullptr && awards->IsCPXTokenAwardAvailable()) return nullptr;
  return Find(id);
}

void AnimatedViewsController::SetTrigger(const std::string& animatedViewID, Engine::NameId trigger) {
  // Uses Find rather than FindSettable, so triggers still reach the toaster while bools, ints and
  // floats are held back.
  if (IAnimatedView* view = Find(animatedViewID)) view->SetTrigger(trigger);
}

void AnimatedViewsController::SetBool(const std::string& animatedViewID, Engine::NameId parameter,
                                      bool value) {
  if (IAnimatedView* view = FindSettable(animatedViewID)) view->SetBool(parameter, value);
}

void AnimatedViewsController::SetInt(const std::string& animatedViewID, Engine::NameId parameter, int value) {
  if (IAnimatedView* view = FindSettable(animatedViewID)) view->SetInt(parameter, value);
}

void AnimatedViewsController::SetFloat(const std::string& animatedViewID, Engine::NameId parameter,
                                       float value) {
  if (IAnimatedView* view = FindSettable(animatedViewID)) view->SetFloat(parameter, value);
}

}  // namespace AnimatedViews
}  // namespace Qor::Slots::Animation
