/*
 * Turns the server's spin replies into a lock-and-spin feature on a grid of single-cell reels, and
 * runs its pieces, win count-up and summary pop-up. The presenter takes a reply apart when spin
 * data updates, writes the announced symbols into the reel strips before the reels can land, and
 * has the view lock a pooled piece when the matching cell stops. Collection runs the other way:
 * the view walks the locked pieces one at a time, and they report their amounts back through the
 * presenter. Per-spin lists are emptied at each spin start, while the list of locked cells lasts
 * until the feature ends. A feature must be started, spun, collected and ended in that order,
 * because the end restores the strips and the reel registration that the start replaced.
 */
#include "games/amber_vale/lock_spin.h"

#include <algorithm>
#include <cmath>

#include "core/json.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "engine/animation/tweens.h"
#include "games/amber_vale/collections.h"
#include "games/amber_vale/jackpots.h"
#include "slots/logging/log.h"
#include "slots/tiles/tile.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::AmberVale {
namespace {

constexpr const char* kLockSpinSymbols[] = {GEM_SYMBOL_ID, "J1", "J2", "J3"};
constexpr const char* kFillers[] = {"A", "B", "C", "D", "E", "J", "K", "Q"};
// The order in which the cells stop, by cell index: column by column, top to bottom.
constexpr int kReelIndices[] = {0, 4, 8, 12, 16, 1, 5, 9, 13, 17, 2, 6, 10, 14, 18, 3, 7, 11, 15, 19};

// Compares characters, not pointers, because the argument is a std::string. The match is
// case-sensitive, so a lower-case "j1" as written to the feature strips does not count.
bool IsLockSpinSymbol(const std::string& id) {
  return std::ranges::count(kLockSpinSymbols, id) > 0;
}

// Brings a strip position into 0 to length - 1, for negative positions too: Wrap(-1, 30) is (-1 +
// 30) % 30 = 29. An empty strip gives 0, which is no valid position, so callers check the length
// before they write.
int Wrap(int position, int length) {
  return length > 0 ? ((position % length) + length) % length : 0;
}

// A missing node or a node without an animator is skipped silently, so optional animations need no
// check at the call.
void SetTrigger(const Core::Ref<Engine::Node>& node, const char* trigger) {
  if (!node) return;
  if (auto* animator = node->Get<Engine::Animator>()) animator->SetTrigger(trigger);
}

// The flow selects the grid that a reply lands on only after the reply has been read, so the reels may still
// hold another grid's strips (a character feature's, after its last spin): what is written for a reply, and
// put back later, goes to the strips of the grid that it names, and the reels keep the grid they hold.
class OnGrid {
 public:
  // An unknown grid id leaves the selection alone, so the writes then go to the grid that is
  // already held. Code that must undo a write therefore has to record the id read back from the
  // strips, not the one it asked for.
  OnGrid(IReelsModel& strips, const std::string& grid) : strips(strips), held(strips.GetReelGridId()) {
    if (std::ranges::count(strips.GetReelGridIds(), grid) > 0) strips.SetReelGridId(grid);
  }
  // A copy would restore the held grid a second time, possibly after another selection has been
  // made.
  OnGrid(const OnGrid&) = delete;
  OnGrid& operator=(const OnGrid&) = delete;
  ~OnGrid() { strips.SetReelGridId(held); }

 private:
  IReelsModel& strips;
  std::string held;
};

}  // namespace

// Maps the server's jackpot name to a symbol id in upper case; callers change the case to suit the
// strip they write. A name that is not listed gives the text "NULL", not an empty string.
std::string AmberValeEmeraldLocknSpinPM::SymbolIdOf(const std::string& jackpot) {
  if (jackpot == "NONE") return GEM_SYMBOL_ID;
  if (jackpot == "MINOR") return "J1";
  if (jackpot == "MAJOR") return "J2";
  if (jackpot == "GRAND") return "J3";
  return "NULL";
}

void AmberValeEmeraldLocknSpinPM::Describe(Core::TypeTable<AmberValeEmeraldLocknSpinPM>& type) {
  type.Inject(&AmberValeEmeraldLocknSpinPM::Init);
}

void AmberValeEmeraldLocknSpinPM::Init(ISpinDataProvider& provider, IReelsContainerPM& reels,
                                       IReelsModel& reelsModel, IReelsGridStateModel& grid,
                                       IBetModel& betModel,
                                       Qor::Services::NetworkServices::IBalanceModel& balanceModel,
                                       IAmberValeEmeraldCollections& collected) {
  spinData = provider;
  strips = reelsModel;
  gridState = grid;
  bets = betModel;
  balance = balanceModel;
  collections = collected;
  // -1 means that no cell reel is waiting to be registered again.
  temporarilyUnregisteredReelIndex = -1;
  provider.SpinDataUpdated.Add(this, &AmberValeEmeraldLocknSpinPM::OnSpinDataUpdated);
  reels.Started.Add(this, &AmberValeEmeraldLocknSpinPM::OnSpinStarted);
  reels.Completed.Add(this, &AmberValeEmeraldLocknSpinPM::OnSpinCompleted);
}

// Empty until a first result exists, so the state comparisons elsewhere simply fail instead of
// reading a missing result.
std::string AmberValeEmeraldLocknSpinPM::State() const {
  return spinData->CurrentSpinResult() ? spinData->GameState() : "";
}

std::string AmberValeEmeraldLocknSpinPM::NextState() const {
  return spinData->CurrentSpinResult() ? spinData->NextGameState() : "";
}

std::string AmberValeEmeraldLocknSpinPM::RandomFiller() const {
  return kFillers[Core::SharedRandom().Index(std::size(kFillers))];
}

// The pointer leads into newLockedSymbols and is valid only until that list grows or is cleared,
// so use it at once and don't keep it. Null means that no piece was locked in this cell by the
// present reply.
const LockedSymbolInfo* AmberValeEmeraldLocknSpinPM::NewLockedAt(int x, int y) const {
  const auto found =
      std::ranges::find_if(newLockedSymbols, [&](const auto& info) { return info.x == x && info.y == y; });
  return found == newLockedSymbols.end() ? nullptr : &*found;
}

// Resets what belongs to one spin. lockedSymbols is left alone on purpose: it is the memory of the
// cells already held, against which the next reply is compared.
void AmberValeEmeraldLocknSpinPM::OnSpinStarted() {
  // During the feature's respins the gems of the triggering base spin stay listed; they go when
  // the current result is a base game one or there is none.
  if (State() == BASE_GAME_STATE || State().empty()) lockedSymbolsInBaseGame.clear();
  // The exchange empties the list before the loop, so each saved symbol is written back once. The
  // entry names the grid that was really written, and the bounds are checked again because that
  // strip may have another length by now.
  for (const auto& [grid, reel, position, symbol] : std::exchange(overwritten, {})) {
    const OnGrid written(*strips, grid);
    if (reel < strips->GetNumberOfReels() && position < strips->GetNumberOfSymbolsOnReel(reel))
      strips->ReplaceSymbolInReel(reel, position, symbol);
  }
  reelsContainingGems.clear();
  newLockedSymbols.clear();
  magicSymbol.clear();
  emeraldMagicSymbols.clear();
  allSymbolsBeforeRespins.clear();
  hasAnticipation = false;
  magicLockedThisSpin = false;
  // Drops the handlers of a spin that never completed; otherwise a tile would be handled twice.
  duringSpin.Clear();
  for (int reel = 0; reel < kMainReels + kColumns * kRows; ++reel) {
    try {
      gridState->GetReelSpinEvents(reel).OnTileCreated.Add(
          &duringSpin, [this](int index, ITileView& tile) { OnTileCreated(index, tile); });
    } catch (const std::exception&) {
      // A cell reel that has never been registered has no events.
    }
  }
  symbols.clear();
}

