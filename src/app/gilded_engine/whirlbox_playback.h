// Decides where a dropped ball lands and makes it look alive: the result is drawn by weight, a recorded fall
// that ends there is replayed, and the ball spins, clicks at each bounce and lights the pegs it passes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/gilded_engine/recorded_track.h"
#include "engine/render/image.h"

namespace Qor::Modules::GildedEngine {

// A peg of the board: where it stands, and its head, which lights when the ball passes.
struct BumperHead {
  Engine::Vec3 pos{0};
  Core::Ref<Engine::Image> r;
};

using BumperHeads = std::vector<BumperHead>;

// One entry of the weighted draw.
struct WhirlboxChance {
  static void Describe(Core::TypeTable<WhirlboxChance>& type);

  float chance = 0;
  std::int32_t rewardIndex = 0;
  bool autoNormalize = false;
};

class WhirlboxPlayback final : public Engine::Component {
 public:
  using Chance = WhirlboxChance;

  static void Describe(Core::TypeTable<WhirlboxPlayback>& type);

  // -1 when no result can play. Neither starts the fall.
  std::int32_t PredictResult();
  // Starts it.
  std::int32_t Play();
  // The nearest result to the target that can play; `rigged`, when set, is the target.
  std::int32_t PredictPredetermined(std::int32_t rewardIndex);
  std::int32_t PlayPredetermined(std::int32_t rewardIndex);
  bool PredictWithSelectedChance(const Chance& chance);
  bool PlayWithSelectedChance(const Chance& chance);
  // By result index; ignored when they sum to 0 or less.
  void SetChances(const std::vector<float>& newChances);
  void Stop();
  void ResetExtraRotationSpeed();
  void ResetPegColors();
  // For a test: the draws take this instead of a random number.
  void SetRandomForTest(std::function<float(float total)> draw) { randomDraw = std::move(draw); }

  Core::Ref<Physics::PhysicsPlayback> ball;
  bool playOnStart = false;
  std::int32_t rigged = -1;
  std::vector<Chance> chances;
  float spinSpeed = 202.5f;
  Engine::Color litBumperColor{1, 0.95f, 0.6f, 1};
  float lightBumperDistSq = 0.0676f;
  // The pegs, shared with the screen that builds them.
  std::shared_ptr<BumperHeads> bumperHeads;

  // The result index and the time on the track at which it became known.
  Core::Event<std::int32_t, float> onResultIndexHit;

  std::int32_t curResultIndex = -1;
  float lastKeyframeTime = 0;
  Engine::Vec3 extraAngleSpeed{0};
  bool slowingDown = false;

 private:
  enum class Mode { Test, Start };

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  std::int32_t Weighted(Mode mode);
  std::int32_t Forced(Mode mode, std::int32_t rewardIndex);
  bool Try(Mode mode, const Chance& chance) {
    return mode == Mode::Test ? PredictWithSelectedChance(chance) : PlayWithSelectedChance(chance);
  }
  void OnKeyframe(std::int32_t index);
  void OnResultKnown(float time);
  void Bounce();
  void Unsubscribe();

  std::optional<Engine::Color> origBumperHeadColor;
  std::function<float(float)> randomDraw;
  Core::Handle keyframeSubscription;
  Core::Handle resultSubscription;
};

}  // namespace Qor::Modules::GildedEngine
