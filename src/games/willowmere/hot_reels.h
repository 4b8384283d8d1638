// Hot reels: the backend names them in the grid id of a spin ("HOTREELS_25" makes reels 2 and 5 hot), and the
// game sets them alight one after another while they spin, turning the wilds on their strips into hot wilds.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/animation/animator.h"
#include "engine/render/graphic.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/audio/audio_clips.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/reels_model.h"
#include "slots/reels/spin_scheduler.h"

namespace Qor::Slots::GameFeatures::Willowmere {

// The loop that plays while N reels are hot is the member named with N.
CORE_ENUM(HotReelAudio, HotReel1, HotReel2, HotReel3, HotReel4, HotReel5);
CORE_ENUM(AnimationReelTriggerMode, REEL_START);

// The orders in which a grid's hot reels may be revealed: "BA" reveals the second hot reel of the grid id
// first.
struct HotReelAnimationConfig {
  static void Describe(Core::TypeTable<HotReelAnimationConfig>& type) {
    type.Field("HotReelConfigList", &HotReelAnimationConfig::HotReelConfigList);
  }

  std::vector<std::string> HotReelConfigList;
};

// What the grid id of the current spin made hot.
class HotReelConfig final : public Core::Object {
 public:
  // The part between the first underscore and the next, or the end; none for "BASEGAME" or an id without one.
  static std::string HotReelPart(const std::string& gridId);

  // Reads the hot reels of a grid id and picks an order of revealing them.
  void ReadHotReels(const std::string& gridId);

  Audio::AudioClipMap HotReelSounds;
  std::string HotWildSymbolId;
  // Entry n serves grids with n + 2 hot reels.
  std::vector<HotReelAnimationConfig> HotWildReelReveal;
  std::vector<char> hotReelDigits;
  // The hot reels from 1, in the order of revealing them.
  std::vector<std::int32_t> hotReelIndexIds;
  std::vector<std::int32_t> values;
};

class HotReelAnimatorView;

class IHotReelAnimatorPresenter {
 public:
  virtual ~IHotReelAnimatorPresenter() = default;
  virtual void SetView(HotReelAnimatorView& view) = 0;
  virtual void Start(int hotReelIndex) = 0;
  virtual void Stop(int hotReelIndex) = 0;
  virtual void StopAll() = 0;
};

class HotReelAnimatorPresenter final : public Core::Object, public IHotReelAnimatorPresenter {
 public:
  void SetView(HotReelAnimatorView& hotReels) override { view = hotReels; }
  void Start(int hotReelIndex) override;
  void Stop(int hotReelIndex) override;
  void StopAll() override {}

  Core::Ref<HotReelAnimatorView> view;
};

// Raised by the clean-up that turns hot wilds back into wilds.
class IClearWildSymbols {
 public:
  virtual ~IClearWildSymbols() = default;
  virtual void ClearWildSigns() = 0;

  Core::Event<> OnClearWild;
};

class ClearWildSymbols final : public Core::Object, public IClearWildSymbols {
 public:
  void ClearWildSigns() override { OnClearWild.Raise(); }
};

// The fire on each reel, its tint and its sounds.
class HotReelAnimatorView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<HotReelAnimatorView>& type);
  void Init(Audio::IAudioSources& sources, IHotReelAnimatorPresenter& presenter,
            Audio::IAudioClipModel& clips, Reels::Models::IReelsModel& reels,
            Audio::AnimationDrivenAudioConfiguration& audio, Reels::ISpinScheduler& scheduler,
            HotReelConfig& config, ISpinDataProvider& spinData);

  // Each reveal waits 1.2 seconds longer than the one before it.
  void Start(int reel);
  // The reel has stopped: its fire goes out, and its own reveal, if still to come, is cancelled.
  void Stop(int reel);
  // For animation events: a reveal as Start gives, and the hot wilds of one reel.
  void AnimateReel(int reel) { Start(reel); }
  void ReplaceWildSymbol(int reel);
  // Every wild of every strip back as it was.
  void ClearHotWilds();

  std::vector<Core::Ref<Engine::Animator>> AnimatorList;
  std::vector<Core::Ref<Engine::Graphic>> spriteRenderersList;
  std::vector<Engine::Color> colorsList;
  std::string startAnimation;
  std::string endAnimation;
  std::string hotReelFireAnim = "FireAnim";
  std::string hotReelBlazeAnim = "FireBlaze";
  std::string hotReelIdleAnim = "Idle";

 private:
  Core::Routine Reveal(int reel, float delay);
  void MakeWildsHot(int reel);
  void OnUpdate() override;
  Engine::Animator* AnimatorOf(int reel) const;

  Core::Ref<Audio::IAudioSources> sources;
  Core::Ref<Audio::IAudioClipModel> clips;
  Core::Ref<Reels::Models::IReelsModel> reels;
  Core::Ref<Audio::AnimationDrivenAudioConfiguration> audio;
  Core::Ref<Reels::ISpinScheduler> scheduler;
  Core::Ref<HotReelConfig> config;
  Core::Ref<ISpinDataProvider> spinData;
  Audio::IAudioSource* loop = nullptr;
  float runningDelay = 0;
  std::vector<int> hotReelsList;
  // One reveal for each hot reel, so that a reel that stops cancels its own and no other.
  std::map<int, Core::Handle> reveals;
};

void RegisterHotReels(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::GameFeatures::Willowmere
