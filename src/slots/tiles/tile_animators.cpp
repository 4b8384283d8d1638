/*
 * Chooses an animator for a tile by the components on its node, and turns requests for animations
 * into triggers or flip book calls whose ends are raised through Completed. MechanimTileAnimator
 * awaits at most one animation, which the next request interrupts. TileAnimationController queues
 * requests instead, and goes on when a bridge on an animator state calls SetState. Listeners of
 * Completed may ask for another animation at once, so these methods can be entered again from
 * inside a report.
 */
#include "slots/tiles/tile_animators.h"

#include <algorithm>

#include "core/numbers.h"
#include "slots/logging/log.h"

namespace Qor::Slots::Tiles {

// An Animator takes precedence over a flip book, and a node with neither gets the still kind. The
// tile view has to be on the node already when one of the animated kinds is made.
Core::Own<ITileAnimator> BaseTileAnimator::CreateAnimator(Engine::Node& node) {
  if (auto* animator = node.Get<Engine::Animator>()) {
    ITileView& tile = node.Require<ITileView>();
    // One bridge is enough to choose the queueing controller, since only bridges can tell it which
    // state was entered.
    if (animator->Behaviour<MechanimTileControllerBridge>() != nullptr) {
      return Core::Make<TileAnimationController>(tile, *animator);
    }
    return Core::Make<MechanimTileAnimator>(tile, *animator);
  }
  if (auto* flipBook = node.Get<Rendering::FlipBookAnimator>()) {
    return Core::Make<FlipBookTileAnimator>(node.Require<ITileView>(), *flipBook);
  }
  return Core::Make<DefaultBaseTileAnimator>();
}

// Each request is made whole before the animation it interrupts is reported: whoever hears that report may
// ask this tile for another, which must then come after this one.
void MechanimTileAnimator::Animate(const std::string& animation) {
  std::optional<std::string> interrupted = ResetAllTriggers();
  // A disabled animator or a missing parameter would never lead to an exit, so the request counts
  // as ended at once and no trigger is set.
  bool endsAtOnce = !animator->Enabled() || !AnimationUtils::AnimatorHasParameter(*animator, animation);
  if (!endsAtOnce) {
    // The wait is recorded before the trigger is set. Without a marker the trigger is still sent,
    // but its end is reported right away.
    endsAtOnce = !AwaitCompletion(animation);
    animator->SetTrigger(animation);
  }
  // If "TriggerWin" was awaited and "TriggerAttention" is asked for, listeners hear of the end of
  // "TriggerWin" only here, with the new trigger already set.
  ReportCompleted(std::move(interrupted));
  if (endsAtOnce) TriggerCompleted(animation);
}

void MechanimTileAnimator::BackToIdle() {
  std::optional<std::string> interrupted = ResetAllTriggers();
  // STOP is not awaited, so only the interrupted animation is reported.
  animator->SetTrigger(TileAnimationId::STOP);
  ReportCompleted(std::move(interrupted));
}

void MechanimTileAnimator::Disable() {
  std::optional<std::string> interrupted = ResetAllTriggers();
  animator->SetEnabled(false);
  ReportCompleted(std::move(interrupted));
}

// A stop trigger would not outlast the parking that follows, and the tile would come back dimmed or hidden.
void MechanimTileAnimator::Reset() {
  std::optional<std::string> interrupted = ResetAllTriggers();
  animator->Rewind();
  ReportCompleted(std::move(interrupted));
}

std::optional<std::string> MechanimTileAnimator::ResetAllTriggers() {
  // Emptying the pending animation here ensures that a late exit of its marker can't report it a
  // second time.
  std::optional<std::string> interrupted = std::exchange(pendingTrigger, std::nullopt);
  awaitedMarker.reset();
  AnimationUtils::ResetAllTriggers(*animator);
  return interrupted;
}

void MechanimTileAnimator::ReportCompleted(std::optional<std::string> animation) {
  if (animation) TriggerCompleted(*animation);
}

// The markers of a kind are heard from the first animation that awaits them on, and only while that kind is
// awaited does their exit count: a tile plays its win animation line after line.
template <class Marker>
bool MechanimTileAnimator::SubscribeToMechanimEvent(const std::string& animation) {
  const std::type_index kind = typeid(Marker);
  auto heard = std::ranges::find(heardMarkers, kind, &HeardMarkers::kind);
  // If even one subscription has lapsed, the whole entry is dropped and the animator's present
  // markers are subscribed to afresh. An entry without markers passes this test and is kept.
  if (heard != heardMarkers.end() && !std::ranges::all_of(heard->exits, &Core::Handle::IsActive)) {
    heardMarkers.erase(heard);
    heard = heardMarkers.end();
  }
  if (heard == heardMarkers.end()) {
    HeardMarkers& markers = heardMarkers.emplace_back(HeardMarkers{kind});
    for (Marker* marker : animator->Behaviours<Marker>()) {
      markers.exits.push_back(marker->OnExited.Add(&markerSubscriptions, [this, kind] {
        if (awaitedMarker == kind) CompletePending();
      }));
    }
    heard = std::prev(heardMarkers.end());
  }
  // Nothing is recorded as pending in this case, so the caller has to report the end itself.
  if (heard->exits.empty()) {
    Log::WARNING("{0} animator does not contain a {1}", Core::ShortName(typeid(*this)),
                 Core::ShortName(typeid(Marker)));
    return false;
  }
  pendingTrigger = animation;
  awaitedMarker = kind;
  return true;
}

// False when the animation should report its end but has no marker to tell it.
bool MechanimTileAnimator::AwaitCompletion(const std::string& animation) {
  if (animation == TileAnimationId::ATTENTION) {
    return SubscribeToMechanimEvent<AttentionCompletedMechanimEvent>(animation);
  } else if (animation == TileAnimationId::WIN) {
    return SubscribeToMechanimEvent<WinCompletedMechanimEvent>(animation);
  } else if (animation == TileAnimationId::WIN_BONUS_INTRO) {
    return SubscribeToMechanimEvent<WinBonusIntroCompletedMechanimEvent>(animation);
  } else if (animation == TileAnimationId::WIN_BONUS_OUTRO) {
    return SubscribeToMechanimEvent<WinBonusOutroCompletedMechanimEvent>(animation);
  } else if (animation == TileAnimationId::DISAPPEAR) {
    return SubscribeToMechanimEvent<DisappearCompletedMechanimEvent>(animation);
  }
  // Other animations have no marker kind: they are sent, but nothing is pending and their end is
  // not reported.
  return true;
}

void MechanimTileAnimator::CompletePending() {
  // Both fields are cleared before the report, because a listener may start a new animation, whose
  // wait would be wiped by clearing them afterwards. When several markers of a kind exit, the
  // first one reports and the next find nothing pending.
  const std::optional<std::string> finished = std::exchange(pendingTrigger, std::nullopt);
  if (!finished) return;
  awaitedMarker.reset();
  TriggerCompleted(*finished);
}

FlipBookTileAnimator::FlipBookTileAnimator(ITileView& tileView, Rendering::FlipBookAnimator& animator)
    : BaseTileAnimator(tileView), animator(animator) {
  // The flip book reports an enum value, which the handler turns back into text for the listeners
  // of the tile.
  animator.Completed.Add(this, &FlipBookTileAnimator::OnAnimatorCompleted);
}

TileAnimationController::TileAnimationController(ITileView& tileView, Engine::Animator& animator)
    : tileView(tileView), animator(animator) {
  AttachToBridges();
  // What is recorded here is what Reset goes back to, so the animator should be in its starting
  // state when the controller is made.
  RecordInitialState();
}

void TileAnimationController::Animate(const std::string& animation) {
  triggerQueue.push_back(animation);
  // Sends nothing while an earlier trigger still waits for its state; SetState resumes the queue.
  SendNextTrigger();
}

void TileAnimationController::Enable() {
  if (animator->Enabled()) return;
  animator->SetEnabled(true);
  AttachToBridges();
}

void TileAnimationController::Disable() {
  animator->SetEnabled(false);
  // With the animator disabled, queued names that differ from the current animation are reported
  // complete at once instead of being sent. If a sent trigger is still unconfirmed, the queue
  // stays as it is.
  SendNextTrigger();
}

void TileAnimationController::Reset() {
  // Queued and sent requests are dropped here without a report.
  triggerQueue.clear();
  currentTrigger.reset();
  currentAnimation = TileAnimationId::STOP;
  AnimationUtils::ResetAllTriggers(*animator);
  for (const auto& [id, value] : resetBoolParams) animator->SetBool(id, value);
  for (const auto& [id, value] : resetIntParams) animator->SetInt(id, value);
  for (const auto& [id, value] : resetFloatParams) animator->SetFloat(id, value);
  // The states are played after the parameters are restored, each from its beginning. The index in
  // the list is the layer.
  for (int layer = 0; layer < Core::Count(resetStateHashes); ++layer) {
    animator->Play(Core::At(resetStateHashes, layer), layer, 0);
  }
}

void TileAnimationController::SetState(const std::string& newState) {
  if (newState == currentAnimation) return;
  // The new state is stored before the report, so a listener that asks for an animation is
  // measured against the state just entered.
  const std::string previous = std::exchange(currentAnimation, newState);
  Completed.Raise(*tileView, previous);
  // A state that was entered without being the awaited one still ends the previous animation, but
  // does not release the queue. A request made by a listener above waits in the queue until the
  // trigger is cleared below.
  if (newState != currentTrigger) return;
  currentTrigger.reset();
  SendNextTrigger();
}

void TileAnimationController::AttachToBridges() {
  for (auto* bridge : animator->Behaviours<IMechanimTileControllerBridge>()) {
    bridge->AttachAnimatorController(*this);
  }
}

void TileAnimationController::RecordInitialState() {
  for (int layer = 0; layer < animator->LayerCount(); ++layer) {
    resetStateHashes.push_back(animator->CurrentState(layer).nameHash);
  }
  // Triggers are not recorded, as Reset clears them instead of restoring a value.
  for (const Engine::AnimatorParameter& parameter : animator->Parameters()) {
    const std::int32_t id = parameter.hash;
    if (parameter.kind == Engine::ParameterKind::Bool) resetBoolParams.push_back({id, animator->GetBool(id)});
    if (parameter.kind == Engine::ParameterKind::Int) resetIntParams.push_back({id, animator->GetInt(id)});
    if (parameter.kind == Engine::ParameterKind::Float)
      resetFloatParams.push_back({id, animator->GetFloat(id)});
  }
}

void TileAnimationController::SendNextTrigger() {
  // Runs until one trigger is out or the queue is empty. With a first name that the animator lacks
  // and a second that it has, the first is reported complete, the second is sent, and the loop
  // stops.
  while (!currentTrigger && !triggerQueue.empty()) {
    // Taken off the queue before anything is raised, as a listener may add to the queue or enter
    // this loop again.
    const std::string name = std::move(triggerQueue.front());
    triggerQueue.pop_front();
    // The animation already current is skipped, with neither a trigger nor a report.
    if (name == currentAnimation) continue;
    if (animator && animator->Enabled() && AnimationUtils::AnimatorHasTrigger(*animator, name)) {
      // Recorded before the trigger is set, so that the entry of its state finds it awaited.
      currentTrigger = name;
      animator->SetTrigger(name);
    } else {
      Completed.Raise(*tileView, name);
    }
  }
}

void MechanimTileAnimationEventPayload::Describe(Core::TypeTable<MechanimTileAnimationEventPayload>& type) {
  type.Field("animation", &MechanimTileAnimationEventPayload::animation)
      .Field("useCustomAnimation", &MechanimTileAnimationEventPayload::useCustomAnimation)
      .Field("customAnimation", &MechanimTileAnimationEventPayload::customAnimation);
}

void MechanimTileControllerBridge::Describe(Core::TypeTable<MechanimTileControllerBridge>& type) {
  type.Base<Engine::StateBehaviour>()
      .Field("fireEventFor", &MechanimTileControllerBridge::fireEventFor)
      .Field("animation", &MechanimTileControllerBridge::animation);
}

void MechanimTileControllerBridge::Report(EventFireFrom entered) {
  // Each bridge answers to one kind of entry, a state or a sub state machine, and stays silent
  // until a controller is attached.
  if (entered == fireEventFor && controller) controller->SetState(animation.GetPayload());
}

}  // namespace Qor::Slots::Tiles
