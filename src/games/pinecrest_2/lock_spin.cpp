#include "games/pinecrest_2/lock_spin.h"

#include <algorithm>

#include "core/json.h"
#include "core/numbers.h"
#include "core/type_registry.h"
#include "core/value_mapping.h"
#include "games/pinecrest_2/jackpot_hud.h"
#include "games/pinecrest_2/jackpot_model.h"
#include "games/shared/magic_scatter/magic_scatter.h"
#include "host/game_events.h"
#include "slots/reels/reels_model.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Pinecrest2 {
namespace {

constexpr const char* kLockSpinState = "RESPINS";

}  // namespace

LocknSpinPresenter::LocknSpinPresenter(ISpinDataProvider& spinDataProvider, IReelsContainerPM& reels)
    : spinData(spinDataProvider) {
  spinDataProvider.SpinDataUpdated.Add(this, &LocknSpinPresenter::OnSpinData);
  reels.Completed.Add(this, &LocknSpinPresenter::OnSpinCompleted);
}

// Three upgrade symbols open the lower row, five the upper; each opens once a feature, and shows at the end
// of the spin that opened it.
void LocknSpinPresenter::OnSpinData() {
  hasUnlockedRowPreviousSpin = false;
  const SpinResultPtr result = spinData->CurrentSpinResult();
  if (!result) return;
  const Core::Value& values = result->GameSpecificValues;
  if (result->GameState == "BASEGAME")
    _basegameLockedSymbols = MagicScatter::ReadLockedSymbols(values["lockedSymbols"]);
  if (result->GameState == "BASEGAME" && result->NextGameState == kLockSpinState) {
    _row1Unlocked = _row2Unlocked = false;
    _upgradeSymbolCounter = 0;
    _minorJackpotWinAmounts.clear();
    _majorJackpotWinAmounts.clear();
    _maxiJackpotWinAmounts.clear();
    _superJackpotWinAmounts.clear();
    _reSpinsRemainingCount = 3;
    if (View) View->InitFeature();
    ShowCounts();
    return;
  }
  if (result->GameState != kLockSpinState) return;
  _reSpinsRemainingCount = values["respins"].TryInt32().value_or(0);
  const std::int32_t upgrades = static_cast<std::int32_t>(values["upgradeSymbols"].Items().size());
  _upgradeSymbolCounter = upgrades;
  if (upgrades >= 5 && !_row2Unlocked) {
    hasUnlockedRowPreviousSpin = _shouldUnlockReel = _row2Unlocked = true;
  } else if (upgrades >= 3 && !_row1Unlocked) {
    hasUnlockedRowPreviousSpin = _shouldUnlockReel = _row1Unlocked = true;
  }
}

void LocknSpinPresenter::OnSpinCompleted() {
  if (_shouldUnlockReel && View) View->UnlockReel();
  _shouldUnlockReel = false;
  if (spinData->CurrentSpinResult() && spinData->GameState() == kLockSpinState) ShowCounts();
}

int LocknSpinPresenter::GetLockedSymbolCountTillReel(int reel, bool inclusive) const {
  return static_cast<int>(std::ranges::count_if(
      _basegameLockedSymbols, [&](const auto& coin) { return inclusive ? coin.x <= reel : coin.x < reel; }));
}

void LocknSpinPresenter::RegisterHud(PineSpinHUDView& view) {
  hud = view;
  ShowCounts();
}

void LocknSpinPresenter::ShowCounts() {
  if (!hud) return;
  hud->SetMoonsRemainingText(std::max(0, (_upgradeSymbolCounter < 3 ? 3 : 5) - _upgradeSymbolCounter));
  hud->SetSpinCountText(4 - std::clamp(_reSpinsRemainingCount, 1, 3));
}

void LocknSpinPresenter::ShowJackpotPopUp(const std::string& jackpot) {
  if (View) View->ShowJackpotPopUp(jackpot);
}

void LocknSpinPresenter::AddJackpotAmountToAnalyticsList(const std::string& jackpot, std::int64_t amount) {
  if (jackpot == "MINI") _minorJackpotWinAmounts.push_back(amount);
  if (jackpot == "MINOR") _majorJackpotWinAmounts.push_back(amount);
  if (jackpot == "MAJOR") _maxiJackpotWinAmounts.push_back(amount);
  if (jackpot == "GRAND") _superJackpotWinAmounts.push_back(amount);
}

std::int64_t LocknSpinPresenter::GetTotalJackpotWinAmount() const {
  std::int64_t total = 0;
  for (const auto* list : {&_minorJackpotWinAmounts, &_majorJackpotWinAmounts, &_maxiJackpotWinAmounts,
                           &_superJackpotWinAmounts}) {
    for (const std::int64_t amount : *list) total = Core::SaturatingAdd(total, amount);
  }
  return total;
}

std::string LocknSpinPresenter::GetJackpotWinData() const {
  return Core::ToJson(Core::Value::Map({{"minor", Core::ToValue(_minorJackpotWinAmounts)},
                                        {"major", Core::ToValue(_majorJackpotWinAmounts)},
                                        {"maxi", Core::ToValue(_maxiJackpotWinAmounts)},
                                        {"super", Core::ToValue(_superJackpotWinAmounts)}}));
}

