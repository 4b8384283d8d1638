/*
 * Runs the respin feature: it tracks the locked moons and the opened rows, feeds the HUD and
 * collects jackpot wins for the app. A spin result updates the state and leaves change flags,
 * which the reels' completion later turns into new counts and opened rows. The board view and the
 * HUD register themselves with the presenter and may be absent, hence the many null checks. Tasks
 * and conditions let the title's sequences call into all this, and the registration at the end
 * makes them and the components known by name.
 */
#include "games/pinecrest_2/lock_spin.h"

#include <algorithm>

#include "core/json.h"
#include "core/numbers.h"
#include "core/type_registry.h"
#include "core/value_mapping.h"
#include "engine/animation/tweens.h"
#include "games/pinecrest_2/jackpot_hud.h"
#include "games/pinecrest_2/jackpot_model.h"
#include "games/shared/magic_scatter/magic_scatter.h"
#include "host/game_events.h"
#include "slots/logging/log.h"
#include "slots/reels/reels_model.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Pinecrest2 {
namespace {

// Compared with a result's state and also with its next state: the spin that triggers the feature
// is still "BASEGAME" and only names this one as next.
constexpr const char* kLockSpinState = "RESPINS";

}  // namespace

LocknSpinPresenter::LocknSpinPresenter(ISpinDataProvider& spinDataProvider, IReelsContainerPM& reels,
                                       IVisibleStoppedTilesModel& visibleTiles,
                                       IReelsGridStateModel& gridState,
                                       MagicScatter::NTWinPresnter& winPresenter,
                                       MagicScatter::NTMagicScatterPresenter& magic, IReelsModel& reelsModel)
    : spinData(spinDataProvider),
      reels(reelsModel),
      tiles(visibleTiles),
      grid(gridState),
      winPanel(winPresenter),
      magicScatter(magic) {
  spinDataProvider.SpinDataUpdated.Add(this, &LocknSpinPresenter::OnSpinData);
  // Here reels is the container parameter, which hides the member of the same name; that member
  // holds the reels model.
  reels.Started.Add(this, &LocknSpinPresenter::OnSpinStarted);
  reels.Completed.Add(this, &LocknSpinPresenter::OnSpinCompleted);
}