// Adds the reply's pieces to both lists, but only for cells not held yet, so newLockedSymbols ends
// up with just this spin's arrivals. If cell (2, 1) is held and a reply lists it again beside (3,
// 0), only (3, 0) is added and the stored prize of (2, 1) stays. A cell listed twice in one reply
// is caught the same way, as its first entry is already in lockedSymbols. False means that there
// was no list at all and the caller must stop.
bool AmberValeEmeraldLocknSpinPM::AddLockedSymbols(const Core::Value& list, bool withJackpot) {
  if (!list.IsArray()) {
    Log::ERROR("A lock-and-spin reply without its locked symbols");
    return false;
  }
  for (const Core::Value& entry : list.Items()) {
    // A missing coordinate becomes -1, so the range check below rejects the entry rather than
    // placing it in cell (0, 0).
    LockedSymbolInfo info{.x = entry["x"].TryInt32().value_or(-1),
                          .y = entry["y"].TryInt32().value_or(-1),
                          .prize = static_cast<float>(entry["prize"].TryDouble().value_or(0)),
                          .jackpot = withJackpot ? entry["jp"].TryText().value_or("NONE") : "NONE"};
    if (info.x < 0 || info.x >= kColumns || info.y < 0 || info.y >= kRows) {
      Log::ERROR("A locked symbol outside the grid: {0}", Core::ToJson(entry));
      continue;
    }
    const bool known = std::ranges::any_of(
        lockedSymbols, [&](const auto& locked) { return locked.x == info.x && locked.y == info.y; });
    if (known) continue;
    newLockedSymbols.push_back(info);
    lockedSymbols.push_back(info);
  }
  return true;
}

// Works in stages: collect the newly locked cells, correct their prizes for pending upgrades,
// write the strips, then work out anticipation. The order matters, since the strips and the tile
// handler read the lists filled before them. A feature reply without its list of pieces ends the
// work early.
void AmberValeEmeraldLocknSpinPM::OnSpinDataUpdated() {
  const SpinResultPtr result = spinData->CurrentSpinResult();
  const Core::Value& values = result->GameSpecificValues;
  const std::string state = result->GameState;
  const std::string next = result->NextGameState;
  if (next == LOCK_SPIN_GAME_STATE || state == LOCK_SPIN_GAME_STATE) {
    if (!AddLockedSymbols(values["lockedSymbols"], true)) return;
    // A triggering reply only announces the feature: its reels still spin the normal strips, which
    // are written further down. The cell strips are rewritten once the feature itself is being
    // played.
    if (state == LOCK_SPIN_GAME_STATE) RewriteFeatureStrips();
  } else if (next == EMERALD_LOCK_SPIN_GAME_STATE || state == EMERALD_LOCK_SPIN_GAME_STATE) {
    // The reply that leads into this feature is not required to carry pieces, so the list is
    // demanded only when the feature is the current state.
    if (state == EMERALD_LOCK_SPIN_GAME_STATE && !AddLockedSymbols(values["emeraldSymbols"], false)) return;
    const Core::Value& magic = values["magicSymbolCoordinate"];
    if (magic.IsMap())
      magicSymbol.push_back({magic["x"].TryInt32().value_or(0), magic["y"].TryInt32().value_or(0)});
    for (const Core::Value& entry : values["emeraldMagicSymbols"].Items()) {
      emeraldMagicSymbols.push_back({entry["x"].TryInt32().value_or(-1), entry["y"].TryInt32().value_or(-1),
                                     entry["prize"].TryDouble().value_or(0)});
    }
    // A gem that lands with the magic symbol shows its value before the upgrade.
    for (LockedSymbolInfo& info : newLockedSymbols) {
      // The upgrade is taken off here and added again in Upgrade. With a prize of 5 and an upgrade
      // of 2, the piece lands showing 3 times the average bet and rises to 5 times.
      for (const EmeraldMagicSymbolInfo& upgrade : emeraldMagicSymbols) {
        if (upgrade.x == info.x && upgrade.y == info.y) info.prize -= static_cast<float>(upgrade.multiplier);
      }
    }
    // Both lists hold their own copies of a piece, so the lowered prize has to be carried over to
    // the lasting one.
    for (LockedSymbolInfo& info : lockedSymbols) {
      if (const LockedSymbolInfo* fresh = NewLockedAt(info.x, info.y)) info.prize = fresh->prize;
    }
    if (state == EMERALD_LOCK_SPIN_GAME_STATE) RewriteFeatureStrips();
  }
  // Gems of a base game spin are listed whether or not they trigger the feature, since their tiles
  // need prizes either way. A column with two gems appears twice in reelsContainingGems, which is
  // used only to ask whether a column is present.
  if (state == BASE_GAME_STATE && values["lockedSymbols"].IsArray()) {
    for (const Core::Value& entry : values["lockedSymbols"].Items()) {
      LockedSymbolInfo info{.x = entry["x"].TryInt32().value_or(0),
                            .y = entry["y"].TryInt32().value_or(0),
                            .prize = static_cast<float>(entry["prize"].TryDouble().value_or(0)),
                            .jackpot = entry["jp"].TryText().value_or("NONE")};
      lockedSymbolsInBaseGame.push_back(info);
      reelsContainingGems.push_back(info.x);
    }
  }
  // The reels land on the server's pieces, and the gems carry their prizes. The strips are written at once,
  // so that a quick stop cannot land on what was there before.
  const std::vector<std::int32_t> stops = spinData->GetReelStops();
  if (state == BASE_GAME_STATE) {
    // Selects the grid that the reply names for the whole loop, and gives the former one back when
    // the block ends, also if something throws.
    const OnGrid landing(*strips, result->ReelGridId);
    for (const LockedSymbolInfo& info : lockedSymbolsInBaseGame) {
      if (!Core::HasIndex(stops, info.x) || info.x >= strips->GetNumberOfReels()) continue;
      const int length = strips->GetNumberOfSymbolsOnReel(info.x);
      // The column's stop is the strip position of row 1, so row 0 lies one place before it. With
      // a stop of 0 on a strip of 30, a gem in row 0 goes to Wrap(-1, 30) = 29.
      const int position = Wrap(stops[info.x] + info.y - 1, length);
      if (length > 0) {
        // The old symbol must be saved before the replacement below, as the next spin start puts
        // it back from here.
        overwritten.emplace_back(strips->GetReelGridId(), info.x, position,
                                 strips->GetReelGridSet()[info.x].symbols[position]);
        strips->ReplaceSymbolInReel(info.x, position, Core::ToUpper(SymbolIdOf(info.jackpot)));
      }
      // Keyed by column and strip position, because a tile knows its strip index and not its row
      // when OnTileCreated looks the prize up.
      symbols[info.x][position] = info.prize;
    }
    // newLockedSymbols is filled here when the reply leads into lock-and-spin, and its entries
    // have passed the range and duplicate checks; the raw base game list serves otherwise.
    initialLockedSymbols = newLockedSymbols.empty() ? lockedSymbolsInBaseGame : newLockedSymbols;
  }
  // Anticipation concerns the main reels, so a respin on the cell reels stops here.
  if (state == LOCK_SPIN_GAME_STATE || state == EMERALD_LOCK_SPIN_GAME_STATE) return;
  const auto& grid = spinData->GetReelGridSymbols();
  // Counts the pieces on the first four reels only. Pieces on reels 0, 2 and 4 give early = 2,
  // which is enough for anticipation, while allSymbolsBeforeRespins becomes {0, 2, 4}. With fewer
  // than four reels the flag keeps the false set at spin start.
  int early = 0;
  for (int reel = 0; reel < Core::Count(grid); ++reel) {
    for (const std::string& symbol : grid[reel]) {
      if (!IsLockSpinSymbol(symbol)) continue;
      allSymbolsBeforeRespins.push_back(reel);
      if (reel <= 3) ++early;
    }
  }
  if (Core::Count(grid) >= 4) hasAnticipation = early >= 2 && early <= 4;
}

