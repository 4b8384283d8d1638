// The authored timing of tumbling reels.
#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "slots/reels/reel_config.h"

namespace Qor::Slots::Reels::Tumbling {

// The timing of one reel.
struct TumblingReelAnimConfig {
  static void Describe(Core::TypeTable<TumblingReelAnimConfig>& type);

  // From the stop request until the tiles move.
  float reelFallDelaySeconds = 1;
  // Seconds for each place in the order of falling.
  float symbolFallDelayMultiplier = 1;
  float fallSpeedMultiplier = 1;
  // The bounce in rows, from time 0 to 1. It should end at 0.
  Engine::Curve stopCurve;
  // From the seconds of a tick to the rows fallen in it.
  Engine::Curve fallCurve;
  float stopDurationSeconds = 1;
  float StopBounciness = 1;
};

// A timing set, named after a ReelAnimationConfig or by the game.
struct TumblingReelsAnimConfig {
  static void Describe(Core::TypeTable<TumblingReelsAnimConfig>& type);

  std::string name;
  std::vector<TumblingReelAnimConfig> reels;
};

class ITumblingReelsConfig {
 public:
  virtual ~ITumblingReelsConfig() = default;
  // Throws for a set or a reel that is not there.
  virtual const TumblingReelAnimConfig& GetReelConfig(const std::string& animation,
                                                      int reelConfigIndex) const = 0;
};

class TumblingReelsConfig final : public Engine::Asset, public ITumblingReelsConfig {
 public:
  static void Describe(Core::TypeTable<TumblingReelsConfig>& type);

  const TumblingReelAnimConfig& GetReelConfig(const std::string& animation,
                                              int reelConfigIndex) const override;

  // For authoring the sets; no game calls these.
  std::vector<TumblingReelsAnimConfig>& GetAnimations() { return tumblingReelAnimConfigs; }
  // A set of that name, with `NumberOfReels` default timings, unless one has the name already.
  void AddNewAnimation(const std::string& newConfigName);
  // The set itself, not one equal to it.
  void DeleteAnimation(const TumblingReelsAnimConfig& animToDelete);
  // A copy of the set, with "1" after its name.
  void Duplicate(const TumblingReelsAnimConfig& animation);

  // How many reels a new set has.
  int NumberOfReels = 5;
  std::vector<TumblingReelsAnimConfig> tumblingReelAnimConfigs;
};

class ITumblingAnimationGetter {
 public:
  virtual ~ITumblingAnimationGetter() = default;
  virtual const TumblingReelAnimConfig& GetCurrentReelAnimationConfigForReel(int reelIndex) const = 0;
};

// Chooses the timing set. A change takes effect at the next stop.
class TumblingReelsAnimationModel final : public Core::Object,
                                          public IReelsAnimationChanger,
                                          public ITumblingAnimationGetter {
 public:
  explicit TumblingReelsAnimationModel(ITumblingReelsConfig& tumblingReelsConfig)
      : config(tumblingReelsConfig) {}

  using IReelsAnimationChanger::ChangeAnimationConfig;
  void ChangeAnimationConfig(const std::string& newAnimationConfig) override;
  const TumblingReelAnimConfig& GetCurrentReelAnimationConfigForReel(int reelIndex) const override {
    return config.GetReelConfig(currentAnimationConfig, reelIndex);
  }

 private:
  ITumblingReelsConfig& config;
  std::string currentAnimationConfig = "REGULAR";
};

}  // namespace Qor::Slots::Reels::Tumbling
