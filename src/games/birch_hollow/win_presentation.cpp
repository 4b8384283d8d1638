/*
 * Takes the prize amounts out of the current spin's game-specific values and turns them into win
 * lines, tier celebrations, keypad modes, messages, win box amounts, a balance credit and
 * analytics JSON. IntValue is the common way in: it tells a missing key from a zero, and each
 * caller picks its own fallback. The tasks pass nothing to one another; each reads the spin again
 * when it executes, so the spin's result must be in place first. They complete at once, except the
 * tier celebration, which completes from the presentation's callback.
 */
#include "games/birch_hollow/win_presentation.h"

#include "core/json.h"
#include "core/numbers.h"
#include "core/text.h"
#include "host/network_services.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::BirchHollow {
namespace {

using Utils::CoinFormat;
using Utils::FormattingTools::FormatCoins;

constexpr char kScatterPays[] = "SCATTER PAYS ";
// Ties two functions together: HitToWinLine stamps this ID on the prizes' line and StartLooping
// recognises the line by it, so both must use the same constant.
constexpr char kHitToWinLineId[] = "SCATTER";
constexpr char kHitToWinLineFormat[] = "SCATTER PAYS {0}";

}  // namespace

// A stored 0 comes back as 0, not as nothing. BHWinTierTaskBase::Choose depends on that: a prize
// of 0 replaces the win there, while a missing key leaves it alone.
std::optional<std::int64_t> IntValue(const Core::Value& values, std::string_view key) {
  const Core::Value* value = FindValue(values, key);
  if (value == nullptr) return std::nullopt;
  return Core::ParseInt64(value->ToText());
}

void BHWinLinesAnimationLooper::StartLooping(std::vector<WinLineVO> winLineVOs,
                                             const LoopingOptions& loopingOptions) {
  std::vector<Entry> lines;
  for (WinLineVO& line : winLineVOs) {
    // The prizes' line is no payline, so its message says what it is.
    const bool prizes = line.PaylineID == kHitToWinLineId;
    // The line is moved from here, so its PaylineID has to be compared before this call. Each
    // entry carries its own message format, which lets one loop mix the prizes' text with the
    // caller's.
    lines.push_back({std::move(line), TileAnimation::WIN,
                     prizes ? kHitToWinLineFormat : loopingOptions.messageFormat,
                     loopingOptions.messageContainerId});
  }
  Begin(std::move(lines), loopingOptions);
}

std::optional<WinLineVO> HitToWinLine(const ISpinDataProvider& spinData,
                                      const IVisibleStoppedTilesModel& tiles) {
  // Only the base-game key is read, so a spin whose values lack it gets no prizes' line, whatever
  // its free-spin prize is.
  const std::int64_t won = IntValue(CurrentSpinValues(spinData), "basegameHTWTokenWin").value_or(0);
  if (won <= 0) return std::nullopt;
  WinLineVO line{
      .SymbolID = kHitSymbol, .PaylineID = kHitToWinLineId, .WinValue = won, .WinsInARow = 1, .Ways = 1};
  for (const GridCoord& cell : tiles.GetCoordsForTilesWithSymbolID(kHitSymbol)) {
    // Columns count from 0, so this drops the second and fourth reels. Hit symbols in columns 0, 1
    // and 4 give a line with the cells of 0 and 4 only.
    if (cell.x != 1 && cell.x != 3) line.WinCoordinates.push_back(cell);
  }
  // A prize without a visible cell has nothing to highlight, so it yields no line even though the
  // win is positive.
  if (line.WinCoordinates.empty()) return std::nullopt;
  return line;
}

void BHStartLoopingWinLinesAnimations::Execute() {
  std::vector<WinLineVO> lines;
  if (auto line = HitToWinLine(spinData, tiles)) lines.push_back(std::move(*line));
  // This check guards the paylines only; a spin with a prize and no line win still loops the
  // prizes' line.
  if (wins.HasWin()) {
    for (const WinLineVO& line : wins.GetWinLines()) lines.push_back(line);
  }
  // The task hands the lines over and completes without waiting for the loop, which runs on beside
  // the tasks that follow.
  looper.StartLooping(std::move(lines), options);
  Complete();
}

