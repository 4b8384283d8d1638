// Pinecrest-2's lock-and-respin: the feature grid's row unlocks, its jackpot popups and its HUD, and the
// bookkeeping of upgrade symbols that opens the grid's two outer rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/object.h"
#include "core/timer.h"
#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "games/shared/magic_scatter/magic_scatter.h"
#include "slots/providers/providers.h"
#include "slots/reels/spin_scheduler.h"

namespace Qor::Slots::Pinecrest2 {

class LocknSpinReelContainer;
class PineSpinHUDView;

class LocknSpinPresenter final : public Core::Object, public MagicScatter::IMagicScatterTitle {
 public:
  LocknSpinPresenter(ISpinDataProvider& spinDataProvider, IReelsContainerPM& reels);

  void RegisterView(LocknSpinReelContainer& view) { View = view; }
  // A HUD that comes with the feature's board shows the counts at once.
  void RegisterHud(PineSpinHUDView& view);
  void ShowJackpotPopUp(const std::string& jackpot) override;
  void AddJackpotAmountToAnalyticsList(const std::string& jackpot, std::int64_t amount) override;
  void OnFeatureCompleted() override {}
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
  void OnSpinCompleted();
  void ShowCounts();

  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<PineSpinHUDView> hud;
  std::vector<MagicScatter::LockedSymbolInfo> _basegameLockedSymbols;
  bool _shouldUnlockReel = false;
  bool _row1Unlocked = false;
  bool _row2Unlocked = false;
  std::int32_t _upgradeSymbolCounter = 0;
  std::int32_t _reSpinsRemainingCount = 0;
  std::vector<std::int64_t> _minorJackpotWinAmounts, _majorJackpotWinAmounts, _maxiJackpotWinAmounts,
      _superJackpotWinAmounts;
};

// The feature grid: its rows crack open, and its jackpot popups show for a moment.
class PNJackpotPresenter;

class LocknSpinReelContainer final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LocknSpinReelContainer>& type);
  void Init(LocknSpinPresenter& presenter, PNJackpotPresenter* jackpots);

  void InitFeature();
  // The first unlock of a feature cracks the lower row, the second the upper.
  void UnlockReel();
  void ShowJackpotPopUp(const std::string& jackpot);

  Core::Ref<Engine::Animator> _rowUnlockAnimator;
  Core::Ref<Engine::Node> _grandJackpotPopUp;
  Core::Ref<Engine::Node> _majorJackpotPopUp;
  Core::Ref<Engine::Node> _minorJackpotPopUp;
  Core::Ref<Engine::Node> _miniJackpotPopUp;
  float popupSeconds = 2.3f;

 private:
  bool _isReel1Unlocked = false;
  Core::Ref<PNJackpotPresenter> jackpots;
  Core::Scope later{this};
};

// The feature's counters: moons to the next row, and the respin.
class PineSpinHUDView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PineSpinHUDView>& type);
  void Init(LocknSpinPresenter& presenter);

  void SetMoonsRemainingText(std::int32_t n);
  void SetSpinCountText(std::int32_t n);

  Core::Ref<Engine::Label> _moonsRemainingText;
  Core::Ref<Engine::Label> _spinCountText;
};

// A panel over the game that its buttons close, whichever of the two is tapped.
class JackpotSplashScreenView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<JackpotSplashScreenView>& type);

  void OnBetChange() { GetNode().SetActive(false); }
  void OnClose() { GetNode().SetActive(false); }
};

// A ticker of the jackpot HUD that the scene may carry; it has no behaviour of its own.
class PinemoreLocalJackPotTicker final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PinemoreLocalJackPotTicker>& type) { type.Base<Component>(); }
};

void RegisterLockSpin(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Pinecrest2
