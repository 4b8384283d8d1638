/*
 * Prompts the player to raise the bet, with a screen that offers the zones' lowest bets and a
 * banner that follows bet changes. For each, a presenter waits for the zones, fills the view's
 * texts and decides when to show it, while the view runs the animator and a timer that hides it
 * again. A view has to be registered before the zones arrive, because each presenter handles that
 * event once and gives up if it has no view.
 */
#include "slots/bet_up_prompts/prompts.h"

#include "core/numbers.h"
#include "core/timer.h"
#include "engine/scene/node.h"
#include "slots/common_features/game_state.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::CommonModules {

// Zones with base bets 10, 20 and 50 give the list 20, 50, 0. A zone's first multiplier is taken
// as its lowest, so the order in the data matters.
ZoneMinimums ZoneMinimums::Of(const Bets::IBetUpModel& betUp) {
  ZoneMinimums minimums;
  const std::vector<Bets::BetUpZoneConfig>& zones = betUp.BetUpZones();
  for (std::size_t next = 1; next <= zones.size(); ++next) {
    minimums.baseBets.push_back(next < zones.size() ? zones[next].BaseBet : 0);
    minimums.coinValues.push_back(next < zones.size() ? zones[next].BetMultipliers.at(0) : 0);
  }
  return minimums;
}

void ZoneMinimums::WriteInto(const std::vector<Core::Ref<Engine::Label>>& labels) const {
  // Labels beyond the number of zones keep their text. A base bet of 20 with a coin value of 5 is
  // written as the formatted 100.
  for (std::size_t i = 0; i < labels.size() && i < baseBets.size(); ++i)
    labels[i]->text = Slots::Utils::FormattingTools::FormatBMKC(baseBets[i] * coinValues[i]);
}

namespace BetUpScreen {

void BetUpScreenView::Describe(Core::TypeTable<BetUpScreenView>& type) {
  using Self = BetUpScreenView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("betButtons", &Self::betButtons)
      .Field("betUpScreenAnimator", &Self::betUpScreenAnimator)
      .Field("betUpScreenLifeTime", &Self::betUpScreenLifeTime)
      .Field("betUpButtonTexts", &Self::betUpButtonTexts)
      .Method("CloseBetUpScreen", &Self::CloseBetUpScreen);
}

void BetUpScreenView::Init(IBetUpScreenModel* model) {
  // The model is optional; without one the view stays unregistered and no presenter shows it.
  if (model != nullptr) model->RegisterView(*this);
}

void BetUpScreenView::Show(Core::Action<> onComplete) {
  onBetTierSelectionComplete = std::move(onComplete);
  betUpScreenAnimator->SetTrigger(CommonConstants::TriggerIntroHash);
  // A timer left from an earlier showing would close this one too soon.
  lifeTime.Cancel();
  lifeTime = Core::After(betUpScreenLifeTime, {this, &BetUpScreenView::Hide});
}

void BetUpScreenView::Hide() {
  betUpScreenAnimator->SetTrigger(CommonConstants::TriggerOutroHash);
  lifeTime.Cancel();
  // Emptied before it runs, so that a second Hide cannot run it again and a Show made from inside
  // it keeps its own callback.
  if (const Core::Action<> done = std::exchange(onBetTierSelectionComplete, {})) done();
}

BetUpScreenPresenter::BetUpScreenPresenter(Bets::IBetUpModel& betUp, IBetModel& bets)
    : betUp(betUp), bets(bets) {
  betUp.Initialised.Add(this, &BetUpScreenPresenter::LoadZones);
}

void BetUpScreenPresenter::LoadZones() {
  // Loading again would add a second click handler to each button.
  betUp.Initialised.RemoveAll(this);
  if (!view || betUp.BetUpZones().empty()) return;
  minimums = ZoneMinimums::Of(betUp);
  finalTierThresholdCoinValue = betUp.BetUpZones().back().BetMultipliers.at(0);
  view->UpdateTexts(minimums);
  for (int button = 0; button < Core::Count(view->betButtons); ++button)
    Core::At(view->betButtons, button)->onClick.Add(this, [this, button] { Choose(button); });
}

void BetUpScreenPresenter::Choose(int button) {
  // Both values are read at the same index, so they belong to one zone. Amounts beyond 32 bits are
  // clamped to the range of the bet model's type.
  bets.SetCurrentBaseBet(Core::Saturate<std::int32_t>(Core::At(minimums.baseBets, button)));
  bets.SetCurrentCoinValue(Core::Saturate<std::int32_t>(Core::At(minimums.coinValues, button)));
  HideBetUpScreen();
}

void BetUpScreenPresenter::ShowBetUpScreen(Core::Action<> onComplete) {
  // Judged by the coin value alone: if the last zone starts at 100, a value of 50 shows the screen
  // and 100 completes at once.
  if (view && bets.CurrentCoinValue() < finalTierThresholdCoinValue) return view->Show(std::move(onComplete));
  if (onComplete) onComplete();
}

}  // namespace BetUpScreen

