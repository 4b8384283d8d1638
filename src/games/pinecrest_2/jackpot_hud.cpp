/*
 * Shows four jackpots as counters that roll up one token at a time, and lights or dims them by bet
 * zone. Each counter shows a base value plus a pot: the presenter sets the base when the zone or
 * the base changes and the pot's target when the pot changes, and the counter climbs to it in
 * OnUpdate. The array _jackpotStatus ties this together, as it decides which counters tick and
 * which base they show, so it must be updated before either is refreshed.
 */
#include "games/pinecrest_2/jackpot_hud.h"

#include <fmt/format.h>

#include "core/type_registry.h"
#include "engine/animation/tweens.h"
#include "slots/sequences/registry.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::Pinecrest2 {
namespace {

std::string Formatted(std::int64_t value) {
  return Utils::FormattingTools::FormatCoins(value);
}

}  // namespace

void RollUpTextView::Describe(Core::TypeTable<RollUpTextView>& type) {
  using Self = RollUpTextView;
  type.Base<Component>()
      .Field("_threshold", &Self::_threshold)
      .Field("_dynamicText", &Self::_dynamicText)
      .Field("_staticTextField", &Self::_staticTextField)
      .Field("_static2TextField", &Self::_static2TextField)
      .Field("_dynamicTextField", &Self::_dynamicTextField);
}

void RollUpTextView::OnStart() {
  // Remembers the height at rest, which every roll starts from and returns to.
  if (_dynamicText) restingY = _dynamicText->LocalPosition().y;
}

// Puts the whole number into the first label and empties the other two, so that no digits left
// from a split are drawn beside it.
void RollUpTextView::ShowDefaultText(std::int64_t value) {
  if (_static2TextField) _static2TextField->text.clear();
  if (_dynamicTextField) _dynamicTextField->text.clear();
  if (_staticTextField) _staticTextField->text = Formatted(value);
}

void RollUpTextView::CancelRoll() {
  if (!_dynamicText) return;
  Engine::Tweens::Cancel(*_dynamicText, Engine::Completion::Run);
  // A roll that is cut short can leave the node anywhere up to _threshold above its rest, and the
  // next one would start from there, so the height is put back.
  Engine::Vec3 position = _dynamicText->LocalPosition();
  position.y = restingY;
  _dynamicText->SetLocalPosition(position);
}

void RollUpTextView::RepositionMovingLabel() {
  if (!_dynamicTextField || !_static2TextField) return;
  _dynamicTextField->GetNode().SetLocalPosition(_static2TextField->GetNode().LocalPosition());
}

void RollUpTextView::SetCurrentValue(std::int64_t currentValue) {
  _currentValue = currentValue;
  ShowDefaultText(_baseValue + _currentValue);
}

// Changes the base and keeps the pot counted so far. The roll is cancelled before the text is
// written, so that the whole number has the last word over texts set by a roll that ends.
void RollUpTextView::SetBaseValue(std::int64_t baseValue) {
  _baseValue = baseValue;
  CancelRoll();
  RepositionMovingLabel();
  ShowDefaultText(_baseValue + _currentValue);
}

// Sets the target only; the number shown stays at the current value until OnUpdate counts up to
// it. A target at or below the current value starts no count.
void RollUpTextView::SetTickerValues(std::int64_t toValue) {
  CancelRoll();
  RepositionMovingLabel();
  ShowDefaultText(_baseValue + _currentValue);
  _toValue = toValue;
}

void RollUpTextView::ResetTicker() {
  RepositionMovingLabel();
  _currentValue = 0;
  // The target goes to 0 with the value, or OnUpdate would at once begin to climb back to the old
  // pot.
  _toValue = 0;
  ShowDefaultText(_baseValue);
}

void RollUpTextView::BackToIdle() {
  SetTexts(_currentValue);
  RepositionMovingLabel();
}