// Three upgrade symbols open the lower row, five the upper; each opens once a feature, and shows at the end
// of the spin that opened it.
void LocknSpinPresenter::OnSpinData() {
  // Cleared before any early return, so that an opened row is reported for one result only.
  hasUnlockedRowPreviousSpin = false;
  const SpinResultPtr result = spinData->CurrentSpinResult();
  if (!result) return;
  const Core::Value& values = result->GameSpecificValues;
  if (result->GameState == "BASEGAME") {
    // Read on every base spin, not only on a triggering one, because landing tiles look up their
    // prizes here.
    _basegameLockedSymbols = MagicScatter::ReadLockedSymbols(values["lockedSymbols"]);
    // Drops the handlers of an earlier result first; otherwise each tile would be decorated once
    // for every result still subscribed.
    duringBaseSpin.Clear();
    for (int reel = 0; reel < kFirstFeatureReel; ++reel) {
      try {
        grid->GetReelSpinEvents(reel).OnTileCreated.Add(
            &duringBaseSpin, [this](int which, ITileView& tile) { OnBaseGameTileCreated(which, tile); });
      } catch (const std::exception&) {
        // A reel that is not registered now.
      }
    }
  }
  if (result->GameState == "BASEGAME" && result->NextGameState == kLockSpinState) {
    // The triggering spin starts a fresh feature, so rows, upgrade count and collected wins of the
    // last one must not carry over.
    _row1Unlocked = _row2Unlocked = false;
    _upgradeSymbolCounter = 0;
    ClearJackpotWinData();
    for (const auto& coin : _basegameLockedSymbols) {
      // Jackpots among the triggering moons are recorded here, since OnFeatureReelStopped handles
      // only moons that land during respins.
      if (coin.jp != "NONE" && coin.prize > 0) AddJackpotAmountToAnalyticsList(coin.jp, coin.prize);
    }
    _reSpinsRemainingCount = 3;
    // The base game names its rows 0 to 2; the board counts them around the middle row.
    _lockedSymbols = _basegameLockedSymbols;
    // Only the copy is shifted: base rows 0, 1 and 2 become -1, 0 and 1. The base list keeps its
    // own rows, by which DecorateBaseGameCoins finds the tiles again.
    for (auto& coin : _lockedSymbols) coin.y -= 1;
    _newLockedSymbols.clear();
    if (hud) hud->SetSpinCountText(1);
    if (View) View->InitFeature();
    ShowLockedCount(Core::Count(_lockedSymbols));
    // The text comes from this local count while the member stays 0. Two upgrade symbols show 3 -
    // 2 = 1, and four show 5 - 4 = 1. The first respin's count then differs from 0 and refreshes
    // the text.
    const std::int32_t upgrades = static_cast<std::int32_t>(values["upgradeSymbols"].Items().size());
    if (hud) hud->SetMoonsRemainingText(std::max(0, (upgrades < 3 ? 3 : 5) - upgrades));
    return;
  }
  if (result->GameState != kLockSpinState) return;
  ListenToFeatureReels(true);
  // The moons of the previous respin join the board now. This has to come before the comparison of
  // counts below, or they would be taken for new ones again.
  for (const auto& [reel, coin] : std::exchange(_newLockedSymbols, {})) _lockedSymbols.push_back(coin);
  const std::vector<MagicScatter::LockedSymbolInfo> locked =
      MagicScatter::ReadLockedSymbols(values["lockedSymbols"]);
  _reSpinsRemainingCount = values["respins"].TryInt32().value_or(0);
  const std::int32_t upgrades = static_cast<std::int32_t>(values["upgradeSymbols"].Items().size());
  // The upgrade count is handled ahead of the early return below, so that it is taken over even
  // when no moon was added.
  if (upgrades != _upgradeSymbolCounter) _isUpgradeCountChanged = true;
  _upgradeSymbolCounter = upgrades;
  if (upgrades == 5 && !_row2Unlocked) {
    // Only notes the opening. OnSpinCompleted plays it once the reels have stopped, and the row's
    // own flag keeps a repeated count of five from opening it again.
    hasUnlockedRowPreviousSpin = _shouldUnlockReel = _row2Unlocked = true;
    if (hud) hud->RemoveMessage("TriggerRedMoonsMessage");
  } else if (upgrades == 3 && !_row1Unlocked) {
    hasUnlockedRowPreviousSpin = _shouldUnlockReel = _row1Unlocked = true;
  }
  // Kept for OnSpinCompleted, so that the HUD does not give away the new total while the reels
  // still spin.
  lockedAfterSpin = Core::Count(locked);
  // Compares lengths only, which relies on each result listing the moons already locked along with
  // the new ones.
  if (Core::Count(locked) == Core::Count(_lockedSymbols)) return;
  for (const auto& coin : locked) {
    // The key is the number of the reel that forms the cell, by which OnFeatureReelStopped looks
    // the moon up. Column 2 in row -1 gives 2 - 5 + 15 = 12, and column 0 in the middle row gives
    // 15.
    if (!HasLockedSymbolOnPosition(coin.x, coin.y)) _newLockedSymbols.emplace(coin.x + 5 * coin.y + 15, coin);
  }
  _isMoonCountChanged = true;
}

// Counts toward three first and then toward five: 0 gives 3, 2 gives 1, 3 gives 2, and 5 or more
// gives 0.
std::int32_t LocknSpinPresenter::MoonsToNextRow() const {
  return std::max(0, (_upgradeSymbolCounter < 3 ? 3 : 5) - _upgradeSymbolCounter);
}

// The board holds twenty-five cells; the HUD shows how many are still empty.
void LocknSpinPresenter::ShowLockedCount(std::int32_t locked) {
  // The HUD view takes one off again, so six locked moons pass 20 and show 19, which is 25 - 6.
  if (hud && locked != 26) hud->SetLockedSymbolsRemainingText(26 - locked);
}

void LocknSpinPresenter::OnSpinStarted() {
  if (!spinData->CurrentSpinResult() || spinData->GameState() != kLockSpinState) return;
  // Moons that landed in the last respin are reset before the reels move. The list is emptied in
  // the same step, so none is reset twice.
  for (const auto& coin : std::exchange(_lockedSymbolControllers, {})) {
    if (coin) coin->Reset();
  }
  // Turns respins left into the number of the current one: 3 left shows 1, 2 shows 2 and 1 shows
  // 3. The clamp keeps 0 or an unexpected count within 1 to 3.
  if (hud) hud->SetSpinCountText(4 - std::clamp(_reSpinsRemainingCount, 1, 3));
}

void LocknSpinPresenter::OnSpinCompleted() {
  // The flag is dropped even when there is no view, so a view that registers later does not play
  // an old opening.
  if (_shouldUnlockReel && View) View->UnlockReel();
  _shouldUnlockReel = false;
  if (std::exchange(_isMoonCountChanged, false)) ShowLockedCount(lockedAfterSpin);
  // The exchange stands first in the condition, so the flag is cleared whether or not a HUD
  // exists.
  if (std::exchange(_isUpgradeCountChanged, false) && hud) hud->SetMoonsRemainingText(MoonsToNextRow());
  // The count alone is not enough, as it can stay at three over several respins; the second flag
  // limits the alert to the spin that opened the row.
  if ((_upgradeSymbolCounter == 3 || _upgradeSymbolCounter == 5) && hasUnlockedRowPreviousSpin && hud)
    hud->InterruptMessageForAlert();
  if (spinData->CurrentSpinResult() && spinData->GameState() == kLockSpinState) {
    // Highlights the spin counter only when this respin brought new moons.
    if (!_newLockedSymbols.empty() && winPanel && winPanel->View) winPanel->View->TriggerSpinCountHighlight();
  }
  // Both sets of reel handlers last for one spin; the next result subscribes them anew.
  ListenToFeatureReels(false);
  duringBaseSpin.Clear();
}