// Each cell of the grid shows its column's strip at the column's stop plus its row.
void AmberValeEmeraldLocknSpinPM::RewriteFeatureStrips() {
  const std::vector<std::int32_t> stops = spinData->GetReelStops();
  for (int reel = 0; reel < std::min(Core::Count(stops), strips->GetNumberOfReels()); ++reel) {
    const int length = strips->GetNumberOfSymbolsOnReel(reel);
    if (length <= 0) continue;
    // Runs one row past the grid, so the place after the last row is rewritten too. No locked
    // piece can match there, since their rows are checked to be below kRows.
    for (int row = 0; row <= kRows; ++row) {
      std::string symbol;
      if (const LockedSymbolInfo* info = NewLockedAt(reel, row)) {
        symbol = Core::ToLower(SymbolIdOf(info->jackpot));
      } else if (!magicSymbol.empty() && magicSymbol.front().x == reel && magicSymbol.front().y == row) {
        symbol = MAGIC_SYMBOL_ID;
      } else {
        symbol = Core::ToLower(RandomFiller());
      }
      strips->ReplaceSymbolInReel(reel, Wrap(stops[reel] + row, length), symbol);
    }
  }
}

// Clears the strips of gems and jackpots, so that during the feature such a piece appears where
// RewriteFeatureStrips put it and not by chance.
void AmberValeEmeraldLocknSpinPM::PrepareFeatureStrips() {
  // A copy, because the loop replaces symbols in the very strips it would otherwise be reading.
  const Reels::Models::ReelGridSet set = strips->GetReelGridSet();
  for (int reel = 0; reel < Core::Count(set); ++reel) {
    int place = 0;
    for (std::string id : set[reel].symbols) {
      if (IsLockSpinSymbol(id)) id = RandomFiller();
      strips->ReplaceSymbolInReel(reel, place++, Core::ToLower(id));
    }
  }
}

// Gives a freshly made tile on a main reel its prize or its dimmed look. If the reply does not
// lead to lock-and-spin, the prize comes from the strip positions noted in symbols; if it does,
// the tile's row is worked out and looked up among the new pieces. Cell reels leave at once, since
// their pieces get prizes when they are locked.
void AmberValeEmeraldLocknSpinPM::OnTileCreated(int reel, ITileView& tile) {
  if (!spinData->CurrentSpinResult() || reel >= kMainReels) return;
  const std::string& id = tile.SymbolId();
  Engine::Node& node = tile.TileNode();
  const std::int64_t bet = bets->CurrentTotalBet();
  if (NextState() != LOCK_SPIN_GAME_STATE) {
    if (std::ranges::count(reelsContainingGems, reel) == 0) return;
    const auto column = symbols.find(reel);
    if (column == symbols.end() || !column->second.contains(tile.Index())) return;
    if (auto* jackpot = node.Get<AmberValeEmeraldJackpotSymbolView>()) return jackpot->ApplyDim();
    const float prize = column->second.at(tile.Index());
    // A gem without a prize shows half the bet rather than zero: with a bet of 1000 it reads 500.
    if (auto* gem = node.Get<AmberValeEmeraldSymbolView>())
      gem->SetPrizeValue((prize == 0 ? 0.5f : prize) * bet);
    return;
  }
  if (auto* jackpot = node.Get<AmberValeEmeraldJackpotSymbolView>()) return jackpot->ApplyDim();
  if (id != GEM_SYMBOL_ID) return;
  const std::vector<std::int32_t> stops = spinData->GetReelStops();
  // Undoes the stop + row - 1 used when the strips were written: with a stop of 10, row 2 was
  // written to position 11, and 11 - 10 + 1 gives 2 again.
  const int row = tile.Index() - (Core::HasIndex(stops, reel) ? stops[reel] : 0) + 1;
  const LockedSymbolInfo* found = NewLockedAt(reel, row);
  // A gem that scrolls by without belonging to the reply is not found; it still gets a record with
  // its place, and the half-bet value below.
  LockedSymbolInfo info = found ? *found : LockedSymbolInfo{.x = reel, .y = row};
  if (info.prize == 0) info.prize = 0.5f;
  if (auto* gem = node.Get<AmberValeEmeraldSymbolView>()) gem->SetPrizeValue(info.prize * bet, info);
}

void AmberValeEmeraldLocknSpinPM::OnSpinCompleted() {
  duringSpin.Clear();
  const std::string state = State();
  if (state == LOCK_SPIN_GAME_STATE || state == EMERALD_LOCK_SPIN_GAME_STATE) ++totalRespinCount;
  // On the triggering spin no cell reel has stopped, so OnCellStopped cannot lock these gems; they
  // are locked from here as initial ones, without a landing sound. The list is read when the delay
  // ends, not when it is set.
  if (state == BASE_GAME_STATE && NextState() == LOCK_SPIN_GAME_STATE && view) {
    Engine::Tweens::Delay(view->GetNode(), 2, {this, [this] {
                                                 for (const LockedSymbolInfo& info : newLockedSymbols)
                                                   view->LockSymbol(info, true);
                                               }});
  }
}

// Prepares the strips, then lets the view swap the main reels for the cell reels. Without a view
// the completion still runs, so the flow does not hang.
void AmberValeEmeraldLocknSpinPM::OnFeatureStart(Core::Action<> onComplete) {
  // Must come before the strips are altered, or the feature's end would restore the altered ones.
  strips->SaveReelsState();
  PrepareFeatureStrips();
  totalRespinCount = 0;
  if (!view) {
    if (onComplete) onComplete();
    return;
  }
  // The view registers the cell reels, so their events can be looked up only after this call. It
  // also runs onComplete itself, which means that the completion is called before the handlers
  // below are added.
  view->OnFeatureStart(NextState(), std::move(onComplete));
  duringFeature.Clear();
  for (int reel = kMainReels; reel < kMainReels + kColumns * kRows; ++reel) {
    try {
      gridState->GetReelSpinEvents(reel).BounceBackStarted.Add(
          &duringFeature, [this](int stopped) { OnCellStopped(stopped); });
    } catch (const std::exception&) {
      Log::ERROR("The cell reel {0} has no events", reel);
    }
  }
}

