/*
 * Carries a jackpot from the spin's result to the tiles, the HUD, the balance and the reports.
 * When a base-game result arrives, the presenter records the win, arms a one-time save for the
 * bounce of the jackpot reel, and after a short delay writes the spin's jackpot symbol into that
 * reel's strip. While the reels run, it sets each new jackpot tile to idle or dim. The flow's
 * steps at the end hold little state: they ask the model about the current result or the saved
 * jackpot, act, and complete. The four lists of win amounts grow from spin to spin until the
 * status report has gone out and clears them.
 */
#include "games/larkmere/jackpot.h"

#include <numeric>

#include "core/json.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/type_registry.h"
#include "host/game_events.h"
#include "host/network_services.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/common_features/win_popup.h"
#include "slots/jackpots/hud.h"
#include "slots/logging/log.h"
#include "slots/sequences/decisions.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Larkmere {

using namespace LMConstants;
using CommonModules::Jackpot::JackpotPresenter;
using Logging::Log;

namespace {

// Reels count from 0. LMAnimateJackpotSymbolsTask writes the same reel as a bare 4, so the two
// must change together.
constexpr int kJackpotReel = 4;

// Case does not matter. A missing or unknown name falls through to Mini, so a hit is never left
// without a tier.
JackpotType TierNamed(const std::string& name) {
  const std::string lower = Core::ToLower(name);
  if (lower == "minor") return JackpotType::Minor;
  if (lower == "major") return JackpotType::Major;
  if (lower == "grand") return JackpotType::Grand;
  return JackpotType::Mini;
}

// The number serves as an index into the HUD's tiers, the jackpot animators and the sounds of the
// popup step, so these must follow the order of the enum.
int IndexOf(JackpotType tier) {
  return static_cast<int>(tier);
}

// A hit of a negative amount is a malformed reply, and no hit.
bool IsMalformedHit(const Core::Value& won) {
  return won.IsMap() && ReadInt(won[JACKPOT_WIN_AMOUNT_KEY]) < 0;
}

}  // namespace

// The position in JackpotSymbolIds is cast straight to the tier, so that list has to keep the
// enum's order. Any other symbol gives nullopt, which OnTileCreated uses to pass over ordinary
// tiles.
std::optional<JackpotType> TierOfSymbol(const std::string& symbolId) {
  for (std::size_t index = 0; index < JackpotSymbolIds.size(); ++index) {
    if (JackpotSymbolIds[index] == symbolId) return static_cast<JackpotType>(index);
  }
  return std::nullopt;
}

LMJackpotFeaturePresenter::LMJackpotFeaturePresenter(ISpinDataProvider& spinData, IReelsModel& reels,
                                                     IReelsGridStateModel& grid,
                                                     Reels::IReelsContainerPM& container,
                                                     IVisibleStoppedTilesModel& tiles, Core::Container& game)
    : spinData(spinData), reels(reels), grid(grid), tiles(tiles), game(game) {
  spinData.SpinDataUpdated.Add(this, &LMJackpotFeaturePresenter::OnSpinDataUpdated);
  container.Started.Add(this, &LMJackpotFeaturePresenter::OnReelsStarted);
  // The tile handlers live from the start of the reels to their completion, so tiles made while
  // the reels rest are not touched.
  container.Completed.Add(this, [this] { tileHandlers.Clear(); });
}

// A hit with an amount of 0 still counts as won here, whereas the win lists and the saved state go
// by an amount of at least 1.
bool LMJackpotFeaturePresenter::IsJackpotWon() const {
  const SpinResultPtr result = spinData.CurrentSpinResult();
  if (!result) return false;
  const Core::Value& won = result->GameSpecificValues[JACKPOT_WON_KEY];
  return won.IsMap() && !IsMalformedHit(won);
}