// The board's cells that land a moon in a respin show its prize or jackpot as they stop.
void LocknSpinPresenter::ListenToFeatureReels(bool listen) {
  // Clearing first lets the method be called with true repeatedly without stacking handlers.
  duringSpin.Clear();
  if (!listen) return;
  for (int reel = kFirstFeatureReel; reel < kFirstFeatureReel + kFeatureReelsCount; ++reel) {
    try {
      // Each cell of the board is a reel of its own, so the handler carries that reel's number
      // along.
      grid->GetReelSpinEvents(reel).BounceBackStarted.Add(&duringSpin,
                                                          [this, reel] { OnFeatureReelStopped(reel); });
    } catch (const std::exception&) {
      // A cell that never joined the reels.
    }
  }
}

// Shows a jackpot or a plain prize on a moon. For a jackpot the last argument tells whether the
// moon also carries an amount. The view is preferred, and the coin is set directly when there is
// none.
void LocknSpinPresenter::Decorate(MagicScatter::NTMagicSymbolController& coin,
                                  const MagicScatter::LockedSymbolInfo& info) const {
  if (info.jp != "NONE") {
    if (magicScatter && magicScatter->View) {
      magicScatter->View->ShowJackpot(coin, info.jp, info.prize != 0);
    } else {
      coin.SetJackpotValue(info.jp, info.prize != 0);
    }
  } else {
    coin.SetPrizeValue(info.prize);
  }
}

// A moon that the reels bring in as they stop shows its prize already. Its row counts round the strip, so
// that one landing across the strip's end finds its entry too.
void LocknSpinPresenter::OnBaseGameTileCreated(int reel, ITileView& tile) {
  // The base game's moon is the capital "X"; the board's cells use the small "x" and "y".
  if (tile.SymbolId() != "X") return;
  const std::vector<std::int32_t> stops = spinData->GetReelStops();
  const int length = reels->GetNumberOfSymbolsOnReel(reel);
  if (!Core::HasIndex(stops, reel) || length <= 0) return;
  // The tile at the stop itself is row 1, the middle. On a strip of 40 with stop 39, the tile at
  // index 0 gives 0 - 39 + 1 = -38, which wraps to row 2.
  const int row = Reels::Models::WrapStripIndex(tile.Index() - stops[reel] + 1, length);
  const auto found = std::ranges::find_if(_basegameLockedSymbols,
                                          [&](const auto& coin) { return coin.x == reel && coin.y == row; });
  if (found == _basegameLockedSymbols.end()) return;
  if (auto* coin = tile.TileNode().Get<MagicScatter::NTMagicSymbolController>()) Decorate(*coin, *found);
}

void LocknSpinPresenter::OnFeatureReelStopped(int reel) {
  Core::Ref<ITileView> tile;
  try {
    // A cell shows one symbol, so its row is always 0.
    tile = tiles->GetTileForCoord({reel, 0});
  } catch (const std::exception&) {
    return;
  }
  if (!tile || (tile->SymbolId() != "x" && tile->SymbolId() != "y")) return;
  const auto entry = _newLockedSymbols.find(reel);
  auto* coin = tile->TileNode().Get<MagicScatter::NTMagicSymbolController>();
  // A moon that the result does not list stays as it landed.
  if (entry == _newLockedSymbols.end() || !coin) return;
  // Recorded as the moon lands, and only with an amount, so that the app's report has no empty
  // wins.
  if (entry->second.jp != "NONE" && entry->second.prize != 0)
    AddJackpotAmountToAnalyticsList(entry->second.jp, entry->second.prize);
  Decorate(*coin, entry->second);
  // Remembered for OnSpinStarted, which resets it when the next respin begins.
  _lockedSymbolControllers.emplace_back(*coin);
}

// Expects the board's rows, counted around the middle, as both _lockedSymbols and the respin
// results use them.
bool LocknSpinPresenter::HasLockedSymbolOnPosition(std::int32_t x, std::int32_t y) const {
  return std::ranges::any_of(_lockedSymbols, [&](const auto& coin) { return coin.x == x && coin.y == y; });
}

void LocknSpinPresenter::CheckJackpots() {
  for (const auto& [reel, coin] : _newLockedSymbols) {
    if (coin.jp != "NONE") ShowJackpotPopUp(coin.jp);
  }
}

