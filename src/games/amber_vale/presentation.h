#pragma once

// Amber Vale's views beside the reels: the characters that stand on the reels as wilds, the paytable's
// figures, the feature's spin counter, the wilds' draw order, and the handle on the line loop that the
// collection stops.
#include "engine/animation/animator.h"
#include "engine/animation/state_behaviour.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "games/amber_vale/contracts.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/autoplay/autoplay.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/win_lines/loopers.h"
#include "slots/win_presentation/tile_highlight.h"
#include "slots/win_presentation/win_lines_looper.h"

namespace Qor::Slots::AmberVale {

class AmberValeProgressBarView;

// The line loop as the title's tiles and collection use it.
class IAmberValeWinlinesAnimationLooper {
 public:
  virtual ~IAmberValeWinlinesAnimationLooper() = default;
  virtual void StopLooping(Core::Action<> onStopComplete) = 0;
  virtual void StopTileHighlights() = 0;
  // The tiles of the line on show; none when no line is.
  virtual TileList GetCurrentLoopingWinline() const = 0;
  virtual const WinLineVO* GetWinLine() const = 0;
  virtual bool isWild() const = 0;
};

// The kit's loop, which also stops the title's own tile animations of the line shown before, and does
// nothing for a spin without lines.
class AmberValeWinlinesAnimationLooper final : public InformationPhase::WinLinesAnimationLooper,
                                               public IAmberValeWinlinesAnimationLooper {
 public:
  static void Describe(Core::TypeTable<AmberValeWinlinesAnimationLooper>& type);
  explicit AmberValeWinlinesAnimationLooper(Features::CoinPixie::ICoinPixieAwardModel* award)
      : WinLinesAnimationLooper(award) {}
  void Init(ITileHighlightPresenter& highlight);

  void StartLooping(std::vector<WinLineVO> winLineVOs,
                    const InformationPhase::LoopingOptions& options) override;
  void StopLooping(Core::Action<> onStopComplete) override;
  void StopTileHighlights() override { highlight->Stop(); }
  TileList GetCurrentLoopingWinline() const override;
  const WinLineVO* GetWinLine() const override { return current ? &*current : nullptr; }
  bool isWild() const override;

 private:
  void AnimateLine(const WinLineVO& line) override;
  void StopTiles();

  Core::Ref<ITileHighlightPresenter> highlight;
  std::optional<WinLineVO> current;
};

// On the title's tiles: a winning wild plays its loop again while its line is on show.
class AmberValeTileView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValeTileView>& type);
  void Init(Core::Container& container, ISpinDataProvider& spinData);

  void SetAnimation(const std::string& name);
  void ReTriggerWin();
  bool IsDone() const { return isDone; }

  std::string State;

 private:
  Core::Ref<Engine::Node> animator;
  Core::Ref<Core::Container> container;
  Core::Ref<ISpinDataProvider> spinData;
  bool isDone = true;
};

// The straw figure that stands on the middle reel as its wild.
class TallowbyWildView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TallowbyWildView>& type);

  Engine::Node* AverageBetGroup() const { return avgBetGroup.Get(); }
  void Show();
  void Hide(Core::Action<> onComplete);
  void SetAnimationTrigger(const std::string& trigger);

 private:
  Core::Ref<Engine::Node> tallowbyWild;
  Engine::Vec3 reelThreePosition{0};
  Core::Ref<Engine::Node> tallowByAnimator;
  Core::Ref<Engine::Node> middleReel;
  Core::Ref<Engine::Node> avgBetGroup;
};

class AmberValeCorbelinView;

// On the state of the metal figure's animator that ends an animation: tells, once, that it was entered.
class AmberValeCorbelinAnimationStateBehaviour final : public Engine::StateBehaviour {
 public:
  static void Describe(Core::TypeTable<AmberValeCorbelinAnimationStateBehaviour>& type) {
    type.Base<StateBehaviour>();
  }
  void OnStateEnter(Engine::Animator&, const Engine::StateInfo&, int) override {
    if (const Core::Action<> entered = std::exchange(OnStateEnterEvent, {})) entered();
  }

  Core::Action<> OnStateEnterEvent;
};

class AmberValeCorbelinPresenter final : public Core::Object {
 public:
  void RegisterView(AmberValeCorbelinView& registered) { view = registered; }
  AmberValeCorbelinView* View() const { return view.Get(); }
  void ShowCorbelin();
  void HideCorbelin();
  void SlideWild(int reel, Core::Action<> onComplete);
  void SetAnimationTrigger(const std::string& trigger, Core::Action<> onComplete);

 private:
  Core::Ref<AmberValeCorbelinView> view;
};

// The metal figure, who walks along the reels and makes the one that he stops on wild.
class AmberValeCorbelinView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValeCorbelinView>& type);
  void Init(AmberValeCorbelinPresenter& presenter, const AudioClipNamesConfig& clips,
            Audio::IAnimationDrivenAudioPlayerController* audio);

  void ShowCorbelin();
  void HideCorbelin();
  void SlideCorbelinToReel(int reel, Core::Action<> onComplete);
  void SetAnimationTrigger(const std::string& trigger, Core::Action<> onComplete);
  int CurrentReel() const { return currentReel; }
  Engine::Node* AverageBetGroup() const { return avgBetGroup.Get(); }

 private:
  static constexpr int kEntry = 5;

  void Slide(int reel, Core::Action<> onComplete);
  void Move(int reel, Core::Action<> onComplete);
  void ShowReel(int position, bool shown);
  float XOf(int position) const;

  Engine::Vec3 corbelinStartPosition{560, -10, 0};
  Core::Ref<Engine::Node> mask;
  float travelTime = 2.33f;
  float delayToSetIdleAnimation = 0.33f;
  float delayBeforeMovement = 0.2f;
  std::vector<Core::Ref<Engine::Node>> reels;
  std::vector<float> xPositionsForReels;
  Core::Ref<Engine::Node> target;
  int originReel = 5;
  Core::Ref<Engine::Node> corbelinAnimator;
  Core::Ref<Engine::Node> avgBetGroup;
  const AudioClipNamesConfig* clips = nullptr;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
  int currentReel = kEntry;
  int previousReel = 4;
};