void LocknSpinPresenter::ClearJackpotWinData() {
  _minorJackpotWinAmounts.clear();
  _majorJackpotWinAmounts.clear();
  _maxiJackpotWinAmounts.clear();
  _superJackpotWinAmounts.clear();
}

void LocknSpinReelContainer::Describe(Core::TypeTable<LocknSpinReelContainer>& type) {
  using Self = LocknSpinReelContainer;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("_rowUnlockAnimator", &Self::_rowUnlockAnimator)
      .Field("_grandJackpotPopUp", &Self::_grandJackpotPopUp)
      .Field("_majorJackpotPopUp", &Self::_majorJackpotPopUp)
      .Field("_minorJackpotPopUp", &Self::_minorJackpotPopUp)
      .Field("_miniJackpotPopUp", &Self::_miniJackpotPopUp)
      .Field("popupSeconds", &Self::popupSeconds);
}

void LocknSpinReelContainer::Init(LocknSpinPresenter& presenter, PNJackpotPresenter* jackpotPresenter) {
  presenter.RegisterView(*this);
  if (jackpotPresenter) jackpots = *jackpotPresenter;
}

void LocknSpinReelContainer::InitFeature() {
  _isReel1Unlocked = false;
  if (!_rowUnlockAnimator) return;
  _rowUnlockAnimator->ResetTrigger("TriggerRow1Crack");
  _rowUnlockAnimator->ResetTrigger("TriggerRow2Crack");
  _rowUnlockAnimator->SetTrigger("TriggerLocked");
}

void LocknSpinReelContainer::UnlockReel() {
  if (_rowUnlockAnimator)
    _rowUnlockAnimator->SetTrigger(_isReel1Unlocked ? "TriggerRow1Crack" : "TriggerRow2Crack");
  _isReel1Unlocked = !_isReel1Unlocked;
}

void LocknSpinReelContainer::ShowJackpotPopUp(const std::string& jackpot) {
  Core::Ref<Engine::Node> popup = jackpot == "MINI"    ? _miniJackpotPopUp
                                  : jackpot == "MINOR" ? _minorJackpotPopUp
                                  : jackpot == "MAJOR" ? _majorJackpotPopUp
                                  : jackpot == "GRAND" ? _grandJackpotPopUp
                                                       : Core::Ref<Engine::Node>();
  if (!popup) return;
  if (jackpots) jackpots->ResetTicker(jackpot);
  popup->SetActive(true);
  Core::After(popupSeconds, {&later, [popup] {
                               if (popup) popup->SetActive(false);
                             }});
}

void PineSpinHUDView::Describe(Core::TypeTable<PineSpinHUDView>& type) {
  using Self = PineSpinHUDView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("_moonsRemainingText", &Self::_moonsRemainingText)
      .Field("_spinCountText", &Self::_spinCountText);
}

void PineSpinHUDView::Init(LocknSpinPresenter& presenter) {
  presenter.RegisterHud(*this);
}

void PineSpinHUDView::SetMoonsRemainingText(std::int32_t n) {
  if (_moonsRemainingText) _moonsRemainingText->text = std::to_string(n);
}

void PineSpinHUDView::SetSpinCountText(std::int32_t n) {
  if (_spinCountText) _spinCountText->text = std::to_string(n);
}

}  // namespace Qor::Slots::Pinecrest2

namespace Qor::Slots::Pinecrest2 {
namespace {

// Reports the player's jackpots to the app after a feature, and forgets the feature's wins.
class Pinecrest2UpdateJackpotStatusTask final : public Sequences::AbstractTask {
 public:
  Pinecrest2UpdateJackpotStatusTask(PinemoreJackpotModel& model, PNJackpotPresenter& presenter,
                                    LocknSpinPresenter& lockSpin,
                                    const Modules::Games::PublishPersonalJackpotStatusSignal* publish)
      : model(model), presenter(presenter), lockSpin(lockSpin), publish(publish) {}
  void Execute() override {
    if (publish != nullptr) {
      (*publish)(3, presenter.GetJackpotQualifiedStatus(), lockSpin.GetJackpotWinData(),
                 lockSpin.GetTotalJackpotWinAmount(), model.GetSeedValuesForAnalytics(),
                 model.GetCurrentJackpotValues(), model.GetJackpotMinimumBetValues());
    }
    lockSpin.ClearJackpotWinData();
    Complete();
  }

 private:
  PinemoreJackpotModel& model;
  PNJackpotPresenter& presenter;
  LocknSpinPresenter& lockSpin;
  const Modules::Games::PublishPersonalJackpotStatusSignal* publish;
};

// The feature's end: the round is cleaned up and the tickers go back to rest.
class PinemoreWinCleanUpTask final : public Sequences::AbstractTask {
 public:
  PinemoreWinCleanUpTask(MagicScatter::NTMagicScatterPresenter& magic, PNJackpotPresenter& jackpots)
      : magic(magic), jackpots(jackpots) {}
  void Execute() override {
    magic.Cleanup();
    jackpots.BackToIdle();
    Complete();
  }

