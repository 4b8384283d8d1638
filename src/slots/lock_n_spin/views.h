#pragma once

#include "core/routine.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/common_features/pooling.h"
#include "slots/common_features/win_popup.h"
#include "slots/keypad/executors.h"
#include "slots/lock_n_spin/presenter.h"
#include "slots/reels/reel_motion.h"
#include "slots/reels/reel_views.h"

namespace Qor::Slots::CommonModules::LockSpin {

CORE_ENUM(LockedSymbolAnimationType, Tease, Dim, Win);

// A lock symbol, as a tile on the base reels or locked over a cell.
class LockSpinSymbolView : public Pooling::PoolableObjectView {
 public:
  static void Describe(Core::TypeTable<LockSpinSymbolView>& type);

  void PlayAnimation(LockedSymbolAnimationType animation);
  void SetText(std::int64_t value, bool isToken, const std::string& jackpotType, bool dim);
  // Takes the entry's cell, type and amount. A jackpot that is switched off is dimmed.
  void Show(const LockedSymbolVO& entry, const LockSpinFeatureConfig& config,
            const Jackpot::JackpotPresenter* jackpots);

  LockSpin::JackpotType JackpotType{};
  std::int64_t TokensAmount = 0;
  int X = 0;
  int Y = 0;

 private:
  Core::Ref<Engine::Label> tokensText;
  Core::Ref<Engine::Animator> symbolAnimator;
};

// The one-cell reels, row by row.
class LockSpinReelContainerView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LockSpinReelContainerView>& type);
  void Init(IReelsContainerPM& reelsContainer, Reels::IReelsAnimationGetter& animationGetter);

  void OnReadyToRegister();
  void RegisterFeatureReels() { OnReadyToRegister(); }
  void RefreshReels();
  void RegisterExtraReels();
  void AddExtraTile();
  void RemoveExtraTile() {}
  // Only hides it.
  void UnregisterReel(int index) { Core::At(reels, index)->GetNode().SetActive(false); }
  // Unregisters the cell reels.
  void UnregisterExtraReels();
  // Makes the cells stop column by column.
  void SetSpinAnimationConfigs(const Core::Action<>& complete);

 private:
  void RegisterAll(const std::vector<Core::Ref<Reels::ReelView>>& views);
  // The rank of each cell when the cells are counted column by column, top to bottom.
  void InitReelIndices();

  Tiles::TileConfigVO config;
  std::vector<Core::Ref<Reels::ReelView>> reels;
  std::vector<Core::Ref<Reels::ReelView>> extraReels;
  Engine::Vec2 reelWidthAndHeight{0};
  int topTilesPerSecond = 25;
  float reelStopDelayMultiplier = 0.04f;
  Core::Ref<IReelsContainerPM> container;
  Core::Ref<Reels::IReelsAnimationGetter> animations;
  bool extraAlreadyRegistered = false;
  std::vector<int> reelIndices;
};

// Swaps the reels, places the locked symbols, and collects them at the end.
class LockSpinFeatureView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LockSpinFeatureView>& type);
  void Init(ILockSpinModel* lockSpinModel, Pooling::IPoolManager& poolManager,
            const LockSpinFeatureConfig& featureConfig, Jackpot::JackpotPresenter* jackpotPresenter,
            IWinPopupModel& winPopupModel, Keypad::IWinBoxExecutor& winBoxExecutor,
            Audio::IAnimationDrivenAudioPlayerController* audioPlayer);

  void OnFeatureStart();
  void OnFeatureEnd();
  void LockSymbol(const LockedSymbolVO& entry);
  bool IsSymbolLocked(GridCoord cell) const { return lockedSymbols.contains(cell); }
  std::string GetObjectIdForSymbol(JackpotType type) const;
  void UpdateSpinCounter(std::int64_t count);
  void SetSpinAnimationConfigs(const Core::Action<>& complete) {
    lockSpinReelContainerView->SetSpinAnimationConfigs(complete);
  }
  LockSpinSymbolView& GetSymbolAtCord(GridCoord cell) const { return *lockedSymbols.at(cell); }
  // Column by column, top to bottom.
  std::vector<Core::Ref<LockSpinSymbolView>> GetAllLockedSymbols() const;
  void StartCollections(Core::Action<> onComplete);
  void SkipCollectionsRoutine();
  void DimAllLockedSymbols();

 private:
  Core::Routine StartCollectionsRoutine();
  Core::Routine FlyFrom(Core::Ref<LockSpinSymbolView> symbol);
  Core::Routine AwardJackpot(Core::Ref<LockSpinSymbolView> symbol);
  void ReturnFlyer();

  Core::Ref<Reels::ReelContainerView> mainReelContainerView;
  Core::Ref<LockSpinReelContainerView> lockSpinReelContainerView;
  std::vector<Core::Ref<Engine::Node>> staticSymbolParents;
  std::vector<float> staticSymbolYPosition;
  Core::Ref<Engine::Label> reSpinCounterText;
  Core::Ref<Engine::Node> lockSpinCollectionTargetTransform;
  // The seconds of one flight.
  float flyingObjectSpeed = 0;
  float delayBetweenEachCollection = 0;
  Core::Ref<Engine::Node> reSpinCounterGrp;
  bool staticSymbolHasWinAnimation = false;
  float winAnimationDelay = 0;
  // The clip that each collected symbol plays as it leaves; none when empty.
  std::string collectionSfx;

  Core::Ref<ILockSpinModel> model;
  Core::Ref<Pooling::IPoolManager> pools;
  LockSpinFeatureConfig config;
  Core::Ref<Jackpot::JackpotPresenter> jackpots;
  Core::Ref<IWinPopupModel> winPopup;
  Core::Ref<Keypad::IWinBoxExecutor> winBox;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
  std::map<GridCoord, Core::Ref<LockSpinSymbolView>> lockedSymbols;
  std::int64_t winAmount = 0;
  Core::Action<> onCollectionComplete;
  Core::Ref<Pooling::PoolableObjectView> flyer;
  Core::Handle collection;
  bool isPopupOpen = false;
};

}  // namespace Qor::Slots::CommonModules::LockSpin