// With no result, no hit or a malformed one, the default record comes back. Callers that need to
// know test WinAmount and not the tier, which has a value in any case.
JackpotWonInfo LMJackpotFeaturePresenter::GetJackpotWonInfo() const {
  JackpotWonInfo info;
  const SpinResultPtr result = spinData.CurrentSpinResult();
  if (!result) return info;
  const Core::Value& won = result->GameSpecificValues[JACKPOT_WON_KEY];
  if (!won.IsMap() || IsMalformedHit(won)) return info;
  // In the coordinate x is the reel and y the row. They are held as floats and cast back to
  // integers where a cell is looked up.
  info.Cord = {static_cast<float>(ReadInt(won[JACKPOT_CORD_KEY][X_KEY])),
               static_cast<float>(ReadInt(won[JACKPOT_CORD_KEY][Y_KEY]))};
  info.Type = TierNamed(won[JACKPOT_TYPE_WON_KEY].TryText().value_or(""));
  info.WinAmount = ReadInt(won[JACKPOT_WIN_AMOUNT_KEY]);
  return info;
}

void LMJackpotFeaturePresenter::OnSpinDataUpdated() {
  const SpinResultPtr result = spinData.CurrentSpinResult();
  // Results of other game states leave the saved jackpot, the lists and the pending work alone; a
  // null result ends here as well.
  if (!IsState(result, BASE_GAME_STATE)) return;
  if (const Core::Value& won = result->GameSpecificValues[JACKPOT_WON_KEY]; IsMalformedHit(won))
    Log::ERROR("A jackpot hit of a negative amount, which is no hit: {0}", Core::ToJson(won));
  const JackpotWonInfo info = GetJackpotWonInfo();
  // Drops a handler left from an earlier result whose bounce never came; otherwise two of them
  // would wait on the same reel.
  bounce.Clear();
  // The save waits for the jackpot reel's bounce because, without a hit, it searches the visible
  // stopped tiles, which show this spin only once the reel has come to its stop.
  grid.GetReelSpinEvents(kJackpotReel).BounceBackStarted.Add(&bounce, [this](int) {
    SaveCurrentJackpotInfo();
  });
  // The win enters the lists when the result arrives, well before the popup credits it, so the
  // lists do not depend on the popup being shown.
  if (info.WinAmount >= 1) OnJackpotWon(info.Type, info.WinAmount);
  // Cancels a replacement still pending from the previous result, so that it cannot write an old
  // symbol into the new spin's strip.
  delays.Clear();
  Core::After(0.1, {&delays, [this] { PlaceReplacement(); }});
}

// The placeholder of the fifth reel becomes the spin's jackpot symbol where the reel will show it. A spin
// that names no symbol writes nothing, since no tile could show it.
void LMJackpotFeaturePresenter::PlaceReplacement() {
  // Read afresh, because this runs after a delay and the result may have changed or gone since
  // then.
  const SpinResultPtr result = spinData.CurrentSpinResult();
  if (!result) return;
  const JackpotWonInfo info = GetJackpotWonInfo();
  const std::vector<std::int32_t> stops = spinData.GetReelStops();
  const auto stopOf = [&](int reel) {
    return Core::HasIndex(stops, reel) ? stops[static_cast<std::size_t>(reel)] : 0;
  };
  // Assigned before the test for empty, so a spin that names no symbol also wipes the previous
  // spin's id, which OnTileCreated would otherwise go on using.
  replacementId = result->GameSpecificValues[REPLACEMENT_SYMBOL_KEY][REPLACEMENT_SYMBOL_PLACE_HOLDER_KEY]
                      .TryText()
                      .value_or("");
  if (replacementId.empty()) return;
  int index = 0;
  // Without a hit the row is found by searching the result's grid for the symbol; with one, the
  // reply names the cell itself.
  if (info.WinAmount < 1) {
    const SymbolGrid& symbols = result->ReelGridSymbols;
    if (!Core::HasIndex(symbols, kJackpotReel)) return;
    const auto& column = symbols[kJackpotReel];
    const auto found = std::ranges::find(column, replacementId);
    if (found == column.end()) return;
    // Turns a row of the grid into a place on the strip. Row 1 lies on the stop itself, hence the
    // -1: row 2 with stop 10 gives 11, and row 0 gives 9.
    index = static_cast<int>(found - column.begin()) + stopOf(kJackpotReel) - 1;
  } else {
    index = static_cast<int>(info.Cord.y) + stopOf(static_cast<int>(info.Cord.x)) - 1;
  }
  // The index is captured and the id is read from the field when the call fires. They still belong
  // together, since a new base-game result clears this delay before it can change the id.
  Core::After(0.1, {&delays, [this, index] {
                      const int length = reels.GetNumberOfSymbolsOnReel(kJackpotReel);
                      if (length <= 0) return;
                      int at = index;
                      // The strip is a ring, and a window at its edge reaches past the end. With
                      // 30 symbols, row 2 at stop 29 gives 30 and becomes 0, while row 0 at stop 0
                      // gives -1 and becomes 29.
                      if (at >= length) at = 0;
                      if (at < 0) at += length;
                      reels.ReplaceSymbolInReel(kJackpotReel, at, replacementId);
                    }});
}

