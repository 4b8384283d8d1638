/*
 * Builds reward effects from timed routines that run on behaviours. The counting, flying and
 * dropping runners make a new node with a fresh behaviour, which runs a timer and, given a
 * template, a spawner beside it; the timer stops the spawner before it calls back. Spawned items
 * carry behaviours of their own, so a flight under way outlasts the runner that launched it. The
 * floating effects put the behaviour on the shown node itself and run a rise and a fade side by
 * side, and the fade calls back and destroys the node. Nodes and labels may go while an effect
 * runs, so the routines test them again after waiting.
 */
#include "games/video_bingo/animation/coin_animator.h"

#include <algorithm>
#include <cmath>

#include "core/runtime.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/view.h"
#include "engine/scene/scene.h"
#include "games/video_bingo/utils/utility.h"
#include "games/video_bingo/views/components.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {
namespace {

using Behavior = CoinAnimator::CoinAnimBehavior;

// A floating coin or text rises one unit of the scenes it was laid out for, a hundred design pixels, so that
// the same rise shows under any parent.
constexpr float kFloatRise = 100;

// A new node for each call keeps effects apart: two counts started together share no routine, and
// ending one leaves the other running.
Behavior& NewBehavior() {
  return Engine::Instantiate(Core::Make<Engine::Node>("CoinAnimBehavior")).Add<Behavior>();
}

// A copy of the template at the origin, on the marker when there is one.
Engine::Node& SpawnObjectAt(const Engine::Template& prefab, Engine::Node* marker) {
  // Lying at the marker's origin, the copy's world position is the marker's, which the flights
  // read back as their starting point.
  Engine::Node& copy = prefab.Instantiate(marker);
  copy.SetLocalPosition(Engine::Vec3(0));
  return copy;
}

// The parameters are held by value because a routine outlives the call that started it; a
// reference to a caller's local would dangle after the first wait. Halfway through a move from 0
// to 100 over 0.5 seconds, at t 0.25, the node stands at 50.
Core::Routine MoveLinear(Core::Ref<Engine::Node> node, Engine::Vec3 from, Engine::Vec3 to, float seconds,
                         bool world) {
  for (float t = 0; t < seconds; t += Core::Time().delta) {
    // The node may have been destroyed during the last wait, so this test comes before each use.
    if (!node) co_return;
    const Engine::Vec3 at = from + (to - from) * std::clamp(t / seconds, 0.0f, 1.0f);
    world ? node->SetPosition(at) : node->SetLocalPosition(at);
    co_await Core::NextFrame();
  }
  if (!node) co_return;
  // The loop leaves off at some t short of the duration, so this last step puts the node exactly
  // on its end. A duration of 0 skips the loop and comes straight here.
  world ? node->SetPosition(to) : node->SetLocalPosition(to);
}

void Launch(Engine::Node& node, Engine::Vec3 from, Engine::Vec3 to, float seconds, bool world,
            bool destroyAfter) {
  // The move runs on the item's own behaviour and not on the spawner's, so cancelling the spawner
  // stops further items without freezing those in the air.
  Behavior& mover = node.GetOrAdd<Behavior>();
  mover.StartRoutine(MoveLinear(&node, from, to, seconds, world));
  if (destroyAfter) node.DestroyAfter(seconds);
}

// A live marker wins over the position. It is read when a coin is launched, so a marker that moves
// redirects later coins, while those in flight keep their end point.
Engine::Vec3 TargetOf(const Core::Ref<Engine::Node>& marker, Engine::Vec2 position) {
  return marker ? marker->Position() : Engine::Vec3(position, 0);
}

// Has no end of its own: it runs until the counter cancels it or the start marker goes. The first
// coin leaves at once. The template is a bare pointer used again for each coin, so it must live as
// long as the spawning does.
Core::Routine FlyCoins(const Engine::Template* coinObj, Core::Ref<Engine::Node> start,
                       Core::Ref<Engine::Node> target, Engine::Vec2 targetPosition, float animDuration,
                       float spawnInterval) {
  while (true) {
    if (!start) co_return;
    Engine::Node& coin = SpawnObjectAt(*coinObj, start.Get());
    Launch(coin, coin.Position(), TargetOf(target, targetPosition), animDuration, true, true);
    co_await Core::Seconds(spawnInterval);
  }
}

// Drives the label and the coins over the same duration. With a duration of 1 and an interval of
// 0.25, coins leave at about 0, 0.25, 0.5 and 0.75; the last of them is still flying when the
// callback runs, since each flight takes the full duration.
Core::Routine RunCoinCounter(Core::Ref<Behavior> self, std::uint64_t startCount, std::uint64_t endCount,
                             Core::Ref<Engine::Label> text, const Engine::Template* coinObj,
                             Core::Ref<Engine::Node> start, Core::Ref<Engine::Node> target,
                             Engine::Vec2 targetPosition, CoinAnimCallback callback, float animDuration,
                             float spawnInterval) {
  Core::Handle flying;
  if (coinObj != nullptr)
    flying =
        self->StartRoutine(FlyCoins(coinObj, start, target, targetPosition, animDuration, spawnInterval));
  for (float t = 0; t < animDuration; t += Core::Time().delta) {
    // The label may vanish midway, with a closed view for instance; the count then goes on unseen,
    // so the callback still comes on time.
    if (text)
      text->text = Utility::FormatNumber(CoinAnimator::CountAt(startCount, endCount, t, animDuration));
    co_await Core::NextFrame();
  }
  if (coinObj == nullptr) co_return;
  // Cancelled before the callback, so that no new coin leaves once the caller has been told of the
  // end.
  flying.Cancel();
  callback();
  // The node goes last because destroying the behaviour stops its routines, this one included. The
  // callback may already have destroyed it, hence the test.
  if (self) self->GetNode().Destroy();
}

Core::Routine FlyObject(const Engine::Template* obj, Core::Ref<Engine::Node> start,
                        Core::Ref<Engine::Node> target, Core::Own<Engine::Sprite> sprite, float animDuration,
                        float spawnInterval, std::int32_t count) {
  // The flight is shortened so that the last item lands as the duration ends. With a duration of
  // 2, an interval of 0.25 and 5 items, the last leaves at 1 and each flight takes 2 - 0.25 * 4 =
  // 1. The interval times one less than the count must stay below the duration, or no time is left
  // to fly.
  const float flight = animDuration - spawnInterval * static_cast<float>(count - 1);
  for (std::int32_t i = 0; i < count; ++i) {
    // Unlike the coins, these items have no fixed position to fall back on, so losing either
    // marker ends the spawning. The counter runs on and still calls back.
    if (!start || !target) co_return;
    Engine::Node& item = SpawnObjectAt(*obj, start.Get());
    // The search takes in switched-off children, so an image that the template keeps hidden gets
    // the sprite too.
    if (auto* image = item.GetInChildren<Engine::Image>(Engine::Inactive::Include);
        image != nullptr && sprite) {
      image->sprite = sprite;
      // The image takes its size from the sprite and not from the template: a sprite of 250 by 100
      // shows at 100 by 40.
      image->GetNode().SetSize(sprite->Size() / 2.5f);
    }
    if (auto* canvas = item.Get<Engine::Canvas>()) canvas->overrideSorting = true;
    Launch(item, item.Position(), target->Position(), flight, true, true);
    co_await Core::Seconds(spawnInterval);
  }
}

Core::Routine DropObject(const Engine::Template* obj, Core::Ref<Engine::Node> start, Engine::Vec3 position,
                         Core::Own<Engine::Sprite> sprite, float animDuration, float spawnInterval,
                         std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    if (!start) co_return;
    Engine::Node& item = SpawnObjectAt(*obj, start.Get());
    item.SetLocalPosition(position);
    if (auto* canvas = item.Get<Engine::Canvas>()) {
      // The drop sets layer and order itself, where the flight above keeps those that the
      // template's canvas carries.
      canvas->overrideSorting = true;
      canvas->sortingLayer = Engine::SortLayer::UI;
      canvas->sortingOrder = 4;
    }
    if (auto* image = item.GetInChildren<Engine::Image>(Engine::Inactive::Include);
        image != nullptr && sprite) {
      // Only the picture changes here; the image keeps its authored size.
      image->sprite = sprite;
    }
    Launch(item, position, position - Engine::Vec3(0, 350, 0), animDuration, false, false);
    co_await Core::Seconds(spawnInterval);
  }
}

