/*
 * Shows the jackpots of a machine and keeps their amounts, eligibility and sounds in step with the
 * bet. JackpotRollUpTextView displays the sum of a base value and a grown part, either ticking up
 * one unit at a time from OnUpdate or tweening to the new amount. JackpotPresenter listens to the
 * jackpot model, the spin data and the bets, and turns the bet zone into enabled jackpots,
 * animator triggers and ticking. Init must come before the other presenter calls, and bet zones
 * are not followed until SubToEvent has run.
 */
#include "slots/jackpots/hud.h"

#include <algorithm>
#include "core/numbers.h"
#include "core/timer.h"
#include "engine/animation/tweens.h"
#include "engine/scene/node.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::CommonModules::Jackpot {

using namespace CommonConstants;
using Slots::Utils::FormattingTools::FormatCoins;

namespace {

constexpr double kHudSettleSeconds = 0.3;
// The rolling digits move a hundred pixels for each second that a roll takes.
constexpr float kRollPixelsPerSecond = 100;

// How many of the last digits the next step will change.
std::size_t RollingLength(std::int64_t value) {
  // For 1299 the next value is 1300: two trailing zeros take the length to 3, since 299 turns into
  // 300. The limit is one less than the digit count, so 999 gives 2, while a single digit still
  // gives 1.
  std::size_t length = 1;
  const std::size_t longest = std::to_string(value).size() - 1;
  for (std::int64_t next = value + 1; length < longest && next % 10 == 0; next /= 10) ++length;
  return length;
}

}  // namespace

void JackpotRollUpTextView::Describe(Core::TypeTable<JackpotRollUpTextView>& type) {
  using Self = JackpotRollUpTextView;
  type.Base<Component>()
      .Field("shouldTick", &Self::shouldTick)
      .Field("staticText", &Self::staticText)
      .Field("dynamicTextGO", &Self::dynamicTextGO)
      .Field("dynamicText", &Self::dynamicText)
      .Field("rollUpDuration", &Self::rollUpDuration)
      .Field("rollUpType", &Self::rollUpType);
}

void JackpotRollUpTextView::SetDefaultText(std::int64_t value) {
  shownValue = value;
  staticText->text = FormatCoins(value);
  // The whole number now stands in staticText, so trailing digits left over from a roll would
  // otherwise show up beside it.
  if (rollUpType == RollUpType::Ticker) dynamicText->text.clear();
}

void JackpotRollUpTextView::SetBaseValue(std::int64_t value) {
  baseValue = value;
  SetDefaultText(baseValue + currentValue);
}

void JackpotRollUpTextView::SetCurrentValue(std::int64_t value) {
  // Setting toValue as well drops growth that has not been shown yet; otherwise OnUpdate would go
  // on ticking towards the old target.
  currentValue = toValue = value;
  SetDefaultText(baseValue + currentValue);
}

void JackpotRollUpTextView::ResetTicker(std::int64_t shown) {
  currentValue = toValue = 0;
  SetDefaultText(shown);
}

// Re-applying the current value discards pending growth and redraws the text. Ticking comes back
// on, whatever the bet zone had set before.
void JackpotRollUpTextView::Reset() {
  SetCurrentValue(currentValue);
  isIncrementing = false;
  shouldTick = true;
}

void JackpotRollUpTextView::SetTickerValues(std::int64_t growth) {
  if (!shouldTick) return;
  // A ticker just collects growth here and OnUpdate works it off; the other types add it at once
  // and tween the text from the amount last shown. With 5000 shown and a growth of 200, a progress
  // of 0.25 shows 5050.
  if (rollUpType == RollUpType::Ticker) {
    toValue += growth;
    return;
  }
  currentValue += growth;
  Engine::Tweens::Start(*this, rollUpDuration, {}, [this, from = shownValue, growth](float progress) {
    SetDefaultText(from + Core::Saturate<std::int64_t>(static_cast<double>(growth) * progress));
  });
}

void JackpotRollUpTextView::OnUpdate() {
  if (rollUpType != RollUpType::Ticker || currentValue >= toValue || isIncrementing || !shouldTick) return;
  // The increment stands even when the roll is skipped, so the next update goes on from there.
  if (++currentValue == prevValue) return;
  Increment();
  prevValue = currentValue;
}