void LMJackpotFeaturePresenter::OnReelsStarted() {
  // Cleared before adding, so a start that follows without a completion does not leave two
  // handlers on a reel.
  tileHandlers.Clear();
  for (int reel = 0; reel < kReelCount; ++reel) {
    grid.GetReelSpinEvents(reel).OnTileCreated.Add(
        &tileHandlers, [this](int at, ITileView& tile) { OnTileCreated(at, tile); });
  }
}

// The HUD is looked up at each call and may be absent, in which case a tier counts as disabled and
// its tile is dimmed.
bool LMJackpotFeaturePresenter::IsEnabled(JackpotType tier) const {
  auto* hud = game.TryResolve<JackpotPresenter>();
  return hud != nullptr && hud->IsJackpotEnabled(IndexOf(tier));
}

void LMJackpotFeaturePresenter::OnTileCreated(int, ITileView& tile) {
  if (!TierOfSymbol(tile.SymbolId()) || !spinData.CurrentSpinResult()) return;
  // Without a hit the tile is judged by the tier that the placeholder becomes; a placeholder that becomes
  // no jackpot symbol leaves the tile as it is.
  const JackpotWonInfo info = GetJackpotWonInfo();
  // The tile's own symbol has only decided that it is a jackpot tile. On a hit its look follows
  // the tier that was won, even if the tile shows another.
  const std::optional<JackpotType> tier = info.WinAmount < 1 ? TierOfSymbol(replacementId) : info.Type;
  if (!tier) return;
  // Inactive children are searched too, so a view that is switched off at this moment still gets
  // its state.
  if (auto* view = tile.TileNode().GetInChildren<LMJackpotSymbolView>(Engine::Inactive::Include))
    view->PlayAnimation(IsEnabled(*tier) ? LMJackpotSymbolView::AnimationType::Idle
                                         : LMJackpotSymbolView::AnimationType::Dim);
}

// Keeps what LMRestoreReelStateTask and LMPublishJackpotWinAmountTask read later, when the current
// result may be that of another spin.
void LMJackpotFeaturePresenter::SaveCurrentJackpotInfo() {
  // Makes the handler fire once per result; the next base-game result arms it again.
  bounce.Clear();
  const JackpotWonInfo info = GetJackpotWonInfo();
  if (info.WinAmount >= 1) {
    savedJackpotWonInfo = info;
    return;
  }
  // The first id in list order that stands on the jackpot reel is saved with an amount of 0, which
  // marks it as shown but not won. If none is there, the state saved earlier stays.
  for (const std::string& id : JackpotSymbolIds) {
    const auto cells = tiles.GetCoordsForTilesWithSymbolID(id);
    std::vector<GridCoord> onReel;
    for (const GridCoord cell : cells) {
      if (cell.x == kJackpotReel) onReel.push_back(cell);
    }
    if (onReel.empty()) continue;
    // The tier can be dereferenced without a test, because the id comes from the very list that
    // TierOfSymbol searches.
    savedJackpotWonInfo = JackpotWonInfo{
        {static_cast<float>(onReel.front().x), static_cast<float>(onReel.front().y)}, *TierOfSymbol(id), 0};
    return;
  }
}

void LMJackpotFeaturePresenter::OnJackpotWon(JackpotType type, std::int64_t winAmount) {
  switch (type) {
    case JackpotType::Mini:
      miniJackpotWinAmounts.push_back(winAmount);
      break;
    case JackpotType::Minor:
      minorJackpotWinAmounts.push_back(winAmount);
      break;
    case JackpotType::Major:
      majorJackpotWinAmounts.push_back(winAmount);
      break;
    case JackpotType::Grand:
      // The Grand's amounts are kept and reported under the name super, unlike the tier's own
      // name.
      superJackpotWinAmounts.push_back(winAmount);
      break;
  }
}

