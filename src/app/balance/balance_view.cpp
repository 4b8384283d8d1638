/*
 * Shows one balance and decides how each change of it appears. Updates from the model reach
 * UpdateBalance, which either sets the number at once or starts a routine that waits for the
 * flying tokens and then makes a tween; OnUpdate drives the tween, and the tween writes the
 * labels. A popup can cut a roll short, and two flags that live for one frame let the popup and
 * the gain come in either order. On request the panel is also lifted above the popups and put
 * back.
 */
#include "app/balance/balance_view.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"

namespace Qor::Modules::Balance {

void BalanceView::Describe(Core::TypeTable<BalanceView>& type) {
  type.Base<Component>()
      .Inject(&BalanceView::Init)
      .Field("balanceText", &BalanceView::balanceText)
      .Field("BalanceId", &BalanceView::BalanceId)
      .Field("CountUpSeconds", &BalanceView::CountUpSeconds)
      .Field("DynamicCountDurationMultiplier", &BalanceView::DynamicCountDurationMultiplier)
      .Field("fxListener", &BalanceView::fxListener)
      .Field("showInitialCountUpFx", &BalanceView::showInitialCountUpFx)
      .Field("canvas", &BalanceView::canvas)
      .Field("highestCanvasOrderInLayer", &BalanceView::highestCanvasOrderInLayer)
      .Field("topBarItem", &BalanceView::topBarItem)
      .Field("button", &BalanceView::button);
}

void BalanceView::Init(Plinth::Balance::IBalanceModel& balances,
                       Plinth::Authentication::IUserService& userService, Core::SignalBus& signalBus,
                       Plinth::Authentication::IUserModel& users, Hud::IHudBalancePanelController& panels,
                       Plinth::ScreenManagement::IScreenModel* screens) {
  model = balances;
  // The screen model may be absent; then popups do not cut a roll short.
  if (screens != nullptr) screens->ModalStateChanged.Add(this, &BalanceView::OnModalStateChanged);
  userModel = users;
  // While this is false, the first gain is set without a roll. The option makes it count as
  // positive from the start.
  balanceWasPositive = showInitialCountUpFx;
  userService.UpgradeStarted.Add(this, &BalanceView::UserUpgraded);
  signalBus.Subscribe<SkipBalanceFxSignal>(this, &BalanceView::OnSkipBalanceFx);
  panels.ShowBalancePanelOnTopRequested.Add(this, &BalanceView::OnShowBalancePanelOnTopRequested);
  panels.HideBalancePanelFromTopRequested.Add(this, &BalanceView::OnHideBalancePanelFromTopRequested);
  // Remembered before the panel is ever raised, so that SetOnTop can restore it.
  if (canvas) defaultCanvasOrderInLayer = canvas->sortingOrder;
  SetBalanceText(0);
}

void BalanceView::OnEnable() {
  subscription = model->BalanceUpdatedStream.Add(this, [this](const Plinth::Balance::BalanceUpdate& update) {
    if (update.BalanceId == BalanceId) UpdateBalance(update.OldValue, update.Value);
  });
  // Catches up with changes missed while disabled. Zero stands in for the old value, so a balance
  // of 1500 counts as a gain of 1500, shown at once if no positive balance has been seen yet.
  UpdateBalance(0, model->GetBalance(BalanceId));
}

void BalanceView::OnDisable() {
  subscription.Cancel();
  StopCountUp();
}

void BalanceView::OnUpdate() {
  // From here on the flags speak of the new frame only.
  coveredNow = rolledNow = false;
  if (countUpTween) countUpTween->Update(Core::Time().delta);
}

void BalanceView::SetBalanceText(std::int64_t value) {
  alreadySet = true;
  // Kept so that a gain during a roll can go on from the number on screen.
  shownValue = value;
  for (const auto& label : balanceText) label->text = Core::FormatNumber(value, "n0");
}

void BalanceView::UpdateBalance(std::int64_t originalTokens, std::int64_t newTokens) {
  const bool isGain = originalTokens < newTokens;
  const bool rollsUp = isGain && alreadySet && balanceWasPositive && !skipFx;
  if (rollsUp) {
    // If a roll from 100 to 200 has reached 150 when the balance becomes 300, the new roll goes
    // from 150 to 300 and does not jump to 200 first.
    const std::int64_t from = countUpTween || countUpRoutine.IsActive() ? shownValue : originalTokens;
    StopCountUp();
    rollTarget = newTokens;
    countUpRoutine = StartRoutine(CountUp(from, newTokens));
    rolledNow = true;
    // The popup opened earlier in this frame, so the new roll ends at once.
    if (coveredNow && !onTop) FinishCountUp();
  } else if (originalTokens != newTokens) {
    // Used up by the next real change, gain or loss; an update with equal values leaves it set.
    skipFx = false;
    StopCountUp();
    SetBalanceText(newTokens);
  }
  // Set after the choice above, so the first positive balance does not itself roll.
  if (newTokens > 0) balanceWasPositive = true;
  if (!rollsUp && (isGain || onTop) && fxListener) fxListener->Dismiss();
}

// A gain that comes with a popup, as the win of a game that the popup stands still, is shown whole: what the
// popup covers may stand still, and a panel brought above the popups is shown its roll.
void BalanceView::OnModalStateChanged(bool isModal) {
  if (!isModal) return;
  coveredNow = true;
  if (rolledNow && !onTop) FinishCountUp();
}

// The tokens that fly in go on, and end as they would have.
void BalanceView::FinishCountUp() {
  // Stopped first, so that neither routine nor tween writes over the final number.
  StopCountUp();
  SetBalanceText(rollTarget);
}

// A roll is a routine while it waits and a tween afterwards, so both have to go.
void BalanceView::StopCountUp() {
  countUpRoutine.Cancel();
  countUpTween.Reset();
}

Core::Routine BalanceView::CountUp(std::int64_t from, std::int64_t to) {
  // By default a gain of 1000 takes 0.5 * 3 = 1.5 seconds, while a gain of 5 comes to about 0.35
  // and is raised to the minimum of 0.5.
  const float duration =
      std::max(CountUpSeconds, DynamicCountDurationMultiplier * std::log10(static_cast<float>(to - from)));
  if (fxListener && fxListener->WillPlay()) {
    fxListener->Play(duration);
    // Waits for the effect to start and then for one particle's life, so the number moves when the
    // tokens land.
    co_await Core::Until([this] { return fxListener->IsPlaying(); });
    co_await Core::Seconds(fxListener->ParticleLife());
  }
  countUpTween = Core::Make<Plinth::Utils::TokensTween>(from, to, duration);
  countUpTween->ValueUpdated.Add(this, &BalanceView::SetBalanceText);
  countUpTween->Completed.Add(this, [this] { countUpTween.Reset(); });
  SetBalanceText(from);
}

void BalanceView::OnSkipBalanceFx(const SkipBalanceFxSignal& signal) {
  if (signal.BalanceId == BalanceId) skipFx = true;
}

void BalanceView::UserUpgraded() {
  // For the token panel of a user with Facebook, the next change is set without a roll;
  // SetBalanceText then turns rolling on again.
  alreadySet = !userModel->User().HasFacebook() || BalanceId != "token";
}

void BalanceView::OnShowBalancePanelOnTopRequested(const std::string& balanceTypeId, bool needAnimate,
                                                   const Core::Action<>& panelShown) {
  if (balanceTypeId != BalanceId) return;
  // Raised before the animation, so the panel slides in above the popup.
  SetOnTop(true);
  topBarItem->AnimateShow(needAnimate, panelShown);
}

void BalanceView::OnHideBalancePanelFromTopRequested(const std::string& balanceTypeId, bool needAnimate,
                                                     const Core::Action<>& panelHidden) {
  if (balanceTypeId != BalanceId) return;
  // Lowered only after the animation, or the panel would drop behind the popup while still moving
  // out. The caller is told last, when the panel is back in its usual state.
  topBarItem->AnimateHide(needAnimate, {this, [this, panelHidden] {
                                          SetOnTop(false);
                                          topBarItem->Reset();
                                          panelHidden();
                                        }});
}

void BalanceView::SetOnTop(bool isOnTop) {
  onTop = isOnTop;
  // The panel does not take clicks while it lies above a popup.
  if (button) button->SetInteractable(!onTop);
  if (canvas) canvas->sortingOrder = onTop ? highestCanvasOrderInLayer : defaultCanvasOrderInLayer;
}

void BalanceFrameView::Describe(Core::TypeTable<BalanceFrameView>& type) {
  type.Base<Component>()
      .Field("userLabel", &BalanceFrameView::userLabel)
      .Field("balanceAmount", &BalanceFrameView::balanceAmount)
      .Field("satOutColor", &BalanceFrameView::satOutColor)
      .Field("satInColor", &BalanceFrameView::satInColor)
      .Method("SetColour", &BalanceFrameView::SetColour);
}

}  // namespace Qor::Modules::Balance