// Locks whatever the reply put into the cell that has just stopped, a short moment after its
// bounce begins. A cell that holds nothing new matches neither list.
void AmberValeEmeraldLocknSpinPM::OnCellStopped(int reel) {
  if (!view) return;
  Engine::Tweens::Delay(view->GetNode(), 0.15f, {this, [this, reel] {
                                                   for (const LockedSymbolInfo& info : newLockedSymbols) {
                                                     if (CellReel(info.x, info.y) == reel)
                                                       view->LockSymbol(info, false);
                                                   }
                                                   for (const MagicSymbolInfo& magic : magicSymbol) {
                                                     if (CellReel(magic.x, magic.y) != reel) continue;
                                                     view->LockFenwickSymbol(magic.x, magic.y);
                                                     magicLockedThisSpin = true;
                                                     // Emptying the list keeps the magic piece from being
                                                     // locked again. It also destroys the element the
                                                     // loop stands on, so the break must follow directly.
                                                     magicSymbol.clear();
                                                     break;
                                                   }
                                                 }});
}

void AmberValeEmeraldLocknSpinPM::StartCollection(Core::Action<> onComplete) {
  if (!view) {
    if (onComplete) onComplete();
    return;
  }
  view->TriggerCollection(std::move(onComplete));
}

double AmberValeEmeraldLocknSpinPM::RespinsTotalWin() const {
  return view ? view->TotalWinFromLockSpin() : 0;
}

// Counts pieces, not reels. For pieces on reels 0, 2 and 4, reel 2 gives 2 when inclusive and 1
// when not.
int AmberValeEmeraldLocknSpinPM::GetLockedSymbolCountTillReel(int reel, bool inclusive) const {
  return static_cast<int>(std::ranges::count_if(allSymbolsBeforeRespins,
                                                [&](int x) { return inclusive ? x <= reel : x < reel; }));
}

// Without a magic piece of this spin there is nothing to send away; a piece goes back to its pool once.
void AmberValeEmeraldLocknSpinPM::UpgradeEmeraldSymbols(Core::Action<> onComplete) {
  if (emeraldMagicSymbols.empty() || !view) {
    if (onComplete) onComplete();
    return;
  }
  if (AmberValeEmeraldSymbolView* fenwick = magicLockedThisSpin ? view->GetFenwickSymbol() : nullptr) {
    const LockedSymbolInfo& cell = fenwick->Info();
    // Remembers the cell whose reel was switched off under the piece, until
    // RegisterTemporarilyUnregisteredReel hands it to the view.
    temporarilyUnregisteredReelIndex = cell.x + kColumns * cell.y;
    fenwick->DisappearFenwick();
    // DisappearFenwick returns the piece to its pool by itself, so the view must let go of it now;
    // otherwise the feature's end would return it as well.
    view->ForgetFenwickSymbol();
  }
  magicLockedThisSpin = false;
  Engine::Tweens::Delay(view->GetNode(), 0.8f,
                        {this, [this, onComplete] { Core::StartRoutine(this, Upgrade(onComplete)); }});
}

// Applies the upgrades one after another. Each entry takes 0.3 seconds even if no piece lies in
// its cell, and a last 0.5 follows, so three upgrades reach onComplete after 1.4 seconds.
Core::Routine AmberValeEmeraldLocknSpinPM::Upgrade(Core::Action<> onComplete) {
  // A copy, since a spin start clears the member list and the routine may be suspended at that
  // time.
  std::vector<EmeraldMagicSymbolInfo> upgrades = emeraldMagicSymbols;
  std::stable_sort(upgrades.begin(), upgrades.end());
  for (const EmeraldMagicSymbolInfo& upgrade : upgrades) {
    for (AmberValeEmeraldSymbolView* piece : view->GetLockedSymbols({upgrade})) {
      // A reference into the piece, so the raised prize stays with it for a later upgrade. A prize
      // of 3 raised by 2 at an average bet of 1000 is shown as 5000.
      LockedSymbolInfo& info = piece->Info();
      info.prize += static_cast<float>(upgrade.multiplier);
      piece->UpgradeSymbol(static_cast<double>(info.prize) * static_cast<double>(collections->AverageBet()));
    }
    co_await Core::Seconds(0.3);
  }
  co_await Core::Seconds(0.5);
  if (onComplete) onComplete();
}

// Gives a JSON map with three lists, whose places in jackpotWins follow the numeric value of
// AmberJackpotType. A jackpot that was not won appears as an empty list, not as a missing key.
std::string AmberValeEmeraldLocknSpinPM::GetJackpotWinData() const {
  const auto list = [](const std::vector<std::int64_t>& amounts) {
    Core::Value items = Core::Value::Array(Core::Value::ItemList());
    for (const std::int64_t amount : amounts) items.Add(amount);
    return items;
  };
  return Core::ToJson(Core::Value::Map(
      {{"minor", list(jackpotWins[0])}, {"major", list(jackpotWins[1])}, {"super", list(jackpotWins[2])}}));
}

std::int64_t AmberValeEmeraldLocknSpinPM::GetTotalJackpotWinAmount() const {
  std::int64_t total = 0;
  for (const auto& list : jackpotWins) {
    // Saturating, so a huge sum stays at the limit instead of overflowing.
    for (const std::int64_t amount : list) total = Core::SaturatingAdd(total, amount);
  }
  return total;
}

void AmberValeEmeraldLocknSpinPM::ClearJackpotWinData() {
  for (auto& list : jackpotWins) list.clear();
}

void AmberValeEmeraldLocknSpinPM::AddJackpotAmountToAnalyticsList(AmberJackpotType type,
                                                                  std::int64_t amount) {
  // A negative value turns into a very large unsigned one, so the single comparison below rejects
  // bad types on both sides.
  const auto index = static_cast<std::size_t>(type);
  if (index < jackpotWins.size()) jackpotWins[index].push_back(amount);
}

// The exchange resets the index while passing it on, so a second call does nothing until another
// magic piece has been sent away.
void AmberValeEmeraldLocknSpinPM::RegisterTemporarilyUnregisteredReel() {
  if (temporarilyUnregisteredReelIndex < 0 || !view) return;
  view->RegisterReel(std::exchange(temporarilyUnregisteredReelIndex, -1));
}

// The feature's total is credited here, once; the flow credits nothing of the feature's spins.
void AmberValeEmeraldLocknSpinPM::OnFeatureEnd() {
  const Core::Value& values = spinData->CurrentSpinResult()->GameSpecificValues;
  std::int64_t amount = 0;
  // The first key wins when present, even if its value is not a number; the amount is then 0 and
  // the second key is not tried.
  if (values.Contains("respinsTotalWin")) {
    amount = values["respinsTotalWin"].TryInt64().value_or(0);
  } else if (values.Contains("emeraldspinsTotalWin")) {
    amount = values["emeraldspinsTotalWin"].TryInt64().value_or(0);
  }
  duringFeature.Clear();
  balance->AddToBalance(amount, Qor::Services::NetworkServices::BalanceType::token);
  totalRespinCount = 0;
  if (collections->GetSaffronwayWinAmount() > 0 || NextState() != BASE_GAME_STATE)
    collections->SetPopupActive();
  // Cells left in this list would count as already held, and the next feature would ignore new
  // pieces that land on them.
  lockedSymbols.clear();
  strips->ResetReelsStateFromSaved();
  if (view) view->OnFeatureComplete();
}

void AmberValeEmeraldLocknSpinPM::ToggleMainReels(bool value) {
  if (view) view->ToggleMainReels(value);
}

