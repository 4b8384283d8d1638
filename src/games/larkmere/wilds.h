/*
 * Declares a presenter and a view for each kind of wild, joined by an interface that the flow's
 * tasks and the win presentation call. A view registers itself from its Init, and from then on the
 * presenter forwards calls to it. Cells are reel and row indexes that a view turns into positions
 * through its authored reel nodes and row heights. The symbol views are pooled, so their
 * subscriptions and movements must end in SendToPool before another use.
 */
#pragma once

// The wilds that the backend adds: random wilds on some base spins, and the wandering wilds of free spins
// that move from cell to cell between spins. Both are shown over the reels; the reels' own symbols stay.
#include <cstdint>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "games/larkmere/models.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/common_features/pooling.h"
#include "slots/providers/providers.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::Larkmere {

using CommonModules::Pooling::IPoolManager;
using CommonModules::Pooling::PoolableObjectView;

// X indexes staticReels and Y indexes yPositions: {3, 1} stands on the fourth reel at the second
// authored height.
struct RandomWildsConfigVO {
  std::int64_t X = 0;
  std::int64_t Y = 0;
};

class LMRandomWildsFeatureView;
class LMRandomWildSymbolView;

// The two lookups differ: ContainsWildAt asks the server's cells, TryGetWildAt the wilds on show,
// and the latter is null when no view is registered.
class ILMRandomWildsModel {
 public:
  virtual ~ILMRandomWildsModel() = default;
  virtual void RegisterView(LMRandomWildsFeatureView& view) = 0;
  // A reference to the live list, which the next spin data rewrites; copy it to keep it.
  virtual const std::vector<RandomWildsConfigVO>& CurrentSpinRandomWilds() const = 0;
  virtual void ShowRandomWilds() = 0;
  virtual LMRandomWildSymbolView* TryGetWildAt(Engine::Vec2 cord) const = 0;
  virtual bool HasRandomWildsInCurrentSpin() const = 0;
  virtual bool ContainsWildAt(Engine::Vec2 cord) const = 0;
  virtual void HideActiveRandomWilds() = 0;
  virtual void StopAnimationOnWilds() = 0;
};

class LMRandomWildsPresenter final : public Core::Object, public ILMRandomWildsModel {
 public:
  explicit LMRandomWildsPresenter(ISpinDataProvider& spinData);
  void RegisterView(LMRandomWildsFeatureView& view) override { featureView = view; }
  const std::vector<RandomWildsConfigVO>& CurrentSpinRandomWilds() const override {
    return currentSpinRandomWilds;
  }
  void ShowRandomWilds() override;
  LMRandomWildSymbolView* TryGetWildAt(Engine::Vec2 cord) const override;
  bool HasRandomWildsInCurrentSpin() const override;
  bool ContainsWildAt(Engine::Vec2 cord) const override;
  void HideActiveRandomWilds() override;
  void StopAnimationOnWilds() override;

 private:
  void OnSpinDataUpdated();

  ISpinDataProvider& spinData;
  // Empty until the view's Init registers it; the calls that need it check first.
  Core::Ref<LMRandomWildsFeatureView> featureView;
  std::vector<RandomWildsConfigVO> currentSpinRandomWilds;
};

// A wild over its cell, from the pool.
class LMRandomWildSymbolView final : public PoolableObjectView {
 public:
  static void Describe(Core::TypeTable<LMRandomWildSymbolView>& type);
  void InitWild(Reels::IReelsContainerPM& reels, WinSequence::IWinSequenceModel& sequence);
  void PlayWinAnimation();
  void StopAnimation();
  void OnSkipWinAnimation(WinSequence::Skip::SkipWinSequenceBehaviour behaviour);
  // True replaces the subscriptions, false ends them; in both cases the old ones go first.
  void ToggleSignalSubscription(bool subscribe);
  void SetCord(float x, float y);
  void SendToPool() override;

  Core::Ref<Engine::Animator> symbolAnimator;
  // Whole numbers held as floats, compared exactly by the view's lookup.
  Engine::Vec2 Cord{0, 0};

 private:
  Core::Ref<Reels::IReelsContainerPM> reels;
  Core::Ref<WinSequence::IWinSequenceModel> sequence;
  // Holds the reel start and skip subscriptions, so one Clear ends both.
  Core::Scope subscriptions{this};
};

// Works in three steps: UpdateRandomWilds stores the cells, ShowRandomWildsFX plays the effects,
// and ShowRandomWilds places the wilds after the delay. HideWilds undoes them at whatever step
// they stand.
class LMRandomWildsFeatureView final : public Engine::Component {
 public:
  static constexpr char WildsAddedSfxId[] = "wilds_added";

  static void Describe(Core::TypeTable<LMRandomWildsFeatureView>& type);
  void Init(IPoolManager& pool, ILMRandomWildsModel& model,
            Audio::IAnimationDrivenAudioPlayerController& audio);
  void UpdateRandomWilds(std::vector<RandomWildsConfigVO> list);
  void ShowRandomWildsFX();
  void ShowRandomWilds();
  LMRandomWildSymbolView* TryGetWildAt(Engine::Vec2 cord) const;
  void HideWilds();
  void StopWinAnimationOnSymbols();

  std::vector<Core::Ref<Engine::Node>> staticReels;
  // Heights local to the reel node, one for each row.
  std::vector<float> yPositions;
  Core::Ref<Engine::Animator> orvetAnimator;
  // Time between the appear effects and the wilds that follow them.
  float wildAppearDelay = 0.4f;