// Back in the base game, its moons show their prizes again.
void LocknSpinPresenter::DecorateBaseGameCoins() {
  for (const auto& info : _basegameLockedSymbols) {
    Core::Ref<ITileView> tile;
    try {
      tile = tiles->GetTileForCoord({info.x, info.y});
    } catch (const std::exception&) {
      // One tile that cannot be reached does not keep the other moons from being decorated.
      continue;
    }
    if (!tile || tile->SymbolId() != "X") continue;
    if (auto* coin = tile->TileNode().Get<MagicScatter::NTMagicSymbolController>()) Decorate(*coin, info);
  }
  // From here on GetLockedSymbolCountTillReel counts 0, until the next base result fills the list.
  _basegameLockedSymbols.clear();
}

// With moons on reels 0, 2 and 2, asking for reel 2 gives 3 when inclusive and 1 when not.
int LocknSpinPresenter::GetLockedSymbolCountTillReel(int reel, bool inclusive) const {
  return static_cast<int>(std::ranges::count_if(
      _basegameLockedSymbols, [&](const auto& coin) { return inclusive ? coin.x <= reel : coin.x < reel; }));
}

void LocknSpinPresenter::RegisterHud(PineSpinHUDView& view) {
  hud = view;
  // The HUD may register at any time, so it gets the current count at once instead of waiting for
  // the next change.
  hud->SetMoonsRemainingText(MoonsToNextRow());
}

void LocknSpinPresenter::OnFeatureCompleted() {
  // Decorates before the view's turn, and uses up the base list in doing so. The locked list
  // itself is left alone, since the next trigger replaces it.
  DecorateBaseGameCoins();
  _newLockedSymbols.clear();
  if (View) View->OnFeatureCompleted();
}

void LocknSpinPresenter::ShowFeatureReels(bool shown) {
  // This local hides the member reels; it is the board's container of extra reels, not the reels
  // model.
  PVReelsContainerView* reels = View ? View->_extrareReelsContainerView.Get() : nullptr;
  if (!reels) return;
  if (shown) {
    reels->AddAtRUnTime();
  } else {
    reels->UnregisterExtraReels();
  }
}

void LocknSpinPresenter::LockFeatureCell(std::int32_t cell) {
  // Takes a single cell out of the reels, while ShowFeatureReels adds or removes the whole set.
  if (View && View->_extrareReelsContainerView) View->_extrareReelsContainerView->UnregisterReel(cell);
}

void LocknSpinPresenter::TerminateMessageCirculation() {
  if (hud) hud->TerminateMessageCirculation();
}

void LocknSpinPresenter::SetHudTrigger(const std::string& trigger) {
  if (hud) hud->SetAnimatorTrigger(trigger);
}

std::optional<Engine::Vec3> LocknSpinPresenter::GetLockPosition(std::int32_t x, std::int32_t y) const {
  return View ? View->GetPosition(x, y) : std::nullopt;
}

void LocknSpinPresenter::SetReelSpinAnimationConfig() {
  if (View && View->_extrareReelsContainerView) View->_extrareReelsContainerView->SetSpinAnimationConfigs();
}

void LocknSpinPresenter::ShowJackpotPopUp(const std::string& jackpot) {
  if (View) View->ShowJackpotPopUp(jackpot);
}

void LocknSpinPresenter::AddJackpotAmountToAnalyticsList(const std::string& jackpot, std::int64_t amount) {
  // The lists carry the client's names, one tier off the server's: an amount won for "MINOR" goes
  // to the major list. "NONE" or an unknown name is ignored.
  if (jackpot == "MINI") _minorJackpotWinAmounts.push_back(amount);
  if (jackpot == "MINOR") _majorJackpotWinAmounts.push_back(amount);
  if (jackpot == "MAJOR") _maxiJackpotWinAmounts.push_back(amount);
  if (jackpot == "GRAND") _superJackpotWinAmounts.push_back(amount);
}

std::int64_t LocknSpinPresenter::GetTotalJackpotWinAmount() const {
  std::int64_t total = 0;
  for (const auto* list : {&_minorJackpotWinAmounts, &_majorJackpotWinAmounts, &_maxiJackpotWinAmounts,
                           &_superJackpotWinAmounts}) {
    // Saturates, so a sum beyond 64 bits stays at the limit rather than turning negative.
    for (const std::int64_t amount : *list) total = Core::SaturatingAdd(total, amount);
  }
  return total;
}

// Gives each tier's single wins as an array, so two wins of the same jackpot stay apart; the total
// is reported separately.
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
      .Field("_extrareReelsContainerView", &Self::_extrareReelsContainerView)
      .Field("_individualReels", &Self::_individualReels)
      .Field("popupSeconds", &Self::popupSeconds);
}

