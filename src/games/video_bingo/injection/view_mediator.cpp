/*
 * Pairs a starting view with its mediator and passes the view's life cycle on to it. The view
 * walks up its nodes until a binder maps its exact type; that binder makes, injects and
 * initialises the mediator, which the view then holds and registers. An enable or disable that
 * comes before the pairing reaches no mediator.
 */
#include "games/video_bingo/injection/view_mediator.h"

#include <stdexcept>

#include "core/type_info.h"

namespace com::qorgames::videobingo::injection {

void View::Describe(Core::TypeTable<View>& type) {
  type.Base<Engine::Component>();
}

void View::SetMediator(Core::Own<IMediator> newMediator) {
  mediator = std::move(newMediator);
  mediator->gameObject = &GetNode();
  mediator->transform = &GetNode();
}

void View::OnEnable() {
  if (mediator) mediator->OnEnable();
}

void View::OnDisable() {
  if (mediator) mediator->OnDisable();
}

void View::OnDestroy() {
  if (mediator) mediator->OnRemove();
  Cleanup();
}

void View::InitialiseView() {
  if (isInitComplete) return;
  BubbleToViewMediatorContext();
  // ProcessViewIfExist returns true only after Make has called SetMediator, and a failed walk
  // throws, so the mediator is set here.
  mediator->OnRegister();
  isInitComplete = true;
}

void View::BubbleToViewMediatorContext() {
  for (Engine::Node* node = &GetNode(); node != nullptr; node = node->Parent()) {
    ViewMediatorBinder* binder = node->Get<ViewMediatorBinder>();
    if (binder != nullptr && binder->ProcessViewIfExist(*this)) return;
  }
  throw std::runtime_error("Failed to find the mediator for the view:" + Core::FullName(typeid(*this)));
}

Core::Handle Mediator::StartCoroutine(Core::Routine routine) {
  return gameObject->Require<View>().StartRoutine(std::move(routine));
}

void ViewMediatorBinder::Describe(Core::TypeTable<ViewMediatorBinder>& type) {
  type.Base<Engine::Component>().Inject(&ViewMediatorBinder::Construct);
}

bool ViewMediatorBinder::ProcessViewIfExist(View& view) {
  // typeid on the reference gives the run-time type, so a subclass of a mapped view is not found
  // and the walk goes on.
  const auto found = viewMediatorTypeMap.find(std::type_index(typeid(view)));
  if (found == viewMediatorTypeMap.end()) return false;
  BindMediator(found->second, view);
  return true;
}

void ViewMediatorBinder::BindMediator(const MediatorType& type, View& view) {
  if (!container) throw std::logic_error("A view started before its context filled its nodes");
  type.make(view, *container);
}

}  // namespace com::qorgames::videobingo::injection