// Ends when the duration has passed, with or without a template to move.
Core::Routine RunObjectCounter(Core::Ref<Behavior> self, Core::Handle moving, float animDuration,
                               CoinAnimCallback callback) {
  co_await Core::Seconds(animDuration);
  // Items not yet spawned are dropped at this point, so a count too large for the duration is cut
  // short. The callback must come before the node is destroyed, since that stops this routine.
  moving.Cancel();
  callback();
  if (self) self->GetNode().Destroy();
}

// The drop's counter ends as the fly's does.
Core::Routine RunDropObjectCounter(Core::Ref<Behavior> self, Core::Handle moving, float animDuration,
                                   CoinAnimCallback callback) {
  return RunObjectCounter(std::move(self), std::move(moving), animDuration, std::move(callback));
}

// Overwrites the alpha of each graphic below the node, so differences authored between them are
// lost. Hidden graphics are included and match the rest if they are switched on during a fade.
void SetAlpha(Engine::Node& node, float alpha) {
  for (Engine::Graphic* graphic : node.GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include)) {
    graphic->alpha = alpha;
  }
}

// Sets the alpha from the elapsed time and not by adding steps, so uneven frames cause no drift:
// from 0 to 1 over 0.5 seconds, t 0.125 gives 0.25. The closing call lands on the exact end value.
Core::Routine Fade(Core::Ref<Engine::Node> node, float from, float to, float seconds) {
  for (float t = 0; t < seconds; t += Core::Time().delta) {
    if (!node) co_return;
    SetAlpha(*node, from + (to - from) * std::clamp(t / seconds, 0.0f, 1.0f));
    co_await Core::NextFrame();
  }
  if (node) SetAlpha(*node, to);
}