void AmberValeEmeraldLocknSpinPM::AddWinAmount(std::int64_t win) {
  if (view) view->AddWinAmount(win);
}

void AmberValeEmeraldSymbolView::Describe(Core::TypeTable<AmberValeEmeraldSymbolView>& type) {
  using Self = AmberValeEmeraldSymbolView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("prizeText", &Self::prizeText)
      .Field("gemAnimator", &Self::gemAnimator)
      .Field("dimGroupForJP", &Self::dimGroupForJP)
      .Field("jpAnimator", &Self::jpAnimator)
      .Field("dimGroupForGem", &Self::dimGroupForGem)
      .Field("fenwickAnimator", &Self::fenwickAnimator);
}

// The pool and the audio player are taken as pointers and checked before use, so a piece works
// without them. The configuration is kept by address and must outlive the piece.
void AmberValeEmeraldSymbolView::Init(AmberValeJackpotPopupView& jackpotPopup,
                                      const LockSpinConfig& lockSpinConfig,
                                      IAmberValeEmeraldSymbolPool* symbolPool,
                                      IAmberValeLockSpinPresenter& lockSpin, IReelsContainerPM& reels,
                                      Audio::IAnimationDrivenAudioPlayerController* player) {
  audio = player;
  popup = jackpotPopup;
  config = &lockSpinConfig;
  pool = symbolPool;
  presenter = lockSpin;
  reels.Started.Add(this, [this] { updated = false; });
}

// The kind follows from what the prefab has wired: a prize text makes a gem, and a fenwick
// animator takes precedence if both are present. With neither, the type keeps its initial value.
void AmberValeEmeraldSymbolView::OnCreate() {
  if (prizeText) symbolType = SymbolType::Gem;
  if (fenwickAnimator) symbolType = SymbolType::Fenwick;
}

AmberValeEmeraldJackpotSymbolView* AmberValeEmeraldSymbolView::JackpotView() const {
  return GetNode().Get<AmberValeEmeraldJackpotSymbolView>();
}

void AmberValeEmeraldSymbolView::Trigger(const Core::Ref<Engine::Node>& node, const char* trigger) {
  SetTrigger(node, trigger);
}

// Cuts off the fraction of the amount before formatting, as the win total does when it is added.
void AmberValeEmeraldSymbolView::ShowPrize() {
  if (prizeText)
    prizeText->text =
        AmberValeTokensFormatter::FormatBMKC(static_cast<double>(static_cast<std::int64_t>(winAmount)));
}

// A piece without a prize text keeps its type. That matters for jackpot pieces, which get a value
// here as well and must not turn into gems, since collection and the return to the pool depend on
// the type.
void AmberValeEmeraldSymbolView::SetPrizeValue(double prizeValue) {
  winAmount = prizeValue;
  if (!prizeText) return;
  ShowPrize();
  symbolType = SymbolType::Gem;
}

// Also starts the tease animation and stores the piece's cell, by which later upgrades find it.
void AmberValeEmeraldSymbolView::SetPrizeValue(double prizeValue, const LockedSymbolInfo& info) {
  updated = true;
  Trigger(gemAnimator, "TriggerTease");
  SetPrizeValue(prizeValue);
  lockedSymbolInfo = info;
}

// The amount changes at once, so a collection that starts early already pays the new value; the
// text follows later, during the animation. Other kinds of piece are ignored.
void AmberValeEmeraldSymbolView::UpgradeSymbol(double prize) {
  if (symbolType != SymbolType::Gem) return;
  winAmount = prize;
  if (prizeText) Engine::Tweens::Delay(*this, 0.5f, {this, [this] { ShowPrize(); }});
  Trigger(gemAnimator, "TriggerUpgrade");
  if (audio) audio->PlayOneShotClip("SFX_Gem_Upgrade");
}

// The piece returns to pool slot 4, the one LockFenwickSymbol takes it from, after a delay that
// leaves time for the animation.
void AmberValeEmeraldSymbolView::DisappearFenwick() {
  if (symbolType != SymbolType::Fenwick) return;
  Trigger(fenwickAnimator, "TriggerDisapper");
  Engine::Tweens::Delay(*this, 1, {this, [this] {
                                     if (pool) pool->ReturnSymbolBackToPool(*this, 4);
                                   }});
}

void AmberValeEmeraldSymbolView::ResetSymbolData() {
  winAmount = 0;
  isCollected = false;
  Trigger(gemAnimator, "TriggerStop");
  // A piece goes back to its pool undimmed.
  for (const Core::Ref<Engine::Node>* group : {&dimGroupForJP, &dimGroupForGem}) {
    if (*group) (*group)->SetActive(false);
  }
}

// Ends when isCollected is set, which lets the caller collect pieces strictly one by one. For a
// gem the arriving trail sets it; for a jackpot the pop-up does when it finishes. Without a trail
// the amount is added directly, so on each path it joins the total once.
Core::Routine AmberValeEmeraldSymbolView::StartCollection(const Engine::Template* trail, Engine::Vec3 end) {
  isCollected = false;
  endPosition = end;
  AmberValeEmeraldJackpotSymbolView* jackpot = JackpotView();
  if (symbolType == SymbolType::Jackpot && jackpot != nullptr) {
    // A jackpot piece that is not enabled pays nothing and must not hold up the queue.
    if (!jackpot->IsEnabled()) {
      isCollected = true;
      co_return;
    }
    Trigger(jpAnimator, "TriggerDim");
    winAmount = static_cast<double>(jackpot->GetWinAmount());
    if (trail) Fly(trail->Instantiate(&GetNode()), true);
    // Waits as long as the trail flies, so the pop-up opens about when the trail arrives.
    co_await Core::Seconds(config->trailTravelDuration);
    presenter->AddJackpotAmountToAnalyticsList(jackpot->Type(), static_cast<std::int64_t>(winAmount));
    popup->ShowJackpotWinPopup(static_cast<int>(jackpot->Type()), static_cast<std::int64_t>(winAmount),
                               {this, [this] { isCollected = true; }});
    // With a trail, Fly has the amount added on arrival; adding it here too would count it twice.
    if (!trail) presenter->AddWinAmount(static_cast<std::int64_t>(winAmount));
  } else {
    Trigger(gemAnimator, "TriggerDim");
    if (trail) {
      Fly(trail->Instantiate(&GetNode()), false);
    } else {
      presenter->AddWinAmount(static_cast<std::int64_t>(winAmount));
      isCollected = true;
    }
  }
  co_await Core::Until([this] { return isCollected; });
}

// Along a curve to the win label; the amount joins the total on arrival.
void AmberValeEmeraldSymbolView::Fly(Engine::Node& trail, bool isJackpot) {
  const Engine::Vec3 from = GetNode().Position();
  trail.SetPosition(from);
  const Engine::Vec3 control(from.x - 110, (from.y + endPosition.y) / 2, 0);
  // A checked reference, because the trail may be gone by the time the delayed destruction runs.
  Core::Ref<Engine::Node> flying = trail;
  Engine::Tweens::MoveAlong(trail, Engine::BezierPath({from, control, control, endPosition}),
                            config->trailTravelDuration)
      .OnComplete({this, [this, flying, isJackpot] {
                     presenter->AddWinAmount(static_cast<std::int64_t>(winAmount));
                     // A jackpot is not finished yet: its pop-up still has to close before the
                     // next piece may start.
                     if (!isJackpot) isCollected = true;
                     Engine::Tweens::Delay(*this, config->collectionTrailDelayBeforeDestroy,
                                           {this, [flying] {
                                              if (flying) flying->Destroy();
                                            }});
                   }});
}

