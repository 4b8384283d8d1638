// Pinecrest-2's lock-and-respin: the feature grid's row unlocks, its jackpot popups and its HUD, and the
// bookkeeping of upgrade symbols that opens the grid's two outer rows.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/object.h"
#include "core/timer.h"
#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "games/pinecrest_2/feature_reels.h"
#include "games/shared/magic_scatter/magic_scatter.h"
#include "host/network_services.h"
#include "slots/bets/bet_model.h"
#include "slots/bets/bet_up.h"
#include "slots/providers/providers.h"
#include "slots/reels/reels_model.h"
#include "slots/reels/spin_scheduler.h"

namespace Qor::Slots::Pinecrest2 {

class LocknSpinReelContainer;
class PineSpinHUDView;

class LocknSpinPresenter final : public Core::Object, public MagicScatter::IMagicScatterTitle {
 public:
  LocknSpinPresenter(ISpinDataProvider& spinDataProvider, IReelsContainerPM& reels,
                     IVisibleStoppedTilesModel& visibleTiles, IReelsGridStateModel& gridState,
                     MagicScatter::NTWinPresnter& winPresenter, MagicScatter::NTMagicScatterPresenter& magic,
                     IReelsModel& reelsModel);

  void RegisterView(LocknSpinReelContainer& view) { View = view; }
  // A HUD that comes with the feature's board shows the counts at once.
  void RegisterHud(PineSpinHUDView& view);
  void ShowJackpotPopUp(const std::string& jackpot) override;
  void AddJackpotAmountToAnalyticsList(const std::string& jackpot, std::int64_t amount) override;
  void OnFeatureCompleted() override;
  void ShowFeatureReels(bool shown) override;
  void LockFeatureCell(std::int32_t cell) override;
  void TerminateMessageCirculation() override;
  void SetHudTrigger(const std::string& trigger) override;
  std::optional<Engine::Vec3> GetLockPosition(std::int32_t x, std::int32_t y) const override;
  // The board's cells draw their speeds anew.
  void SetReelSpinAnimationConfig();
  // Whether a moon had locked on the board's cell before the respin that is being played.
  bool HasLockedSymbolOnPosition(std::int32_t x, std::int32_t y) const;
  // The popup of each moon that locked with this respin and carries a jackpot.
  void CheckJackpots();
  // The moons of the base game's result on the reels up to this one.
  int GetLockedSymbolCountTillReel(int reel, bool inclusive) const;
  std::int64_t GetTotalJackpotWinAmount() const;
  // The jackpots won in the feature, by the game's own names of its tiers, as one compact JSON object.
  std::string GetJackpotWinData() const;
  void ClearJackpotWinData();

  Core::Ref<LocknSpinReelContainer> View;
  bool hasUnlockedRowPreviousSpin = false;

 private:
  void OnSpinData();
  void OnSpinStarted();
  void OnSpinCompleted();
  std::int32_t MoonsToNextRow() const;
  void ShowLockedCount(std::int32_t locked);
  void OnFeatureReelStopped(int reel);
  void ListenToFeatureReels(bool listen);
  void DecorateBaseGameCoins();
  void OnBaseGameTileCreated(int reel, ITileView& tile);
  void Decorate(MagicScatter::NTMagicSymbolController& coin,
                const MagicScatter::LockedSymbolInfo& info) const;

  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<IReelsModel> reels;
  Core::Ref<IVisibleStoppedTilesModel> tiles;
  Core::Ref<IReelsGridStateModel> grid;
  // Between a respin's result and the end of its spin.
  Core::Scope duringSpin{this};
  // From a base game's result to the end of its spin.
  Core::Scope duringBaseSpin{this};
  std::vector<MagicScatter::LockedSymbolInfo> _lockedSymbols;
  std::map<int, MagicScatter::LockedSymbolInfo> _newLockedSymbols;
  // The moons that the cells decorated as they stopped in this respin; the next respin resets them.
  std::vector<Core::Ref<MagicScatter::NTMagicSymbolController>> _lockedSymbolControllers;
  Core::Ref<PineSpinHUDView> hud;
  Core::Ref<MagicScatter::NTWinPresnter> winPanel;
  Core::Ref<MagicScatter::NTMagicScatterPresenter> magicScatter;
  std::int32_t lockedAfterSpin = 0;
  bool _isMoonCountChanged = false;
  bool _isUpgradeCountChanged = false;
  std::vector<MagicScatter::LockedSymbolInfo> _basegameLockedSymbols;
  bool _shouldUnlockReel = false;
  bool _row1Unlocked = false;
  bool _row2Unlocked = false;
  std::int32_t _upgradeSymbolCounter = 0;
  std::int32_t _reSpinsRemainingCount = 0;
  std::vector<std::int64_t> _minorJackpotWinAmounts, _majorJackpotWinAmounts, _maxiJackpotWinAmounts,
      _superJackpotWinAmounts;
};

// One line of the board's cells, by its place in `_individualReels`, and its cells in order.
struct SubReels {
  static void Describe(Core::TypeTable<SubReels>& type) {
    type.Field("_reelIndex", &SubReels::_reelIndex).Field("_subReels", &SubReels::_subReels);
  }