// Half a second in, a hold, and half a second out. A move time of 2.5 holds for 1.5 and ends with
// the move. Below 1 there is no hold and the fade still takes a full second, so the node stands at
// its end point while it fades. The node must already carry a behaviour.
Core::Routine HandleFade(Core::Ref<Engine::Node> node, float moveTime, CoinAnimCallback callback) {
  if (!node) co_return;
  // Cleared before the fade starts, so that the node does not flash at full strength first.
  SetAlpha(*node, 0);
  node->Require<Behavior>().StartRoutine(Fade(node, 0, 1, 0.5f));
  co_await Core::Seconds(0.5f);
  if (moveTime - 1 > 0) co_await Core::Seconds(moveTime - 1);
  // A node destroyed early ends the effect here without a callback.
  if (!node) co_return;
  node->Require<Behavior>().StartRoutine(Fade(node, 1, 0, 0.5f));
  co_await Core::Seconds(0.5f);
  callback();
  // Tested once more, as the callback may have destroyed the node itself.
  if (node) node->Destroy();
}

// Gives null when there is no cache, when it holds no asset references, or when they are of
// another type. The effects that rely on it then show nothing, return null and do not call back,
// so callers should not wait on the callback alone.
const Engine::Template* FloatTextPrefab() {
  ReferenceCache* cache = ReferenceCache::instance();
  auto* assets =
      cache != nullptr && cache->assetRefs ? dynamic_cast<AssetReference*>(cache->assetRefs.Get()) : nullptr;
  return assets != nullptr ? assets->floatTextPrefab.Get() : nullptr;
}

