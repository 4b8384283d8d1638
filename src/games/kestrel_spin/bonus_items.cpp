/*
 * Provides the shared helpers for the bonus stages: number text, null-tolerant changes to nodes
 * and labels, sound starts, timed movement and the search for the stage that holds an item. Most
 * node helpers quietly return when the reference is empty or the needed component is missing, so
 * callers can pass optional scene fields directly. Two small components build on this: one copies
 * star and winnings events into labels, the other hides its node on a press. RegisterBonusItems
 * adds these and the header's types to the type registry.
 */
#include "games/kestrel_spin/bonus_items.h"

namespace Qor::Slots::KestrelSpin {

// Number formatting and the fanfare's arithmetic.

std::string FormatNumberString(std::int64_t value, bool truncate, std::int32_t maxDigits) {
  // Without truncation the whole number is grouped and maxDigits has no effect.
  if (!truncate) return Core::FormatNumber(value, "n0");
  if (value == 0) return "0";
  // A limit outside 1 to 14 falls back to 1. The limit becomes a row of nines, so 3 gives 999, and
  // the result is capped at the largest 32-bit integer.
  const std::int32_t digits = maxDigits >= 1 && maxDigits <= 14 ? maxDigits : 1;
  const auto threshold =
      static_cast<std::int32_t>(std::min<std::int64_t>(std::stoll(std::string(digits, '9')), 2147483647));
  auto x = static_cast<float>(value);
  std::string suffix;
  // Only amounts above the threshold are shortened, so negative ones keep all their digits. With
  // maxDigits 3, 1500 exceeds 999 and becomes "1.5K".
  if (x > static_cast<float>(threshold)) {
    // Millions are tested first because they would also pass the test for thousands. Starting at
    // 999999 rather than a million lets that value round to "1M".
    if (value >= 999999) {
      suffix = "M";
      x /= 1000000;
    } else if (value >= 999) {
      suffix = "K";
      x /= 1000;
    }
  }
  // "#,#.#": grouped, at most one decimal, and no zero before the point.
  const double rounded = std::round(static_cast<double>(x) * 10) / 10;
  const auto whole = static_cast<std::int64_t>(std::floor(std::fabs(rounded)));
  // Rounding again before taking the last digit keeps a tenth such as 0.3, which binary cannot
  // hold exactly, from dropping to the digit below.
  const auto tenth = static_cast<std::int64_t>(std::llround(std::fabs(rounded) * 10)) % 10;
  std::string text = rounded < 0 ? "-" : "";
  if (whole > 0) text += Core::FormatNumber(whole, "n0");
  if (tenth != 0) text += "." + std::to_string(tenth);
  if (whole == 0 && tenth == 0) text += "0";
  return text + suffix;
}

void SetText(const NodeRef& node, std::string text) {
  if (!node) return;
  if (auto* label = node->Get<Engine::Label>()) label->text = std::move(text);
}

void Trigger(const NodeRef& node, const char* trigger) {
  if (!node) return;
  if (auto* animator = node->Get<Engine::Animator>()) animator->SetTrigger(trigger);
}

void SetActive(const NodeRef& node, bool active) {
  if (node) node->SetActive(active);
}

void PlayOnce(Audio::IAudioSource& source, const Audio::AudioClip& clip) {
  if (clip) source.PlayOneShot(clip);
}

void PlayLooped(Audio::IAudioSource& source, const Audio::AudioClip& clip) {
  if (!clip) return;
  source.SetClip(clip);
  source.SetLoop(true);
  source.Play();
}

// Fast at first, then slowing: halfway through the time, 0.5 gives 0.75 of the way.
float EaseOutQuad(float t) {
  return 1 - (1 - t) * (1 - t);
}

Core::Routine Tween(NodeRef node, std::optional<Engine::Vec3> position, std::optional<Engine::Vec3> scale,
                    float seconds, float (*ease)(float)) {
  if (!node) co_return;
  // The start is read once and each frame is computed from it, so frame errors don't add up. A
  // position or scale that isn't given is left untouched.
  const Engine::Vec3 fromPosition = node->LocalPosition();
  const Engine::Vec3 fromScale = node->LocalScale();
  for (float elapsed = 0; elapsed < seconds && node;) {
    co_await Core::NextFrame();
    elapsed += Core::Time().delta;
    float t = std::min(elapsed / std::max(seconds, 1e-4f), 1.0f);
    if (ease) t = ease(t);
    // The node may have gone during the wait for the frame, so it is tested again before use.
    if (!node) co_return;
    if (position) node->SetLocalPosition(fromPosition + (*position - fromPosition) * t);
    if (scale) node->SetLocalScale(fromScale + (*scale - fromScale) * t);
  }
  if (!node) co_return;
  // Lands exactly on the targets, and also places the node at once when `seconds` is 0 or less and
  // the loop never runs.
  if (position) node->SetLocalPosition(*position);
  if (scale) node->SetLocalScale(*scale);
}

Engine::Vec3 LocalPlaceOf(const Engine::Node& node, const Engine::Node& target) {
  const Engine::Node* parent = node.Parent();
  const Engine::Vec3 world = target.Position();
  // A node without a parent has world space as its local space, so no conversion is needed.
  if (parent == nullptr) return world;
  return Engine::Vec3(glm::inverse(parent->WorldMatrix()) * glm::vec4(world, 1));
}

void StyleLabel(const NodeRef& node, bool missed) {
  if (!node) return;
  auto* label = node->Get<Engine::Label>();
  if (label == nullptr) return;
  // Both states set the gradient and the outline in full, so a call with false undoes an earlier
  // grey.
  label->gradient = missed ? std::vector<Engine::Color>{{0.62f, 0.62f, 0.62f, 1}, {0.62f, 0.62f, 0.62f, 1}}
                           : std::vector<Engine::Color>{{1, 1, 1, 1}, {1, 1, 1, 1}};
  label->outlineColor = missed ? Engine::Color{0, 0, 0, 1} : Engine::Color{0.79f, 0, 0.91f, 1};
}

BonusGameView* StageOf(Engine::Node& node) {
  // Starts at the node itself and climbs, so the nearest stage wins; null means that no ancestor
  // holds one.
  for (Engine::Node* at = &node; at != nullptr; at = at->Parent()) {
    if (auto* stage = at->Get<BonusGameView>()) return stage;
  }
  return nullptr;
}

// Mirrors the round's stars and winnings on a mini game's stage.
class MinigameInfoUpdater final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MinigameInfoUpdater>& type) {
    type.Base<Component>()
        .Field("starText", &MinigameInfoUpdater::starText)
        .Field("winningsText", &MinigameInfoUpdater::winningsText);
  }
  void OnStart() override {
    // Each subscription here needs its matching removal in OnDestroy, with the same event and
    // method.
    EventManagerTyped::Subscribe(GiftBonusGameViewEvents::SyncStarCount, this, &MinigameInfoUpdater::OnStars);
    EventManagerTyped::Subscribe(GiftBonusGameViewEvents::SyncWinnings, this,
                                 &MinigameInfoUpdater::OnWinnings);
  }
  void OnDestroy() override {
    EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::SyncStarCount, this,
                                   &MinigameInfoUpdater::OnStars);
    EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::SyncWinnings, this,
                                   &MinigameInfoUpdater::OnWinnings);
  }
  NodeRef starText;
  NodeRef winningsText;

 private:
  void OnStars(std::int32_t stars) { SetText(starText, std::to_string(stars)); }
  // Shows winnings in full, since truncation is off and the 6 is then not used.
  void OnWinnings(std::int64_t amount) { SetText(winningsText, FormatNumberString(amount, false, 6)); }
};

// Hides its own node when pressed.
class TapToDismiss final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TapToDismiss>& type) {
    // The press handler is registered by name, so renaming it means changing this string and
    // whatever refers to it.
    type.Base<Component>().Method("OnPress", &TapToDismiss::OnPress);
  }
  void OnPress() { GetNode().SetActive(false); }
};

void RegisterBonusItems(Core::TypeRegistry& registry) {
  registry.Add<BonusGameView, KSView, SelectableView, BonusGameItemView, CountUpNumbers, MinigameInfoUpdater,
               DialogEntry, DialogSwitcher, SizeSelection, DynamicSizedText, TapToDismiss>();
}

}  // namespace Qor::Slots::KestrelSpin