// Tiers without a win are written as empty lists, so the four keys are always present: a single
// Mini of 500 gives mini a list holding 500 and the others nothing.
std::string LMJackpotFeaturePresenter::GetJackpotWonList() const {
  const auto list = [](const std::vector<std::int64_t>& amounts) {
    Core::Value items = Core::Value::Array(Core::Value::ItemList());
    for (const std::int64_t amount : amounts) items.Add(amount);
    return items;
  };
  return Core::ToJson(Core::Value::Map({{"mini", list(miniJackpotWinAmounts)},
                                        {"minor", list(minorJackpotWinAmounts)},
                                        {"major", list(majorJackpotWinAmounts)},
                                        {"super", list(superJackpotWinAmounts)}}));
}

// The sum stops at the limit of the 64-bit range and does not wrap into a negative total.
std::int64_t LMJackpotFeaturePresenter::TotalJackpotWinAmount() const {
  std::int64_t total = 0;
  for (const auto* list :
       {&miniJackpotWinAmounts, &minorJackpotWinAmounts, &majorJackpotWinAmounts, &superJackpotWinAmounts})
    for (const std::int64_t amount : *list) total = Core::SaturatingAdd(total, amount);
  return total;
}

void LMJackpotFeaturePresenter::ResetJackpotWonList() {
  miniJackpotWinAmounts.clear();
  minorJackpotWinAmounts.clear();
  majorJackpotWinAmounts.clear();
  superJackpotWinAmounts.clear();
}

// Describes the hit as a line of two cells, the trigger on the first reel and the jackpot cell.
// With "TR" in row 2 and a hit at reel 4, row 1, the cells are (0, 2) and (4, 1).
WinLineVO LMJackpotFeaturePresenter::JackpotWinLine() const {
  const JackpotWonInfo info = GetJackpotWonInfo();
  GridCoord trigger{0, 0};
  if (const SpinResultPtr result = spinData.CurrentSpinResult(); result && !result->ReelGridSymbols.empty()) {
    const auto& column = result->ReelGridSymbols.front();
    // The topmost "TR" counts; if the first reel shows none, the row stays 0.
    if (const auto found = std::ranges::find(column, "TR"); found != column.end())
      trigger.y = static_cast<std::int32_t>(found - column.begin());
  }
  WinLineVO line;
  line.SymbolID = "JP";
  line.PaylineID = Core::EnumName(info.Type);
  line.WinCoordinates = {trigger,
                         {static_cast<std::int32_t>(info.Cord.x), static_cast<std::int32_t>(info.Cord.y)}};
  line.WinValue = info.WinAmount;
  line.WinsInARow = 1;
  line.Ways = 1;
  return line;
}

// The tiles and the HUD.

void LMJackpotSymbolView::Describe(Core::TypeTable<LMJackpotSymbolView>& type) {
  type.Base<Component>().Field("symbolAnimator", &LMJackpotSymbolView::symbolAnimator);
}

// A trigger that was set but not yet taken by the animator stays pending, and could play after the
// newer one. Clearing all three leaves just the latest request.
void LMJackpotSymbolView::ResetAnimationTriggers() {
  if (!symbolAnimator) return;
  for (const char* trigger : {"TriggerStop", "TriggerWin", "TriggerDim"})
    symbolAnimator->ResetTrigger(trigger);
}

void LMJackpotSymbolView::PlayAnimation(AnimationType animationType) {
  ResetAnimationTriggers();
  if (!symbolAnimator) return;
  // Idle goes out as TriggerStop; what is neither Idle nor Dim plays the win.
  symbolAnimator->SetTrigger(animationType == AnimationType::Idle  ? "TriggerStop"
                             : animationType == AnimationType::Dim ? "TriggerDim"
                                                                   : "TriggerWin");
}

void LMJackpotFeatureView::Describe(Core::TypeTable<LMJackpotFeatureView>& type) {
  using Self = LMJackpotFeatureView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("jackpotAnimators", &Self::jackpotAnimators)
      .Field("infoButton", &Self::infoButton);
}