// Places the copy in the parent's space and gives it the behaviour that the Show methods require
// afterwards.
Engine::Node& InitFloatObject(const Engine::Template& prefab, Engine::Node& parentObj, Engine::Vec3 position,
                              Engine::Vec3 scale, Engine::Vec4 color) {
  Engine::Node& instance = prefab.Instantiate(&parentObj);
  instance.SetLocalScale(1);
  instance.SetLocalPosition(position);
  // Tests for a colour of all zeros with a little tolerance. Opaque black, (0, 0, 0, 1), gives 1
  // and is applied. The scale hangs on the same test, so a scale passed with a zero colour has no
  // effect.
  if (glm::dot(color, color) >= 1e-10f) {
    if (Engine::Node* text = instance.Find("Text")) {
      text->SetLocalScale(scale);
      if (auto* label = text->Get<Engine::Label>())
        label->color = Engine::Color(color.x, color.y, color.z, color.w);
    }
  }
  if (auto* canvas = instance.Get<Engine::Canvas>()) {
    canvas->overrideSorting = true;
    canvas->sortingLayer = Engine::SortLayer::UI;
  }
  instance.Add<Behavior>();
  return instance;
}

// Empty text leaves what the template shows, and a missing child or label is passed over in
// silence.
void SetText(Engine::Node& node, const char* path, const std::string& text) {
  if (text.empty()) return;
  if (Engine::Node* found = node.Find(path)) {
    if (auto* label = found->Get<Engine::Label>()) label->text = text;
  }
}

}  // namespace

std::uint64_t CoinAnimator::CountAt(std::uint64_t startCount, std::uint64_t endCount, float elapsed,
                                    float animDuration) {
  // A duration of zero or less counts as finished, which also avoids the division.
  const float progress = animDuration > 0 ? std::clamp(elapsed / animDuration, 0.0f, 1.0f) : 1.0f;
  // The extra 1 gives the end value a share of the time, as fractions are cut off. From 100 to 109
  // over 1 second the span is 10, and t 0.95 gives 109.5, shown as 109; a span of 9 would give
  // 108.55 and show 108.
  const float span = static_cast<float>(endCount) + 1 - static_cast<float>(startCount);
  const float value = static_cast<float>(startCount) + progress * span;
  // At full progress the sum is one too high, 110 in that example, and the cap brings it back to
  // 109.
  return std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max(value, 0.0f)),
                                 std::max(startCount, endCount));
}

void Behavior::StartCoinAnimation(std::uint64_t startCount, std::uint64_t endCount,
                                  Core::Ref<Engine::Label> text, const Engine::Template* coinObj,
                                  Core::Ref<Engine::Node> startFlyMarker, Core::Ref<Engine::Node> flyToMarker,
                                  Engine::Vec2 flyToPosition, CoinAnimCallback callback, float animDuration,
                                  float spawnInterval) {
  StartRoutine(RunCoinCounter(this, startCount, endCount, std::move(text), coinObj, std::move(startFlyMarker),
                              std::move(flyToMarker), flyToPosition, std::move(callback), animDuration,
                              spawnInterval));
}

// The spawner starts first because the timer needs its handle to stop it. Without a template only
// the timer runs, and the callback still comes after the duration.
void Behavior::StartObjectAnimation(const Engine::Template* obj, Core::Ref<Engine::Node> startFlyMarker,
                                    Core::Ref<Engine::Node> flyToMarker, Core::Own<Engine::Sprite> sprite,
                                    CoinAnimCallback callback, float animDuration, float spawnInterval,
                                    std::int32_t itemcount) {
  Core::Handle moving;
  if (obj != nullptr) {
    moving = StartRoutine(FlyObject(obj, std::move(startFlyMarker), std::move(flyToMarker), std::move(sprite),
                                    animDuration, spawnInterval, itemcount));
  }
  StartRoutine(RunObjectCounter(this, moving, animDuration, std::move(callback)));
}