void RollUpTextView::OnUpdate() {
  // One token is counted per roll: isIncrementing holds the next back until the last has finished
  // and paused. With a moving node that is two moves of 0.1 seconds and a pause of 0.3, about half
  // a second a token.
  if (_currentValue < _toValue && !isIncrementing && _shouldTick) {
    ++_currentValue;
    if (_currentValue != _prevValue) {
      _prevValue = _currentValue;
      Step();
    }
  }
}

void RollUpTextView::Step() {
  isIncrementing = true;
  // Without a node to move, the text changes at once, and the pause alone keeps the pace.
  if (!_dynamicText) {
    SetTexts(_currentValue);
    Core::After(0.3, {&later, [this] { isIncrementing = false; }});
    return;
  }
  // First up by _threshold, then the moving label is set that far below the second static label,
  // then the node comes back down. The texts are split anew only at the end, when the node is at
  // rest.
  Engine::Tweens::MoveLocalY(*_dynamicText, restingY + _threshold, 0.1f)
      .OnComplete({this, [this] {
                     if (_dynamicTextField && _static2TextField) {
                       Engine::Vec3 below = _static2TextField->GetNode().LocalPosition();
                       below.y -= _threshold;
                       _dynamicTextField->GetNode().SetLocalPosition(below);
                     }
                     Engine::Tweens::MoveLocalY(*_dynamicText, restingY, 0.1f)
                         .OnComplete({this, [this] {
                                        SetTexts(_currentValue);
                                        Core::After(0.3, {&later, [this] { isIncrementing = false; }});
                                      }});
                   }});
}

// Rolls only the last digit, or every digit but the first when the next token carries into all of them.
void RollUpTextView::SetTexts(std::int64_t value) {
  const std::int64_t shown = _baseValue + value;
  const std::string text = Formatted(shown);
  if (text.size() < 3) return;
  const int digits = static_cast<int>(std::to_string(shown).size());
  if (digits - 2 < 1) return;
  std::int64_t step = 1;
  for (int power = 0; power < digits - 2; ++power) step *= 10;
  // For 1299 the four digits make step 100, and 1300 % 100 is 0, so the last three characters
  // roll, as 299 becomes 300. For 1234 the remainder is 35 and one character rolls.
  const std::size_t rolling = (shown + 1) % step == 0 ? static_cast<std::size_t>(digits - 1) : 1;
  const std::size_t split = text.size() > rolling ? text.size() - rolling : 0;
  if (_staticTextField) _staticTextField->text = text.substr(0, split);
  // Both labels get the same characters, so the moving one can stand in for the static one during
  // the roll.
  if (_static2TextField) _static2TextField->text = text.substr(split);
  if (_dynamicTextField) _dynamicTextField->text = text.substr(split);
}

std::string JackpotQualifiedStatus::ToJson() const {
  // Doubled braces are how fmt writes a literal brace; the four single pairs take the numbers.
  return fmt::format(R"({{"minor":{},"major":{},"maxi":{},"super":{}}})", minor, major, maxi, super);
}

void PNJackpotPresenter::Describe(Core::TypeTable<PNJackpotPresenter>& type) {
  using Self = PNJackpotPresenter;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("_minorTicker", &Self::_minorTicker)
      .Field("_majorTicker", &Self::_majorTicker)
      .Field("_maxiTicker", &Self::_maxiTicker)
      .Field("_superTicker", &Self::_superTicker)
      .Field("jackpotHUDAnimators", &Self::jackpotHUDAnimators)
      .Field("_idleTrigger", &Self::_idleTrigger)
      .Field("_disableTrigger", &Self::_disableTrigger);
}

void PNJackpotPresenter::Init(Bets::IBetUpModel& betUpModel, PinemoreJackpotModel& jackpotModel) {
  betUp = &betUpModel;
  jackpots = &jackpotModel;
  betUpModel.Updated.Add(this, &PNJackpotPresenter::OnBetZoneUpdated);
  jackpotModel.BaseUpdated.Add(this, &PNJackpotPresenter::OnBaseUpdated);
  jackpotModel.PotUpdated.Add(this, &PNJackpotPresenter::OnPotUpdated);
  jackpotModel.Initialised.Add(this, &PNJackpotPresenter::OnInitialised);
}