void JackpotRollUpTextView::Increment() {
  isIncrementing = true;
  // The digits move away by roll, jump to the opposite side and return; the new text is written at
  // the end. A rollUpDuration of 0.5 gives 50 pixels. OnUpdate starts no other roll while
  // isIncrementing is set, as that would take a displaced position for the origin.
  const Engine::Vec3 origin = dynamicTextGO->Position();
  const Engine::Vec3 roll(0, rollUpDuration * kRollPixelsPerSecond, 0);
  const auto rollBack = [this, origin, roll] {
    dynamicTextGO->SetPosition(origin - roll);
    Engine::Tweens::Move(*dynamicTextGO, origin, rollUpDuration)
        .WithEase(Engine::Ease::OutCirc)
        .OnComplete({this, &JackpotRollUpTextView::OnTextIncrementComplete});
  };
  Engine::Tweens::Move(*dynamicTextGO, origin + roll, rollUpDuration).OnComplete({this, rollBack});
}

void JackpotRollUpTextView::OnTextIncrementComplete() {
  SetTexts(currentValue);
  // The flag falls after the settle time, so with a rollUpDuration of 0.5 one unit takes 0.5 + 0.5
  // + 0.3 = 1.3 seconds.
  Core::After(kHudSettleSeconds, {this, [this] { isIncrementing = false; }});
}

void JackpotRollUpTextView::ShowFinalTickerValue() {
  if (rollUpType != RollUpType::Ticker) return;
  currentValue = toValue;
  OnTextIncrementComplete();
}

void JackpotRollUpTextView::SetTexts(std::int64_t value) {
  if (rollUpType == RollUpType::Instant) return SetDefaultText(value);
  if (value + baseValue < 100) return;
  const std::string text = FormatCoins(value + baseValue);
  // A total of 1299 puts the last three characters into dynamicText and the rest into staticText,
  // so that just the part the next step changes will move.
  const std::size_t split = text.size() - RollingLength(value + baseValue);
  staticText->text = text.substr(0, split);
  dynamicText->text = text.substr(split);
}

void JackpotPresenter::Describe(Core::TypeTable<JackpotPresenter>& type) {
  using Self = JackpotPresenter;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("SetBetFromJackpotHUD", &Self::SetBetFromJackpotHUD)
      .Field("MiniTicker", &Self::miniTicker)
      .Field("MinorTicker", &Self::minorTicker)
      .Field("MajorTicker", &Self::majorTicker)
      .Field("GrandTicker", &Self::grandTicker)
      .Field("jackpotHUD", &Self::jackpotHUD)
      .Field("jackpotAnimators", &Self::jackpotAnimators);
}

void JackpotPresenter::Init(Bets::IBetUpModel& betUpModel, IJackpotModel& jackpotModel,
                            IAutoSpinModel& autoSpinModel, ISpinDataProvider& spinData, IBetModel& betModel,
                            SlotGameStateManager& stateManager,
                            Audio::IAnimationDrivenAudioPlayerController& player,
                            const JackpotFeatureConfigVO& config) {
  betUp = betUpModel;
  model = jackpotModel;
  autoSpins = autoSpinModel;
  bets = betModel;
  gameState = stateManager;
  audio = player;
  // Any count other than 4 is taken as 3, and IsJackpotEnabled then reports the Grand as off even
  // when its status flag is set.
  jackpotsCount = config.JackpotsCount == 4 ? 4 : 3;
  model->BaseUpdated.Add(this, &JackpotPresenter::OnBaseUpdated);
  model->Initialised.Add(this, &JackpotPresenter::OnPotInitialised);
  // After the model's own handler, so that the pots are those of this reply.
  spinData.SpinDataUpdated.Add(this, [this, &spinData] {
    if (spinData.GameState() == BASE_GAME_STATE) OnPotUpdated();
  });
  bets->Updated.Add(this, &JackpotPresenter::OnBetUpdated);
  for (const Core::Ref<Engine::Animator>& animator : jackpotAnimators) animator->keepState = true;
}

JackpotRollUpTextView& JackpotPresenter::TickerAt(int index) const {
  return *Core::At(std::array{miniTicker, minorTicker, majorTicker, grandTicker}, index);
}

void JackpotPresenter::PlaySound(const char* id) const {
  if (!isSilent) audio->PlayOneShotClip(id);
}

bool JackpotPresenter::IsJackpotEnabled(int jackpotIndex) const {
  return jackpotIndex >= 0 && jackpotIndex < jackpotsCount && Core::At(jackpotStatus, jackpotIndex);
}

