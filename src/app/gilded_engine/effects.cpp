/*
 * Runs the board's physical and visual reactions: coins thrown and hidden, balls stopped or
 * reported, labels lit, sprites swapped, popups scaled in and out, templates copied. Several
 * components start a routine that waits a set time and then undoes or follows up the first step,
 * so a reference held across the wait is tested again. A ball entering a detector passes its slot
 * number to the service, which is then told to turn the reward triggers off. The jackpot pieces
 * start by themselves on creation and change their pictures through the same sprite swap.
 */
#include "app/gilded_engine/effects.h"

#include <cmath>

#include "app/gilded_engine/gilded_engine_service.h"
#include "app/gilded_engine/jukebox.h"
#include "app/gilded_engine/model.h"
#include "core/runtime.h"
#include "engine/animation/tweens.h"
#include "engine/scene/node.h"

namespace Qor::Modules::GildedEngine {
namespace {

// The angle is uniform over a full turn, so the result has length 1 and favours no direction;
// callers multiply it by the strength they want.
Engine::Vec2 RandomDirection() {
  const float angle = Core::SharedRandom().Range(0.f, 2 * Engine::kPi);
  return {std::cos(angle), std::sin(angle)};
}

// Held per runtime instead of in a global, so popups of one runtime are not found from another.
struct LivePopups {
  Core::Ref<WhirlboxPopups> instance;
};

}  // namespace

void WhirlboxCoins::Describe(Core::TypeTable<WhirlboxCoins>& type) {
  type.Base<Engine::Component>()
      .Method("Burst", &WhirlboxCoins::Burst)
      .Field("upwardForce", &WhirlboxCoins::upwardForce)
      .Field("randomForce", &WhirlboxCoins::randomForce)
      .Field("randomTorque", &WhirlboxCoins::randomTorque);
}

// Scatters the child coins around this node, gives each a body in motion, and leaves Gather to
// hide them again. The children are reused from burst to burst, so none is created or destroyed
// here.
void WhirlboxCoins::Burst() {
  Core::Random& random = Core::SharedRandom();
  for (const Core::Own<Engine::Node>& coin : GetNode().Children()) {
    // The spread is in local units: x falls within -60 to 60 and y within -20 to 20.
    coin->SetLocalPosition(Engine::Vec3(random.Range(-1.5f, 1.5f) * 40, random.Range(-0.5f, 0.5f) * 40, 0));
    coin->SetLocalEuler({0, 0, static_cast<float>(random.Range(0, 360))});
    coin->SetActive(true);
    if (auto* body = coin->Get<Engine::Body2D>()) {
      // A kinematic body is not moved by forces such as gravity, so this is cleared for the coin
      // to fall after its launch.
      body->kinematic = false;
      body->WakeUp();
      // The random part is a circle around the upward push: with upwardForce 5 and randomForce 2,
      // the velocity ends somewhere at distance 2 from (0, 5).
      body->velocity = Engine::Vec2(0, upwardForce) + RandomDirection() * randomForce;
      // The x of a unit vector lies between -1 and 1, so coins spin either way, at no more than
      // randomTorque.
      body->angularVelocity = RandomDirection().x * randomTorque;
    }
  }
  StartRoutine(Gather());
}

// Four seconds after the throw, stops each coin, hides it and puts it back at the centre. Clearing
// the velocities keeps this throw's motion from carrying over when the coin is shown again.
Core::Routine WhirlboxCoins::Gather() {
  co_await Core::Seconds(4);
  for (const Core::Own<Engine::Node>& coin : GetNode().Children()) {
    if (auto* body = coin->Get<Engine::Body2D>()) {
      body->velocity = {0, 0};
      body->angularVelocity = 0;
    }
    coin->SetActive(false);
    coin->SetLocalPosition(Engine::Vec3(0));
  }
}

void WhirlboxDeadZone::Describe(Core::TypeTable<WhirlboxDeadZone>& type) {
  type.Base<Engine::Component>();
}

void WhirlboxDeadZone::OnCreate() {
  GetNode().GetOrAdd<Engine::Trigger2D>().onEnter.Add(this, &WhirlboxDeadZone::OnEnter);
}

// The collider that enters may sit on a child of the ball, so the body is looked up through the
// parents. Anything without a body is ignored. The speeds are cleared before Sleep so that the
// body has no motion left if it is woken later.
void WhirlboxDeadZone::OnEnter(Engine::Node& entering) {
  auto* body = entering.GetInParents<Engine::Body2D>();
  if (body == nullptr) return;
  body->velocity = {0, 0};
  body->angularVelocity = 0;
  body->Sleep();
}

void WhirlboxDetectBall::Describe(Core::TypeTable<WhirlboxDetectBall>& type) {
  type.Base<Engine::Component>()
      .Inject(&WhirlboxDetectBall::Init)
      .Field("SlotNumber", &WhirlboxDetectBall::SlotNumber);
}

void WhirlboxDetectBall::Init(IGildedEngineService& machine) {
  service = &machine;
}

void WhirlboxDetectBall::OnCreate() {
  GetNode().GetOrAdd<Engine::Trigger2D>().onEnter.Add(this, &WhirlboxDetectBall::OnEnter);
}

// Reports the slot once. The detector hides its own node before asking for all triggers to be
// turned off, and the activity test at the top drops any further entry that arrives while it is
// hidden.
void WhirlboxDetectBall::OnEnter(Engine::Node&) {
  if (!service || !GetNode().ActiveInHierarchy()) return;
  service->SetWinningSlot(SlotNumber);
  GetNode().SetActive(false);
  service->TurnOffRewardTriggers();
}

void GldnSlotVFX::Describe(Core::TypeTable<GldnSlotVFX>& type) {
  type.Base<Engine::Component>()
      .Field("JackpotFont", &GldnSlotVFX::JackpotFont)
      .Field("WinFont", &GldnSlotVFX::WinFont)
      .Field("Original", &GldnSlotVFX::Original);
}

void GldnSlotVFX::SwitchWinningFont(std::int32_t index, float time) {
  StartRoutine(LastingWinningTime(index, time));
}

// Colours the label under the child at this index, counted from 0, and restores it after the given
// seconds. An index out of range or a child without a label ends the routine with no change.
Core::Routine GldnSlotVFX::LastingWinningTime(std::int32_t index, float time) {
  if (index < 0 || index >= GetNode().ChildCount()) co_return;
  Core::Ref<Engine::Label> text = GetNode().Child(index).GetInChildren<Engine::Label>();
  if (!text) co_return;
  // Index 4, the fifth child, is the jackpot's and gets its own colour.
  text->color = index == 4 ? JackpotFont : WinFont;
  co_await Core::Seconds(time);
  // The label may have been destroyed during the wait, so the reference is tested again.
  if (text) text->color = Original;
}

void GenericSpriteSwap::Describe(Core::TypeTable<GenericSpriteSwap>& type) {
  type.Base<Engine::Component>()
      .Method("SwapSprite", &GenericSpriteSwap::SwapSprite)
      .Field("Original", &GenericSpriteSwap::Original)
      .Field("Target", &GenericSpriteSwap::Target);
}

// Without an assigned Original, the sprite the image starts with becomes the one to return to.
void GenericSpriteSwap::OnStart() {
  image = GetNode().Get<Engine::Image>();
  if (!Original && image) Original = image->sprite;
}

// The first call shows Target, the second Original, and so on. The image is looked up here too,
// because a call can come before OnStart has run.
void GenericSpriteSwap::SwapSprite() {
  if (!image) image = GetNode().Get<Engine::Image>();
  if (image) image->sprite = swapped ? Original : Target;
  swapped = !swapped;
}

void JackpotFXWaitAndShine::Describe(Core::TypeTable<JackpotFXWaitAndShine>& type) {
  using Self = JackpotFXWaitAndShine;
  type.Base<Engine::Component>()
      .Field("WaitTime", &Self::WaitTime)
      .Field("ShiningTime", &Self::ShiningTime)
      .Field("BurstChipsTime", &Self::BurstChipsTime)
      .Field("CelebrationTime", &Self::CelebrationTime)
      .Field("burstTime", &Self::burstTime)
      .Field("ShadowColor", &Self::ShadowColor)
      .Field("Letters", &Self::Letters)
      .Field("ShadowMats", &Self::ShadowMats)
      .Field("fxTemplate", &Self::fxTemplate)
      .Field("FXAnchor", &Self::FXAnchor);
}

// The lifetime counts from creation and so includes WaitTime: with the defaults, the node goes
// after 7.3 seconds however far the effects have got.
void JackpotFXWaitAndShine::OnCreate() {
  Jukebox::Inst().PlaySFX("sfx_gldn_winJackpot", 1);
  GetNode().DestroyAfter(CelebrationTime);
  StartRoutine(Celebrate());
}

Core::Routine JackpotFXWaitAndShine::Celebrate() {
  co_await Core::Seconds(WaitTime);
  SwapLights();
  lightOn = false;
  StartRoutine(Shine());
  StartRoutine(BurstChips());
}

// Swaps every letter's sprite and gives all shadows one colour, chosen by lightOn as it stood
// before the call: entry 0 when it was set, entry 1 when it was not.
void JackpotFXWaitAndShine::SwapLights() {
  for (const Core::Ref<GenericSpriteSwap>& letter : Letters) {
    if (letter) letter->SwapSprite();
  }
  // An empty list gives the default colour. With a single entry the index is held to 0, so both
  // states share that colour instead of reading past the end.
  const Engine::Color shadow =
      ShadowColor.empty() ? Engine::Color{}
                          : ShadowColor[lightOn ? 0 : std::min<std::size_t>(1, ShadowColor.size() - 1)];
  for (const Core::Ref<Engine::Image>& image : ShadowMats) {
    if (image) image->color = shadow;
  }
  lightOn = !lightOn;
}

// The loop has no exit of its own; it relies on the node's timed destruction in OnCreate.
Core::Routine JackpotFXWaitAndShine::Shine() {
  while (true) {
    co_await Core::Seconds(ShiningTime);
    SwapLights();
  }
}

// Counts burstTime down and uses it to pick the anchor, so the anchors are taken from last to
// first. With the defaults, bursts come 1.5, 3 and 4.5 seconds after the start, at anchors 2, 1
// and 0.
Core::Routine JackpotFXWaitAndShine::BurstChips() {
  while (burstTime >= 1) {
    co_await Core::Seconds(BurstChipsTime);
    Jukebox::Inst().PlaySFX("sfx_coinSplash", 1);
    const auto anchor = static_cast<std::size_t>(burstTime - 1);
    // A missing template or anchor skips only the chips; the sound has already played and the
    // count still goes down.
    if (fxTemplate && anchor < FXAnchor.size() && FXAnchor[anchor]) {
      Engine::Node& burst = fxTemplate->Instantiate(FXAnchor[anchor].Get());
      burst.SetLocalPosition(Engine::Vec3(0));
      burst.DestroyAfter(3);
    }
    --burstTime;
  }
}

void JackpotFXWaitAndShow::Describe(Core::TypeTable<JackpotFXWaitAndShow>& type) {
  type.Base<Engine::Component>().Field("WaitTime", &JackpotFXWaitAndShow::WaitTime);
}

void JackpotFXWaitAndShow::OnCreate() {
  StartRoutine(Show());
}

// Both steps are optional: a node with no children, or with no GenericSpriteSwap, simply skips
// that one.
Core::Routine JackpotFXWaitAndShow::Show() {
  co_await Core::Seconds(WaitTime);
  if (GetNode().ChildCount() > 0 && !GetNode().Child(0).ActiveSelf()) GetNode().Child(0).SetActive(true);
  if (auto* swap = GetNode().Get<GenericSpriteSwap>()) swap->SwapSprite();
}

void GenericPhysicsTrigger::Describe(Core::TypeTable<GenericPhysicsTrigger>& type) {
  type.Base<Engine::Component>();
}

// Passes the area's own events on to this component's public ones, so listeners need not know
// about the Trigger2D, which is added when the node has none.
void GenericPhysicsTrigger::OnCreate() {
  auto& area = GetNode().GetOrAdd<Engine::Trigger2D>();
  area.onEnter.Add(this, [this](Engine::Node& body) {
    if (onEnter.Count() > 0) onEnter.Raise(body);
  });
  area.onExit.Add(this, [this](Engine::Node& body) {
    if (onExit.Count() > 0) onExit.Raise(body);
  });
}

void TweenTransitionTo::Describe(Core::TypeTable<TweenTransitionTo>& type) {
  using Self = TweenTransitionTo;
  type.Base<Engine::Component>()
      .Method("Transition", &Self::Transition)
      .Field("target", &Self::target)
      .Field("position", &Self::position)
      .Field("rotation", &Self::rotation)
      .Field("scale", &Self::scale)
      .Field("time", &Self::time)
      .Field("delay", &Self::delay)
      .Field("easeType", &Self::easeType);
}

void TweenTransitionTo::OnCreate() {
  Engine::Tweens::Delay(GetNode(), delay, {this, &TweenTransitionTo::Transition});
}

// Reads the target's pose at the moment of the call, after the delay, so a target that moved in
// the meantime is still met. Once the tweens have begun, later moves of the target are not
// followed.
void TweenTransitionTo::Transition() {
  if (!target) return;
  Engine::Node& node = GetNode();
  if (position) Engine::Tweens::Move(node, target->Position(), time).WithEase(easeType);
  if (rotation) Engine::Tweens::Rotate(node, target->LocalEuler(), time).WithEase(easeType);
  if (scale) Engine::Tweens::Scale(node, target->LocalScale(), time).WithEase(easeType);
}

void WhirlboxPopups::Describe(Core::TypeTable<WhirlboxPopups>& type) {
  using Self = WhirlboxPopups;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Method("ShowFreeDrop", &Self::ShowFreeDrop)
      .Method("ShowWelcome", &Self::ShowWelcome)
      .Method("ShowHelp", &Self::ShowHelp)
      .Method("Hide", &Self::Hide)
      .Method("PlayNow", &Self::PlayNow)
      .Field("PopupFreeDrop", &Self::PopupFreeDrop)
      .Field("PopupWelcome", &Self::PopupWelcome)
      .Field("PopupHelpDialog", &Self::PopupHelpDialog)
      .Field("WelcomeText", &Self::WelcomeText)
      .Field("playNowMessage", &Self::playNowMessage);
}

WhirlboxPopups* WhirlboxPopups::Inst() {
  return Core::Runtime::Current().Local<LivePopups>().instance.Get();
}

void WhirlboxPopups::Init(IGildedEngineModel&) {}

// The first popups component to be created keeps the place; a second one does not displace it.
void WhirlboxPopups::OnCreate() {
  auto& live = Core::Runtime::Current().Local<LivePopups>().instance;
  if (!live) live = this;
}

// Only the registered instance clears the reference, so the end of a second one leaves the first
// reachable through Inst.
void WhirlboxPopups::OnDestroy() {
  auto& live = Core::Runtime::Current().Local<LivePopups>().instance;
  if (live.Get() == this) live.Reset();
}

// The dimming image starts disabled, as it would otherwise darken the screen with no popup open.
void WhirlboxPopups::OnStart() {
  Engine::Image& dim = GetNode().GetOrAdd<Engine::Image>();
  dim.color = {0, 0, 0, 0.63f};
  dim.SetEnabled(false);
  dimmedBG = &dim;
}

void WhirlboxPopups::ShowWelcome() {
  if (WelcomeText) WelcomeText->text = playNowMessage;
  Display(PopupWelcome);
}

// Remembers the popup for Hide, then grows it from a scale of 0.05 to 0.75; OutBack overshoots
// slightly before it settles. An unassigned popup returns early and leaves the current one as it
// was.
void WhirlboxPopups::Display(const Core::Ref<Engine::Node>& popup) {
  if (!popup) return;
  CurrentPopup = popup;
  popup->SetActive(true);
  if (dimmedBG) dimmedBG->SetEnabled(true);
  popup->SetLocalScale(0.05f);
  Engine::Tweens::Scale(*popup, Engine::Vec3(0.75f), 0.75f).WithEase(Engine::Ease::OutBack);
}

void WhirlboxPopups::Hide() {
  if (CurrentPopup) StartRoutine(Hiding());
}

// Shrinks the popup first and deactivates it only when the 0.75 second tween is over, since hiding
// it sooner would cut the animation off. The wait must stay equal to the tween's length.
Core::Routine WhirlboxPopups::Hiding() {
  Core::Ref<Engine::Node> popup = CurrentPopup;
  Engine::Tweens::Scale(*popup, Engine::Vec3(0.05f), 0.75f).WithEase(Engine::Ease::InBack);
  co_await Core::Seconds(0.75f);
  if (popup) popup->SetActive(false);
  if (dimmedBG) dimmedBG->SetEnabled(false);
}

}  // namespace Qor::Modules::GildedEngine