// Only the presenter is required. Each of the other services may be missing, and the methods that
// use them then skip their part.
void LocknSpinReelContainer::Init(LocknSpinPresenter& presenter, PNJackpotPresenter* jackpotPresenter,
                                  Bets::IBetUpModel* betUpModel,
                                  Audio::IAnimationDrivenAudioPlayerController* audioController) {
  presenter.RegisterView(*this);
  if (audioController) _audioController = *audioController;
  if (jackpotPresenter) jackpots = *jackpotPresenter;
  if (betUpModel) betUp = *betUpModel;
}

std::optional<Engine::Vec3> LocknSpinReelContainer::GetPosition(std::int32_t x, std::int32_t y) const {
  // The column is checked before its cells are looked up, so a position off the board gives no
  // value instead of reading out of range.
  if (!Core::HasIndex(_individualReels, x) || !Core::HasIndex(_individualReels[x]._subReels, y)) return {};
  const Core::Ref<Engine::Node>& cell = _individualReels[x]._subReels[y];
  if (!cell) return {};
  return cell->Position();
}

void LocknSpinReelContainer::OnFeatureCompleted() {
  // Applies the current bet zone to the tickers again, as a bet change would, so that they leave
  // the feature in the state the bet calls for.
  if (jackpots && betUp) jackpots->OnBetZoneUpdated(betUp->GetCurrentBetZoneIndex());
}

void LocknSpinReelContainer::InitFeature() {
  _isReel1Unlocked = false;
  if (!_rowUnlockAnimator) return;
  // A trigger stays set until a transition uses it up, so a crack left over from the last feature
  // could otherwise open a row right after the lock.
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
  // An unknown name ends here, before any ticker or sound is touched. That is why the choice of
  // clip below can treat whatever remains as the GRAND.
  if (!popup) return;
  if (jackpots) jackpots->ResetTicker(jackpot);
  popup->SetActive(true);
  // The client's tiers: the server's MINI is the Minor, and so on up to the GRAND, the Super.
  const char* clip = jackpot == "MINI"    ? "Jackpot_Minor"
                     : jackpot == "MINOR" ? "Jackpot_Major"
                     : jackpot == "MAJOR" ? "Jackpot_Maxi"
                                          : "Jackpot_Super";
  if (_audioController) _audioController->PlayOneShotClip(clip);
  // The popup hides itself after popupSeconds. The callback is bound to the view's own scope and
  // checks the popup again, as the node may be gone by then.
  Core::After(popupSeconds, {&later, [popup] {
                               if (popup) popup->SetActive(false);
                             }});
}

void PineSpinHUDView::Describe(Core::TypeTable<PineSpinHUDView>& type) {
  using Self = PineSpinHUDView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("OnMessageViewComplete", &Self::OnMessageViewComplete)
      .Method("ChangeMessage", &Self::ChangeMessage)
      .Field("_animator", &Self::_animator)
      .Field("_numberOfRepetetions", &Self::_numberOfRepetetions)
      .Field("_moonsRemainingText", &Self::_moonsRemainingText)
      .Field("_lockedSymbolsRemainingText", &Self::_lockedSymbolsRemainingText)
      .Field("_spinCountText", &Self::_spinCountText)
      .Field("_messageTriggers", &Self::_messageTriggers)
      .Field("_interruptMessageTrigger", &Self::_interruptMessageTrigger)
      .Field("_terminateMessageTrigger", &Self::_terminateMessageTrigger)
      .Field("superMessage", &Self::superMessage)
      .Field("goodLuckMessage", &Self::goodLuckMessage);
}

void PineSpinHUDView::Init(LocknSpinPresenter& presenter, Bets::IBetUpModel* betUpModel,
                           IBetModel* betModel) {
  // Both models are optional; without either of them OnEnable keeps the banner for the top zone.
  if (betUpModel) betUp = *betUpModel;
  if (betModel) bets = *betModel;
  presenter.RegisterHud(*this);
}

// Below the top zone's lowest bet the banner wishes luck instead of naming the SUPER.
void PineSpinHUDView::OnEnable() {
  // The circulation works on a copy and starts over at each enabling, so the configured list stays
  // complete.
  _messageTriggersForCirculation = _messageTriggers;
  _currentMessageIndex = 0;
  _currentRepetetionCount = 0;
  bool top = true;
  if (betUp && bets) {
    const auto& zones = betUp->BetUpZones();
    // With a base bet of 100 and a first multiplier of 5 the limit is 500: a bet of 500 names the
    // SUPER, while 499 wishes luck. Missing zones or multipliers leave the banner at the SUPER.
    if (!zones.empty() && !zones.back().BetMultipliers.empty())
      top = bets->CurrentTotalBet() >= zones.back().BaseBet * zones.back().BetMultipliers.front();
  }
  if (superMessage) superMessage->SetActive(top);
  if (goodLuckMessage) goodLuckMessage->SetActive(!top);
  if (!_messageTriggersForCirculation.empty()) SetAnimatorTrigger(_messageTriggersForCirculation.front());
}