void JackpotPresenter::SubToEvent() {
  // Later calls return here, so the handler is added once. The current zone is applied by hand, so
  // the display does not wait for the next change.
  if (std::exchange(isSubscribed, true)) return;
  OnBetZoneUpdated(betUp->GetCurrentBetZoneIndex());
  betUp->Updated.Add(this, &JackpotPresenter::OnBetZoneUpdated);
}

void JackpotPresenter::OnBetZoneUpdated(int betZone) {
  OnBetZoneInitialized(betZone);
  // Sounds come back after a pause, so a zone applied while isSilent is set stays quiet and later
  // ones are heard.
  Core::After(kHudSettleSeconds, {this, [this] { isSilent = false; }});
}

void JackpotPresenter::OnBetZoneInitialized(int betZone) {
  if (betZone < 0 || betZone > 3) return;
  SetTickerState(betZone >= 1, betZone >= 2, betZone == 3, betZone == 3);
  SwitchForZone(betZone);
}

void JackpotPresenter::SwitchForZone(int betZone) {
  if (betZone == 0) DisableAllJackpots();
  if (betZone == 1 || betZone == 2) DisableJackpots(betZone);
  if (betZone == 3) EnableAllJackpots();
}

void JackpotPresenter::UpdateJackpotStatus() {
  const int zone = betUp->GetCurrentBetZoneIndex();
  OnBetZoneInitialized(zone);
  // The clamp keeps the count within the jackpots in use and turns a negative zone into none; in
  // zone 2 the first two are marked. OnBaseUpdated follows because an enabled jackpot is priced at
  // the current bet.
  std::fill_n(jackpotStatus.begin(), std::clamp(zone, 0, jackpotsCount), true);
  OnBaseUpdated();
}

void JackpotPresenter::SetTickerState(bool mini, bool minor, bool major, bool grand) {
  miniTicker->shouldTick = mini;
  minorTicker->shouldTick = minor;
  majorTicker->shouldTick = major;
  grandTicker->shouldTick = grand;
}

void JackpotPresenter::DisableAllJackpots() {
  jackpotStatus.fill(false);
  for (const Core::Ref<Engine::Animator>& animator : jackpotAnimators) {
    animator->ResetTrigger(TriggerEnableHash);
    animator->SetTrigger(TriggerDisableHash);
  }
  PlaySound(JACKPOT_IN_ELIGIBLE_SFX_ID);
}

void JackpotPresenter::DisableJackpots(int fromIndex) {
  for (int index = 0; index < Core::Count(jackpotAnimators); ++index) {
    // With fromIndex 2 the first two jackpots are on and the rest off. The exchange yields the
    // former state, so a sound marks a change, while the triggers are sent each time.
    const bool enable = index < fromIndex;
    const bool wasEnabled = std::exchange(Core::At(jackpotStatus, index), enable);
    if (enable && !wasEnabled) PlaySound(JACKPOT_ELIGIBLE_SFX_ID);
    // The Grand goes off with the Major, on one sound.
    if (!enable && wasEnabled && index <= 2) PlaySound(JACKPOT_IN_ELIGIBLE_SFX_ID);
    Engine::Animator& animator = *Core::At(jackpotAnimators, index);
    animator.ResetTrigger(enable ? TriggerDisableHash : TriggerEnableHash);
    animator.SetTrigger(enable ? TriggerEnableHash : TriggerDisableHash);
  }
}

void JackpotPresenter::EnableAllJackpots() {
  jackpotStatus.fill(true);
  for (const Core::Ref<Engine::Animator>& animator : jackpotAnimators)
    animator->SetTrigger(TriggerEnableHash);
  PlaySound(JACKPOT_ELIGIBLE_SFX_ID);
}

void JackpotPresenter::ForceEnableJackpots(int index) {
  // Stays silent until a later OnBetZoneUpdated lifts it.
  isSilent = true;
  SwitchForZone(index);
}

void JackpotPresenter::ToggleJackpotHUD(bool value, bool disableTicking) {
  isSilent = true;
  // In this mode the call sets ticking alone; the HUD, the eligibility and the animators stay as
  // they are.
  if (disableTicking) return SetTickerState(value, value, value, value);
  jackpotHUD->SetEnabled(value);
  if (value) return UpdateJackpotStatus();
  DisableAllJackpots();
}

