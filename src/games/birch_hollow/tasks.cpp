/*
 * Carries out the flow's steps for the hit symbol and answers its conditions from the current
 * results. Hits on reels 1 and 3 turn into wild reels, while those on reels 0, 2 and 4 go with the
 * meters. The tasks act on the tiles or through the presenter and complete at once, but two kinds
 * leave a subscription behind that acts later, on a bet change or a spin request.
 */
#include "games/birch_hollow/tasks.h"

#include <array>

#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"

namespace Qor::Slots::BirchHollow {
namespace {

// A tile without an animator is passed over.
void TriggerTile(ITileView& tile, const char* trigger) {
  if (Engine::Animator* animator = tile.TileAnimator().Animator()) animator->SetTrigger(trigger);
}

}  // namespace

void SetReelGreedRromSavedResult::Execute() {
  if (const SpinResultPtr saved = spinData.SavedSpinResult()) reels.SetReelGridId(saved->ReelGridId);
  Complete();
}

void BHSetRandomReelStop::Execute() {
  // Each row holds one stop for each of the five reels, and a whole row is picked at a time.
  static constexpr std::array<std::array<int, 5>, 4> kStops = {
      {{2, 2, 2, 2, 2}, {9, 9, 9, 9, 9}, {22, 22, 22, 22, 22}, {20, 17, 17, 17, 17}}};
  const auto& stops = kStops.at(Core::SharedRandom().Index(kStops.size()));
  reels.SetDefaultReelStops(std::vector<int>(stops.begin(), stops.end()));
  Complete();
}

// Gives 1 when the state has no key, the values lack it or the reel has no entry. In free spins,
// an entry "3" whose "value" is 5 under "freespinHTWReels" gives 5 for reel 3.
std::int32_t MakeFullWildTask::MultiplierOf(std::int32_t reel) const {
  const std::string key = StateKey(spinData.GameState(), "HTWReels");
  if (key.empty()) return 1;
  const Core::Value* reels = FindValue(CurrentSpinValues(spinData), key);
  if (reels == nullptr || !(*reels)[std::to_string(reel)].HasValue()) return 1;
  return Core::ParseInt32((*reels)[std::to_string(reel)]["value"].ToText());
}

void MakeFullWildTask::Execute() {
  for (const std::int32_t reel : {1, 3}) {
    const TileList onReel = tiles.GetTilesOnReel(reel);
    // Stays -1 without a hit. Later matches overwrite earlier ones, so hits at 0 and 2 give row 2.
    std::int32_t row = -1;
    for (std::int32_t index = 0; index < Core::Count(onReel); ++index) {
      if (onReel[static_cast<std::size_t>(index)] &&
          onReel[static_cast<std::size_t>(index)]->SymbolId() == kHitSymbol)
        row = index;
    }
    if (row >= 0) presenter.ShowFullWIld(reel, MultiplierOf(reel), row);
  }
  Complete();
}

void ForceRemoveWIldSymbol::Execute() {
  for (const std::int32_t reel : {1, 3}) {
    for (const auto& tile : tiles.GetTilesWithSymbolIDOnReel(reel, kHitSymbol)) {
      // Only a tile at full width is squashed; one that is already at 0 is left as it is.
      if (tile && TileScaleX(*tile) == 1) SquashTile(*tile, Engine::Vec3(0, 1, 1));
    }
  }
  Complete();
}

// A change into another zone raises the bet model's update twice, once inside the other, so the subscription
// is cancelled before it acts.
void BHHideToasterOnBetChnage::Execute() {
  // The handle exists only once Add has returned, after the lambda was made. Sharing it lets the
  // lambda see the final handle and keeps it alive when Execute ends.
  auto subscription = std::make_shared<Core::Handle>();
  *subscription = bets.Updated.Add(this, [this, subscription] {
    subscription->Cancel();
    OnBetChanged();
  });
  // Completes without waiting for the bet to change, so the flow goes on while the subscription
  // stays armed.
  Complete();
}

void BHHideToasterOnBetChnage::OnBetChanged() {
  looper.StopLooping({});
  for (const auto& tile : tiles.GetTilesWithSymbolID(kHitSymbol)) {
    if (!tile) continue;
    TriggerTile(*tile, "TriggerStop");
    // Undoes the squash of ForceRemoveWIldSymbol, so the hit symbol shows again once the wild reel
    // is gone.
    if (TileScaleX(*tile) == 0) SquashTile(*tile, Engine::Vec3(1, 1, 1));
  }
  presenter.RemoveWIld(false);
  views.SetBool(viewId, parameter, value);
}

void BHStopHitAnimationForLoop::Execute() {
  // Reels 1 and 3 are left out because their hits are shown as wild reels.
  for (const std::int32_t reel : {0, 2, 4}) {
    for (const auto& tile : tiles.GetTilesWithSymbolIDOnReel(reel, kHitSymbol)) {
      if (tile) TriggerTile(*tile, "TriggerStop");
    }
  }
  Complete();
}

void BHAnimateSymbolTaskBase::Execute() {
  animated = reel < 0 ? tiles.GetTilesWithSymbolID(symbolId) : tiles.GetTilesOnReel(reel);
  for (const auto& tile : animated) {
    // GetTilesOnReel returns the reel's other symbols too, so the symbol is checked here for both
    // cases.
    if (!tile || tile->SymbolId() != symbolId) continue;
    TriggerTile(*tile, "TriggerHitWin");
    // With reel at -1 this is never true, so only the variant for one reel animates a meter.
    if (reel == 0 || reel == 2 || reel == 4) {
      presenter.AnimateMeter(reel);
      SquashTile(*tile, Engine::Vec3(1, 1, 1));
    }
  }
  // Drops the subscription of an earlier run, so that one spin request is not handled twice.
  waiting.Cancel();
  waiting = spinRequested.Event.Add(this, &BHAnimateSymbolTaskBase::OnSpinRequested);
  Complete();
}

void BHAnimateSymbolTaskBase::OnSpinRequested() {
  // Cancelled first, so the handler acts once for each Execute.
  waiting.Cancel();
  for (const auto& tile : animated) {
    if (tile) TriggerTile(*tile, "TriggerStop");
  }
  animated.clear();
}

bool IsHitHasOcuuredOnReel::isMet() {
  const std::string key = StateKey(spinData.GameState(), "HTWReels");
  if (key.empty()) return false;
  const Core::Value* reels = FindValue(CurrentSpinValues(spinData), key);
  return reels != nullptr && reels->Contains(std::to_string(reel));
}

bool IsHitInCUrrentWIn::isMet() {
  const std::string state = spinData.GameState();
  // The base game's token win is in the spin's own values, that of free spins in the free spins
  // model. A missing value counts as 0.
  if (state == "BASEGAME")
    return IntValue(CurrentSpinValues(spinData), "basegameHTWTokenWin").value_or(0) > 0;
  if (state == "FREESPINS")
    return IntValue(freeSpins.GameSpecificValues(), "freespinHTWTokenWin").value_or(0) >= 1;
  return false;
}

bool IsHitWithoutWinLine::isMet() {
  const std::string state = spinData.GameState();
  // A session win of 50 while the win data has none means that the money came from outside the win
  // lines.
  if (state == "BASEGAME") return SessionWin(spins) >= 1 && !wins.HasWin();
  if (state == "FREESPINS")
    return IntValue(freeSpins.GameSpecificValues(), "freespinHTWTokenWin").value_or(0) >= 1;
  return false;
}

bool IsHitOnly::isMet() {
  const std::string state = spinData.GameState();
  if (state == "BASEGAME") return SessionWin(spins) > 0 && !wins.HasWin();
  if (state != "FREESPINS") return false;
  const Core::Value values = freeSpins.GameSpecificValues();
  // The key only has to be present here; its amount is not compared.
  if (FindValue(values, "freespinHTWTokenWin") == nullptr) return false;
  bool prizeReel = false;
  // Entries for reels 1 and 3 belong to wild reels and don't count as prizes. Entries "1" and "4"
  // pass, "3" alone does not.
  for (const auto& [reel, entry] : values["freespinHTWReels"].Members())
    prizeReel |= reel != "1" && reel != "3";
  // The result is read only if a prize reel was found, and it must exist by then.
  return prizeReel && spinData.CurrentSpinResult()->WinData.TotalWin == 0;
}

}  // namespace Qor::Slots::BirchHollow
