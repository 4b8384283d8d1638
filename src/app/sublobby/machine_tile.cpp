/*
 * Runs one machine's tile: its lock, its jackpot card, its free medallion and its taps. SetMachine
 * gives the tile its model and hooks up the events, and the model's Owned and Unlocked flags then
 * decide what is shown. Owned means that the player may play; Unlocked means that the opening has
 * already been seen. UnlockElements applies the look, and MarkSeen records the opening and reports
 * it upwards. UpdateVisibility runs on a timer and on scrolling, and settles the lock of a tile
 * that comes into view.
 */
#include "app/sublobby/machine_tile.h"

#include "app/utility/ui_utils.h"
#include "core/text.h"
#include "core/timer.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Sublobby {

void SublobbyMachineView::Describe(Core::TypeTable<SublobbyMachineView>& type) {
  using Self = SublobbyMachineView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("newSign", &Self::newSign)
      .Field("button", &Self::button)
      .Field("levelText", &Self::levelText)
      .Field("machineAnimator", &Self::machineAnimator)
      .Field("unlockState", &Self::unlockState)
      .Field("showAnimation", &Self::showAnimation)
      .Field("idleAnimation", &Self::idleAnimation)
      .Field("lockedComponents", &Self::lockedComponents)
      .Field("disabledComponentsOnLock", &Self::disabledComponentsOnLock)
      .Field("machineLock", &Self::machineLock)
      .Field("videoImage", &Self::videoImage)
      .Field("videoUnlockColor", &Self::videoUnlockColor)
      .Field("videoLockColor", &Self::videoLockColor)
      .Field("disableWhenOutsideScreen", &Self::disableWhenOutsideScreen)
      .Field("jackpotName", &Self::jackpotName)
      .Field("jackpotView", &Self::jackpotView)
      .Field("jackpotText", &Self::jackpotText)
      .Field("jackpotUnlockColor", &Self::jackpotUnlockColor)
      .Field("jackpotLockColor", &Self::jackpotLockColor)
      .Field("freeMedallion", &Self::freeMedallion)
      .Field("claimErrorTitle", &Self::claimErrorTitle)
      .Field("claimErrorMessage", &Self::claimErrorMessage)
      .Field("adsTempUnlockTimerView", &Self::adsTempUnlockTimerView)
      .Field("OnUnlockElements", &Self::OnUnlockElements);
}

void SublobbyMachineView::Init(Services::ProgressiveJackpot::IProgressiveJackpotService& jackpots,
                               FreeMedallions::IFreeMedallionsService& freeMedallions,
                               AdsTempUnlockSlotMachine::IAdsTempUnlockSlotMachineService& tempUnlock,
                               Plinth::ScreenManagement::IScreenManager& screenManager,
                               Plinth::ScreenManagement::IPopupService& popupService,
                               ISublobbyAnalyticsService& analytics, Core::SignalBus& signalBus,
                               Plinth::Inventory::IInventoryService& inventory,
                               Services::ProgressiveJackpot::PlayedBets& playedBets) {
  this->jackpots = jackpots;
  this->freeMedallions = freeMedallions;
  this->tempUnlock = tempUnlock;
  this->screenManager = screenManager;
  this->popupService = popupService;
  this->analytics = analytics;
  this->signalBus = signalBus;
  this->inventory = inventory;
  this->playedBets = playedBets;
}

void SublobbyMachineView::OnCreate() {
  // Hidden before connecting, so that a configuration that arrives at once can show the card and
  // not be overruled.
  if (jackpotView) jackpotView->GetNode().SetActive(false);
  ConnectToJackpot();
  if (freeMedallion) freeMedallion->SetActive(false);
}

void SublobbyMachineView::OnStart() {
  if (machineAnimator) machineAnimator->Play(showAnimation);
}

void SublobbyMachineView::OnDestroy() {
  // The jackpot is released only while the app goes on running; during shutdown the service is
  // left alone.
  if (!Core::Runtime::Current().IsShuttingDown() && HasJackpot()) jackpots->ReleaseJackpotData(jackpotName);
}

// Also guards against a tile whose services have not been injected.
bool SublobbyMachineView::HasJackpot() const {
  return !Core::IsBlank(jackpotName) && jackpots && jackpots->IsActive();
}