class AmberValePaytableView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValePaytableView>& type);
  void Init(AmberValeProgressBarView& progressBar);

  std::int64_t CurrentCorbelinSpinsCount() const { return At(corbelinSpinsCount); }
  std::int64_t CurrentTallowbySpinsCount() const { return At(tallowbySpinsCount); }
  std::int64_t CurrentMajorSpinsCount() const { return At(majorSpinsCount); }
  void InitPaytableValues(std::int64_t paylinesCount, std::int64_t emeraldCount,
                          std::int64_t betTierOneSpinFee, std::int64_t betTierFourSpinFee,
                          const Core::Value& tallowBySpins, const Core::Value& corbelinSpins,
                          const Core::Value& majorSpins, const Core::Value& emeraldsCount);
  void TogglePaytableClickArea(bool value);

 private:
  std::int64_t At(const std::vector<std::int64_t>& counts) const;
  static void Fill(const std::vector<Core::Ref<Engine::Label>>& labels, const Core::Value& list,
                   std::vector<std::int64_t>* kept);

  Core::Ref<Engine::Node> clickableButton;
  Core::Ref<Engine::Label> paylinesCountText;
  Core::Ref<Engine::Label> respinsTriggerCountText;
  Core::Ref<Engine::Label> betTierOneSpinFeeText;
  Core::Ref<Engine::Label> betTierFourSpinFeeText;
  std::vector<Core::Ref<Engine::Label>> emeraldsCountTexts;
  std::vector<Core::Ref<Engine::Label>> tallowBySpinsCountTexts;
  std::vector<Core::Ref<Engine::Label>> corbelinSpinsCountTexts;
  std::vector<Core::Ref<Engine::Label>> majorSpinsCountTexts;
  Core::Ref<AmberValeProgressBarView> progressBar;
  std::vector<std::int64_t> tallowbySpinsCount;
  std::vector<std::int64_t> corbelinSpinsCount;
  std::vector<std::int64_t> majorSpinsCount;
};

// The pages of the path's levels, opened beside the reels on the current level's.
class AmberValePaytableNotificationView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValePaytableNotificationView>& type);
  void Init(IAutoSpinModel& autoSpin, AmberValeProgressBarView& progressBar);

  void OpenPaytableNotification();
  void TogglePage(bool isNext);
  void NextPage() { TogglePage(true); }
  void PreviousPage() { TogglePage(false); }
  void ClosePaytable();
  int CurrentPage() const { return currentPage; }

 private:
  void ShowPage(int page, bool shown);

  std::vector<Core::Ref<Engine::Node>> pages;
  Core::Ref<Engine::Node> mainPaytableObject;
  Core::Ref<IAutoSpinModel> autoSpin;
  Core::Ref<AmberValeProgressBarView> progressBar;
  int currentPage = 0;
  int previousPage = 0;
};

// On the wild's tile: its draw order, back to the common one when the tile is given back.
class AmberValeWildSymbolView final : public Engine::Component {
 public:
  static constexpr int kResting = 13;

  static void Describe(Core::TypeTable<AmberValeWildSymbolView>& type) { type.Base<Component>(); }

  void SetLayer(int layer);
  void ResetLayer() { SetLayer(kResting); }

 private:
  void OnStart() override;
};

class AmberValeUpdateRemainingSpins final : public Engine::Component,
                                            public IAmberValeUpdateRemainingSpinsModel {
 public:
  static constexpr char kSeparator[] = " / ";

  static void Describe(Core::TypeTable<AmberValeUpdateRemainingSpins>& type);

  void ToggleRespinsCounter(bool value) override;
  void UpdateTotalSpins(std::int64_t count) override;
  void UpdateRemainingSpins(std::int64_t count) override;
  std::int64_t GetTotalSpins() const override { return totalSpinsCount; }

 private:
  Core::Ref<Engine::Label> spinCounterText;
  Core::Ref<Engine::Node> counter;
  std::int64_t totalSpinsCount = 0;
};

// Keeps each wild drawn in the order of its place on the strip once its reel bounces back.
class AmberValeAdjustReelLayers final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValeAdjustReelLayers>& type);
  void Init(ISpinDataProvider& spinData, IReelsGridStateModel& gridState, IReelsContainerPM& reels,
            IVisibleStoppedTilesModel& stoppedTiles);

  // The order of a wild: its place below the stop, from 50.
  static int LayerOf(int tileIndex, int reelStop) { return tileIndex - reelStop + 50; }
  static void SetLayers(IVisibleStoppedTilesModel& tiles, const ISpinDataProvider& spinData, int reel);

 private:
  void OnSpinStarted();

  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<IReelsGridStateModel> gridState;
  Core::Ref<IVisibleStoppedTilesModel> tiles;
  Core::Scope duringSpin{this};
};

}  // namespace Qor::Slots::AmberVale
