// Animating, and picking among, the tiles that stand on the stopped reels.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/collider.h"
#include "engine/ui/widgets.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/sequences/task.h"
#include "slots/tiles/tile_view.h"

namespace Qor::Slots::Reels::Tasks {

// Numbered the other way round from ReelAnimationPhase.
CORE_ENUM(AnimationReelTriggerMode, BOUNCE_BACK, REEL_STOP);
CORE_ENUM(StopAnimationTriggerMode, SPIN_COMPLETED, INSTANT);

// Plays an animation on some tiles, and waits until each has finished it or has gone back to its pool.
class TileAnimationWait final : public Core::Object {
 public:
  enum class Until { ThisAnimationEnds, AnyAnimationEnds };

  // Forgets an earlier wait. With no tiles, `onDone` is called at once.
  void Play(const TileList& tiles, const std::string& animation, Core::Action<> onDone,
            Until until = Until::ThisAnimationEnds);
  // Ends the wait without its callback, and gives the tiles that were still playing.
  TileList Cancel();

 private:
  void Release(ITileView& tile);

  TileList pending;
  Core::Action<> done;
};

// Animates the tiles that the derived task finds, and waits for them unless it is to fire and forget.
class ShowAnimationTask : public Sequences::AbstractTask {
 public:
  void Execute() override;

 protected:
  ShowAnimationTask(std::string symbolId, std::string animation, bool fireAndForget,
                    IVisibleStoppedTilesModel& stoppedTiles,
                    TileAnimationWait::Until until = TileAnimationWait::Until::ThisAnimationEnds);

  virtual TileList FindTiles() const = 0;

  std::string symbolId;
  IVisibleStoppedTilesModel& stoppedTiles;

 private:
  std::string animation;
  bool fireAndForget;
  TileAnimationWait::Until until;
  TileAnimationWait wait;
};

class ShowAnimationForSymbolTask final : public ShowAnimationTask {
 public:
  ShowAnimationForSymbolTask(std::string symbolId, std::string animation, bool fireAndForget,
                             IVisibleStoppedTilesModel& stoppedTiles)
      : ShowAnimationTask(std::move(symbolId), std::move(animation), fireAndForget, stoppedTiles) {}

 private:
  TileList FindTiles() const override { return stoppedTiles.GetTilesWithSymbolID(symbolId); }
};

class ShowAnimationForSymbolOnReelTask final : public ShowAnimationTask {
 public:
  ShowAnimationForSymbolOnReelTask(int reelIndex, std::string symbolId, TileAnimation animation,
                                   bool fireAndForget, IVisibleStoppedTilesModel& stoppedTiles);

 private:
  TileList FindTiles() const override { return stoppedTiles.GetTilesWithSymbolIDOnReel(reelIndex, symbolId); }

  int reelIndex;
};

class ShowAnimationForSymbolOnReelsTask final : public ShowAnimationTask {
 public:
  ShowAnimationForSymbolOnReelsTask(const std::string& reels, std::string symbolId, TileAnimation animation,
                                    bool fireAndForget, IVisibleStoppedTilesModel& stoppedTiles);

 private:
  TileList FindTiles() const override;

  std::vector<int> reels;
};

// Waits for a reel to land, and then animates a symbol on it. A quick stop ends a skippable one.
class ShowAnimationForSymbolOnReelEventTask final : public Sequences::AbstractTask {
 public:
  ShowAnimationForSymbolOnReelEventTask(int reelIndex, std::string symbolId, TileAnimation animation,
                                        AnimationReelTriggerMode trigger, bool skippable, bool hasAudio,
                                        std::string audioClipId, IVisibleStoppedTilesModel& stoppedTiles,
                                        IReelsGridStateModel& gridState, ISpinScheduler& scheduler,
                                        Audio::IAudioSources& audioSources,
                                        Audio::IAudioClipModel& audioClips);

  void Execute() override;

 private:
  void OnReelEvent();
  void SkipAnimation();
  void Finish();

  int reelIndex;
  std::string symbolId;
  std::string animation;
  AnimationReelTriggerMode trigger;
  bool skippable;
  std::string audioClipId;
  IVisibleStoppedTilesModel& stoppedTiles;
  IReelsGridStateModel& gridState;
  ISpinScheduler& scheduler;
  Audio::IAudioClipModel& audioClips;
  // Empty for a silent task.
  Core::Ref<Audio::IAudioSource> audioSource;
  TileAnimationWait wait;
  Core::Handle reelSubscription;
  Core::Handle skipSubscription;
  bool running = false;
};

class StopAnimationForSymbolOnEventTask final : public Sequences::AbstractTask {
 public:
  StopAnimationForSymbolOnEventTask(std::string symbolId, StopAnimationTriggerMode trigger,
                                    IVisibleStoppedTilesModel& stoppedTiles, ISpinScheduler& scheduler)
      : symbolId(std::move(symbolId)), trigger(trigger), stoppedTiles(stoppedTiles), scheduler(scheduler) {}

  void Execute() override;

 private:
  void StopAnimations();

  std::string symbolId;
  StopAnimationTriggerMode trigger;
  IVisibleStoppedTilesModel& stoppedTiles;
  ISpinScheduler& scheduler;
};

// Makes a symbol's tiles tappable and waits for the player to pick one. With none to pick, it completes.
class WaitForSymbolClickedTask final : public Sequences::AbstractTask {
 public:
  WaitForSymbolClickedTask(std::string symbolId, std::string notClickedAnimation,
                           std::string clickedAnimation, bool waitForClickAnimation,
                           IVisibleStoppedTilesModel& stoppedTiles);

  void Execute() override;
  void Complete() override;

 private:
  struct AttachSymbolData {
    Core::Ref<TileView> symbol;
    Core::Ref<Engine::Collider> collider;
    Core::Ref<Engine::Button> button;
  };

  void Attach(TileView& tile);
  void Release(const AttachSymbolData& attached);
  void ReleaseAll();
  void OnClicked(TileView& tile);
  void OnTileRemoved(ITileView& tile);

  std::string symbolId;
  std::string notClickedAnimation;
  std::string clickedAnimation;
  bool waitForClickAnimation;
  IVisibleStoppedTilesModel& stoppedTiles;
  std::vector<AttachSymbolData> attachedSymbolsData;
  TileAnimationWait wait;
};

struct SymbolAnimatorConfig {
  static void Describe(Core::TypeTable<SymbolAnimatorConfig>& type);

  int reelIndex = 0;
  // Separated by commas.
  std::string symbolIds;
  TileAnimation tileAnimation = TileAnimation::ATTENTION;
};

// Lets an authored animation start tile animations.
class AnimationDrivenSymbolAnimator final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AnimationDrivenSymbolAnimator>& type);
  void Init(IVisibleStoppedTilesModel& model) { stoppedTiles = model; }

  // Does nothing when there is no such configuration.
  void AnimateSymbolConfiguration(int configIndex);

  std::vector<SymbolAnimatorConfig> configs;

 private:
  Core::Ref<IVisibleStoppedTilesModel> stoppedTiles;
};

}  // namespace Qor::Slots::Reels::Tasks