// Has to run before ToggleJackpotAnimations, which uses the bet model without testing it.
void LMJackpotFeatureView::Init(Bets::IBetUpModel& betUp) {
  betUpModel = betUp;
}

// Zone 0 lights no tier, zone 1 the Mini, zone 2 the Minor too, zone 3 and above all four: the Grand goes
// with the Major. Tiers without an animator are passed over.
void LMJackpotFeatureView::ToggleJackpotAnimations(bool value) {
  // The button follows the value in every bet zone, also in zone 0, where no tier is touched.
  if (infoButton) infoButton->SetInteractable(value);
  const auto toggle = [&](int index) {
    if (!Core::HasIndex(jackpotAnimators, index) || !jackpotAnimators[static_cast<std::size_t>(index)])
      return;
    Engine::Animator& animator = *jackpotAnimators[static_cast<std::size_t>(index)];
    // Both triggers are reset first, so that quick switching on and off does not leave the
    // opposite one pending.
    animator.ResetTrigger("TriggerEnable");
    animator.ResetTrigger("TriggerDisable");
    animator.SetTrigger(value ? "TriggerEnable" : "TriggerDisable");
  };
  // Switching off walks the same tiers as switching on, those of the current zone, so tiers above
  // it receive neither trigger. The cap at 3 keeps higher zones from running past the Major, whose
  // turn also brings in the Grand: zone 5 toggles 0, 1, 2 and 3.
  for (int index = 0; index < std::min(betUpModel->GetCurrentBetZoneIndex(), 3); ++index) {
    toggle(index);
    if (index == 2) toggle(3);
  }
}

// The index is the tier's number, from Mini at 0 to Grand at 3. A tier without an animator is
// skipped, so the popup step goes on without it.
void LMJackpotFeatureView::ShowJPWinAnimation(int index) {
  if (Core::HasIndex(jackpotAnimators, index) && jackpotAnimators[static_cast<std::size_t>(index)])
    jackpotAnimators[static_cast<std::size_t>(index)]->SetTrigger("TriggerReset");
}

// The flow's steps.

namespace {

using Qor::Services::NetworkServices::BalanceType;
using Qor::Services::NetworkServices::IBalanceModel;

class LMIsJackpotWonCondition final : public Sequences::AbstractCondition {
 public:
  explicit LMIsJackpotWonCondition(ILMJackpotFeatureModel& model) : model(model) {}
  bool isMet() override { return model.IsJackpotWon(); }

 private:
  ILMJackpotFeatureModel& model;
};

class LMToggleJackpotsTask final : public Sequences::AbstractTask {
 public:
  LMToggleJackpotsTask(bool value, LMJackpotFeatureView& view) : value(value), view(view) {}
  void Execute() override {
    view.ToggleJackpotAnimations(value);
    Complete();
  }

 private:
  bool value;
  LMJackpotFeatureView& view;
};

// Sets the resting or winning look of the trigger tiles on the first reel and the jackpot tiles on
// the fifth. It completes at once and does not wait for the animations to end.
class LMAnimateJackpotSymbolsTask final : public Sequences::AbstractTask {
 public:
  LMAnimateJackpotSymbolsTask(ILMJackpotFeatureModel& model, IVisibleStoppedTilesModel& tiles,
                              JackpotPresenter& hud)
      : model(model), tiles(tiles), hud(hud) {}
  void Execute() override {
    const bool won = model.IsJackpotWon();
    for (const Core::Ref<ITileView>& tile : tiles.GetTilesWithSymbolIDOnReel(0, "TR")) {
      if (!tile) continue;
      tile->TileAnimator().Reset();
      tile->TileAnimator().Animate(won ? "WIN" : "IDLE");
    }
    for (const std::string& id : JackpotSymbolIds) {
      for (const Core::Ref<ITileView>& tile : tiles.GetTilesWithSymbolIDOnReel(4, id)) {
        if (!tile) continue;
        const bool enabled = hud.IsJackpotEnabled(IndexOf(*TierOfSymbol(id)));
        // A hit comes before the bet: every jackpot tile on the reel then plays WIN, and only
        // without a hit does the HUD's enabled state choose between IDLE and DIM.
        tile->TileAnimator().Animate(won ? "WIN" : enabled ? "IDLE" : "DIM");
      }
    }
    Complete();
  }