void Behavior::StartObjectDropAnimation(const Engine::Template* obj, Core::Ref<Engine::Node> startFlyMarker,
                                        Engine::Vec3 position, Core::Own<Engine::Sprite> sprite,
                                        CoinAnimCallback callback, float animDuration, float spawnInterval,
                                        std::int32_t itemcount) {
  Core::Handle moving;
  if (obj != nullptr) {
    moving = StartRoutine(DropObject(obj, std::move(startFlyMarker), position, std::move(sprite),
                                     animDuration, spawnInterval, itemcount));
  }
  StartRoutine(RunDropObjectCounter(this, moving, animDuration, std::move(callback)));
}

// Moves in world space, so the parent's scale does not change the rise. The end point is fixed
// now, and a parent that moves meanwhile does not carry the effect along.
void Behavior::StartCoinFloatAnim(CoinAnimCallback callback, float moveTime) {
  Engine::Node& node = GetNode();
  StartRoutine(
      MoveLinear(&node, node.Position(), node.Position() + Engine::Vec3(0, kFloatRise, 0), moveTime, true));
  StartRoutine(HandleFade(&node, moveTime, std::move(callback)));
}

void Behavior::StartObjectDropAnim(CoinAnimCallback callback, float moveTime) {
  Engine::Node& node = GetNode();
  const Engine::Vec3 start = node.LocalPosition();
  // The fall is two fifths of the screen's height, taken in the parent's units: a height of 1000
  // gives 400.
  const float drop = 0.4f * Engine::ScreenSize().y;
  StartRoutine(MoveLinear(&node, start, start - Engine::Vec3(0, drop, 0), moveTime, false));
  StartRoutine(HandleFade(&node, moveTime, std::move(callback)));
}

void CoinAnimator::CoinCountRunnerWithFlyAnim(std::uint64_t startCount, std::uint64_t endCount,
                                              Engine::Label* text, const Engine::Template* coinObj,
                                              Engine::Node* startFlyMarker, Engine::Node* flyToMarker,
                                              CoinAnimCallback callback, float animDuration,
                                              float spawnInterval) {
  NewBehavior().StartCoinAnimation(startCount, endCount, text, coinObj, startFlyMarker, flyToMarker, {},
                                   callback, animDuration, spawnInterval);
}

void CoinAnimator::CoinCountRunnerWithFlyAnim(std::uint64_t startCount, std::uint64_t endCount,
                                              Engine::Label* text, const Engine::Template* coinObj,
                                              Engine::Node* startFlyMarker, Engine::Vec2 flyToPosition,
                                              CoinAnimCallback callback, float animDuration,
                                              float spawnInterval) {
  // The null marker makes each coin head for the position, in world coordinates with z at 0.
  NewBehavior().StartCoinAnimation(startCount, endCount, text, coinObj, startFlyMarker, nullptr,
                                   flyToPosition, callback, animDuration, spawnInterval);
}

// A bare count of half a second. With no template nothing is spawned, so the interval passed here
// goes unused.
void CoinAnimator::CoinCountRunner(std::uint64_t startCount, std::uint64_t endCount, Engine::Label* text) {
  NewBehavior().StartCoinAnimation(startCount, endCount, text, nullptr, nullptr, nullptr, {}, {}, 0.5f,
                                   0.05f);
}

void CoinAnimator::ObjectRunnerWithFlyAnim(const Engine::Template* obj, Engine::Node* startFlyMarker,
                                           Engine::Node* flyToMarker, Core::Own<Engine::Sprite> sprite,
                                           CoinAnimCallback callback, float animDuration, float spawnInterval,
                                           std::int32_t itemcount) {
  NewBehavior().StartObjectAnimation(obj, startFlyMarker, flyToMarker, std::move(sprite), std::move(callback),
                                     animDuration, spawnInterval, itemcount);
}