void PNJackpotPresenter::OnEnable() {
  // Enabling can come before Init, when there is no bet model to ask yet.
  if (betUp) OnBetZoneUpdated(betUp->GetCurrentBetZoneIndex());
}

// The order of minor, major, maxi and super is the index shared with _jackpotStatus and
// jackpotHUDAnimators, so the three must stay aligned. A ticker that is not set comes back as
// null.
std::array<RollUpTextView*, 4> PNJackpotPresenter::Tickers() const {
  const auto raw = [](const Core::Ref<RollUpTextView>& ticker) { return ticker ? ticker.Get() : nullptr; };
  return {raw(_minorTicker), raw(_majorTicker), raw(_maxiTicker), raw(_superTicker)};
}

bool PNJackpotPresenter::Qualified(PNJackpotTier tier) const {
  // Super reads maxi's status. The two are gained and lost together, because the zones enable 0,
  // 1, 2 or 4 tiers and never three.
  return _jackpotStatus[std::min<std::size_t>(static_cast<std::size_t>(tier), 2)];
}

void PNJackpotPresenter::Trigger(std::size_t tier, const std::string& trigger, bool reset) {
  if (tier >= jackpotHUDAnimators.size() || !jackpotHUDAnimators[tier]) return;
  if (reset)
    jackpotHUDAnimators[tier]->ResetTrigger(trigger);
  else
    jackpotHUDAnimators[tier]->SetTrigger(trigger);
}

void PNJackpotPresenter::UpdateCounting() {
  const std::array<RollUpTextView*, 4> tickers = Tickers();
  for (std::size_t tier = 0; tier < tickers.size(); ++tier) {
    if (tickers[tier]) tickers[tier]->_shouldTick = _jackpotStatus[tier];
  }
}

void PNJackpotPresenter::EnableBelowDisableFrom(std::int32_t index) {
  for (std::size_t tier = 0; tier < _jackpotStatus.size(); ++tier) {
    if (static_cast<std::int32_t>(tier) < index) {
      // A disable trigger still waiting is cleared first, or it could dim a tier that is now
      // reached. The idle trigger is set only when the tier was off, so tiers already lit do not
      // restart.
      Trigger(tier, _disableTrigger, true);
      if (!_jackpotStatus[tier]) {
        _jackpotStatus[tier] = true;
        Trigger(tier, _idleTrigger);
      }
    } else {
      _jackpotStatus[tier] = false;
      Trigger(tier, _disableTrigger);
    }
  }
}

void PNJackpotPresenter::OnBetZoneUpdated(std::int32_t zoneIndex) {
  switch (zoneIndex) {
    case BET_TIER_ZERO_INDEX:
      EnableBelowDisableFrom(0);
      break;
    case BET_TIER_ONE_INDEX:
      EnableBelowDisableFrom(1);
      break;
    case BET_TIER_TWO_INDEX:
      EnableBelowDisableFrom(2);
      break;
    case BET_TIER_THREE_INDEX:
      // The top zone unlocks maxi and super at once, hence 4 and not 3.
      EnableBelowDisableFrom(4);
      break;
    default:
      // An index outside the four zones leaves status, counting and values as they were.
      return;
  }
  UpdateCounting();
  OnBaseUpdated();
}

// Plays the dimming only: _jackpotStatus stays as it is, so counting and base values do not
// change. Negative indexes start from tier 0.
void PNJackpotPresenter::ForceDisableJackpots(std::int32_t fromIndex) {
  for (std::size_t tier = static_cast<std::size_t>(std::max(fromIndex, 0)); tier < _jackpotStatus.size();
       ++tier)
    Trigger(tier, _disableTrigger);
}