 private:
  // Null, and logged, for a cell outside the reels and rows authored.
  PoolableObjectView* Place(const char* poolId, const RandomWildsConfigVO& cell);

  Core::Ref<IPoolManager> pool;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
  // What Place took from the pool, effects included; randomWildSymbols is the part of it that can
  // be looked up by cell.
  std::vector<Core::Ref<PoolableObjectView>> poolableObjectList;
  std::vector<Core::Ref<LMRandomWildSymbolView>> randomWildSymbols;
  std::vector<RandomWildsConfigVO> randomWildsInfo;
  // Holds the delayed placement, so that hiding or a new showing can cancel it.
  Core::Scope later{this};
};

// The views work from NewCord, and pair wilds with cells by their order in the list.
struct WonderingWildConfigVo {
  std::int64_t Id = 0;
  Engine::Vec2 OldCord{0, 0};
  Engine::Vec2 NewCord{0, 0};
};

class LMWonderingWildFeatureView;
class LMWonderingWildSymbolView;

// ShowWilds begins the feature, ShiftWildsToNewPosition moves the wilds after new spin data, and
// HideWilds ends it and clears the cells.
class ILMWonderingWildFeature {
 public:
  virtual ~ILMWonderingWildFeature() = default;
  virtual void RegisterView(LMWonderingWildFeatureView& featureView) = 0;
  virtual const std::vector<WonderingWildConfigVo>& GetWonderingWilds() const = 0;
  virtual LMWonderingWildSymbolView* TryGetWonderingWildAtCord(Engine::Vec2 cord) const = 0;
  virtual void ShiftWildsToNewPosition() = 0;
  virtual bool ContainsWildAt(Engine::Vec2 cord) const = 0;
  virtual void ShowWilds() = 0;
  virtual void HideWilds() = 0;
  virtual void HideTrails() = 0;
  virtual void StopAnimationOnWilds() = 0;
};

class LMWonderingWildsPresneter final : public Core::Object, public ILMWonderingWildFeature {
 public:
  explicit LMWonderingWildsPresneter(ISpinDataProvider& spinData);
  void RegisterView(LMWonderingWildFeatureView& view) override { featureView = view; }
  const std::vector<WonderingWildConfigVo>& GetWonderingWilds() const override { return wonderingWilds; }
  LMWonderingWildSymbolView* TryGetWonderingWildAtCord(Engine::Vec2 cord) const override;
  void ShiftWildsToNewPosition() override;
  bool ContainsWildAt(Engine::Vec2 cord) const override;
  void ShowWilds() override;
  void HideWilds() override;
  void HideTrails() override;
  void StopAnimationOnWilds() override;

 private:
  void OnSpinDataUpdated();
  std::vector<Engine::Vec2> NewCells() const;

  ISpinDataProvider& spinData;
  Core::Ref<LMWonderingWildFeatureView> featureView;
  // Kept across a result without the wilds' array, and emptied by HideWilds.
  std::vector<WonderingWildConfigVo> wonderingWilds;
};

class LMWonderingWildSymbolView final : public PoolableObjectView {
 public:
  static constexpr char MoveSfxId[] = "SFX_Saffrin_Is_Moving";

  static void Describe(Core::TypeTable<LMWonderingWildSymbolView>& type);
  void InitWild(Reels::IReelsContainerPM& reels, WinSequence::IWinSequenceModel& sequence,
                Audio::IAnimationDrivenAudioPlayerController& audio);
  // The position is local to the parent reel, while cord is the cell index that lookups use; a
  // cord equal to the current one makes the call do nothing.
  void MoveToPosition(Engine::Node& parent, Engine::Vec2 newPosition, Engine::Vec2 cord);
  void PlayWinAnimation();
  void StopWinAnimation();
  void HideGlow();
  void ToggleSignalSubscription(bool subscribe);
  void SendToPool() override;

  Core::Ref<Engine::Animator> symbolAnimator;
  Core::Ref<Engine::Node> trailGrp;
  float moveTime = 0.5f;
  // Comes before moveTime, so with the defaults a move takes 1.0 in full.
  float delayBeforeMovement = 0.5f;
  // The cell the wild stands on or is already moving to.
  Engine::Vec2 currentCord{0, 0};

 private:
  Core::Ref<Reels::IReelsContainerPM> reels;
  Core::Ref<WinSequence::IWinSequenceModel> sequence;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
  Core::Scope subscriptions{this};
  // Holds the delayed start of a move; the slide itself is a tween and is cancelled separately.
  Core::Scope moving{this};
};

class LMWonderingWildFeatureView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LMWonderingWildFeatureView>& type);
  void Init(IPoolManager& pool, ILMWonderingWildFeature& model);
  void StartFeature(const std::vector<Engine::Vec2>& cells);
  void Shift(const std::vector<Engine::Vec2>& cells);
  LMWonderingWildSymbolView* TryGetAt(Engine::Vec2 cord) const;
  void EndFeature();
  void HideTrails();
  void StopAnimations();

  std::vector<Core::Ref<Engine::Node>> staticReels;
  std::vector<float> yPositions;

 private:
  bool HasCell(Engine::Vec2 cell) const;

  Core::Ref<IPoolManager> pool;
  // The order matters, as Shift gives the cell at an index to the wild at the same index. A list
  // that is not empty also marks the feature as running.
  std::vector<Core::Ref<LMWonderingWildSymbolView>> wonderingWildsSymbolViews;
};

void RegisterWilds(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Larkmere