  std::int32_t _reelIndex = 0;
  std::vector<Core::Ref<Engine::Node>> _subReels;
};

// The feature grid: its rows crack open, and its jackpot popups show for a moment.
class PNJackpotPresenter;

class LocknSpinReelContainer final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LocknSpinReelContainer>& type);
  void Init(LocknSpinPresenter& presenter, PNJackpotPresenter* jackpots, Bets::IBetUpModel* betUpModel,
            Audio::IAnimationDrivenAudioPlayerController* audioController);

  void InitFeature();
  // The first unlock of a feature cracks the lower row, the second the upper.
  void UnlockReel();
  // A jackpot's popup shows for a moment, and its clip plays at once.
  void ShowJackpotPopUp(const std::string& jackpot);
  // The world position of cell y of line x, or none outside them.
  std::optional<Engine::Vec3> GetPosition(std::int32_t x, std::int32_t y) const;
  // The jackpots' tickers follow the bet's zone again once the board has gone.
  void OnFeatureCompleted();

  Core::Ref<Engine::Animator> _rowUnlockAnimator;
  Core::Ref<PVReelsContainerView> _extrareReelsContainerView;
  std::vector<SubReels> _individualReels;
  Core::Ref<Engine::Node> _grandJackpotPopUp;
  Core::Ref<Engine::Node> _majorJackpotPopUp;
  Core::Ref<Engine::Node> _minorJackpotPopUp;
  Core::Ref<Engine::Node> _miniJackpotPopUp;
  float popupSeconds = 2.3f;

 private:
  bool _isReel1Unlocked = false;
  Core::Ref<PNJackpotPresenter> jackpots;
  Core::Ref<Bets::IBetUpModel> betUp;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> _audioController;
  Core::Scope later{this};
};

// The feature's counters (moons to the next row, cells still empty, the respin) and a banner whose messages
// take turns, each played a number of times.
class PineSpinHUDView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PineSpinHUDView>& type);
  void Init(LocknSpinPresenter& presenter, Bets::IBetUpModel* betUpModel, IBetModel* betModel);
  void OnEnable() override;

  void SetMoonsRemainingText(std::int32_t n);
  // The count left after this one: 1 leaves the label as it is.
  void SetLockedSymbolsRemainingText(std::int32_t n);
  void SetSpinCountText(std::int32_t n);
  void AddMessage(const std::string& trigger) { _messageTriggersForCirculation.push_back(trigger); }
  void RemoveMessage(const std::string& trigger) { std::erase(_messageTriggersForCirculation, trigger); }
  void ChangeMessage();
  // The banner's animation calls this each time a message has played.
  void OnMessageViewComplete();
  void InterruptMessageForAlert();
  void TerminateMessageCirculation();
  void SetAnimatorTrigger(const std::string& trigger);
  const std::vector<std::string>& CirculatingMessages() const { return _messageTriggersForCirculation; }

  Core::Ref<Engine::Animator> _animator;
  std::int32_t _numberOfRepetetions = 1;
  Core::Ref<Engine::Label> _moonsRemainingText;
  Core::Ref<Engine::Label> _lockedSymbolsRemainingText;
  Core::Ref<Engine::Label> _spinCountText;
  std::vector<std::string> _messageTriggers;
  std::string _interruptMessageTrigger;
  std::string _terminateMessageTrigger;
  Core::Ref<Engine::Node> superMessage;
  Core::Ref<Engine::Node> goodLuckMessage;

 private:
  void Pulse(Engine::Label& label, std::string text);

  Core::Ref<Bets::IBetUpModel> betUp;
  Core::Ref<IBetModel> bets;
  std::vector<std::string> _messageTriggersForCirculation;
  std::int32_t _currentMessageIndex = 0;
  std::int32_t _currentRepetetionCount = 0;
};

// A view of fifteen reels of one cell, three rows by five columns, that hides the reel under each moon of the
// result as the magic scatter starts. Nothing of the title calls it.
class PNLockSpinFeatureView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PNLockSpinFeatureView>& type);
  void Init(ISpinDataProvider& spinDataProvider, IVisibleStoppedTilesModel& visibleTiles);

  void ResetGridMark();
  void OnMagicScatterTriggered();

  // Column by column, three to a column.
  std::vector<Core::Ref<Engine::Node>> reels;
  std::vector<Core::Ref<Engine::Node>> ActiveReels;
  bool MagicScatterStarted = false;

 private:
  Engine::Node* ReelAt(int row, int column) const;

  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<IVisibleStoppedTilesModel> tiles;
  std::array<std::array<std::int32_t, 5>, 3> marks{};
  std::vector<MagicScatter::LockedSymbolInfo> _CurrentLockedSymbolList;
};

// A panel over the game that its buttons close, whichever of the two is tapped.
class JackpotSplashScreenView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<JackpotSplashScreenView>& type);

  void OnBetChange() { GetNode().SetActive(false); }
  void OnClose() { GetNode().SetActive(false); }
};

// Pinecrest-2's copy of the fixed jackpots' popup, which offers nothing: it takes its services and its
// buttons do nothing.
class PinemoreJackpotView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PinemoreJackpotView>& type);
  void Init(IBetModel& betModel, Qor::Services::NetworkServices::IBalanceModel& balance) {}

  void ShowJackPotPopUp() {}
  void OnBetSelected(std::int32_t buttonId) {}
  void closeButtonClicked() {}
};

// A ticker of the jackpot HUD that the scene may carry; it has no behaviour of its own.
class PinemoreLocalJackPotTicker final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PinemoreLocalJackPotTicker>& type) { type.Base<Component>(); }
};

void RegisterLockSpin(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Pinecrest2