void SublobbyMachineView::ConnectToJackpot() {
  constexpr float kReconnectSeconds = 5;
  if (!HasJackpot()) return;
  // The card shows the jackpot at the bet that the machine was last played at, as the machine's own meter
  // did, and at its least bet before it has been played: never at the bet of whichever machine was played
  // last.
  const auto show = [this] {
    jackpots->SetBet(jackpotName, playedBets->LastBetOn(jackpotName).value_or(0));
    if (jackpotView) jackpotView->GetNode().SetActive(true);
  };
  const auto retry = [this] {
    // Starts again from the top, so the retries end once the jackpot is no longer active.
    Core::After(kReconnectSeconds, {this, &SublobbyMachineView::ConnectToJackpot});
  };
  jackpots->GetJackpotConfiguration(jackpotName, {this, show}, {this, retry});
}

void SublobbyMachineView::SetMachine(MachineModel machine) {
  Model = std::move(machine);
  // Without a model nothing is hooked up, and the tile behaves like a placeholder.
  if (!Model) return;
  ProcessMachineUnlock();
  newSign->SetActive(Model->Product->IsNew());
  levelText->text = std::to_string(Model->UnlockLevel);
  machineLock->UnlockAnimationStartEvent.Add(this, &SublobbyMachineView::Unlock);
  machineLock->TempUnlockButtonClicked.Add(this,
                                           [this] { tempUnlock->ShowAdsTempUnlockPopup(Model->Product); });
  signalBus->Subscribe<ChooseSublobbySlotMachineSignal>(
      this, [this](const ChooseSublobbySlotMachineSignal& chosen) {
        // The signal reaches the tiles of all machines, so each compares the sku with its own.
        if (chosen.SlotMachineSku == Sku()) OnTap();
      });
  button->onClick.Add(this, &SublobbyMachineView::OnTap);
  OfferMedallion();
}

// Three cases. Owned and seen: open, with the lock gone. Owned but not seen: still shown locked
// while the lock plays its opening, whose start event leads to Unlock. Not owned: locked, with the
// button off.
void SublobbyMachineView::ProcessMachineUnlock() {
  const bool seen = Model->Owned && Model->Unlocked;
  UnlockElements(seen);
  button->SetInteractable(Model->Owned);
  if (seen) {
    machineLock->Disable();
  } else if (Model->Owned) {
    machineLock->Unlock();
    // UnlockElements(false) has just hidden the timer, so a machine that is owned for a limited
    // time needs it switched back on here.
    UpdateTempUnlock(true);
  }
}

void SublobbyMachineView::ProcessMachineLock() {
  // An earlier unlock may have put the lock away, so it is brought back before the rest of the
  // tile is dimmed.
  machineLock->GetNode().SetActive(true);
  UnlockElements(false);
  button->SetInteractable(false);
}

// Runs when the lock's opening starts, so the machine lights up along with it.
void SublobbyMachineView::Unlock() {
  machineAnimator->Play(unlockState);
  UnlockElements(true);
  MarkSeen();
}

void SublobbyMachineView::MarkSeen() {
  button->SetInteractable(true);
  // The exchange makes the report go out only on the change from unseen to seen. The view passes
  // it to the presenter, which records the unlock with the user.
  if (!std::exchange(Model->Unlocked, true)) OnMachineUnlocked.Raise(Sku());
}

void SublobbyMachineView::UnlockElements(bool unlock) {
  for (const auto& image : lockedComponents) image->grayscale = !unlock;
  if (videoImage) videoImage->color = unlock ? videoUnlockColor : videoLockColor;
  if (jackpotText) jackpotText->color = unlock ? jackpotUnlockColor : jackpotLockColor;
  for (const auto& node : disabledComponentsOnLock) node->SetActive(unlock);
  // Lets the lock panel or the timer follow each change of the look.
  UpdateTempUnlock(unlock);
  if (unlock) OnUnlockElements.Raise();
}