void PineSpinHUDView::Pulse(Engine::Label& label, std::string text) {
  Engine::Node& node = label.GetNode();
  // Stops a pulse still under way, so that two of them do not pull at the same node's scale.
  Engine::Tweens::Cancel(node);
  Engine::Tweens::Scale(node, Engine::Vec3(1.25f), 0.2f)
      .OnComplete({this, [label = Core::Ref<Engine::Label>(label), text = std::move(text)] {
                     // The label may have been destroyed while it grew, so it is checked again
                     // before the text changes at the peak.
                     if (!label) return;
                     label->text = text;
                     Engine::Tweens::Scale(label->GetNode(), Engine::Vec3(0.8f), 0.2f);
                   }});
}

void PineSpinHUDView::SetMoonsRemainingText(std::int32_t n) {
  if (_moonsRemainingText) Pulse(*_moonsRemainingText, std::to_string(n));
}

void PineSpinHUDView::SetLockedSymbolsRemainingText(std::int32_t n) {
  // Undoes the extra one that ShowLockedCount adds. An n of 1, which stands for a full board,
  // leaves the label unchanged.
  if (n != 1 && _lockedSymbolsRemainingText) Pulse(*_lockedSymbolsRemainingText, std::to_string(n - 1));
}

void PineSpinHUDView::SetSpinCountText(std::int32_t n) {
  if (_spinCountText) _spinCountText->text = std::to_string(n);
}

void PineSpinHUDView::ChangeMessage() {
  if (_messageTriggersForCirculation.empty()) return;
  // Goes round the list: with three messages the index runs 0, 1, 2 and back to 0. Testing the
  // next index against the current size keeps it valid even if the list has become shorter.
  _currentMessageIndex =
      _currentMessageIndex + 1 < Core::Count(_messageTriggersForCirculation) ? _currentMessageIndex + 1 : 0;
  SetAnimatorTrigger(_messageTriggersForCirculation[_currentMessageIndex]);
}

void PineSpinHUDView::OnMessageViewComplete() {
  // Called from the animation as a message ends. With two repetitions the first end only counts,
  // and the second moves on to the next message.
  if (++_currentRepetetionCount < _numberOfRepetetions) return;
  ChangeMessage();
  _currentRepetetionCount = 0;
}

void PineSpinHUDView::InterruptMessageForAlert() {
  SetAnimatorTrigger(_interruptMessageTrigger);
  // The message index stays where it is, so the circulation later goes on from there with a full
  // set of repetitions.
  _currentRepetetionCount = 0;
}

void PineSpinHUDView::TerminateMessageCirculation() {
  SetAnimatorTrigger(_terminateMessageTrigger);
  _currentRepetetionCount = 0;
  // Refills the working list from the configured one, so that a message dropped during this
  // feature is back for the next.
  _messageTriggersForCirculation = _messageTriggers;
}