 private:
  MagicScatter::NTMagicScatterPresenter& magic;
  PNJackpotPresenter& jackpots;
};

// Tells the app that the feature begins, or, with its last respin, what it won against the bet.
class PNSendMiniGameEventTask final : public Sequences::AbstractTask {
 public:
  PNSendMiniGameEventTask(bool begin, ISpinDataProvider& spinData, IBetModel& bets,
                          const Modules::Games::PublishMinigameBeginEvent* began,
                          const Modules::Games::PublishMinigameEndedEvent* ended)
      : begin(begin), spinData(spinData), bets(bets), began(began), ended(ended) {}
  void Execute() override {
    if (begin) {
      if (began != nullptr) (*began)("RESPIN", 0);
    } else if (spinData.CurrentSpinResult() && spinData.NextGameState() != kLockSpinState &&
               ended != nullptr) {
      const std::int64_t won =
          spinData.CurrentSpinResult()->GameSpecificValues["respinsTotalWin"].TryInt64().value_or(0);
      (*ended)("RESPIN", won, bets.CurrentTotalBet());
    }
    Complete();
  }

 private:
  bool begin;
  ISpinDataProvider& spinData;
  IBetModel& bets;
  const Modules::Games::PublishMinigameBeginEvent* began;
  const Modules::Games::PublishMinigameEndedEvent* ended;
};

// The round's set-up, and the board alone, as the title's flow may ask for them.
class PinemoreSetUpFeatureTask final : public Sequences::AbstractTask {
 public:
  explicit PinemoreSetUpFeatureTask(MagicScatter::NTMagicScatterPresenter& magic) : magic(magic) {}
  void Execute() override {
    magic.SetGridForFeature();
    Complete();
  }

 private:
  MagicScatter::NTMagicScatterPresenter& magic;
};

class PNEnableFeatureGridTask final : public Sequences::AbstractTask {
 public:
  explicit PNEnableFeatureGridTask(MagicScatter::NTMagicScatterPresenter& magic) : magic(magic) {}
  void Execute() override {
    magic.EnableFeatureGrid();
    Complete();
  }

 private:
  MagicScatter::NTMagicScatterPresenter& magic;
};

// Takes the reels and the spin data, and only completes.
class PNSetReelGridTask final : public Sequences::AbstractTask {
 public:
  PNSetReelGridTask(IReelsModel&, ISpinDataProvider&) {}
  void Execute() override { Complete(); }
};

class PNIsFirstReSpinCondition final : public Sequences::AbstractCondition {
 public:
  explicit PNIsFirstReSpinCondition(ISpinDataProvider& spinData) : spinData(spinData) {}
  bool isMet() override {
    return spinData.CurrentSpinResult() && spinData.GameState() == kLockSpinState &&
           spinData.PreviousGameState() == "BASEGAME";
  }

 private:
  ISpinDataProvider& spinData;
};

class PVHasUnlockedRowThisSpinCondition final : public Sequences::AbstractCondition {
 public:
  explicit PVHasUnlockedRowThisSpinCondition(LocknSpinPresenter& lockSpin) : lockSpin(lockSpin) {}
  bool isMet() override { return lockSpin.hasUnlockedRowPreviousSpin; }

 private:
  LocknSpinPresenter& lockSpin;
};

}  // namespace

void JackpotSplashScreenView::Describe(Core::TypeTable<JackpotSplashScreenView>& type) {
  using Self = JackpotSplashScreenView;
  type.Base<Component>().Method("OnBetChange", &Self::OnBetChange).Method("OnClose", &Self::OnClose);
}

void RegisterLockSpin(Core::TypeRegistry& registry) {
  registry.AddAs<LocknSpinReelContainer>("PinecrestLocknSpinReelContainer")
      .AddAs<PineSpinHUDView>("PinecrestPineSpinHUDView")
      .AddAs<JackpotSplashScreenView>("PinecrestJackpotSplashScreenView")
      .AddAs<PinemoreLocalJackPotTicker>("PinemoreLocalJackPotTicker");
  RFKTask<Pinecrest2UpdateJackpotStatusTask>(registry, "Pinecrest2UpdateJackpotStatus");
  RFKTask<PinemoreWinCleanUpTask>(registry, "PinemoreWinCleanUpTask");
  RFKTask<PNSendMiniGameEventTask>(registry, "PNSendMiniGameEvent", {RFKParameter<bool>("Begin")});
  RFKTask<PinemoreSetUpFeatureTask>(registry, "PineMoreSetUpFeature");
  RFKTask<PNEnableFeatureGridTask>(registry, "PNEnableFeatureGrid");
  RFKTask<PNSetReelGridTask>(registry, "PNSetReelGridTask");
  RFKCondition<PNIsFirstReSpinCondition>(registry, "PNIsFirstReSpin");
  RFKCondition<PVHasUnlockedRowThisSpinCondition>(registry, "PVHasUnlockedRowPreviousSpin");
}

}  // namespace Qor::Slots::Pinecrest2