void SublobbyMachineView::UpdateTempUnlock(bool unlock) {
  // Offered only on a locked tile, and before the early return below, since a tile without a timer
  // can still have the offer.
  if (!unlock && tempUnlock->CanSlotMachineTempUnlock(Sku())) machineLock->ShowTempUnlockPanel();
  if (!adsTempUnlockTimerView) return;
  // The timer is for an item that is temporary and still running; a machine held for good shows
  // none.
  const bool isCounting = unlock && inventory->IsItemTemporary(Sku()) && !inventory->IsItemExpired(Sku());
  adsTempUnlockTimerView->SetActive(isCounting);
  if (isCounting)
    adsTempUnlockTimerView->Require<AdsTempUnlockSlotMachine::IAdsTempUnlockTimerView>().SetSku(Sku());
}

void SublobbyMachineView::OnTap() {
  // Checks ownership itself because a signal can arrive here without the button. Taps also wait
  // until the machine is idle, so none counts during its entrance or opening.
  if (!Model->Owned || !machineAnimator->CurrentState().IsName(idleAnimation)) return;
  OnMachineClicked.Raise(Model, Utils::ViewUtils::ViewportPosition(GetNode()));
}

void SublobbyMachineView::SetActivationPanel(Core::Ref<Engine::Node> panel) {
  constexpr float kUpdateSeconds = 0.1f;
  activationPanel = std::move(panel);
  // Checked once right away, so that the tile need not wait for the timer's first round.
  UpdateVisibility();
  Core::Every(kUpdateSeconds, {this, &SublobbyMachineView::UpdateVisibility});
}

void SublobbyMachineView::UpdateVisibility() {
  if (!activationPanel) return;
  const Engine::Rect band = activationPanel->WorldRect();
  const Engine::Rect tile = GetNode().WorldRect();
  const auto isInBand = [&](float x) { return band.Min().x < x && x < band.Max().x; };
  const bool isVisible = isInBand(tile.Min().x) || isInBand(tile.Max().x);
  // Acts only on a change, which keeps the frequent checks cheap. With a band from 0 to 1000, a
  // tile from 900 to 1325 is visible by its left edge, and one from 1100 to 1525 is not.
  if (std::exchange(visible, isVisible) == isVisible) return;
  // The lock is settled before the hidden nodes come back, so they do not appear in an outdated
  // state.
  if (isVisible && Model) UpdateLock();
  for (const auto& node : disableWhenOutsideScreen) node->SetActive(isVisible);
}

// A machine that unlocked out of sight is simply open when it scrolls in.
void SublobbyMachineView::UpdateLock() {
  UnlockElements(Model->Owned);
  if (!Model->Owned) return;
  machineLock->Disable();
  // Counts as seen although no opening was played, so it will not play later.
  MarkSeen();
}

void SublobbyMachineView::OfferMedallion() {
  constexpr std::int32_t kSortingOrder = 7;
  if (!freeMedallion || !freeMedallions->HasFreeMedallion(Model->Product->GameId())) return;
  auto& medallion = freeMedallion->Require<GildedEngine::PickableMedallion>();
  // Set before the medallion is shown, so that a pick always finds its handler.
  medallion.OnMedallionPicked = {this, &SublobbyMachineView::ClaimMedallion};
  freeMedallion->SetActive(true);
  medallion.SetLayer(kSortingOrder);
}

void SublobbyMachineView::ClaimMedallion() {
  // Stays up during the request and, on success, until the medallion has been collected; a failure
  // takes it down at once.
  screenManager->ShowSpinner();
  freeMedallions->ConsumeMedallion(Model->Product->GameId(), {this, &SublobbyMachineView::OnMedallionClaimed},
                                   {this, &SublobbyMachineView::OnClaimFailed});
}

void SublobbyMachineView::OnMedallionClaimed(std::int64_t tokens, std::int32_t medallions) {
  analytics->FireSublobbyReward(Model->Product->GameId(), tokens, medallions);
  freeMedallion->Require<GildedEngine::PickableMedallion>().Collect(
      {screenManager.Get(), &Plinth::ScreenManagement::IScreenManager::HideSpinner});
}

void SublobbyMachineView::OnClaimFailed() {
  screenManager->HideSpinner();
  Plinth::QorLog::LogError(claimErrorTitle);
  popupService->ShowMessageDialog(claimErrorTitle, claimErrorMessage);
  // After a failure the medallion goes away, so it cannot be picked again on this tile.
  freeMedallion->SetActive(false);
}

}  // namespace Qor::Modules::Sublobby