void CoinAnimator::ObjectRunnerWithDropAnim(const Engine::Template* obj, Engine::Node* startFlyMarker,
                                            Engine::Vec3 position, Core::Own<Engine::Sprite> sprite,
                                            CoinAnimCallback callback, float animDuration,
                                            float spawnInterval, std::int32_t itemcount) {
  NewBehavior().StartObjectDropAnimation(obj, startFlyMarker, position, std::move(sprite),
                                         std::move(callback), animDuration, spawnInterval, itemcount);
}

Engine::Node* CoinAnimator::ShowCoinFloatEffect(Engine::Node& parentObj, const std::string& text,
                                                CoinAnimCallback callback, float moveTime) {
  const Engine::Template* prefab = FloatTextPrefab();
  return prefab != nullptr ? ShowCoinFloatEffect(*prefab, parentObj, text, std::move(callback), moveTime)
                           : nullptr;
}

// Shows the template's coin half and hides its plain text. The returned node destroys itself after
// the callback, so a pointer to it must not be kept beyond that.
Engine::Node* CoinAnimator::ShowCoinFloatEffect(const Engine::Template& prefab, Engine::Node& parentObj,
                                                const std::string& text, CoinAnimCallback callback,
                                                float moveTime) {
  Engine::Node& node = InitFloatObject(prefab, parentObj, Engine::Vec3(0), Engine::Vec3(1), Engine::Vec4(0));
  if (Engine::Node* plain = node.Find("Text")) plain->SetActive(false);
  if (Engine::Node* coin = node.Find("Coin")) coin->SetActive(true);
  SetText(node, "Coin/Text", text);
  node.Require<Behavior>().StartCoinFloatAnim(std::move(callback), moveTime);
  return &node;
}

Engine::Node* CoinAnimator::ShowTextFloatEffect(Engine::Node& parentObj, const std::string& text,
                                                float moveTime, CoinAnimCallback callback) {
  const Engine::Template* prefab = FloatTextPrefab();
  return prefab != nullptr ? ShowTextFloatEffect(*prefab, parentObj, text, moveTime, std::move(callback))
                           : nullptr;
}

Engine::Node* CoinAnimator::ShowTextFloatEffect(Engine::Node& parentObj, const std::string& text,
                                                float moveTime, Engine::Vec3 position,
                                                CoinAnimCallback callback) {
  const Engine::Template* prefab = FloatTextPrefab();
  return prefab != nullptr ? ShowTextFloatEffect(*prefab, parentObj, text, moveTime, position,
                                                 Engine::Vec3(1), Engine::Vec4(0), std::move(callback))
                           : nullptr;
}

Engine::Node* CoinAnimator::ShowTextFloatEffect(const Engine::Template& prefab, Engine::Node& parentObj,
                                                const std::string& text, float moveTime,
                                                CoinAnimCallback callback) {
  return ShowTextFloatEffect(prefab, parentObj, text, moveTime, Engine::Vec3(0), Engine::Vec3(1),
                             Engine::Vec4(0), std::move(callback));
}

// The other text overloads end here. It is the mirror of the coin effect: the template serves
// both, so each sets both halves, whichever one was authored as visible.
Engine::Node* CoinAnimator::ShowTextFloatEffect(const Engine::Template& prefab, Engine::Node& parentObj,
                                                const std::string& text, float moveTime,
                                                Engine::Vec3 position, Engine::Vec3 scale, Engine::Vec4 color,
                                                CoinAnimCallback callback) {
  Engine::Node& node = InitFloatObject(prefab, parentObj, position, scale, color);
  if (Engine::Node* coin = node.Find("Coin")) coin->SetActive(false);
  if (Engine::Node* plain = node.Find("Text")) plain->SetActive(true);
  SetText(node, "Text", text);
  node.Require<Behavior>().StartCoinFloatAnim(std::move(callback), moveTime);
  return &node;
}

}  // namespace com::qorgames::videobingo