// In free spins the model's total before this spin leaves out only the lines of this spin, not its prize, so
// the prize comes off the start: the celebration then counts from the total before this spin up to its total.
BHWinTierTaskBase::Amounts BHWinTierTaskBase::Choose() const {
  Amounts amounts;
  if (freeSpins.IsInFreespins() || freeSpins.IsExitingFreeSpins()) {
    amounts.start = freeSpins.LastSpinRunningTotalWin();
    const Core::Value values = freeSpins.GameSpecificValues();
    const std::optional<std::int64_t> running = IntValue(values, "runningTotalWin");
    amounts.win = running ? *running - amounts.start : wins.TotalWin();
  } else {
    amounts.win = wins.TotalWin();
  }
  const SpinResultPtr result = spinData.CurrentSpinResult();
  const std::optional<std::int64_t> hit =
      IntValue(result->GameSpecificValues,
               result->GameState == "FREESPINS" ? "freespinHTWTokenWin" : "basegameHTWTokenWin");
  if (result->GameState == "BASEGAME") {
    // With a prize of 300 and line wins of 50, the combined task celebrates 350 and the other one
    // 300. A missing prize counts as 0 when combined; otherwise it leaves the win chosen above.
    if (combine) {
      amounts.win = hit.value_or(0) + wins.TotalWin();
    } else if (hit) {
      amounts.win = *hit;
    }
  } else if (result->GameState == "FREESPINS") {
    const std::int64_t prize = hit.value_or(amounts.win);
    // For example, with a model total of 500, a prize of 200 and line wins of 100, the start
    // becomes 300 and the win 300, so the count runs from 300 to 600.
    amounts.start -= prize;
    amounts.win = prize + result->WinData.TotalWin;
  }
  // The floor of 1 keeps a bet of 0 from dividing by zero. The tier depends on this win alone, not
  // on the start: a win of 600 at a bet of 200 is rated as 3.
  const double bet = static_cast<double>(std::max<std::int64_t>(bets.CurrentTotalBet(), 1));
  amounts.tier = tiers.GetTierForWin(static_cast<float>(static_cast<double>(amounts.win) / bet));
  return amounts;
}

void BHWinTierTaskBase::Execute() {
  const Amounts amounts = Choose();
  if (combine) sequence.StartWinSequence();
  // The presentation takes the two ends of the count, not the win itself, and the task stays open
  // until its callback arrives.
  presentation.ShowWin(amounts.tier, amounts.start, amounts.start + amounts.win, 0,
                       {this, [this] { Complete(); }});
}

std::string SetKeyPadModeBasedOnWin::Mode() const {
  std::int64_t extra = 0;
  const std::int64_t bet = std::max<std::int64_t>(bets.CurrentTotalBet(), 1);
  // Integer division counts the prize in whole bets: 250 at a bet of 100 adds 2 to the lines'
  // multiple, which keeps its fraction.
  if (const auto hit = IntValue(CurrentSpinValues(spinData), "basegameHTWTokenWin")) extra = *hit / bet;
  const float multiple = wins.GetWinAsMultipleOfBet() + static_cast<float>(extra);
  const bool autoSpin = autoSpins.IsAutoSpins();
  if (tiers.IsWinWithinTriggerRangeOfTier(multiple, WinTiers::SmallWin1) ||
      tiers.IsWinWithinTriggerRangeOfTier(multiple, WinTiers::SmallWin2))
    return autoSpin ? "SMALL_WIN_CELEBRATION_AUTOSPIN_SKIP" : "SMALL_WIN_CELEBRATION_SKIP";
  if (tiers.IsWinWithinTriggerRangeOfTier(multiple, WinTiers::MediumWin1) ||
      tiers.IsWinWithinTriggerRangeOfTier(multiple, WinTiers::MediumWin2))
    return autoSpin ? "CELEBRATION_AUTOSPIN_SKIP" : "CELEBRATION_SKIP";
  // Reached by every multiple outside the four ranges tested above, whether it is larger or
  // smaller than they are.
  return autoSpin ? "CELEBRATION_AUTO_SPIN" : "CELEBRATION";
}

void SetKeyPadModeBasedOnWin::Execute() {
  keypad.SetMode(Mode());
  Complete();
}

void BirchHollowShowTotalWin::Execute() {
  const SpinResultPtr result = spinData.CurrentSpinResult();
  const Core::Value& values = result->GameSpecificValues;
  if (result->GameState == "BASEGAME") {
    std::int64_t amount = IntValue(values, "basegameHTWTokenWin").value_or(0);
    if (onlyWinBox) {
      // The win box alone shows the whole session's win; with a message, both show the spin's
      // prize.
      amount = SessionWin(spins);
    } else {
      messages.Show(kScatterPays + FormatCoins(amount, CoinFormat::Commas), containerId);
    }
    // The flag is honoured in the base game only; the free-spins branch below sets the box
    // regardless.
    if (!keepWinBox) winBox.ShowWinAmount(amount);
  } else if (result->GameState == "FREESPINS") {
    if (const auto hit = IntValue(values, "freespinHTWTokenWin")) {
      if (!onlyWinBox) messages.Show(kScatterPays + FormatCoins(*hit, CoinFormat::Commas), containerId);
      // The two amounts differ on purpose: the message names this spin's prize, the box the
      // running total. Without a prize neither is touched.
      if (const auto running = IntValue(values, "runningTotalWin")) winBox.ShowWinAmount(*running);
    }
  }
  Complete();
}