void AmberValeEmeraldSymbolPool::Describe(Core::TypeTable<AmberValeEmeraldSymbolPool>& type) {
  using Self = AmberValeEmeraldSymbolPool;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("staticSymbolPrefabs", &Self::staticSymbolPrefabs)
      .Field("individualPoolCount", &Self::individualPoolCount)
      .Field("poolParent", &Self::poolParent);
}

void AmberValeEmeraldSymbolPool::OnStart() {
  idle.resize(staticSymbolPrefabs.size());
  for (int index = 0; index < Core::Count(staticSymbolPrefabs); ++index) {
    for (int made = 0; made < individualPoolCount; ++made) Make(index);
  }
}

// The caller must pass a valid index and have sized idle. A prefab without a symbol view is
// created but never listed, so it cannot be handed out.
void AmberValeEmeraldSymbolPool::Make(int index) {
  Engine::Node& copy = staticSymbolPrefabs[index]->Instantiate(poolParent.Get(), instantiator.Get());
  copy.SetLocalPosition(Engine::Vec3(0));
  copy.SetActive(false);
  if (auto* view = copy.Get<AmberValeEmeraldSymbolView>()) idle[index].emplace_back(*view);
}

// Hands out the piece that has waited longest and makes a new one if none waits. The piece is
// still inactive and under the pool's parent; the caller places and shows it. Null is possible,
// for a bad index or when no usable piece is found, so callers must check.
AmberValeEmeraldSymbolView* AmberValeEmeraldSymbolPool::GetSymbolFromPool(int jackpot) {
  if (jackpot < 0 || jackpot >= Core::Count(staticSymbolPrefabs)) {
    Log::ERROR("Null for index {0}", jackpot);
    return nullptr;
  }
  // Covers a request that comes before OnStart has sized the lists.
  if (idle.size() < staticSymbolPrefabs.size()) idle.resize(staticSymbolPrefabs.size());
  auto& list = idle[jackpot];
  if (list.empty()) Make(jackpot);
  while (!list.empty()) {
    Core::Ref<AmberValeEmeraldSymbolView> view = list.front();
    list.erase(list.begin());
    // Pieces destroyed while they waited are dropped and the next one is tried.
    if (view) return view.Get();
  }
  return nullptr;
}

// The index must be the slot the piece came from, or it will later be handed out as another kind.
// With an index out of range the piece is left where it is.
void AmberValeEmeraldSymbolPool::ReturnSymbolBackToPool(AmberValeEmeraldSymbolView& symbol, int jackpot) {
  if (jackpot < 0 || jackpot >= Core::Count(idle)) return;
  symbol.GetNode().SetParent(poolParent.Get());
  symbol.GetNode().SetLocalPosition(Engine::Vec3(0));
  symbol.GetNode().SetActive(false);
  // Returning a piece twice must not list it twice, or two cells would share one piece.
  if (std::ranges::none_of(idle[jackpot], [&](const auto& waiting) { return waiting.Get() == &symbol; }))
    idle[jackpot].emplace_back(symbol);
}

void AmberValeEmeraldReelContainerView::Describe(Core::TypeTable<AmberValeEmeraldReelContainerView>& type) {
  using Self = AmberValeEmeraldReelContainerView;
  type.Base<Component>().Inject(&Self::Init).Field("config", &Self::config).Field("reels", &Self::reels);
}

void AmberValeEmeraldReelContainerView::Init(IReelsContainerPM& reelsContainer,
                                             Reels::IReelsAnimationGetter& animationGetter) {
  container = reelsContainer;
  animations = animationGetter;
}

// The container is told of the tile settings first and of completion last, after the reels in
// between are registered.
void AmberValeEmeraldReelContainerView::OnReadyToRegister() {
  container->RegisterTileConfig(config);
  for (const Core::Ref<Reels::ReelView>& reel : reels) {
    // Reels under locked pieces were switched off in the last feature and have to show again.
    reel->GetNode().SetActive(true);
    reel->SetTileHeight(config.tileHeight);
    container->RegisterReel(reel->config, Engine::Vec2(reel->GetNode().Position()),
                            {reel.Get(), &Reels::ReelView::InstantiateTile});
  }
  container->NotifyReelsRegistered();
}

// Each cell spins at its own speed and stops a fifth of a second after the one before it.
void AmberValeEmeraldReelContainerView::SetSpinAnimationConfigs() {
  motions.clear();
  motions.reserve(kColumns * kRows);
  for (const auto& [number, strategy] : container->ReelSpinningStrategies()) {
    // The container also knows reels outside the grid; those give a cell number out of range and
    // are skipped.
    const int cell = number - kMainReels;
    if (cell < 0 || cell >= kColumns * kRows) continue;
    Reels::ReelSpinAnimationConfigVO motion =
        animations->GetCurrentReelAnimationConfigForReel(number % kMainReels);
    motion.topTilesPerSecondSpeed = static_cast<float>(Core::SharedRandom().Range(13, 21));
    // Cell 6 has the entry 5 and waits 1.0 second; the last cell to stop has the entry 19 and
    // waits 3.8.
    motion.stopDelaySeconds = static_cast<float>(kReelIndices[cell]) * 0.2f;
    strategy->SetAnimationConfig(motion);
  }
}

void AmberValeEmeraldReelContainerView::UnregisterExtraReels() {
  for (const Core::Ref<Reels::ReelView>& reel : reels) container->UnregisterReel(reel->config);
}

void AmberValeEmeraldReelContainerView::ToggleReel(int cell, bool value) {
  if (Core::HasIndex(reels, cell) && reels[cell]) reels[cell]->GetNode().SetActive(value);
}

void AmberValeEmeraldLocknSpinView::Describe(Core::TypeTable<AmberValeEmeraldLocknSpinView>& type) {
  using Self = AmberValeEmeraldLocknSpinView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("individualReelContainerView", &Self::cellReels)
      .Field("mainReelContainerView", &Self::mainReelContainerView)
      .Field("staticReelParents", &Self::staticReelParents)
      .Field("staticSymbolYPositions", &Self::staticSymbolYPositions)
      .Field("lockSpnReelsBG", &Self::lockSpnReelsBG)
      .Field("trailParticlePrefab", &Self::trailParticlePrefab)
      .Field("winAmountText", &Self::winAmountText)
      .Field("collectionTargetPosition", &Self::collectionTargetPosition)
      .Field("avgBetGroup", &Self::avgBetGroup)
      .Field("avgBetText", &Self::avgBetText)
      .Field("frameSparkles", &Self::frameSparkles)
      .Field("frameSparkleLifetime", &Self::frameSparkleLifetime);
}

void AmberValeEmeraldLocknSpinView::Init(IAmberValeEmeraldSymbolPool& symbolPool, IBetModel& betModel,
                                         AmberValeJackpotPresenter& jackpotPresenter,
                                         IAmberValeLockSpinPresenter& lockSpin,
                                         const LockSpinConfig& lockSpinConfig,
                                         IAmberValeEmeraldCollections& collected, ISpinDataProvider& provider,
                                         Audio::IAnimationDrivenAudioPlayerController* player) {
  config = &lockSpinConfig;
  pool = &symbolPool;
  bets = betModel;
  jackpots = jackpotPresenter;
  presenter = lockSpin;
  collections = collected;
  spinData = provider;
  audio = player;
  // Comes last, because from here on the presenter may call the view, which then needs its
  // references set.
  lockSpin.RegisterView(*this);
}

