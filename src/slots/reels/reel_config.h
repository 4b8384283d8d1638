// The authored layout, motion and sounds of a set of reels.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/curve.h"
#include "slots/reels/reels_model.h"

namespace Qor::Slots::Reels {

CORE_ENUM(ReelConfigType, VIDEO_SLOTS, STEPPER, TUMBLING_REELS);
// The names of the standard motion sets.
CORE_ENUM(ReelAnimationConfig, REGULAR, FAST_PLAY, ANTICIPATION, QUICKSTOP, FREESPINS);
CORE_ENUM(ReelChangeAnimationConfig, ChangeOnSpinStart, NotChangeOnSpinStart);

CORE_ENUM(ReelSFXSpin, SpinReel1, SpinReel2, SpinReel3, SpinReel4, SpinReel5, SpinReel6, SpinReel7, SpinReel8,
          SpinReel9, SpinReel10);
CORE_ENUM(FSReelSFXSpin, FSSpinReel1, FSSpinReel2, FSSpinReel3, FSSpinReel4, FSSpinReel5, FSSpinReel6,
          FSSpinReel7, FSSpinReel8, FSSpinReel9, FSSpinReel10);
// The ninth reel does use StopReel10.
CORE_ENUM(ReelSFXStop, StopReel1, StopReel2, StopReel3, StopReel4, StopReel5, StopReel6, StopReel7, StopReel8,
          StopReel10);

// Whether the ids name a sound for the reel. A reel past them, such as a cell of a lock-and-spin grid, has a
// number that names no sound at all, so it spins and stops without a reel sound.
template <class SoundId>
bool HasReelSoundId(int reelIndex) {
  return reelIndex >= 0 && reelIndex < static_cast<int>(Core::TypeOf<SoundId>().enumerators.size());
}

// The layout of one reel.
struct ReelConfigVO {
  // A reel's column has one tile more above its visible rows and one below.
  static constexpr int BUFFER = 2;
  static void Describe(Core::TypeTable<ReelConfigVO>& type);

  float TileHeightOr(float standard) const { return hasCustomTileHeight ? customTileHeight : standard; }

  int index = 0;
  // The visible rows.
  int tilesCount = 3;
  // The row on which the symbol at the stop index comes to rest.
  int reelStopTargetOffset = 2;
  bool hasCustomTileHeight = false;
  float customTileHeight = 0;
  bool hasCustomTileWidth = false;
  float customTileWidth = 0;
  // Appends the modifier to every symbol id, so that this reel has art of its own.
  bool isModifyingSymbolId = false;
  std::string symbolIdModifier;
};
using IReelConfig = ReelConfigVO;

// The motion of one reel. Distances are in tiles.
struct ReelSpinAnimationConfigVO {
  static void Describe(Core::TypeTable<ReelSpinAnimationConfigVO>& type);

  float SpinningTilesPerSecond() const { return topTilesPerSecondSpeed; }
  float SpeedUpEvaluate(float time) const { return speedUpCurve.Evaluate(time); }
  // How far the reel is past its resting place.
  float StopEvaluate(float time) const { return -stopCurve.Evaluate(time); }
  float SlowDownTileOffset() const { return StopEvaluate(0); }

  // The share of the top speed, from time 0 to 1.
  Engine::Curve speedUpCurve;
  // Minus the overshoot, from time 0 to 1. It should end at 0.
  Engine::Curve stopCurve;
  float speedUpSeconds = 0;
  float speedUpDelaySeconds = 0;
  float slowDownSeconds = 0;
  float topTilesPerSecondSpeed = 0;
  // At full speed, before a regular stop may begin.
  float minimumSpinSeconds = 0;
  // At full speed, after the stop was requested. This is what staggers the reels.
  float stopDelaySeconds = 0;
  // The length of the bounce.
  float stopSeconds = 0;
};
using IReelSpinAnimationConfig = ReelSpinAnimationConfigVO;

// Motion sets by name, each with one record for every reel.
using ReelAnimationConfigMap = Core::OrderedMap<std::string, std::vector<ReelSpinAnimationConfigVO>>;

template <class Key>
struct MotionSetKeyPair {
  static void Describe(Core::TypeTable<MotionSetKeyPair>& type) {
    type.Field("key", &MotionSetKeyPair::key).Field("values", &MotionSetKeyPair::values);
  }