namespace BetUpNotification {

void BetUpNotificationView::Describe(Core::TypeTable<BetUpNotificationView>& type) {
  using Self = BetUpNotificationView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("betUpNotificationAnimator", &Self::betUpNotificationAnimator)
      .Field("betUpNotificationGroups", &Self::betUpNotificationGroups)
      .Field("betAmountTexts", &Self::betAmountTexts)
      .Field("notificationLifeTime", &Self::notificationLifeTime);
}

void BetUpNotificationView::ToggleNotificationForTier(int notificationIndex) {
  for (const Core::Ref<Engine::Node>& group : betUpNotificationGroups) group->SetActive(false);
  Core::At(betUpNotificationGroups, notificationIndex)->SetActive(true);
}

void BetUpNotificationView::Show(int notificationIndex) {
  // Each banner gets its full time, even if it replaces one that is still showing.
  lifeTime.Cancel();
  ToggleNotificationForTier(notificationIndex);
  betUpNotificationAnimator->SetBool(CommonConstants::ShowBool, true);
  lifeTime = Core::After(notificationLifeTime, {this, &BetUpNotificationView::Hide});
}

void BetUpNotificationView::Hide() {
  // The timer may still be running after an early hide; when it fires it only clears the flag
  // again, and Show cancels it before a new banner.
  betUpNotificationAnimator->SetBool(CommonConstants::ShowBool, false);
}

BetUpNotificationsPresenter::BetUpNotificationsPresenter(IBetModel& bets, Bets::IBetUpModel& betUp,
                                                         IReelsContainerPM& reels)
    : bets(bets), betUp(betUp) {
  betUp.Initialised.Add(this, &BetUpNotificationsPresenter::LoadZones);
  bets.Updated.Add(this, &BetUpNotificationsPresenter::OnBetUpdated);
  reels.Started.Add(this, &BetUpNotificationsPresenter::HideNotification);
}

void BetUpNotificationsPresenter::LoadZones() {
  betUp.Initialised.RemoveAll(this);
  if (!view || betUp.BetUpZones().empty()) return;
  const Bets::BetUpZoneConfig& last = betUp.BetUpZones().back();
  // The highest bet of the last zone: a base bet of 50 with multipliers 10, 20 and 40 gives 2000.
  // The last multiplier is taken as the largest.
  maxBet = last.BaseBet * last.BetMultipliers.at(last.BetMultipliers.size() - 1);
  view->UpdateTexts(ZoneMinimums::Of(betUp));
}

void BetUpNotificationsPresenter::SetCanShowNotification(bool value) {
  canShowNotification = value;
  savedBet = bets.CurrentTotalBet();
}

void BetUpNotificationsPresenter::OnBetUpdated() {
  // The model also raises Updated for changes that leave the total bet the same, such as new level
  // bets.
  if (!canShowNotification || bets.CurrentTotalBet() == savedBet) return;
  savedBet = bets.CurrentTotalBet();
  ShowBetUpNotification();
}

void BetUpNotificationsPresenter::ShowBetUpNotification() {
  if (!view || maxBet == 0) return;
  // At the highest bet there is nothing left to prompt for, so a banner that is still up is taken
  // down.
  if (bets.CurrentTotalBet() == maxBet) return view->Hide();
  view->Show(TierToBetNotificationIndex(betUp.GetCurrentBetZoneIndex()));
}

int BetUpNotificationsPresenter::TierToBetNotificationIndex(int zone) {
  // Zone 2 gives index 3. Below zone 1 the index tells a rise from a fall: coin values of 10, 20
  // and 10 in turn give 1, 1 and 0. The exchange stores the new value for the next comparison.
  if (zone >= 1) return zone + 1;
  return bets.CurrentCoinValue() > std::exchange(previousCoinValue, bets.CurrentCoinValue()) ? 1 : 0;
}

}  // namespace BetUpNotification

}  // namespace Qor::Slots::CommonModules