void AmberValeEmeraldLocknSpinView::Play(const char* clip) {
  if (audio) audio->PlayOneShotClip(clip);
}

void AmberValeEmeraldLocknSpinView::ShowWin() {
  if (winAmountText)
    winAmountText->text = Utils::FormattingTools::FormatCoins(static_cast<std::int64_t>(totalWinFromLockSpin),
                                                              Utils::CoinFormat::Commas);
}

// Replaces the main reels with the cell reels and sets the bet by which prizes are shown: the
// current total bet for lock-and-spin, the collected average for the other feature. The completion
// is called directly, not after an animation.
void AmberValeEmeraldLocknSpinView::OnFeatureStart(const std::string& featureName,
                                                   Core::Action<> onComplete) {
  totalWinFromLockSpin = 0;
  ShowWin();
  if (lockSpnReelsBG) lockSpnReelsBG->SetActive(true);
  mainReelContainerView->UnregisterReels();
  cellReels->OnReadyToRegister();
  // Needs the spinning strategies of the cell reels, so it follows their registration.
  cellReels->SetSpinAnimationConfigs();
  if (featureName == LOCK_SPIN_GAME_STATE) {
    jackpots->ToggleJackpotHUD(false, true);
    // Must follow OnReadyToRegister, which switches the cell reels on again. These cells are
    // already covered by gems locked during the triggering spin.
    for (const LockedSymbolInfo& info : presenter->InitialLockedSymbols())
      cellReels->ToggleReel(info.x + kColumns * info.y, false);
    averageBet = bets->CurrentTotalBet();
  } else {
    jackpots->ToggleJackpotHUD(false, false);
    averageBet = collections->AverageBet();
  }
  if (avgBetText) avgBetText->text = AmberValeTokensFormatter::FormatBMKC(static_cast<double>(averageBet));
  presenter->SetAverageBet(averageBet);
  if (avgBetGroup) avgBetGroup->SetActive(true);
  if (onComplete) onComplete();
}

// Chooses the pool slot: 0 for a gem, 1 to 3 for the jackpots. The emerald feature uses gems
// alone, and an unknown name falls back to a gem as well. OnFeatureComplete must arrive at the
// same slots when it returns the pieces.
int AmberValeEmeraldLocknSpinView::GetIndexForJackpot(const std::string& jackpot, bool emerald) {
  if (emerald || jackpot == "NONE") return 0;
  if (jackpot == "MINOR") return 1;
  if (jackpot == "MAJOR") return 2;
  if (jackpot == "GRAND") return 3;
  return 0;
}

void AmberValeEmeraldLocknSpinView::Place(AmberValeEmeraldSymbolView& piece, int x, int y) {
  Engine::Node& node = piece.GetNode();
  if (Core::HasIndex(staticReelParents, x) && staticReelParents[x])
    node.SetParent(staticReelParents[x].Get());
  node.SetLocalPosition(
      Engine::Vec3(0, Core::HasIndex(staticSymbolYPositions, y) ? staticSymbolYPositions[y] : 0, 0));
  node.SetActive(true);
}

// Puts a pooled piece over a cell and switches off the reel below it. If the pool has no piece,
// the cell is left as it is.
void AmberValeEmeraldLocknSpinView::LockSymbol(const LockedSymbolInfo& info, bool initialSymbols) {
  const std::string state = spinData->CurrentSpinResult() ? spinData->GameState() : "";
  const std::string next = spinData->CurrentSpinResult() ? spinData->NextGameState() : "";
  const bool emerald = state == EMERALD_LOCK_SPIN_GAME_STATE;
  AmberValeEmeraldSymbolView* piece = pool->GetSymbolFromPool(GetIndexForJackpot(info.jackpot, emerald));
  if (piece == nullptr) return;
  Place(*piece, info.x, info.y);
  // The gems of the triggering spin may be locked before OnFeatureStart has set averageBet, so it
  // is set here before the prize is worked out.
  if (state == LOCK_SPIN_GAME_STATE || next == LOCK_SPIN_GAME_STATE) averageBet = bets->CurrentTotalBet();
  piece->SetPrizeValue(static_cast<double>(info.prize) * static_cast<double>(averageBet), info);
  piece->Info() = info;
  if (!initialSymbols) Play(info.jackpot == "NONE" || emerald ? "SFX_Gem_Land" : "SFX_JP_Land");
  lockedSymbols.emplace_back(*piece);
  if (auto* jackpot = piece->JackpotView()) jackpot->ApplyDim();
  const int cell = info.x + kColumns * info.y;
  // The reel goes a moment later than the piece appears, so the cell is not seen empty.
  Engine::Tweens::Delay(GetNode(), 0.2f, {this, [this, cell] { cellReels->ToggleReel(cell, false); }});
}

void AmberValeEmeraldLocknSpinView::LockFenwickSymbol(int x, int y) {
  Play("SFX_Fenwick_Land");
  fenwickSymbols.clear();
  AmberValeEmeraldSymbolView* piece = pool->GetSymbolFromPool(4);
  if (piece == nullptr) return;
  Place(*piece, x, y);
  piece->MarkFenwick();
  // Stores the cell, from which the presenter later works out which reel to bring back.
  piece->Info() = LockedSymbolInfo{.x = x, .y = y};
  fenwickSymbols.emplace_back(*piece);
  if (auto* animator = piece->GetNode().Get<Engine::Animator>()) animator->SetTrigger("TriggerTease");
  if (frameSparkles) {
    frameSparkles->SetActive(true);
    Engine::Tweens::Delay(GetNode(), frameSparkleLifetime,
                          {this, [this] { frameSparkles->SetActive(false); }});
  }
  cellReels->ToggleReel(x + kColumns * y, false);
}

AmberValeEmeraldSymbolView* AmberValeEmeraldLocknSpinView::GetFenwickSymbol() const {
  return fenwickSymbols.empty() ? nullptr : fenwickSymbols.front().Get();
}

// The result follows the order of the entries passed in, not the order of locking. An entry
// without a piece in its cell adds nothing, and the pointers remain owned by the pool's nodes.
std::vector<AmberValeEmeraldSymbolView*> AmberValeEmeraldLocknSpinView::GetLockedSymbols(
    const std::vector<EmeraldMagicSymbolInfo>& magic) const {
  std::vector<AmberValeEmeraldSymbolView*> found;
  for (const EmeraldMagicSymbolInfo& entry : magic) {
    for (const Core::Ref<AmberValeEmeraldSymbolView>& piece : lockedSymbols) {
      if (piece && piece->Info().x == entry.x && piece->Info().y == entry.y) found.push_back(piece.Get());
    }
  }
  return found;
}

void AmberValeEmeraldLocknSpinView::AddWinAmount(std::int64_t win) {
  totalWinFromLockSpin += static_cast<double>(win);
  ShowWin();
}

void AmberValeEmeraldLocknSpinView::TriggerCollection(Core::Action<> onComplete) {
  StartRoutine(CollectionRoutine(std::move(onComplete)));
}