void BHShowScatterWin::Execute() {
  const SpinResultPtr result = spinData.CurrentSpinResult();
  std::int64_t amount = 0;
  if (accumulated) {
    const std::int64_t session = SessionWin(spins);
    // What the session won beyond the lines, never below 0: a session of 500 with lines of 200
    // gives 300, a session of 150 gives 0.
    amount = session > wins.TotalWin() ? session - wins.TotalWin() : 0;
  } else if (result->GameState == "BASEGAME" || result->GameState == "FREESPINS") {
    amount = IntValue(result->GameSpecificValues, StateKey(result->GameState, "HTWTokenWin")).value_or(0);
  }
  // Shown even when the amount is 0, as in a state that is neither base game nor free spins.
  messages.Show(kScatterPays + std::to_string(amount), containerId);
  winBox.ShowWinAmount(amount);
  Complete();
}

void BHSHowTotalWInForEnteringFS::Execute() {
  const SpinResultPtr result = spinData.CurrentSpinResult();
  const std::int64_t total =
      IntValue(result->GameSpecificValues, "basegameHTWTokenWin").value_or(0) + result->WinData.TotalWin;
  // The label depends on the number of win lines, not on their worth: none or one reads "FEATURE",
  // two or more add "PAYLINE".
  const std::string label = result->WinData.WinLines.size() < 2 ? "FEATURE" : "FEATURE + PAYLINE";
  messages.Show(label + " PAYS " + FormatCoins(total, CoinFormat::Commas), containerId);
  winBox.ShowWinAmount(total);
  Complete();
}

void BHUpdateWInTokenTask::Execute() {
  const SpinResultPtr result = spinData.CurrentSpinResult();
  if (result->GameState == "BASEGAME") {
    const std::int64_t prize = IntValue(result->GameSpecificValues, "basegameHTWTokenWin").value_or(0);
    // Nothing records that the prize was credited, so the task must run once per spin; a second
    // run adds it again.
    if (prize > 0) balance.AddToBalance(prize);
  }
  Complete();
}

void BHPublishHitWInAnalyticsTask::Execute() {
  const SpinResultPtr result = spinData.CurrentSpinResult();
  const Core::Value& values = result->GameSpecificValues;
  // Every reel starts at 0, so the records have the same keys for any spin, also outside the base
  // game.
  Core::Value hitValue = Core::Value::Map({{"reel1", 0}, {"reel3", 0}, {"reel5", 0}});
  Core::Value hitInfo =
      Core::Value::Map({{"reel1", 0}, {"reel2", 0}, {"reel3", 0}, {"reel4", 0}, {"reel5", 0}});
  std::int64_t sum = 0;
  // Filled again only under the condition further down, so without this the last feature's record
  // would stay.
  FeatureData.clear();
  if (result->GameState == "BASEGAME") {
    if (const Core::Value* prizes = FindValue(values, "basegameHTWPrizes")) {
      for (const int reel : {0, 2, 4}) {
        const Core::Value& entry = (*prizes)[std::to_string(reel)];
        if (!entry.HasValue()) continue;
        // A prize is given as a multiple of the total bet: 2.5 tokens at a bet of 200 are recorded
        // as 500. The reply's keys count reels from 0, the record's names from 1.
        const double tokens = Core::ParseDouble(entry["tokens"].ToText());
        hitValue.Set("reel" + std::to_string(reel + 1),
                     Core::Saturate<std::int64_t>(tokens * static_cast<double>(bets.CurrentTotalBet())));
      }
    }
    if (const Core::Value* reels = FindValue(values, "basegameHTWReels")) {
      for (int reel = 0; reel < 5; ++reel) {
        if (!reels->Contains(std::to_string(reel))) continue;
        hitInfo.Set("reel" + std::to_string(reel + 1), 1);
        // A reel's presence marks it as hit, but the second and fourth reels add nothing to the
        // sum.
        if (reel != 1 && reel != 3) sum += Core::ParseInt64((*reels)[std::to_string(reel)]["value"].ToText());
      }
    }
  }
  if (sum > 0 && freeSpins.IsEnteringFreespins()) {
    // The free spins' share is what remains of the session: 1000 less prizes of 200 and a
    // base-game win of 300 leaves 500.
    const std::int64_t freeSpinsWon = SessionWin(spins) - sum - freeSpins.BaseGameTotalWin();
    FeatureData = Core::ToJson(Core::Value::Array(
        {Core::Value::Map({{"type", "feature"}, {"name", "hittowin"}, {"coins_gained", sum}}),
         Core::Value::Map({{"type", "feature"}, {"name", "freespins"}, {"coins_gained", freeSpinsWon}})}));
  }
  HitValueInfo = Core::ToJson(hitValue);
  HitInfo = Core::ToJson(hitInfo);
  Complete();
}

}  // namespace Qor::Slots::BirchHollow