void PineSpinHUDView::SetAnimatorTrigger(const std::string& trigger) {
  // An empty name counts as no trigger, so a message left unset in the scene does nothing.
  if (_animator && !trigger.empty()) _animator->SetTrigger(trigger);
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
    // The signal is optional; without it the wins are still cleared and the sequence still goes
    // on.
    if (publish != nullptr) {
      (*publish)(3, presenter.GetJackpotQualifiedStatus(), lockSpin.GetJackpotWinData(),
                 lockSpin.GetTotalJackpotWinAmount(), model.GetSeedValuesForAnalytics(),
                 model.GetCurrentJackpotValues(), model.GetJackpotMinimumBetValues());
    }
    // Must follow the report, which reads these same lists; clearing also keeps the next feature
    // from reporting them again.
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
  // One class serves both ends of the feature, and begin selects which. Either event may be null,
  // in which case nothing is sent and the task still completes.
  PNSendMiniGameEventTask(bool begin, ISpinDataProvider& spinData, IBetModel& bets,
                          const Modules::Games::PublishMinigameBeginEvent* began,
                          const Modules::Games::PublishMinigameEndedEvent* ended)
      : begin(begin), spinData(spinData), bets(bets), began(began), ended(ended) {}
  void Execute() override {
    if (begin) {
      if (began != nullptr) (*began)("RESPIN", 0);
    } else if (spinData.CurrentSpinResult() && spinData.NextGameState() != kLockSpinState &&
               ended != nullptr) {
      // Reached only when the result's next state leaves the respins, so the total is sent once,
      // with the last of them. A missing total counts as 0.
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

// Pinecrest-2's copy of the fixed jackpots' popup has nothing to show: its task only completes.
class PinemoreJackpotSHowPopTask final : public Sequences::AbstractTask {
 public:
  void Execute() override { Complete(); }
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

// The board's cells draw their speeds anew.
class PNSetLocknSpinReelAnimationConfigTask final : public Sequences::AbstractTask {
 public:
  explicit PNSetLocknSpinReelAnimationConfigTask(LocknSpinPresenter& lockSpin) : lockSpin(lockSpin) {}
  void Execute() override {
    lockSpin.SetReelSpinAnimationConfig();
    Complete();
  }

 private:
  LocknSpinPresenter& lockSpin;
};

// Writes the result's symbols into the strips at its stops, moved by the offset; a cell without a symbol
// leaves its strip as it is.
class NTMathModelReplaceTilesWithSpinResultGridStateTask final : public Sequences::AbstractTask {
 public:
  NTMathModelReplaceTilesWithSpinResultGridStateTask(std::int32_t offset, IReelsModel& reels,
                                                     ISpinDataProvider& spinData)
      : offset(offset), reels(reels), spinData(spinData) {}
  void Execute() override {
    Log::ERROR("Trying to change the reel grid");
    if (spinData.CurrentSpinResult()) Replace();
    Complete();
  }

 private:
  void Replace() {
    const SymbolGrid& grid = spinData.GetReelGridSymbols();
    const std::vector<std::int32_t> stops = spinData.GetReelStops();
    // The three sources may differ in size, so the loop stops at the shortest.
    for (int reel = 0; reel < std::min({reels.GetNumberOfReels(), Core::Count(grid), Core::Count(stops)});
         ++reel) {
      const int length = reels.GetNumberOfSymbolsOnReel(reel);
      // An empty strip is skipped, as there is no position to wrap to.
      for (int row = 0; row < Core::Count(grid[reel]) && length > 0; ++row) {
        const std::string& symbol = grid[reel][row];
        if (symbol.empty()) continue;
        Log::ERROR("Changing symbol of symbol index : {0} of reel : {1}", row, reel);
        // With stop 39, row 2, offset -1 and a strip of 40, the position is 40 and wraps to 0.
        reels.ReplaceSymbolInReel(reel, Reels::Models::WrapStripIndex(row + stops[reel] + offset, length),
                                  symbol);
      }
    }
  }

  std::int32_t offset;
  IReelsModel& reels;
  ISpinDataProvider& spinData;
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
    // The previous state tells the first respin from the later ones, which come after another
    // respin. Without a result the condition is not met.
    return spinData.CurrentSpinResult() && spinData.GameState() == kLockSpinState &&
           spinData.PreviousGameState() == "BASEGAME";
  }

 private:
  ISpinDataProvider& spinData;
};

class PVHasUnlockedRowThisSpinCondition final : public Sequences::AbstractCondition {
 public:
  explicit PVHasUnlockedRowThisSpinCondition(LocknSpinPresenter& lockSpin) : lockSpin(lockSpin) {}
  // Reads the flag that OnSpinData sets when a row opens and clears with the next result, so it
  // holds from that result's arrival until the next one.
  bool isMet() override { return lockSpin.hasUnlockedRowPreviousSpin; }

 private:
  LocknSpinPresenter& lockSpin;
};

}  // namespace

void JackpotSplashScreenView::Describe(Core::TypeTable<JackpotSplashScreenView>& type) {
  using Self = JackpotSplashScreenView;
  type.Base<Component>().Method("OnBetChange", &Self::OnBetChange).Method("OnClose", &Self::OnClose);
}

void PNLockSpinFeatureView::Describe(Core::TypeTable<PNLockSpinFeatureView>& type) {
  type.Base<Component>().Inject(&PNLockSpinFeatureView::Init).Field("reels", &PNLockSpinFeatureView::reels);
}

// Has to run before OnMagicScatterTriggered, which uses both references without checking them.
void PNLockSpinFeatureView::Init(ISpinDataProvider& spinDataProvider,
                                 IVisibleStoppedTilesModel& visibleTiles) {
  spinData = spinDataProvider;
  tiles = visibleTiles;
}

Engine::Node* PNLockSpinFeatureView::ReelAt(int row, int column) const {
  // The cells are listed column by column, three to a column: row 2 of column 4 is 4 * 3 + 2 = 14,
  // the last of fifteen.
  const int index = column * 3 + row;
  return Core::HasIndex(reels, index) ? reels[index].Get() : nullptr;
}

// Needed between features: a marked cell is skipped when the moons are read, so old marks would
// hide new moons.
void PNLockSpinFeatureView::ResetGridMark() {
  for (auto& row : marks) row.fill(0);
}

// Leaves active only those cells that hold no moon. The marks outlive the call, so a later call
// handles just the moons added since.
void PNLockSpinFeatureView::OnMagicScatterTriggered() {
  Log::ERROR("GenerateIndividualReels OnMagicScatterTriggered = ");
  _CurrentLockedSymbolList.clear();
  if (!spinData->CurrentSpinResult()) return;
  for (const auto& coin :
       MagicScatter::ReadLockedSymbols(spinData->CurrentSpinResult()->GameSpecificValues["lockedSymbols"])) {
    Log::ERROR("X= {0}  Y={1}", coin.x, coin.y);
    // Only the base window of three rows and five columns has marks; the check keeps other
    // positions out of the array.
    if (coin.y < 0 || coin.y >= 3 || coin.x < 0 || coin.x >= 5) continue;
    if (marks[coin.y][coin.x] != 0) continue;
    marks[coin.y][coin.x] = 1;
    _CurrentLockedSymbolList.push_back(coin);
  }
  // The full set of active reels is built on the first call only; later calls go on removing cells
  // from what is left.
  if (!std::exchange(MagicScatterStarted, true)) {
    ActiveReels.clear();
    for (const auto& reel : reels) {
      if (!reel) continue;
      reel->SetActive(true);
      ActiveReels.push_back(reel);
    }
    Log::ERROR("Length ActiveReels {0}", Core::Count(ActiveReels));
  }
  for (const auto& coin : _CurrentLockedSymbolList) {
    Core::Ref<ITileView> tile;
    try {
      tile = tiles->GetTileForCoord({coin.x, coin.y});
    } catch (const std::exception&) {
      continue;
    }
    Engine::Node* reel = ReelAt(coin.y, coin.x);
    // The result alone does not switch off a cell: the tile on screen must be a moon as well, and
    // the cell must have a node.
    if (!tile || tile->SymbolId() != "X" || !reel) continue;
    reel->SetActive(false);
    // Compares nodes, not positions, because the list shrinks and its indices no longer match
    // those of reels.
    std::erase_if(ActiveReels, [&](const auto& active) { return active.Get() == reel; });
  }
  Log::ERROR("Length ActiveReels at the end  {0}", Core::Count(ActiveReels));
}

void PinemoreJackpotView::Describe(Core::TypeTable<PinemoreJackpotView>& type) {
  using Self = PinemoreJackpotView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("OnBetSelected", &Self::OnBetSelected)
      .Method("closeButtonClicked", &Self::closeButtonClicked);
}

// The strings are the names by which scenes and sequences ask for these types, and they may differ
// from the class names, so renaming a class must leave them alone.
void RegisterLockSpin(Core::TypeRegistry& registry) {
  registry.AddAs<LocknSpinReelContainer>("PinecrestLocknSpinReelContainer")
      .AddAs<PineSpinHUDView>("PinecrestPineSpinHUDView")
      .AddAs<JackpotSplashScreenView>("PinecrestJackpotSplashScreenView")
      .AddAs<PinemoreJackpotView>("PinemoreJackpotView")
      .AddAs<PNLockSpinFeatureView>("PNLockSpinFeatureView")
      .AddAs<PinemoreLocalJackPotTicker>("PinemoreLocalJackPotTicker");
  RFKTask<Pinecrest2UpdateJackpotStatusTask>(registry, "Pinecrest2UpdateJackpotStatus");
  RFKTask<PinemoreWinCleanUpTask>(registry, "PinemoreWinCleanUpTask");
  // The parameter's type has to fit the task's first constructor argument, begin; the offset of
  // the strip task below follows the same pattern.
  RFKTask<PNSendMiniGameEventTask>(registry, "PNSendMiniGameEvent", {RFKParameter<bool>("Begin")});
  RFKTask<PinemoreSetUpFeatureTask>(registry, "PineMoreSetUpFeature");
  RFKTask<PNEnableFeatureGridTask>(registry, "PNEnableFeatureGrid");
  RFKTask<PNSetReelGridTask>(registry, "PNSetReelGridTask");
  RFKTask<PNSetLocknSpinReelAnimationConfigTask>(registry, "PNSetLocknSpinReelAnimationConfig");
  RFKTask<NTMathModelReplaceTilesWithSpinResultGridStateTask>(
      registry, "NTMathModelReplaceTilesWithSpinResultGridState",
      {RFKParameter<std::int32_t>("ReelStop Offset")});
  RFKTask<PinemoreJackpotSHowPopTask>(registry, "PinemoreJackpotSHowPopTask");
  RFKCondition<PNIsFirstReSpinCondition>(registry, "PNIsFirstReSpin");
  RFKCondition<PVHasUnlockedRowThisSpinCondition>(registry, "PVHasUnlockedRowPreviousSpin");
}

}  // namespace Qor::Slots::Pinecrest2