// Collects the pieces in the order given by LockedSymbolInfo::Less and waits for each one,
// including a jackpot's pop-up. The pause between pieces also follows the last one, before
// onComplete.
Core::Routine AmberValeEmeraldLocknSpinView::CollectionRoutine(Core::Action<> onComplete) {
  // A sorted copy, so the order of locking is kept in the member and a change to it does not
  // disturb the suspended loop.
  std::vector<Core::Ref<AmberValeEmeraldSymbolView>> pieces = lockedSymbols;
  std::ranges::stable_sort(pieces, [](const auto& left, const auto& right) {
    return LockedSymbolInfo::Less(left ? &left->Info() : nullptr, right ? &right->Info() : nullptr);
  });
  const Engine::Vec3 target =
      collectionTargetPosition ? collectionTargetPosition->Position() : GetNode().Position();
  const float between = config ? config->delayBetweenEachGemCollection : 0;
  for (const Core::Ref<AmberValeEmeraldSymbolView>& piece : pieces) {
    if (!piece) continue;
    co_await piece->StartCollection(trailParticlePrefab.Get(), target);
    co_await Core::Seconds(between);
  }
  if (onComplete) onComplete();
}

// Undoes OnFeatureStart: the pieces go back to their pools and the cell reels are unregistered
// before the main reels are registered again.
void AmberValeEmeraldLocknSpinView::OnFeatureComplete() {
  if (lockSpnReelsBG) lockSpnReelsBG->SetActive(false);
  // The exchange empties the list first, so a piece cannot be returned again by a second call.
  for (const Core::Ref<AmberValeEmeraldSymbolView>& piece : std::exchange(lockedSymbols, {})) {
    if (!piece) continue;
    piece->ResetSymbolData();
    // A gem belongs to slot 0, and a jackpot to its type's number plus one, since slot 0 is taken;
    // type 0 goes to slot 1.
    const int index = piece->Type() == SymbolType::Gem ? 0
                      : piece->JackpotView()           ? static_cast<int>(piece->JackpotView()->Type()) + 1
                                                       : 0;
    pool->ReturnSymbolBackToPool(*piece, index);
  }
  for (const Core::Ref<AmberValeEmeraldSymbolView>& piece : std::exchange(fenwickSymbols, {})) {
    if (piece) pool->ReturnSymbolBackToPool(*piece, 4);
  }
  if (avgBetGroup) avgBetGroup->SetActive(false);
  jackpots->ToggleJackpotHUD(true, false);
  cellReels->UnregisterExtraReels();
  mainReelContainerView->RegisterReels();
}

// True takes the main reels out and false brings them back, so read the argument as whether
// something else is to replace them.
void AmberValeEmeraldLocknSpinView::ToggleMainReels(bool value) {
  if (value) {
    mainReelContainerView->UnregisterReels();
  } else {
    mainReelContainerView->RegisterReels();
  }
}

void AmberValeEmeraldWinSummaryView::Describe(Core::TypeTable<AmberValeEmeraldWinSummaryView>& type) {
  using Self = AmberValeEmeraldWinSummaryView;
  type.Base<Component>()
      .Field("respinsPopupLifeTime", &Self::respinsPopupLifeTime)
      .Field("extraTimeForTransition", &Self::extraTimeForTransition)
      .Field("winSummaryPopupAnimator", &Self::winSummaryPopupAnimator)
      .Field("levelTexts", &Self::levelTexts)
      .Field("characterImages", &Self::characterImages)
      .Field("titleTexts", &Self::titleTexts)
      .Field("bodyMsgObjects", &Self::bodyMsgObjects)
      .Field("numberOfSpinsText", &Self::numberOfSpinsText)
      .Field("averageBetText", &Self::averageBetText)
      .Field("flowTwoAverageBetText", &Self::flowTwoAverageBetText)
      .Field("averageBetTextInKeypad", &Self::averageBetTextInKeypad)
      .Field("overlaySprite", &Self::overlaySprite)
      .Field("flow1", &Self::flow1)
      .Field("flow2", &Self::flow2);
}

// Shows the pop-up, then hides it after its lifetime and calls onComplete after the extra
// transition time. With 4 and 1 for these fields, it hides at 4 and completes at 5.
void AmberValeEmeraldWinSummaryView::Open(Core::Action<> onComplete) {
  // The shade that the last summary faded out darkens the screen again.
  if (overlaySprite) Engine::Tweens::Cancel(*overlaySprite);
  ApplyAlpha(180.0f / 255);
  SetTrigger(winSummaryPopupAnimator, "TriggerIntro");
  // Stops the timers of an earlier opening, which would hide this one too soon. The completion of
  // that earlier opening is dropped with them, so it must come before the new delays are set.
  Engine::Tweens::Cancel(GetNode());
  Engine::Tweens::Delay(GetNode(), respinsPopupLifeTime, {this, [this] { Hide(); }});
  Engine::Tweens::Delay(GetNode(), respinsPopupLifeTime + extraTimeForTransition, std::move(onComplete));
}

// An index outside the lists hides every picture, title and text, leaves the level and spin count
// texts unchanged, and still opens the pop-up.
void AmberValeEmeraldWinSummaryView::Show(int featureIndex, const std::string& level,
                                          const std::string& respinCount, const std::string& averageBet,
                                          Core::Action<> onComplete) {
  if (flow1) flow1->SetActive(true);
  if (flow2) flow2->SetActive(false);
  // Only the feature's own picture, title and text show.
  for (auto* faces : {&characterImages, &titleTexts, &bodyMsgObjects}) {
    for (int index = 0; index < Core::Count(*faces); ++index) {
      if ((*faces)[index]) (*faces)[index]->SetActive(index == featureIndex);
    }
  }
  if (Core::HasIndex(levelTexts, featureIndex) && levelTexts[featureIndex])
    levelTexts[featureIndex]->text = level;
  if (Core::HasIndex(numberOfSpinsText, featureIndex) && numberOfSpinsText[featureIndex])
    numberOfSpinsText[featureIndex]->text = respinCount;
  if (averageBetText) averageBetText->text = averageBet;
  if (averageBetTextInKeypad) averageBetTextInKeypad->text = averageBet;
  Open(std::move(onComplete));
}

// The second layout shows nothing but the average bet; the texts of the first one keep their old
// values while hidden.
void AmberValeEmeraldWinSummaryView::Show(const std::string& averageBet, Core::Action<> onComplete) {
  if (flow1) flow1->SetActive(false);
  if (flow2) flow2->SetActive(true);
  if (flowTwoAverageBetText) flowTwoAverageBetText->text = averageBet;
  Open(std::move(onComplete));
}

void AmberValeEmeraldWinSummaryView::Hide() {
  SetTrigger(winSummaryPopupAnimator, "TriggerExit");
  if (!overlaySprite) return;
  // A fade still running would write the same alpha in turn with the new one.
  Engine::Tweens::Cancel(*overlaySprite);
  Engine::Tweens::Value(*overlaySprite, 180.0f / 255, 0.0f, 1,
                        {this, &AmberValeEmeraldWinSummaryView::ApplyAlpha});
}

// Changes the opacity alone and takes the other components from the stored colour. The value runs
// from 0 to 1, so the shade's 180 of 255 is about 0.71.
void AmberValeEmeraldWinSummaryView::ApplyAlpha(float value) {
  if (!overlaySprite) return;
  if (auto* graphic = overlaySprite->Get<Engine::Graphic>())
    graphic->color = {color.r, color.g, color.b, value};
}

}  // namespace Qor::Slots::AmberVale