 private:
  ILMJackpotFeatureModel& model;
  IVisibleStoppedTilesModel& tiles;
  JackpotPresenter& hud;
};

// The title credits a hit itself, once, when its popup closes; the backend paid it as a feature win.
class LMShowJackpotPopupTask final : public Sequences::EventTask {
 public:
  LMShowJackpotPopupTask(CommonModules::IWinPopupModel* popups, ILMJackpotFeatureModel& model,
                         IBalanceModel& balance, Audio::IAnimationDrivenAudioPlayerController& audio,
                         LMJackpotFeatureView& view)
      : popups(popups), model(model), balance(balance), audio(audio), view(view) {}

 private:
  void Wait() override {
    // A step that finds no hit has to complete all the same, or the flow would stay here.
    if (!model.IsJackpotWon()) return Complete();
    // A copy is taken and passed into both callbacks, so the tier and amount shown and credited
    // are those of this hit, even if the model's current result changes meanwhile.
    const JackpotWonInfo info = model.GetJackpotWonInfo();
    // In the order of the tiers, since IndexOf picks the entry; a new tier needs a sound here.
    static constexpr const char* kSounds[] = {"SFX_Only_Mini", "SFX_For_Minor", "SFX_Major_I_Am",
                                              "SFX_Grand_It_Is"};
    audio.PlayOneShotClip(kSounds[IndexOf(info.Type)]);
    view.ShowJPWinAnimation(IndexOf(info.Type));
    delay = Core::After(1, {this, [this, info] {
                              // The popup model is optional. Without it the step logs and
                              // completes so that the flow can go on; the credit hangs on the
                              // popup's closing and is not given on this path.
                              if (popups == nullptr) {
                                Log::ERROR("Missing dependency : Win popup model");
                                return Complete();
                              }
                              audio.PlayOneShotClip("SFX_JP_WIN");
                              // The popup counts its kinds from 1, so Mini is 1 and Grand is 4.
                              popups->ShowFeaturePopup(IndexOf(info.Type) + 1, info.WinAmount,
                                                       {this, [this, amount = info.WinAmount] {
                                                          // The credit is issued before Complete, so that the
                                                          // next step does not start ahead of it.
                                                          balance.AddToBalance(amount, BalanceType::token);
                                                          Complete();
                                                        }});
                            }});
  }
  CommonModules::IWinPopupModel* popups;
  ILMJackpotFeatureModel& model;
  IBalanceModel& balance;
  Audio::IAnimationDrivenAudioPlayerController& audio;
  LMJackpotFeatureView& view;
  Core::Handle delay;
};

class LMUpdateJackpotHUDTask final : public Sequences::AbstractTask {
 public:
  LMUpdateJackpotHUDTask(ILMJackpotFeatureModel& model, JackpotPresenter& hud) : model(model), hud(hud) {}
  void Execute() override {
    // Resets just the tier that was won, read from the current result, so this must run before a
    // new result replaces it.
    if (model.IsJackpotWon()) hud.ResetJackpot(IndexOf(model.GetJackpotWonInfo().Type));
    Complete();
  }

 private:
  ILMJackpotFeatureModel& model;
  JackpotPresenter& hud;
};

// Puts the look of the saved jackpot tile back from the saved state and not from the current
// result.
class LMRestoreReelStateTask final : public Sequences::AbstractTask {
 public:
  LMRestoreReelStateTask(IVisibleStoppedTilesModel& tiles, ILMJackpotFeatureModel& model)
      : tiles(tiles), model(model) {}
  void Execute() override {
    // Nothing is saved before the first base-game spin that showed a jackpot symbol or a hit, and
    // the tile at the saved cell may be missing; in both cases the step just completes. A saved
    // amount of 0 gives Dim, a hit gives Idle.
    if (const std::optional<JackpotWonInfo> saved = model.GetSavedJackpotInfo()) {
      const Core::Ref<ITileView> tile = tiles.GetTileForCoord(
          {static_cast<std::int32_t>(saved->Cord.x), static_cast<std::int32_t>(saved->Cord.y)});
      if (auto* view =
              tile ? tile->TileNode().GetInChildren<LMJackpotSymbolView>(Engine::Inactive::Include) : nullptr)
        view->PlayAnimation(saved->WinAmount < 1 ? LMJackpotSymbolView::AnimationType::Dim
                                                 : LMJackpotSymbolView::AnimationType::Idle);
    }
    Complete();
  }

