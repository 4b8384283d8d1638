/*
 * Turns meter values into label texts, colours and animator triggers, and shows the long wilds of
 * reels 1 and 3. HitPresenter passes calls on to the AHitCountView that registers itself in Init.
 * The view keeps the current values in listOfCurrentMultiplier, indexed by reel, with token values
 * as multiples of the total bet: spins replace them, and a bet change either redraws them at the
 * new bet or swaps in that bet's own. SaveMultiPlier and RestoreMultiPlier enclose the time in
 * which other meters are current. A tile hidden behind a long wild is marked by an x scale of 0,
 * which RemoveWild and BHWildController look for.
 */
#include "games/birch_hollow/meters.h"

#include "core/numbers.h"
#include "core/text.h"
#include "engine/scene/scene.h"
#include "slots/logging/log.h"
#include "slots/tiles/tile_view.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::BirchHollow {
namespace {

constexpr int kMeters = 5;

// These reels, counted from 0, carry a multiplier instead of a token amount, so the loops over
// labels and colours pass them by.
bool IsWildReel(std::int32_t reel) {
  return reel == 1 || reel == 3;
}

// Scaling and the check for a zero scale both go through here, so they act on the same node: the
// animator's if there is one, else the tile's.
Engine::Node& TileObject(ITileView& tile) {
  Engine::Animator* animator = tile.TileAnimator().Animator();
  return animator != nullptr ? animator->GetNode() : tile.TileNode();
}

void Fire(const Core::Ref<Engine::Animator>& animator, const char* trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void FireOnTile(ITileView& tile, const char* trigger) {
  if (Engine::Animator* animator = tile.TileAnimator().Animator()) animator->SetTrigger(trigger);
}

}  // namespace

// Null stands for a value that is absent or empty. The pointer leads into the given values and
// must not outlive them.
const Core::Value* FindValue(const Core::Value& values, std::string_view key) {
  const Core::Value& value = values[key];
  return value.HasValue() ? &value : nullptr;
}

const Core::Value& CurrentSpinValues(const ISpinDataProvider& spinData) {
  // Static, because the function returns a reference and needs something lasting to refer to when
  // there is no spin result.
  static const Core::Value kNone;
  const SpinResultPtr result = spinData.CurrentSpinResult();
  return result ? result->GameSpecificValues : kNone;
}

std::int64_t SessionWin(const Services::ISpinService& spins) {
  const GameSessionPtr session = spins.GetCurrentGameSession();
  return session ? session->GameSessionWin : 0;
}

// "BASEGAME" with "HTWPrizes" gives "basegameHTWPrizes". Any other state than the two gives an
// empty key, which IntializeAndCalculate treats as having no prizes.
std::string StateKey(const std::string& gameState, std::string_view name) {
  if (gameState == "BASEGAME") return "basegame" + std::string(name);
  if (gameState == "FREESPINS") return "freespin" + std::string(name);
  return {};
}

void SquashTile(ITileView& tile, Engine::Vec3 scale) {
  TileObject(tile).SetLocalScale(scale);
}

float TileScaleX(ITileView& tile) {
  return TileObject(tile).LocalScale().x;
}

// The presenter.

AHitCountView& HitPresenter::Required() const {
  if (!view) throw Core::MissingObjectError("The hit-to-win meters have no view");
  return *view;
}

// Start passes over a missing view, while the other calls go through Required and throw.
void HitPresenter::Start() {
  if (view) view->IntializeAndCalculate();
}
void HitPresenter::ShowFullWIld(std::int32_t reelNo, std::int32_t symbolValue, std::int32_t symbolIndex) {
  Required().makeFull(reelNo, symbolValue, symbolIndex);
}
void HitPresenter::RemoveWIld(bool hide) {
  Required().RemoveWild(hide);
}
void HitPresenter::AnimateMeter(std::int32_t index) {
  Required().ANimateMeter(index);
}
void HitPresenter::UpdateFreeSpinInitHitInfo() {
  Required().FreeSpinIntialHitWInClaculation();
}
void HitPresenter::ShowBetUpMessage() {
  Required().ShowBetMessage();
}
void HitPresenter::HideBetUpMessage() {
  Required().HideBetMessage();
}
void HitPresenter::SaveMultiPlier() {
  Required().SaveMultiPlier();
}
void HitPresenter::RestoreMultiPlier() {
  Required().RestoreMultiPlier();
}

// A meter's label.

void HitTexBox::Describe(Core::TypeTable<HitTexBox>& type) {
  using Self = HitTexBox;
  type.Base<Component>()
      .Field("hitTextSide_1", &Self::hitTextSide_1)
      .Field("hitTextSide_2", &Self::hitTextSide_2)
      .Field("hitTextUp_1", &Self::hitTextUp_1)
      .Field("hitTextUp_2", &Self::hitTextUp_2)
      .Field("LateUpdateTimeInterval", &Self::LateUpdateTimeInterval)
      .Field("Highlighter", &Self::Highlighter)
      .Method("HighLightTheHitWindow", &Self::HighLightTheHitWindow)
      .Method("StopHighLightTheHitWindow", &Self::StopHighLightTheHitWindow);
}

// A face that a spin's scroll was still to write would bring back the amount of before.
void HitTexBox::SetTex(const std::string& text) {
  lateWrite.Cancel();
  for (const auto* label : {&hitTextSide_1, &hitTextSide_2, &hitTextUp_1, &hitTextUp_2}) {
    if (*label) (*label)->text = text;
  }
}

// hitTextUp_1 is left with the text it has; the next SetTex or SetTexSide brings it up to date.
void HitTexBox::SetTexUp(const std::string& text) {
  lateWrite.Cancel();
  for (const auto* label : {&hitTextSide_1, &hitTextSide_2, &hitTextUp_2}) {
    if (*label) (*label)->text = text;
  }
}

// Three faces change at once, and hitTextSide_1 keeps the old amount until LateUpdateTimeInterval
// has passed.
void HitTexBox::SetTexSide(const std::string& text) {
  for (const auto* label : {&hitTextSide_2, &hitTextUp_1, &hitTextUp_2}) {
    if (*label) (*label)->text = text;
  }
  // Of two calls in quick succession, only the later one's text may still be written.
  lateWrite.Cancel();
  lateWrite = StartRoutine(WriteLater(text));
}

// The text is taken by value because the routine goes on after its caller has returned; a
// reference could dangle after the wait.
Core::Routine HitTexBox::WriteLater(std::string text) {
  co_await Core::Seconds(LateUpdateTimeInterval);
  if (hitTextSide_1) hitTextSide_1->text = text;
}

void HitTexBox::HighLightTheHitWindow() {
  Fire(Highlighter, "Animate");
  isHighLighting = true;
}

void HitTexBox::StopHighLightTheHitWindow() {
  // "Stop" is sent only after a matching "Animate", and not a second time.
  if (!isHighLighting) return;
  Fire(Highlighter, "Stop");
  isHighLighting = false;
}

// The wild of a wild reel.

void WildSPecialSymbolController::Describe(Core::TypeTable<WildSPecialSymbolController>& type) {
  using Self = WildSPecialSymbolController;
  type.Base<Component>()
      .Field("wildAnimator", &Self::wildAnimator)
      .Field("textWild", &Self::textWild)
      .Field("textFeild", &Self::textFeild)
      .Method("SetToIdle", &Self::SetToIdle)
      .Method("HideWild", &Self::HideWild)
      .Method("Reset", &Self::Reset)
      .Method("Stop", &Self::Stop);
}

void WildSPecialSymbolController::PlayWIldAnimation(wildAnimState state) {
  if (state == wildAnimState::top) Fire(wildAnimator, "TriggerLongWildTop");
  if (state == wildAnimState::middle) Fire(wildAnimator, "TriggerLongWildCenter");
  if (state == wildAnimState::bottom) Fire(wildAnimator, "TriggerLongWildBottom");
}

// The old text goes at once and the new one comes after 0.8 seconds. Cancelling the earlier
// routine keeps a waiting "x2" from overwriting a later "x3".
void WildSPecialSymbolController::SetMultiPlier(std::int32_t value) {
  if (textWild) textWild->text.clear();
  pendingMultiplier.Cancel();
  pendingMultiplier = StartRoutine(ShowMultiplier(value));
}

Core::Routine WildSPecialSymbolController::ShowMultiplier(std::int32_t value) {
  co_await Core::Seconds(0.8);
  if (textFeild) textFeild->SetActive(true);
  if (textWild) textWild->text = "x" + std::to_string(value);
}

void WildSPecialSymbolController::ResetMultiplier() {
  // Without this, a routine still waiting would switch the text on again after the reset.
  pendingMultiplier.Cancel();
  if (textWild) textWild->text.clear();
  if (textFeild) textFeild->SetActive(false);
}

void WildSPecialSymbolController::SetToIdle() {
  Fire(wildAnimator, "TriggerStop");
}
void WildSPecialSymbolController::HideWild() {
  Fire(wildAnimator, "TriggerStop");
}
void WildSPecialSymbolController::Reset() {
  // Takes back a stop that SetToIdle, HideWild or Stop has set and the animator has not yet used,
  // so that it does not end the next animation.
  if (wildAnimator) wildAnimator->ResetTrigger("TriggerStop");
}
void WildSPecialSymbolController::Stop() {
  Fire(wildAnimator, "TriggerStop");
}

// The pool.

void WildObjectPool::Describe(Core::TypeTable<WildObjectPool>& type) {
  type.Base<Component>()
      .Field("gameTemplate", &WildObjectPool::gameTemplate)
      .Field("PoolLimit", &WildObjectPool::PoolLimit);
}

void WildObjectPool::OnStart() {
  Engine::Node* parent = GetNode().Parent();
  // Without a parent or a template the pool stays empty, and GetPooledObject then returns null.
  if (parent == nullptr || !gameTemplate) return;
  Engine::Node& pool = parent->CreateChild("Wild Pool");
  container = pool;
  for (std::int32_t index = 0; index < PoolLimit; ++index) {
    Engine::Node& copy = gameTemplate->Instantiate(&pool);
    // Inactive means free: a copy left active would count as handed out.
    copy.SetActive(false);
    pooledObjects.emplace_back(copy);
  }
}

// Activating a copy is what claims it, so the caller gives it back by deactivating it. The pool
// does not grow: with three copies in use, a fourth call gets null until one of them is inactive
// again.
Engine::Node* WildObjectPool::GetPooledObject() {
  for (const Core::Ref<Engine::Node>& object : pooledObjects) {
    if (object && !object->ActiveInHierarchy()) {
      object->SetActive(true);
      return object.Get();
    }
  }
  return nullptr;
}

void WildObjectPool::RecollectAllinPool() {
  for (const Core::Ref<Engine::Node>& object : pooledObjects) {
    if (!object || !object->ActiveSelf()) continue;
    // A borrower may have moved the copy under another node, so it is brought back under the
    // pool's own.
    if (container) object->SetParent(container.Get());
    // Done before the copy is switched off, so that no multiplier still waiting or showing goes
    // along to its next use.
    if (auto* wild = object->Get<WildSPecialSymbolController>()) wild->ResetMultiplier();
    object->SetActive(false);
  }
}

// The tiles' own components.

void BHWildController::Describe(Core::TypeTable<BHWildController>& type) {
  type.Base<Component>();
}

void BHWildController::OnStart() {
  auto* tile = GetNode().Get<Tiles::TileView>();
  if (tile == nullptr) return;
  // The scale is checked both when the tile goes back to its pool and when it is removed, so that
  // a squashed tile does not come back with no width.
  tile->ReturnToPoolRequested.Add(this, [this](auto&) { Restore(); });
  tile->OnRemove.Add(this, [this](ITileView&) { Restore(); });
}

void BHWildController::Restore() {
  // Only a width of exactly 0, the mark of a squashed tile, is undone; a scale set for another
  // reason stays.
  if (GetNode().LocalScale().x == 0) GetNode().SetLocalScale(Engine::Vec3(1, 1, 1));
}

void SactterReset::Describe(Core::TypeTable<SactterReset>& type) {
  type.Base<Component>();
}

void SactterReset::OnStart() {
  auto* tile = GetNode().Get<Tiles::TileView>();
  if (tile == nullptr) return;
  tile->ReturnToPoolRequested.Add(this, [this](auto&) {
    // Switched off and on in one go: the node passes through a deactivation but is left active,
    // whatever it was before.
    GetNode().SetActive(false);
    GetNode().SetActive(true);
  });
}

// The meters' view.

void AHitCountView::Describe(Core::TypeTable<AHitCountView>& type) {
  using Self = AHitCountView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("meterAnimator", &Self::meterAnimator)
      .Field("_betUpAnimator", &Self::_betUpAnimator)
      .Field("_waitTimeForBetUpMsg", &Self::_waitTimeForBetUpMsg)
      .Field("hitTextBoxList", &Self::hitTextBoxList)
      .Field("ColorAnimator", &Self::ColorAnimator)
      .Field("colorWaitValue", &Self::colorWaitValue)
      .Field("HighliterObjectList", &Self::HighliterObjectList)
      .Field("LongWIldArray", &Self::LongWIldArray)
      .Method("OnPaytableOpened", &Self::OnPaytableOpened)
      .Method("SetKeyPadActive", &Self::SetKeyPadActive);
}

void AHitCountView::Init(HitPresenter& presenter, ISpinDataProvider& spinData,
                         IVisibleStoppedTilesModel& tiles, IBetModel& bets, IBetUpModel& betUp,
                         Services::ISpinService& spins, IWinDataProvider& wins, IFreeSpinsModel& freeSpins,
                         Keypad::IGlobalKeypadExecutor& keypad) {
  this->spinData = spinData;
  this->tiles = tiles;
  this->bets = bets;
  this->betUp = betUp;
  this->spins = spins;
  this->wins = wins;
  this->freeSpins = freeSpins;
  this->keypad = keypad;
  // The presenter and the bet event can reach the view from here on, so the members that their
  // handlers use are set first.
  presenter.SetView(*this);
  bets.Updated.Add(this, &AHitCountView::BetUpdated);
  listMeterInfo.fill({});
}

// A value of 2.5 at a total bet of 200 is an amount of 500. An amount below 1 reads "JACKPOT", but
// only when fromSpin is set.
std::string AHitCountView::AmountText(double value, bool fromSpin) const {
  const auto amount = Core::Saturate<std::int64_t>(value * static_cast<double>(bets->CurrentTotalBet()));
  if (fromSpin && amount < 1) return "JACKPOT";
  return Utils::FormattingTools::FormatCoins(amount, Utils::CoinFormat::B_M_K_C);
}

void AHitCountView::ReadMeters(const Core::Value& prizes) {
  for (std::size_t index = 0; index < prizes.Size(); ++index) {
    const Core::Value& entry = prizes[std::to_string(index)];
    const auto meter = static_cast<std::int32_t>(index);
    if (IsWildReel(meter)) {
      // Wild reels have no label to write here, yet their value is stored so that the list's index
      // remains the reel number.
      listOfCurrentMultiplier.push_back(Core::ParseFloat(entry["multiplier"].ToText()));
      continue;
    }
    const double value = Core::ParseDouble(entry["tokens"].ToText());
    listOfCurrentMultiplier.push_back(value);
    if (Core::HasIndex(hitTextBoxList, meter) && hitTextBoxList[index])
      hitTextBoxList[index]->SetTexSide(AmountText(value, true));
    // The colour follows after colorWaitValue seconds. The handle is kept so that a bet change
    // that draws other meters can still call it off.
    pendingColours.push_back(StartRoutine(ColourLater(meter, value)));
  }
  Fire(meterAnimator, "TriggerSideScroll");
}

void AHitCountView::IntializeAndCalculate() {
  listOfCurrentMultiplier.clear();
  const SpinResultPtr result = spinData->CurrentSpinResult();
  const std::string key = StateKey(spinData->GameState(), "HTWPrizes");
  const Core::Value* prizes = key.empty() ? nullptr : FindValue(result->GameSpecificValues, key);
  // Cloned because the view needs it beyond this spin's result. A spin without such an entry
  // leaves the values of an earlier one in place.
  if (const Core::Value* byBet = key.empty() ? nullptr : FindValue(result->GameSpecificValues, key + "ByBet"))
    metersOfBets = byBet->Clone();
  ReadMeters(prizes != nullptr ? *prizes : Core::Value::Null());
}

// Reads the free spins' prizes by their fixed key, whatever the game state says, and leaves
// metersOfBets untouched.
void AHitCountView::FreeSpinIntialHitWInClaculation() {
  listOfCurrentMultiplier.clear();
  const Core::Value* prizes =
      FindValue(spinData->CurrentSpinResult()->GameSpecificValues, "freespinHTWPrizes");
  ReadMeters(prizes != nullptr ? *prizes : Core::Value::Null());
}

void AHitCountView::CancelPendingColours() {
  for (Core::Handle& pending : pendingColours) pending.Cancel();
  pendingColours.clear();
}

Core::Routine AHitCountView::ColourLater(std::int32_t meter, double value) {
  co_await Core::Seconds(colorWaitValue);
  SetColorOfMeter(meter, value);
}

// Where each bet keeps meters of its own, the new bet's are the ones that its spins pay, so they are drawn in
// place of the old values at the new bet.
bool AHitCountView::DrawMetersOfTheBet() {
  // While the base meters are set aside, the current list belongs to other meters and must not be
  // replaced; BetUpdated then redraws that list at the new bet.
  if (baseMetersSetAside) return false;
  // Values from a spin take precedence over those of the init reply, which serve until a spin has
  // brought some.
  const Core::Value& byBet = metersOfBets.HasValue() ? metersOfBets : betUp->GetMultiPlierByBet();
  // The key is the coin value as text, so coin value 5 looks for "5".
  const Core::Value* own = FindValue(byBet, std::to_string(bets->CurrentCoinValue()));
  if (own == nullptr) return false;
  // Has to be read before the list is cleared. The first drawing fills all the faces without a
  // scroll; later ones go through SetTexUp and the top scroll.
  const bool first = listOfCurrentMultiplier.empty();
  listOfCurrentMultiplier.clear();
  // A colour still waiting from the last spin would otherwise repaint a meter after the new bet's
  // colour was set.
  CancelPendingColours();
  for (std::size_t index = 0; index < own->Size(); ++index) {
    const Core::Value& entry = (*own)[std::to_string(index)];
    const auto meter = static_cast<std::int32_t>(index);
    if (IsWildReel(meter)) {
      listOfCurrentMultiplier.push_back(Core::ParseFloat(entry["multiplier"].ToText()));
      continue;
    }
    const double value = Core::ParseDouble(entry["tokens"].ToText());
    listOfCurrentMultiplier.push_back(value);
    if (Core::HasIndex(hitTextBoxList, meter) && hitTextBoxList[index]) {
      const std::string text = AmountText(value, false);
      first ? hitTextBoxList[index]->SetTex(text) : hitTextBoxList[index]->SetTexUp(text);
    }
    SetColorOfMeter(meter, value);
  }
  if (!first) Fire(meterAnimator, "TriggerTopScroll");
  return true;
}

// Tries the bet's own meters first, then the current values at the new bet, and falls back on the
// init reply's start values when there are none yet. A value of 2.5 shown as 500 at a bet of 200
// turns into 1000 at a bet of 400.
void AHitCountView::BetUpdated() {
  if (DrawMetersOfTheBet()) return;
  if (!listOfCurrentMultiplier.empty()) {
    for (std::size_t index = 0; index < hitTextBoxList.size() && index < listOfCurrentMultiplier.size();
         ++index) {
      if (IsWildReel(static_cast<std::int32_t>(index)) || !hitTextBoxList[index]) continue;
      hitTextBoxList[index]->SetTexUp(AmountText(listOfCurrentMultiplier[index], false));
    }
    Fire(meterAnimator, "TriggerTopScroll");
    return;
  }
  // From the next update on, the list filled below is no longer empty, so these values are redrawn
  // with a scroll like any others.
  const std::vector<float>& start = betUp->GetMultiPlier();
  for (std::size_t index = 0; index < hitTextBoxList.size() && index < start.size(); ++index) {
    if (IsWildReel(static_cast<std::int32_t>(index)) || !hitTextBoxList[index]) continue;
    hitTextBoxList[index]->SetTex(AmountText(start[index], false));
    SetColorOfMeter(static_cast<std::int32_t>(index), start[index]);
  }
  // Every start value, whether or not a label draws it.
  for (const float value : start) listOfCurrentMultiplier.push_back(value);
}

void AHitCountView::SetColorOfMeter(std::int32_t meterIndex, double mValue) {
  if (IsWildReel(meterIndex) || !Core::HasIndex(listMeterInfo, meterIndex)) return;
  // The thresholds are single-precision constants, so that exactly 2.4 is still blue.
  const std::int32_t colour = mValue >= 4.0f ? 2 : mValue >= static_cast<double>(2.4f) ? 1 : 0;
  MeterInfo& info = listMeterInfo[static_cast<std::size_t>(meterIndex)];
  // A first colour of 0 is recorded without a trigger. Later, going from 2.5 (colour 1) to 1.5
  // (colour 0) does fire "TriggerBlue".
  if (info.colorIndex == -1 && colour == 0) {
    info.colorIndex = 0;
    return;
  }
  // An unchanged colour sends no trigger, so a redraw within the same range does not start the
  // animation again.
  if (info.colorIndex == colour) return;
  info.colorIndex = colour;
  static constexpr const char* kTriggers[] = {"TriggerBlue", "TriggerGreen", "TriggerRed"};
  if (Core::HasIndex(ColorAnimator, meterIndex))
    Fire(ColorAnimator[static_cast<std::size_t>(meterIndex)], kTriggers[colour]);
}

void AHitCountView::ShowBetMessage() {
  // The highest bet is the current base bet times the last available coin value: 50 with coin
  // values up to 10 gives 500, and at a total bet of 500 the message stays away.
  const std::vector<std::int32_t>& coins = bets->AvailableCoinValues();
  const std::int64_t highest = coins.empty() ? 0
                                             : Core::SaturatingMultiply(std::int64_t{bets->CurrentBaseBet()},
                                                                        std::int64_t{coins.back()});
  // While the message is showing, further calls neither trigger it again nor extend its time.
  if (_betUpAnimator && !_isMsgActive && bets->CurrentTotalBet() < highest) {
    Fire(_betUpAnimator, "TriggerIn");
    _isMsgActive = true;
    pendingHide.Cancel();
    pendingHide = StartRoutine(HideMessageLater());
  }
  // The first call subscribes this method to bet updates. The flag keeps later calls, which come
  // from that very event, from subscribing again.
  if (!_isGameStart) return;
  _isGameStart = false;
  bets->Updated.Add(this, &AHitCountView::ShowBetMessage);
}

Core::Routine AHitCountView::HideMessageLater() {
  co_await Core::Seconds(_waitTimeForBetUpMsg);
  HideBetMessage();
}

void AHitCountView::HideBetMessage() {
  // Both the timer and a direct call end up here; whichever comes second finds the message gone
  // and sends no further "TriggerOut".
  if (!_betUpAnimator || !_isMsgActive) return;
  Fire(_betUpAnimator, "TriggerOut");
  _isMsgActive = false;
  pendingHide.Cancel();
}

void AHitCountView::SaveMultiPlier() {
  // The copy holds multiples and not amounts, so it stays usable if the bet changes before it is
  // restored.
  SavedlistOfCurrentMultiplier = listOfCurrentMultiplier;
  baseMetersSetAside = true;
}

// The meters that were set aside are current again, so that a change of the bet after free spins draws
// them and not the free spins' own.
void AHitCountView::RestoreMultiPlier() {
  baseMetersSetAside = false;
  listOfCurrentMultiplier = SavedlistOfCurrentMultiplier;
  for (std::size_t index = 0; index < SavedlistOfCurrentMultiplier.size(); ++index) {
    const auto meter = static_cast<std::int32_t>(index);
    if (IsWildReel(meter)) continue;
    const double value = SavedlistOfCurrentMultiplier[index];
    // The amounts are worked out from the total bet at this moment, which need not be the one at
    // the time of saving.
    if (Core::HasIndex(hitTextBoxList, meter) && hitTextBoxList[index])
      hitTextBoxList[index]->SetTexSide(AmountText(value, false));
    SetColorOfMeter(meter, value);
  }
}

void AHitCountView::ANimateMeter(std::int32_t index) {
  if (!Core::HasIndex(HighliterObjectList, index)) return;
  if (const auto& highlight = HighliterObjectList[static_cast<std::size_t>(index)])
    highlight->SetActive(true);
}

void AHitCountView::HideMeterHighlights() {
  for (const Core::Ref<Engine::Node>& highlight : HighliterObjectList) {
    if (highlight) highlight->SetActive(false);
  }
}

// An index without a value, as before the first drawing, gives 0.
double AHitCountView::GetMultiPlier(std::int32_t index) const {
  return Core::HasIndex(listOfCurrentMultiplier, index)
             ? listOfCurrentMultiplier[static_cast<std::size_t>(index)]
             : 0;
}

// The keypad stays disabled until SetKeyPadActive is called, which DynamicPaytableValue does when
// the paytable closes.
void AHitCountView::OnPaytableOpened() {
  keypad->SetMode("DISABLED");
}

void AHitCountView::SetKeyPadActive() {
  keypad->SetMode("IDLE");
}

// The wild reels.

void AHitCountView::makeFull(std::int32_t reelNo, std::int32_t symbolValue, std::int32_t symbolIndex) {
  if (!IsWildReel(reelNo)) return;
  const TileList onReel = tiles->GetTilesOnReel(reelNo);
  // A position without a tile skips only the hiding; the long wild is still shown.
  if (Core::HasIndex(onReel, symbolIndex) && onReel[static_cast<std::size_t>(symbolIndex)]) {
    ITileView& tile = *onReel[static_cast<std::size_t>(symbolIndex)];
    FireOnTile(tile, "TriggerStop");
    // A zero width hides the tile without deactivating it, and is what RemoveWild later recognises
    // it by.
    SquashTile(tile, Engine::Vec3(0, 1, 0));
  }
  makeWildExpand(reelNo, symbolValue, symbolIndex);
}

bool AHitCountView::WildTakesPartInWin() const {
  const SpinResultPtr result = spinData->CurrentSpinResult();
  const std::string state = spinData->GameState();
  // In the base game both the session's win and the win data must report a win.
  if (state == "BASEGAME") return SessionWin(*spins) > 0 && wins->HasWin();
  if (state != "FREESPINS") return false;
  // Kept in a local because the reference to the reels below points into it.
  const Core::Value values = freeSpins->GameSpecificValues();
  if (FindValue(values, "freespinHTWTokenWin") == nullptr) return false;
  const Core::Value& reels = values["freespinHTWReels"];
  // In free spins it takes a token win, reel 1 or 3 among the reels listed, and a total win of at
  // least 1.
  return (reels.Contains("1") || reels.Contains("3")) && result->WinData.TotalWin >= 1;
}

void AHitCountView::makeWildExpand(std::int32_t wildIndex, std::int32_t symbolValue,
                                   std::int32_t tilePosition) {
  // The array holds the wild of reel 1 first and that of reel 3 second; makeFull lets no other
  // reel through.
  const std::size_t entry = wildIndex == 1 ? 0 : 1;
  if (!Core::HasIndex(LongWIldArray, entry) || !LongWIldArray[entry]) {
    Log::ERROR("Birch Hollow has no wild object for reel {0}", wildIndex);
    return;
  }
  Engine::Node& wild = *LongWIldArray[entry];
  // Activated before its animator is given any triggers.
  wild.SetActive(true);
  if (auto* animator = wild.Get<Engine::Animator>()) {
    // Positions 0, 1 and 2 stand for top, middle and bottom; any other sends no position trigger,
    // though the win trigger can still follow.
    if (tilePosition == 2) animator->SetTrigger("TriggerWinBottom");
    if (tilePosition == 1) animator->SetTrigger("TriggerWinMid");
    if (tilePosition == 0) animator->SetTrigger("TriggerWinTop");
    if (WildTakesPartInWin()) {
      animator->SetTrigger("TriggerWin");
      ANimateMeter(wildIndex);
    }
  }
  // The multiplier is shown on the wild in free spins only; in the base game symbolValue goes
  // unused.
  if (spinData->GameState() == "FREESPINS") {
    if (auto* controller = wild.Get<WildSPecialSymbolController>()) controller->SetMultiPlier(symbolValue);
  }
  // Covers all the reels in wildIndexArray, not just the one that expands, and leaves tiles
  // already squashed as they are.
  for (const std::int32_t reel : wildIndexArray) {
    for (const auto& tile : tiles->GetTilesWithSymbolIDOnReel(reel, kHitSymbol)) {
      if (tile && TileScaleX(*tile) != 0) SquashTile(*tile, Engine::Vec3(0, 1, 0));
    }
  }
}

// With hide the long wilds are switched off at once; without it they stay active and are sent
// their stop trigger. In both cases the multiplier is reset, so that none still waiting appears
// afterwards.
void AHitCountView::RemoveWild(bool hide) {
  HideMeterHighlights();
  for (const Core::Ref<Engine::Node>& wild : LongWIldArray) {
    if (!wild) continue;
    auto* controller = wild->Get<WildSPecialSymbolController>();
    if (controller != nullptr) controller->ResetMultiplier();
    if (hide) {
      wild->SetActive(false);
    } else if (controller != nullptr) {
      controller->Stop();
    }
  }
  for (const std::int32_t reel : wildIndexArray) {
    for (const auto& tile : tiles->GetTilesWithSymbolIDOnReel(reel, kHitSymbol)) {
      // Only squashed tiles get their full scale back, so any other scale on these reels is kept.
      if (tile && TileScaleX(*tile) == 0) SquashTile(*tile, Engine::Vec3(1, 1, 1));
    }
  }
}

// The paytable's fee.

void DynamicPaytableValue::Describe(Core::TypeTable<DynamicPaytableValue>& type) {
  type.Base<Component>()
      .Field("freatureFeesText", &DynamicPaytableValue::freatureFeesText)
      .Method("OnPayTableClosed", &DynamicPaytableValue::OnPayTableClosed);
}

void DynamicPaytableValue::OnStart() {
  if (!freatureFeesText) return;
  // Inactive nodes are searched too, since the view may be switched off when the paytable starts.
  const auto* view = GetNode().TopNode().GetInChildren<AHitCountView>(Engine::Inactive::Include);
  if (view == nullptr) {
    freatureFeesText->text = "05";
    return;
  }
  const std::int32_t fee = view->GetFeatureFees();
  // Padded to two digits: a fee of 5 reads "05" and one of 12 reads "12".
  freatureFeesText->text = (fee <= 9 ? "0" : "") + std::to_string(fee);
}

void DynamicPaytableValue::OnPayTableClosed() {
  auto* view = GetNode().TopNode().GetInChildren<AHitCountView>(Engine::Inactive::Include);
  // Gives back the keypad that OnPaytableOpened disabled; without a view there is nothing to do.
  if (view != nullptr) view->SetKeyPadActive();
}

}  // namespace Qor::Slots::BirchHollow