  Key key{};
  std::vector<ReelSpinAnimationConfigVO> values;
};
using ReelAnimationConfigKeyPair = MotionSetKeyPair<ReelAnimationConfig>;
using StringConfigKeyPair = MotionSetKeyPair<std::string>;

template <class SoundId>
using ReelSoundMap = std::vector<std::pair<SoundId, Core::Own<Engine::SoundClip>>>;

struct ReelsInstallerConfigVO {
  static void Describe(Core::TypeTable<ReelsInstallerConfigVO>& type);

  // Throws when a name is given twice.
  ReelAnimationConfigMap animationConfigMap() const;
  // These throw when there are more clips than sound ids. Past the clips given, a reel stops with the last
  // one and spins silently.
  ReelSoundMap<ReelSFXSpin> SpinSoundMap() const;
  ReelSoundMap<ReelSFXStop> StopSoundMap() const;
  ReelSoundMap<FSReelSFXSpin> FreespinSoundMap() const;

  // One clip for each reel.
  std::vector<Core::Own<Engine::SoundClip>> SpinSound;
  std::vector<Core::Own<Engine::SoundClip>> StopSound;
  std::vector<Core::Own<Engine::SoundClip>> FreespinSound;
  float StopSoundVolume = 1;
  std::vector<ReelAnimationConfigKeyPair> animationConfig;
  std::vector<StringConfigKeyPair> additionalAnimationConfigs;
};

struct NoAnimationConfigException : std::runtime_error {
  using runtime_error::runtime_error;
};

// Switches the motion set, also in the middle of a spin.
class IReelsAnimationChanger {
 public:
  virtual ~IReelsAnimationChanger() = default;
  void ChangeAnimationConfig(ReelAnimationConfig newAnimationConfig) {
    ChangeAnimationConfig(Core::EnumName(newAnimationConfig));
  }
  virtual void ChangeAnimationConfig(const std::string& newAnimationConfig) = 0;

  Core::Event<> AnimationConfigChanged;
};

class IReelsAnimationGetter {
 public:
  virtual ~IReelsAnimationGetter() = default;
  // The model's own record: a change to it reaches the reel at once.
  virtual ReelSpinAnimationConfigVO& GetCurrentReelAnimationConfigForReel(int reelIndex) = 0;
};

class ReelsAnimationConfigModel final : public Core::Object,
                                        public IReelsAnimationChanger,
                                        public IReelsAnimationGetter,
                                        public Core::IDisposable {
 public:
  static void Describe(Core::TypeTable<ReelsAnimationConfigModel>& type);
  explicit ReelsAnimationConfigModel(ReelAnimationConfigMap animationConfigs)
      : animationConfigs(std::move(animationConfigs)) {}
  void Init(IReelsModel& reels, Models::HasLocknSpinFeature hasLocknSpinFeature);

  using IReelsAnimationChanger::ChangeAnimationConfig;
  void ChangeAnimationConfig(const std::string& newAnimationConfig) override;
  ReelSpinAnimationConfigVO& GetCurrentReelAnimationConfigForReel(int reelIndex) override;
  // Throws while a set of the title's own is current.
  ReelAnimationConfig GetCurrentReelAnimationConfig() const;
  void Dispose() override { AnimationConfigChanged.Clear(); }

 private:
  std::string currentAnimationConfig = "REGULAR";
  ReelAnimationConfigMap animationConfigs;
  Core::Ref<IReelsModel> reelsModel;
  bool hasLocknSpin = false;
};

// A stack of that many of a symbol is shown as the replacement.
struct StackedSymbolVO {
  static void Describe(Core::TypeTable<StackedSymbolVO>& type);
  std::string ToString() const;

  std::string SymbolId;
  int Quantity = 0;
  std::string Replacement;
};

struct StackedSymbolsConfigurationVO {
  static void Describe(Core::TypeTable<StackedSymbolsConfigurationVO>& type);

  // The id itself when there is no such stack.
  std::string GetReplacement(const std::string& symbolId, int quantity) const;
  int GetMaxNumberOfStackForId(const std::string& symbolId) const;

  std::vector<StackedSymbolVO> configs;
};

}  // namespace Qor::Slots::Reels

namespace Qor::Slots {
using Reels::IReelsAnimationChanger;
using Reels::ReelAnimationConfig;
using Reels::ReelConfigType;
}  // namespace Qor::Slots