 private:
  IVisibleStoppedTilesModel& tiles;
  ILMJackpotFeatureModel& model;
};

class LMPublishJackpotStatusTask final : public Sequences::AbstractTask {
 public:
  LMPublishJackpotStatusTask(const Modules::Games::PublishPersonalJackpotStatusSignal* publish,
                             CommonModules::Jackpot::IJackpotModel& jackpots, JackpotPresenter& hud,
                             const CommonModules::Jackpot::JackpotFeatureConfigVO& config,
                             ILMJackpotFeatureModel& model)
      : publish(publish), jackpots(jackpots), hud(hud), config(config), model(model) {}
  void Execute() override {
    // Both the pointer and the signal behind it may be empty, and then no report is sent.
    if (publish && *publish) {
      (*publish)(config.JackpotsCount, hud.GetJackpotQualifiedStatus(), model.GetJackpotWonList(),
                 model.TotalJackpotWinAmount(), jackpots.GetSeedValuesForAnalytics(),
                 jackpots.GetCurrentJackpotValues(), jackpots.GetJackpotQualifyingBets());
    }
    // Cleared after publishing, because the report reads these lists, and cleared even if nothing
    // was published, so that the next report starts from zero.
    model.ResetJackpotWonList();
    Complete();
  }

 private:
  const Modules::Games::PublishPersonalJackpotStatusSignal* publish;
  CommonModules::Jackpot::IJackpotModel& jackpots;
  JackpotPresenter& hud;
  const CommonModules::Jackpot::JackpotFeatureConfigVO& config;
  ILMJackpotFeatureModel& model;
};

// Before any base-game spin has saved a jackpot's state there is nothing to report.
class LMPublishJackpotWinAmountTask final : public Sequences::AbstractTask {
 public:
  LMPublishJackpotWinAmountTask(ILMJackpotFeatureModel& model,
                                const Modules::Games::PublishScatterWinEvent* publish)
      : model(model), publish(publish) {}
  void Execute() override {
    // A saved jackpot that was only shown has an amount of 0, and that 0 is published too.
    if (const std::optional<JackpotWonInfo> saved = model.GetSavedJackpotInfo(); saved && publish && *publish)
      (*publish)(saved->WinAmount);
    Complete();
  }

 private:
  ILMJackpotFeatureModel& model;
  const Modules::Games::PublishScatterWinEvent* publish;
};

}  // namespace

// Registers the views and the flow's steps. The strings are the names the steps are known by, and
// two of them, LMUpdateJackpotHUD and LMPublishJackpotWinAmount, lack the Task that ends their
// class names, so a rename of a class must not be carried over blindly.
void RegisterJackpot(Core::TypeRegistry& registry) {
  registry.Add<LMJackpotSymbolView, LMJackpotFeatureView>();
  RFKCondition<LMIsJackpotWonCondition>(registry, "LMIsJackpotWonCondition");
  // Value is the bool that comes first in the task's constructor, so one class serves for
  // switching the jackpots on and off.
  RFKTask<LMToggleJackpotsTask>(registry, "LMToggleJackpotsTask", {RFKParameter<bool>("Value")});
  RFKTask<LMAnimateJackpotSymbolsTask>(registry, "LMAnimateJackpotSymbolsTask");
  RFKTask<LMShowJackpotPopupTask>(registry, "LMShowJackpotPopupTask");
  RFKTask<LMUpdateJackpotHUDTask>(registry, "LMUpdateJackpotHUD");
  RFKTask<LMRestoreReelStateTask>(registry, "LMRestoreReelStateTask");
  RFKTask<LMPublishJackpotStatusTask>(registry, "LMPublishJackpotStatusTask");
  RFKTask<LMPublishJackpotWinAmountTask>(registry, "LMPublishJackpotWinAmount");
}

}  // namespace Qor::Slots::Larkmere
