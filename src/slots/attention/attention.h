#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/enum.h"
#include "engine/scene/context.h"
#include "slots/anticipation/conditions.h"
#include "slots/attention/attention_model.h"
#include "slots/attention/config.h"
#include "slots/audio/audio_sources.h"
#include "slots/reels/reel_config.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/sequences/event_task.h"
#include "slots/utils/scene_installer.h"

// A free-game symbol calls for attention as it lands, provided that every configured reel before it has one.
namespace Qor::Slots::GameFeatures::Attention {

CORE_ENUM(AttentionAudio, AttentionReel1, AttentionReel2, AttentionReel3, AttentionReel4, AttentionReel5);

class AttentionAnimationModel final : public Core::Object, public IAttentionAnimationModel {
 public:
  AttentionAnimationModel(std::string freeGameSymbol, std::vector<int> reels, ISpinDataProvider& spinData);

  const std::vector<int>& Reels() const override { return reels; }
  bool IsAttentionAnimationNeeded() const override {
    return !reels.empty() && GetRowFreeGameSymbol(reels.front()) >= 0;
  }
  int GetRowFreeGameSymbol(int reelIndex) const override {
    return Anticipation::FirstRowWithSymbol(spinData, reelIndex, freeGameSymbol);
  }

 private:
  std::string freeGameSymbol;
  std::vector<int> reels;
  ISpinDataProvider& spinData;
};

class ShouldShowAttentionCondition final : public Sequences::AbstractCondition {
 public:
  explicit ShouldShowAttentionCondition(IAttentionAnimationModel& model) : model(model) {}

  bool isMet() override { return model.IsAttentionAnimationNeeded(); }

 private:
  IAttentionAnimationModel& model;
};

// Animates the symbols as their reels bounce back, and completes when the last animation is over.
class AttentionAnimationTask : public Sequences::EventTask {
 public:
  AttentionAnimationTask(IReelsGridStateModel& gridState, IAttentionAnimationModel& model,
                         IVisibleStoppedTilesModel& tiles, Audio::IAudioSources& audioSources,
                         Audio::IAudioClipModel& clips);

 protected:
  void Wait() override;
  virtual void OnAttentionOver(ITileView& tile, bool wasLast);
  Core::Ref<ITileView> SymbolOn(int reel) const {
    return tiles.GetTileForCoord({reel, model.GetRowFreeGameSymbol(reel)});
  }

  IReelsGridStateModel& gridState;
  IAttentionAnimationModel& model;

 private:
  void Animate(int reel);

  IVisibleStoppedTilesModel& tiles;
  Audio::IAudioClipModel& clips;
  // By reel.
  std::vector<Core::Ref<Audio::IAudioSource>> sources;
  std::set<int> reelsLeft;
};

// The same, but it also slows the reels down for an anticipation and gives way to a quick stop. With
// `hasPotentialAnim`, the symbols that have landed pulse until a reel lands without one.
class ShowAttentionAnimationTask final : public AttentionAnimationTask {
 public:
  // The game's own `isAnticipating` goes before the anticipation feature's; it may have neither.
  ShowAttentionAnimationTask(bool hasPotentialAnim, IReelsGridStateModel& gridState,
                             IAttentionAnimationModel& model, IVisibleStoppedTilesModel& tiles,
                             Audio::IAudioSources& audioSources, Audio::IAudioClipModel& clips,
                             ISpinDataProvider& spinData, IReelsAnimationChanger& changer,
                             Anticipation::IHasFreespinsOnReelsCondition* isAnticipating,
                             Anticipation::HasFreespinsOnReelsCondition* configuredRules,
                             ISpinScheduler& scheduler)
      : AttentionAnimationTask(gridState, model, tiles, audioSources, clips),
        hasPotentialAnim(hasPotentialAnim),
        spinData(spinData),
        changer(changer),
        isAnticipating(isAnticipating ? isAnticipating : configuredRules),
        scheduler(scheduler) {}

 private:
  void Wait() override;
  void OnAttentionOver(ITileView& tile, bool wasLast) override;
  void FollowPotentialWin();
  void OnReelStopped(int reel);

  bool hasPotentialAnim;
  ISpinDataProvider& spinData;
  IReelsAnimationChanger& changer;
  Anticipation::IHasFreespinsOnReelsCondition* isAnticipating;
  ISpinScheduler& scheduler;
  TileList potentialWinTiles;
};

class AttentionInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit AttentionInstaller(AttentionConfigVO config) : config(std::move(config)) {}

  void InstallBindings(Core::Container& container) override;

 private:
  AttentionConfigVO config;
};

// The same from a scene.
class AttentionMonoInstaller final : public SceneInstaller<AttentionInstaller, AttentionConfigVO> {
 public:
  static void Describe(Core::TypeTable<AttentionMonoInstaller>& type);
};

}  // namespace Qor::Slots::GameFeatures::Attention