namespace Qor::Modules::GildedEngine::LVL {

void Spawner::Describe(Core::TypeTable<Spawner>& type) {
  type.Base<Engine::Component>()
      .Method("Spawn", &Spawner::Spawn)
      .Field("template", &Spawner::template_)
      .Field("maxObjects", &Spawner::maxObjects)
      .Field("destroySpawnedObjectsOnDisable", &Spawner::destroySpawnedObjectsOnDisable)
      .Field("doSpawn", &Spawner::doSpawn);
}

void Spawner::OnStart() {
  instantiatedObjects.clear();
}

// Drops nodes already marked for destruction as well as those gone, so a copy on its way out does
// not take up a place under the cap.
void Spawner::DropDestroyed() {
  std::erase_if(instantiatedObjects,
                [](const Core::Ref<Engine::Node>& node) { return !node || node->IsBeingDestroyed(); });
}

// Needs an active node and a template. With maxObjects 2, a third call does nothing until one of
// the two copies is destroyed; with 0, no copy is ever made; a negative value skips both the limit
// and the tracking.
void Spawner::Spawn() {
  if (!HasNode() || !GetNode().ActiveInHierarchy() || !template_) return;
  if (maxObjects >= 0) {
    DropDestroyed();
    if (static_cast<std::int32_t>(instantiatedObjects.size()) >= maxObjects) return;
  }
  Engine::Node& spawned = template_->Instantiate(&GetNode());
  spawned.SetLocalPosition(Engine::Vec3(0));
  if (maxObjects >= 0) instantiatedObjects.emplace_back(&spawned);
}

void Spawner::OnUpdate() {
  if (!doSpawn) return;
  // Cleared before spawning, so setting the flag once gives one attempt, even if the cap then
  // refuses it.
  doSpawn = false;
  Spawn();
}

void Spawner::OnDisable() {
  // Copies made without a cap were never recorded, so there is nothing to destroy for a negative
  // maxObjects.
  if (!destroySpawnedObjectsOnDisable || maxObjects < 0) return;
  for (const Core::Ref<Engine::Node>& node : instantiatedObjects) {
    if (node) node->Destroy();
  }
  instantiatedObjects.clear();
}

// Counts tracked copies only, so those spawned while there was no cap are not included.
std::int32_t Spawner::GetSpawnObjectCount() {
  DropDestroyed();
  return static_cast<std::int32_t>(instantiatedObjects.size());
}

}  // namespace Qor::Modules::GildedEngine::LVL