void JackpotPresenter::SetBetFromJackpotHUD(int betZoneIndex) {
  if (gameState->SlotGameState != SlotGameState::Idle || autoSpins->IsAutoSpins() ||
      betUp->GetCurrentBetZoneIndex() >= betZoneIndex)
    return;
  const Bets::BetUpZoneConfig zone = Core::At(betUp->BetUpZones(), betZoneIndex);
  bets->SetCurrentCoinValue(Core::Saturate<std::int32_t>(zone.BetMultipliers.at(0)));
  bets->SetCurrentBaseBet(Core::Saturate<std::int32_t>(zone.BaseBet));
}

void JackpotPresenter::ResetJackpot(int jackpotIndex) {
  if (!Core::HasIndex(jackpotStatus, jackpotIndex)) return;
  // Clearing the pot also makes OnPotUpdated skip this jackpot while its pot is zero.
  model->SetJackpotPotValue(JackpotType{jackpotIndex}, 0);
  TickerAt(jackpotIndex).ResetTicker(model->GetBaseValueForJackpot(JackpotType{jackpotIndex}));
}

void JackpotPresenter::ShowFinalTickerValue() {
  for (int index = 0; index < jackpotsCount; ++index) {
    if (IsJackpotEnabled(index)) TickerAt(index).ShowFinalTickerValue();
  }
}

std::string JackpotPresenter::GetJackpotQualifiedStatus() const {
  return ToAnalyticsJson(
      {IsJackpotEnabled(0), IsJackpotEnabled(1), IsJackpotEnabled(2), IsJackpotEnabled(3)});
}

void JackpotPresenter::OnBetUpdated() {
  // The previous bet is stored even when the bet falls: after 20 and then 5, a rise to 10 triggers
  // again.
  if (bets->CurrentCoinValue() <= std::exchange(previousBet, bets->CurrentCoinValue())) return;
  for (int index = 0; index < Core::Count(jackpotAnimators); ++index) {
    if (IsJackpotEnabled(index)) Core::At(jackpotAnimators, index)->SetTrigger(TriggerChangeBetHash);
  }
}

void JackpotPresenter::OnBaseUpdated() {
  // The bet is first set before the zones have been read.
  if (betUp->BetUpZones().empty()) return;
  for (int index = 0; index < jackpotsCount; ++index) {
    // With a seed of 20, a current bet of 800 gives an enabled jackpot a base of 16000; one out of
    // reach with a qualifying bet of 500 gets 10000.
    const std::int64_t bet = IsJackpotEnabled(index) ? bets->CurrentTotalBet() : QualifyingBetOf(index);
    TickerAt(index).SetBaseValue(bet * model->GetSeedValueForJackpot(JackpotType{index}));
  }
}

void JackpotPresenter::OnPotInitialised() {
  SetInitialJackpots();
  OnBaseUpdated();
  SetJackpots();
}

void JackpotPresenter::SetInitialJackpots() {
  for (int index = 0; index < Core::Count(jackpotStatus); ++index)
    TickerAt(index).SetCurrentValue(model->GetPotValueForJackpot(JackpotType{index}));
}

// A jackpot that the bet does not reach shows what it pays at its qualifying bet.
void JackpotPresenter::SetJackpots() {
  for (int index = 0; index < Core::Count(jackpotStatus); ++index) TickerAt(index).Reset();
  if (betUp->BetUpZones().empty()) return;
  for (int index = 0; index < jackpotsCount; ++index) {
    const JackpotType type{index};
    if (IsJackpotEnabled(index)) {
      TickerAt(index).SetCurrentValue(model->GetPotValueForJackpot(type));
    } else {
      TickerAt(index).SetBaseValue(QualifyingBetOf(index) * model->GetSeedValueForJackpot(type));
    }
  }
}

std::int64_t JackpotPresenter::QualifyingBetOf(int index) const {
  const Bets::BetUpZoneConfig& zone = Core::At(betUp->BetUpZones(), Core::At(kBetTiers, index));
  // The zone's first multiplier sets the qualifying bet, as in SetBetFromJackpotHUD: a base bet of
  // 50 times 2 gives 100.
  return zone.BaseBet * zone.BetMultipliers.at(0);
}

void JackpotPresenter::OnPotUpdated() {
  for (int index = 0; index < jackpotsCount; ++index) {
    const JackpotType type{index};
    // An empty pot is skipped. Otherwise the amount is added to what the ticker holds, not set in
    // its place.
    if (model->GetPotValueForJackpot(type) != 0)
      TickerAt(index).SetTickerValues(model->GetPotValueBeforeRollup(type));
  }
}

}  // namespace Qor::Slots::CommonModules::Jackpot