void PNJackpotPresenter::OnInitialised() {
  const std::array<RollUpTextView*, 4> tickers = Tickers();
  for (PNJackpotTier tier : kTiers) {
    if (RollUpTextView* ticker = tickers[static_cast<std::size_t>(tier)])
      ticker->SetCurrentValue(jackpots->Pot(tier));
  }
  OnPotUpdated();
  if (betUp) OnBetZoneUpdated(betUp->GetCurrentBetZoneIndex());
}

void PNJackpotPresenter::OnPotUpdated() {
  const std::array<RollUpTextView*, 4> tickers = Tickers();
  for (PNJackpotTier tier : kTiers) {
    RollUpTextView* ticker = tickers[static_cast<std::size_t>(tier)];
    // A pot of 0 sets no target and leaves the counter as it stands.
    if (ticker && jackpots->Pot(tier) != 0) ticker->SetTickerValues(jackpots->Pot(tier));
  }
}

void PNJackpotPresenter::OnBaseUpdated() {
  if (!jackpots) return;
  const std::array<RollUpTextView*, 4> tickers = Tickers();
  for (PNJackpotTier tier : kTiers) {
    RollUpTextView* ticker = tickers[static_cast<std::size_t>(tier)];
    if (!ticker) continue;
    // A tier out of reach shows what the lowest bet that qualifies would start from: a minimum bet
    // of 500 and a seed of 20 give a base of 10000.
    ticker->SetBaseValue(Qualified(tier)
                             ? jackpots->Base(tier)
                             : Core::SaturatingMultiply(jackpots->MinimumBet(tier), jackpots->Seed(tier)));
  }
}

void PNJackpotPresenter::InitPot() {
  const std::array<RollUpTextView*, 4> tickers = Tickers();
  for (PNJackpotTier tier : kTiers) {
    RollUpTextView* ticker = tickers[static_cast<std::size_t>(tier)];
    if (!ticker) continue;
    // Reached tiers jump straight to their pot without a roll; the others get the base for their
    // minimum bet.
    if (Qualified(tier))
      ticker->SetCurrentValue(jackpots->Pot(tier));
    else
      ticker->SetBaseValue(Core::SaturatingMultiply(jackpots->MinimumBet(tier), jackpots->Seed(tier)));
  }
}

void PNJackpotPresenter::BackToIdle() {
  for (RollUpTextView* ticker : Tickers()) {
    if (ticker) ticker->BackToIdle();
  }
}

void PNJackpotPresenter::ResetTicker(const std::string& id) {
  const std::array<RollUpTextView*, 4> tickers = Tickers();
  // These ids do not match the field names: GRAND is the super ticker, MAJOR the maxi, MINOR the
  // major and MINI the minor. Any other id resets nothing.
  RollUpTextView* ticker = id == "GRAND"   ? tickers[3]
                           : id == "MAJOR" ? tickers[2]
                           : id == "MINOR" ? tickers[1]
                           : id == "MINI"  ? tickers[0]
                                           : nullptr;
  if (ticker) ticker->ResetTicker();
}

std::string PNJackpotPresenter::GetJackpotQualifiedStatus() const {
  return JackpotQualifiedStatus{_jackpotStatus[0] ? 1 : 0, _jackpotStatus[1] ? 1 : 0,
                                _jackpotStatus[2] ? 1 : 0, _jackpotStatus[3] ? 1 : 0}
      .ToJson();
}

// Both components are registered under explicit names, and the task that sets the jackpot values
// becomes available to sequences.
void RegisterJackpotHud(Core::TypeRegistry& registry) {
  registry.AddAs<RollUpTextView>("PNRollUpTextView").AddAs<PNJackpotPresenter>("PNJackpotPresenter");
  RFKTask<PVSetJackpotValuesTask>(registry, "PVSetJackpotValues");
}

}  // namespace Qor::Slots::Pinecrest2
