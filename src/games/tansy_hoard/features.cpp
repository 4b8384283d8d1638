/*
 * Drives the on-screen side of the title's features and gathers what the scarabs pay. Views
 * register themselves with their presenters when they are injected, and a presenter without a view
 * ignores its calls. The bet-up panel follows the bet model, first only noting the zone and
 * reacting to it once activated. The win-line looper advances from one highlight's completion to
 * the next, so it runs until it is stopped. The scarab presenter takes prizes from the spin
 * replies, matches them with the tiles as each reel stops, and closes the spin once the reels
 * complete.
 */
#include "games/tansy_hoard/features.h"

#include <algorithm>
#include <set>

#include "core/format.h"
#include "core/runtime.h"
#include "core/timer.h"
#include "games/tansy_hoard/collector.h"

namespace Qor::Slots::TansyHoard {

using namespace TNHConstants;
using Utils::FormattingTools::FormatCoins;

// Reels.

void TNHReelContainerView::Describe(Core::TypeTable<TNHReelContainerView>& type) {
  using Self = TNHReelContainerView;
  type.Base<ReelContainerView>()
      .Inject(&Self::InitPresenter)
      .Field("fsReels", &Self::fsReels)
      .Field("baseReelsRoot", &Self::baseReelsRoot)
      .Field("freeReelsRoot", &Self::freeReelsRoot);
}

// Until this has run the presenter has no view, and its requests to swap the reels do nothing.
void TNHReelContainerView::InitPresenter(TNHFreeGamePresenter& freeGames) {
  freeGames.View = *this;
}

// Hands the free-game reels to the presentation model once. The flag makes a repeated call
// harmless until UnregisterFreeReels clears it.
void TNHReelContainerView::RegisterFreeGameReels() {
  if (freeGamesRegistered) return;
  freeGamesRegistered = true;
  reelContainerPresentationModel->RegisterTileConfig(config);
  for (const Core::Ref<Reels::ReelView>& reel : fsReels) {
    // The reel takes the container's tile height before it is registered. It goes to the model
    // with its node position and a bound InstantiateTile, through which the model asks this reel
    // for its tiles.
    reel->SetTileHeight(config.tileHeight);
    reelContainerPresentationModel->RegisterReel(reel->config, Engine::Vec2(reel->GetNode().Position()),
                                                 {reel.Get(), &Reels::ReelView::InstantiateTile});
  }
  // Sent once after the loop, so that listeners find the full set of reels and not a part of it.
  reelContainerPresentationModel->NotifyReelsRegistered();
}

void TNHReelContainerView::UnregisterFreeReels() {
  // Reads and clears the flag in one step: without an earlier registration nothing is
  // unregistered, and afterwards the reels can be registered again.
  if (!std::exchange(freeGamesRegistered, false)) return;
  for (const Core::Ref<Reels::ReelView>& reel : fsReels)
    reelContainerPresentationModel->UnregisterReel(reel->config);
}

// The base reels leave the model before the free-game reels enter it, so the two sets do not
// overlap there. The roots are switched in between, which makes the free reels' nodes active by
// the time they are registered.
void TNHReelContainerView::InitFreeGames() {
  UnregisterReels();
  if (baseReelsRoot) baseReelsRoot->SetActive(false);
  if (freeReelsRoot) freeReelsRoot->SetActive(true);
  RegisterFreeGameReels();
}

// The reverse swap in the same order. If the free reels were not registered, the first call
// returns on its flag, but the roots are still set and the base reels are still registered.
void TNHReelContainerView::InitBaseGames() {
  UnregisterFreeReels();
  if (freeReelsRoot) freeReelsRoot->SetActive(false);
  if (baseReelsRoot) baseReelsRoot->SetActive(true);
  RegisterReels();
}

// Pop-ups and the counter of free games.

void TNHPopUpPresenter::ShowFreeSpinPopUp() {
  if (View) View->ShowFreeSpinPopUp();
}
void TNHPopUpPresenter::ShowWinPopUp() {
  if (View) View->ShowWinPopUp();
}
void TNHPopUpPresenter::HideFreeSpinPopUp() {
  if (View) View->HideFreeSpinPopUp();
}
void TNHPopUpPresenter::HideWinPopUp() {
  if (View) View->HideWinPopUp();
}

void FSFreeGameView::Describe(Core::TypeTable<FSFreeGameView>& type) {
  using Self = FSFreeGameView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("freeSpinIntroPopUp", &Self::freeSpinIntroPopUp)
      .Field("freeSpinPopUpAnimator", &Self::freeSpinPopUpAnimator)
      .Field("noTextForFreespin", &Self::noTextForFreespin)
      .Field("winPopUp", &Self::winPopUp)
      .Field("winPopUpAnimator", &Self::winPopUpAnimator)
      .Field("winAmoutText", &Self::winAmoutText);
}

// Show calls read the model without a check, so it has to be set in the same call that makes the
// view reachable through the presenter.
void FSFreeGameView::Init(TNHPopUpPresenter& presenter, IFreeSpinsModel& freeSpins) {
  presenter.View = *this;
  model = freeSpins;
}

// Activates the pop-up, fills in the text and then starts the animation, so the old count is not
// what slides in. A model total of 12 reads "12 FREE GAMES".
void FSFreeGameView::ShowFreeSpinPopUp() {
  if (freeSpinIntroPopUp) freeSpinIntroPopUp->SetActive(true);
  if (noTextForFreespin) noTextForFreespin->text = std::to_string(model->TotalFreeSpins()) + " FREE GAMES";
  if (freeSpinPopUpAnimator) freeSpinPopUpAnimator->SetTrigger(ANIMATION_BETUP_SHOW_TRIGGER);
}

// Only triggers the animation and leaves the node active, since switching it off here would cut
// the hide animation short.
void FSFreeGameView::HideFreeSpinPopUp() {
  if (freeSpinPopUpAnimator) freeSpinPopUpAnimator->SetTrigger(ANIMATION_BETUP_HIDE_TRIGGER);
}

// The amount is a snapshot of the running total at this call. A total that changes while the
// pop-up is open shows at the next call.
void FSFreeGameView::ShowWinPopUp() {
  if (winPopUp) winPopUp->SetActive(true);
  // Grouped as the win box groups it; a round that won nothing reads 0.
  if (winAmoutText) winAmoutText->text = Core::FormatNumber(model->GetRunningTotalWin(), "#,0");
  if (winPopUpAnimator) winPopUpAnimator->SetTrigger(ANIMATION_BETUP_SHOW_TRIGGER);
}

void FSFreeGameView::HideWinPopUp() {
  if (winPopUpAnimator) winPopUpAnimator->SetTrigger(ANIMATION_BETUP_HIDE_TRIGGER);
}

void TNHFreeSpinButtonPresenter::ShowHideFSButton(bool show) {
  if (View) View->ShowHideFSButton(show);
}

void TNHFreeSpinButtonView::Describe(Core::TypeTable<TNHFreeSpinButtonView>& type) {
  using Self = TNHFreeSpinButtonView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("freeSpinButton", &Self::freeSpinButton)
      .Field("totalText", &Self::totalText);
}

// The subscription starts here, before the counter is first shown, so OnFreeSpinUpdated has to
// cope with updates that come too early.
void TNHFreeSpinButtonView::Init(IFreeSpinsModel& freeSpins, TNHFreeSpinButtonPresenter& presenter) {
  model = freeSpins;
  presenter.View = *this;
  freeSpins.Updated.Add(this, &TNHFreeSpinButtonView::OnFreeSpinUpdated);
}

void TNHFreeSpinButtonView::ShowHideFSButton(bool show) {
  if (show) return OnFreeSpinEnter();
  OnFreeSpinExit();
}

// Shows the node and takes a fresh total, so each round of free games starts from its own count.
void TNHFreeSpinButtonView::OnFreeSpinEnter() {
  if (freeSpinButton) freeSpinButton->SetActive(true);
  InitFreeSpinButton();
}

void TNHFreeSpinButtonView::OnFreeSpinExit() {
  if (freeSpinButton) freeSpinButton->SetActive(false);
}

// The total stays what it was when the counter was shown.
void TNHFreeSpinButtonView::InitFreeSpinButton() {
  // With 10 free games the suffix becomes "/10" and the label starts at "10/10". Later updates
  // replace the part before the slash, giving "9/10" when 9 remain.
  fsCounter = "/" + std::to_string(model->TotalFreeSpins());
  if (totalText) totalText->text = std::to_string(model->TotalFreeSpins()) + fsCounter;
}

void TNHFreeSpinButtonView::OnFreeSpinUpdated() {
  // An empty suffix means that the counter has not been shown yet, so there is no total to write
  // the remaining games against.
  if (totalText && !fsCounter.empty())
    totalText->text = std::to_string(model->RemainingFreeSpins()) + fsCounter;
}

// Bet zones.

void TNHBetUpPresenter::ActivateBetupFeature() {
  if (View) View->ActivateBetupView();
}
void TNHBetUpPresenter::UpdateLaunchStatus() {
  // From here on TireUpdated skips an update that leaves the total bet unchanged.
  if (View) View->ClearInitialLaunch();
}
void TNHBetUpPresenter::SetProgressBarState() {
  if (View) View->SetProgressBarState();
}

void TNHBetupView::Describe(Core::TypeTable<TNHBetupView>& type) {
  using Self = TNHBetupView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("OnProgressBarButton", &Self::OnProgressBarButton)
      .Field("betUpPopUpPanelAnimator", &Self::betUpPopUpPanelAnimator)
      .Field("betUpPanelAnimator", &Self::betUpPanelAnimator)
      .Field("toasterAnimator", &Self::toasterAnimator)
      .Field("betAmountText", &Self::betAmountText)
      .Field("toasterButton", &Self::toasterButton)
      .Field("leftInfoPanel", &Self::leftInfoPanel)
      .Field("rightMessagePanelMainTextField", &Self::rightMessagePanelMainTextField)
      .Field("rightMessagePanelMultiplierTextField", &Self::rightMessagePanelMultiplierTextField)
      .Field("delayTimeForPopUpShow", &Self::delayTimeForPopUpShow)
      .Field("coinFormat", &Self::coinFormat);
}

// Zone updates go to IntialTireUpdate at first, which stores the index and touches no animator.
// ActivateBetupView later moves the subscription to TireUpdated. A requested spin closes the
// pop-up panel.
void TNHBetupView::Init(IBetUpModel& betUp, IBetModel& bets, SpinRequestedSignal& spinRequested,
                        IAutoSpinModel& autoSpins, TNHBetUpPresenter& presenter) {
  betUpModel = betUp;
  betModel = bets;
  autoSpinModel = autoSpins;
  betUp.Updated.Add(this, &TNHBetupView::IntialTireUpdate);
  spinRequested.Event.Add(this, &TNHBetupView::CloseAll);
  presenter.View = *this;
  // Taken before the first pop effect changes the scale. OnUpdate works from this value and not
  // from the current scale, so repeated pops do not add up.
  if (rightMessagePanelMultiplierTextField)
    originalScaleValue = rightMessagePanelMultiplierTextField->GetNode().LocalScale();
}

// Zone 1's base bet at its first coin value; empty without a second zone.
std::string TNHBetupView::UnlockingBetText() const {
  const std::vector<Bets::BetUpZoneConfig>& zones = betUpModel->BetUpZones();
  // Both checks are needed before zones[1] and its first multiplier may be read.
  if (zones.size() < 2 || zones[1].BetMultipliers.empty()) return "";
  // A base bet of 75 and a first multiplier of 2 give 150 to format. A product too large for the
  // type is held at its limit and does not wrap round.
  return FormatCoins(Core::SaturatingMultiply(zones[1].BaseBet, zones[1].BetMultipliers.front()), coinFormat);
}

// An empty bet gives an empty text, so the toaster does not show the words around a missing
// amount.
std::string TNHBetupView::ToasterText() const {
  const std::string bet = UnlockingBetText();
  return bet.empty() ? "" : "BET " + bet + " TO UNLOCK";
}

// The toaster is driven by a bool that holds its state, so showing it again while it is shown
// changes nothing, unlike the triggers of the other panels.
void TNHBetupView::SetToaster(bool show) {
  if (toasterAnimator) toasterAnimator->SetBool("Show", show);
}

// Moves the subscription from the recording handler to the reacting one, then runs that handler
// with the zone recorded so far. Without the last call the panel would wait for the next change of
// bet.
void TNHBetupView::ActivateBetupView() {
  betUpModel->Updated.Remove(this, &TNHBetupView::IntialTireUpdate);
  betUpModel->Updated.Add(this, &TNHBetupView::TireUpdated);
  TireUpdated(currentbetIndex);
}

// Brings the panel in line with the bet's zone: 0 is locked and 1 is unlocked. A higher index
// changes neither the toaster nor the bar, but is still remembered as the last zone.
void TNHBetupView::TireUpdated(std::int32_t zoneIndex) {
  const std::int64_t bet = betModel->CurrentTotalBet();
  // Updates that keep the total bet are dropped, except during the initial launch. A dropped
  // update does not store its zone either.
  if (previousBet == bet && !isInitialLaunch) return;
  previousBet = bet;
  currentbetIndex = zoneIndex;
  if (zoneIndex == 1) {
    // isFirsTimeLaunch is false until the first full pass has ended. That pass also writes the
    // right panel's message and starts the pop; a later move from zone 0 to 1 just hides the
    // toaster and enables the bar. A bet change inside zone 1 does neither.
    if (!isFirsTimeLaunch && lastBetIndex != 1) {
      SetToaster(false);
      if (betUpPanelAnimator) betUpPanelAnimator->SetTrigger(ANIMATION_PROGRESSBAR_ENABLE_TRIGGER);
      if (rightMessagePanelMainTextField) rightMessagePanelMainTextField->text = MESSAGE_RIGHT_PANEL_ENABLE;
      if (rightMessagePanelMultiplierTextField)
        rightMessagePanelMultiplierTextField->text = FormatCoins(bet, coinFormat);
      ShowPopInPopOutEffect();
    } else if (isFirsTimeLaunch && lastBetIndex != 1) {
      SetToaster(false);
      if (betUpPanelAnimator) betUpPanelAnimator->SetTrigger(ANIMATION_PROGRESSBAR_ENABLE_TRIGGER);
    }
    // Runs for each accepted bet in zone 1, because there is nothing left to unlock and the button
    // must not raise the bet.
    if (toasterButton) toasterButton->SetInteractable(false);
    isToasterButtonEnabled = false;
  } else if (zoneIndex == 0) {
    // The right panel's locked message is written on the first pass alone. Without an unlocking
    // bet the amount is left blank, without its prefix.
    if (!isFirsTimeLaunch) {
      if (rightMessagePanelMainTextField) rightMessagePanelMainTextField->text = MESSAGE_RIGHT_PANEL_DISABLE;
      if (leftInfoPanel) leftInfoPanel->SetActive(true);
      const std::string unlocking = UnlockingBetText();
      if (rightMessagePanelMultiplierTextField)
        rightMessagePanelMultiplierTextField->text =
            unlocking.empty() ? "" : MESSAGE_RIGHT_PANEL_MINBET + unlocking;
    }
    // Runs for each accepted bet in zone 0, also when the zone before was 0, so the toaster and
    // its button return after a bet change.
    SetToaster(true);
    if (toasterButton) toasterButton->SetInteractable(true);
    isToasterButtonEnabled = true;
    if (betAmountText) betAmountText->text = ToasterText();
    if (betUpPanelAnimator) betUpPanelAnimator->SetTrigger(ANIMATION_PROGRESSBAR_DISABLE_TRIGGER);
  }
  // Opens the pop-up panel on the first full pass only, as the flag is set just below. The counter
  // starts from zero so that the panel stays for its whole delay.
  if (!isBetUpOn && !isFirsTimeLaunch) {
    if (betUpPopUpPanelAnimator) betUpPopUpPanelAnimator->SetTrigger(ANIMATION_BETUP_SHOW_TRIGGER);
    isBetUpOn = true;
    timeCounter = 0;
  }
  isFirsTimeLaunch = true;
  // Stored last, since the branches above compare against the zone of the previous pass.
  lastBetIndex = currentbetIndex;
}

// Serves both a requested spin and the timeout in OnUpdate. The trigger is sent only while the
// panel is open, so a spin with a closed panel leaves no hide waiting to close the next one.
void TNHBetupView::CloseAll() {
  if (isBetUpOn && betUpPopUpPanelAnimator) betUpPopUpPanelAnimator->SetTrigger(ANIMATION_BETUP_HIDE_TRIGGER);
  isBetUpOn = false;
}

// Puts the panel into its unlocked look with the bet as it is now, so OnProgressBarButton has to
// change the bet before calling this. It also restarts the timeout and marks the panel as open,
// which lets OnUpdate close it.
void TNHBetupView::ShowMessage() {
  SetToaster(false);
  if (betUpPanelAnimator) betUpPanelAnimator->SetTrigger(ANIMATION_PROGRESSBAR_ENABLE_TRIGGER);
  if (rightMessagePanelMainTextField) rightMessagePanelMainTextField->text = MESSAGE_RIGHT_PANEL_ENABLE;
  if (rightMessagePanelMultiplierTextField)
    rightMessagePanelMultiplierTextField->text = FormatCoins(betModel->CurrentTotalBet(), coinFormat);
  if (toasterButton) toasterButton->SetInteractable(false);
  isToasterButtonEnabled = false;
  ShowPopInPopOutEffect();
  timeCounter = 0;
  isBetUpOn = true;
}

// Raises the bet to the unlocking one; without a second zone there is none to raise it to.
void TNHBetupView::OnProgressBarButton() {
  const std::vector<Bets::BetUpZoneConfig>& zones = betUpModel->BetUpZones();
  const bool canRaise = zones.size() >= 2 && !zones[1].BetMultipliers.empty();
  // The bet is raised only from zone 0, with the button enabled, outside auto spins and with a bet
  // to raise it to. In other cases an open panel is left alone and a closed one goes on to
  // ShowMessage.
  if (isToasterButtonEnabled && !autoSpinModel->IsAutoSpins() && currentbetIndex == 0 && canRaise) {
    // Withdraws a hide that the animator has not acted on yet, which could otherwise close the
    // panel just after it is shown.
    if (betUpPopUpPanelAnimator) betUpPopUpPanelAnimator->ResetTrigger(ANIMATION_BETUP_HIDE_TRIGGER);
    // The button is switched off before the bet changes, so a further tap, or one arriving during
    // the change, fails the check above.
    SetToaster(false);
    if (toasterButton) toasterButton->SetInteractable(false);
    isToasterButtonEnabled = false;
    // The bet model takes 32-bit values. Saturate holds a larger one at the limit, so
    // 5,000,000,000 becomes 2,147,483,647 and does not turn into an unrelated bet.
    betModel->SetCurrentBaseBet(Core::Saturate<std::int32_t>(zones[1].BaseBet));
    betModel->SetCurrentCoinValue(Core::Saturate<std::int32_t>(zones[1].BetMultipliers.front()));
    // A panel that is already open needs neither a second show trigger nor a new message, and its
    // timeout runs on.
    if (isBetUpOn) return;
    if (betUpPopUpPanelAnimator) betUpPopUpPanelAnimator->SetTrigger(ANIMATION_BETUP_SHOW_TRIGGER);
  } else if (isBetUpOn) {
    return;
  }
  ShowMessage();
}

// Reapplies the look of the stored zone without TireUpdated's check for an unchanged bet. Here any
// zone above 0 counts as unlocked; zone 0 brings back the toaster, its button and its text.
void TNHBetupView::SetProgressBarState() {
  if (currentbetIndex > 0) {
    if (betUpPanelAnimator) betUpPanelAnimator->SetTrigger(ANIMATION_PROGRESSBAR_ENABLE_TRIGGER);
    return;
  }
  SetToaster(true);
  if (toasterButton) toasterButton->SetInteractable(true);
  isToasterButtonEnabled = true;
  if (betAmountText) betAmountText->text = ToasterText();
}

// Runs two separate clocks: the pop of the amount, which is idle while popElapsed is negative, and
// the timeout of the pop-up panel.
void TNHBetupView::OnUpdate() {
  const float delta = Core::Time().delta;
  if (popElapsed >= 0 && rightMessagePanelMultiplierTextField) {
    popElapsed += delta;
    // Time is counted in halves of 0.2 each, growing and then shrinking. At 0.1 elapsed, half is
    // 0.5 and the scale 1.1 times rest; at 0.2 it peaks at 1.2; at 0.3, half is 1.5, grow is 0.5
    // and the scale 1.1 again. The cap of 2 makes a long frame land exactly on the rest scale.
    const float half = std::min(popElapsed / 0.2f, 2.0f);
    const float grow = half <= 1 ? half : 2 - half;
    const Engine::Vec3 rest = originalScaleValue;
    // Only y and z grow; x keeps its rest value throughout.
    rightMessagePanelMultiplierTextField->GetNode().SetLocalScale(
        {rest.x, rest.y * (1 + 0.2f * grow), rest.z * (1 + 0.2f * grow)});
    // Ends the effect after the rest scale has been written, so the label is not left slightly
    // enlarged.
    if (half >= 2) popElapsed = -1;
  }
  if (!isBetUpOn) return;
  timeCounter += delta;
  // The panel closes on the first frame in which the summed time reaches the delay.
  if (timeCounter < delayTimeForPopUpShow) return;
  CloseAll();
  timeCounter = 0;
}

// The pay table.

void TNHDynamicPayTable::Describe(Core::TypeTable<TNHDynamicPayTable>& type) {
  using Self = TNHDynamicPayTable;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("OnPayTableCLosed", &Self::OnPayTableCLosed)
      .Field("paylineCount", &Self::paylineCount)
      .Field("featureFees", &Self::featureFees)
      .Field("freeSpinReward3", &Self::freeSpinReward3)
      .Field("freeSpinReward4", &Self::freeSpinReward4)
      .Field("freeSpinReward5", &Self::freeSpinReward5);
}

void TNHDynamicPayTable::Init(IBetUpModel& betUp, IPaylinesModel& paylines,
                              Keypad::IGlobalKeypadExecutor& keypad, ITNHScarabDataModel& data,
                              TNHScarabFeaturePresenter& scarabs) {
  betUpModel = betUp;
  paylinesModel = paylines;
  keypadModes = keypad;
  dataModel = data;
  scarabFeature = scarabs;
}

// Set once, when the page is first shown. Without a second zone there is no fee to show.
void TNHDynamicPayTable::OnEnable() {
  // A page enabled before Init has run leaves the flag unset, so a later enable still fills it in.
  if (shown || !paylinesModel) return;
  shown = true;
  // Half the payline count is shown: 50 lines read 25, and an odd count is rounded down.
  const std::int64_t half = Core::Count(paylinesModel->Paylines()) / 2;
  if (paylineCount) paylineCount->text = std::to_string(half);
  const std::vector<Bets::BetUpZoneConfig>& zones = betUpModel->BetUpZones();
  // The fee is what zone 1's base bet adds to that half. With a base bet of 75 and 50 lines it is
  // 75 - 25 = 50.
  if (featureFees) featureFees->text = zones.size() >= 2 ? std::to_string(zones[1].BaseBet - half) : "";
  const std::vector<std::int32_t>& counts = dataModel->ScarabFeatureInitData.FreeSpinCountList;
  const std::array labels{freeSpinReward3.Get(), freeSpinReward4.Get(), freeSpinReward5.Get()};
  // The list is matched by position, its first count going to the label for 3. The loop ends at
  // the shorter side: surplus counts are ignored, and labels without a count keep their text.
  for (std::size_t index = 0; index < labels.size() && index < counts.size(); ++index) {
    if (labels[index] != nullptr) labels[index]->text = std::to_string(counts[index]);
  }
}

// Gives the keypad back its idle mode and turns the scarab sparkle on again, which the open page
// does not do by itself.
void TNHDynamicPayTable::OnPayTableCLosed() {
  keypadModes->SetMode("IDLE");
  scarabFeature->EnableDisableSparkle(true);
}

// The win-line loop.

void TNHWinLinesAnimationLooper::Describe(Core::TypeTable<TNHWinLinesAnimationLooper>& type) {
  type.Inject(&TNHWinLinesAnimationLooper::Init);
}

// The first five services are required. The four fetched with TryResolve may be absent, so each
// use of them needs a null check.
void TNHWinLinesAnimationLooper::Init(Core::Container& container) {
  highlight = container.Resolve<ITileHighlightPresenter>();
  tiles = container.Resolve<IVisibleStoppedTilesModel>();
  sources = container.Resolve<Audio::IAudioSources>();
  tileAudio = container.Resolve<Audio::ITileAudioProvider>();
  spinData = container.Resolve<ISpinDataProvider>();
  paylines = container.TryResolve<IPaylinesHighlightPresenter>();
  messages = container.TryResolve<MessageDisplay::IMessageDisplayExecutor>();
  winMessage = container.TryResolve<WinPresentation::Features::WinLines::IWinMessagePresenter>();
  tiers = container.TryResolve<WinTiersSystem::IWinTiersPresentation>();
}

void TNHWinLinesAnimationLooper::StartLooping(std::vector<WinLineVO> lines,
                                              const InformationPhase::LoopingOptions& loopingOptions) {
  // An empty list returns before anything is touched, so a loop that is already running goes on.
  if (lines.empty()) return;
  // Drops a step still waiting from an earlier loop, which would otherwise advance the new one too
  // soon.
  delay.Clear();
  winLineVOs = std::make_shared<const std::vector<WinLineVO>>(std::move(lines));
  options = loopingOptions;
  currentIndex = 0;
  playWinLineSFX = true;
  ChangeLine();
}

// Takes effect at once, in the middle of a pass.
void TNHWinLinesAnimationLooper::StopLooping(Core::Action<> onStopped) {
  // Raised on each call, even if no loop is running, so listeners must not take it as proof that
  // lines were shown.
  WinlinesCompleted.Raise();
  if (!winLineVOs) return onStopped();
  // The list goes first. If stopping the highlight reports a completion, ChangeLine then finds no
  // list and finishes the stop instead of showing another line.
  winLineVOs.reset();
  playWinLineSFX = false;
  onStopComplete = std::move(onStopped);
  delay.Clear();
  highlight->Stop();
  if (paylines) paylines->HideAll();
  if (winMessage) winMessage->Hide();
  // Empty if ChangeLine has already run the action during the stop. Take empties it before the
  // call, so it runs once.
  if (onStopComplete) onStopComplete.Take()();
}

// The symbol that stands in on the line, such as a wild, sounds in place of the line's own.
std::string TNHWinLinesAnimationLooper::SoundSymbolOf(const WinLineVO& line) const {
  // The first winning cell that shows another symbol decides. On a line of "A" whose tiles read A,
  // W, A the result is "W"; cells without a stopped tile are passed over.
  for (const GridCoord coord : line.WinCoordinates) {
    const Core::Ref<ITileView> tile = tiles->GetTileForCoord(coord);
    if (tile && tile->SymbolId() != line.SymbolID) return tile->SymbolId();
  }
  return line.SymbolID;
}

// Shows the current line with its highlight, sound, payline and messages, then moves the index on.
// There is no timer: the highlight's completion calls this again, and a cleared list ends the
// chain.
void TNHWinLinesAnimationLooper::ChangeLine() {
  if (!winLineVOs) {
    if (onStopComplete) onStopComplete.Take()();
    return;
  }
  // This copy keeps the list alive for the rest of the method. A WinlineShown handler may stop the
  // loop, which resets the member while line still refers into the list.
  const std::shared_ptr<const std::vector<WinLineVO>> shown = winLineVOs;
  const WinLineVO& line = (*shown)[currentIndex];
  highlightRequest.Coords.assign(line.WinCoordinates.begin(), line.WinCoordinates.end());
  highlightRequest.Animation = TileAnimation::WIN;
  highlightRequest.HasDarkOverlay = options.withDarkOverlay;
  highlightRequest.HasHighlight = true;
  // Marks a completion that arrives from inside Start. Showing the next line there would run
  // before the index below has moved and would repeat this line.
  startingHighlight = true;
  highlight->Start(highlightRequest, {this, &TNHWinLinesAnimationLooper::OnHighlightCompleted});
  startingHighlight = false;
  WinlineShown.Raise(line);
  // Sound belongs to the first pass: the flag drops when the index wraps, so later passes are
  // silent.
  if (options.withAudio && playWinLineSFX)
    sources->SoundEffects().PlayOneShot(tileAudio->GetAudioForSymbol(SoundSymbolOf(line)));
  if (paylines) {
    paylines->HideAll();
    paylines->ShowWinline(line, options.winLineCoinFormat);
  }
  // The win message gives way while a win tier is being shown. Without a tier service it is shown
  // for each line.
  if (winMessage && !(tiers && tiers->IsShowingWin())) winMessage->Show(line);
  if (options.shouldShowMessage && messages) ShowMessage(line);
  // With three lines the index runs 0, 1, 2 and back to 0.
  if (++currentIndex >= shown->size()) {
    currentIndex = 0;
    playWinLineSFX = false;
  }
}

// A highlight that ends at once, such as the empty one, holds its line for a frame.
void TNHWinLinesAnimationLooper::OnHighlightCompleted() {
  if (!startingHighlight) return ChangeLine();
  // Tied to the delay scope, so a stop or a new start in the meantime cancels the step.
  Core::After(0, {&delay, [this] { ChangeLine(); }});
}

// A scatter line with icons names the scatters on the whole grid, shown by one icon.
void TNHWinLinesAnimationLooper::ShowMessage(const WinLineVO& line) {
  const std::string win = Utils::FormattingTools::FormatCoins(line.WinValue, options.coinFormat);
  // Here the third argument is the number of scatters on the grid and not the line's ways, and the
  // ways format is used whatever withWaysMessageFormat says.
  if (options.withIconsOnMessage && line.SymbolID == "S") {
    std::int64_t scatters = 0;
    for (const auto& reel : spinData->GetReelGridSymbols())
      scatters += std::ranges::count(reel, line.SymbolID);
    const std::vector<Core::Value> arguments = {Core::Value(win), Core::Value(line.PaylineID),
                                                Core::Value(scatters)};
    return messages->ShowWithIcons(Core::FormatValues(options.waysMessageFormat, arguments),
                                   options.messageContainerId, {line.SymbolID});
  }
  const std::int32_t ways = line.CalculatedWays();
  // A single way falls back to the plain format. Both formats get the same three arguments in the
  // same order: win, payline and ways.
  const bool isWays = options.withWaysMessageFormat && ways > 1;
  const std::vector<Core::Value> arguments = {Core::Value(win), Core::Value(line.PaylineID),
                                              Core::Value(ways)};
  const std::string text =
      Core::FormatValues(isWays ? options.waysMessageFormat : options.messageFormat, arguments);
  if (!options.withIconsOnMessage) return messages->Show(text, options.messageContainerId);
  // One icon is shown for each reel that takes part, however many cells it has. Cells on reels 0,
  // 1, 1 and 2 give three icons.
  std::set<int> reels;
  for (const GridCoord coord : line.WinCoordinates) reels.insert(coord.x);
  messages->ShowWithIcons(text, options.messageContainerId, std::vector(reels.size(), line.SymbolID));
}

// The reel-top collector.

CollectionModelPresenter::CollectionModelPresenter(IBetUpModel& betUp) {
  betUp.Updated.Add(this, &CollectionModelPresenter::BetTierChanged);
}

// Tier 0 does not collect and higher tiers do. The state is kept even without a view or a progress
// bar to show it on.
void CollectionModelPresenter::BetTierChanged(std::int32_t tier) {
  isCollecting = tier > 0;
  if (collectionView && collectionView->ProgressBar)
    collectionView->ProgressBar->ToggleProgressbar(isCollecting);
}

void CollectionModelPresenter::RegisterView(CollectionView& view) {
  collectionView = view;
}

// Seeds the reel values from the user data. The view has to be registered beforehand for its reel
// tops to receive their prizes here.
void CollectionModelPresenter::InitializeCollection(const Core::Value& userData) {
  data = userData;
  const Core::Value tokens = userData[GAME_REEL_MODEL_KEY][GAME_REEL_TOKENS_KEY];
  std::vector<std::int64_t> values;
  // Tokens that are not a map count as size 0 and give an empty list. A map of five entries is
  // read as reels 0 to 4.
  for (int reel = 0; reel < static_cast<int>(tokens.IsMap() ? tokens.Size() : 0); ++reel)
    values.push_back(ByReel(tokens, reel));
  if (collectionView) {
    for (int reel = 0; reel < Core::Count(collectionView->reelTokens); ++reel) {
      if (ReelTopView* top = collectionView->reelTokens[reel].Get()) top->SetPrize(ByReel(tokens, reel));
    }
  }
  UpdateReelsData(std::move(values));
}

void CollectionModelPresenter::UpdateReelsData(std::vector<std::int64_t> values) {
  collectionDataForBet.CollectionForEachReel = std::move(values);
}

// The value is scaled by 43, so 21.5 fills the bar to 0.5. The view is looked up when the delay
// ends, so one that registers in the meantime is still updated, and the fill used is the latest
// one stored.
void CollectionModelPresenter::InitProgressBar(double value) {
  progressBarValue = static_cast<float>(value / 43);
  Core::After(2, {&delay, [this] {
                    if (collectionView && collectionView->ProgressBar)
                      collectionView->ProgressBar->UpdateProgressBar(progressBarValue, true);
                  }});
}

void CollectionModelPresenter::InitPotValue(std::int64_t value) {
  potValue = value;
  if (collectionView && collectionView->ProgressBar)
    collectionView->ProgressBar->UpdatePotValue(static_cast<double>(value));
}

void TNHScarabPresenter::Describe(Core::TypeTable<TNHScarabPresenter>& type) {
  type.Inject(&TNHScarabPresenter::Init);
}

void TNHScarabPresenter::Init(Reels::IReelsContainerPM& reels, IVisibleStoppedTilesModel& tiles,
                              IReelsGridStateModel& grid, ISpinDataProvider& spins,
                              ITNHCollectionModel& collection,
                              Core::Named<int, "NumberOfReels"> numberOfReels,
                              Qor::Services::NetworkServices::IBalanceModel& balance) {
  spinData = spins;
  balanceModel = balance;
  stoppedTiles = tiles;
  gridState = grid;
  collectionModel = collection;
  reelCount = numberOfReels.value;
  spins.SpinDataUpdated.Add(this, &TNHScarabPresenter::UpdateData);
  reels.Started.Add(this, &TNHScarabPresenter::OnSpinStarted);
  reels.Completed.Add(this, &TNHScarabPresenter::OnSpinCompleted);
}

// Takes each part of the reply only if it is present as a map. A reply without one keeps the
// earlier values, which the reel stops then go on using.
void TNHScarabPresenter::UpdateData() {
  const auto result = spinData->CurrentSpinResult();
  if (!result) return;
  const Core::Value& values = result->GameSpecificValues;
  if (values[GAME_TOKEN_VALUES_KEY].IsMap()) {
    reelTokenValues = values[GAME_TOKEN_VALUES_KEY];
    std::vector<std::int64_t> list;
    for (const auto& [key, value] : reelTokenValues.Members()) list.push_back(ParseInt64(value));
    collectionModel->UpdateReelsData(std::move(list));
  }
  if (values[DATA_SUPER_BONUS_KEY].IsMap()) {
    // Inside a present map, a missing or non-numeric entry resets its value to 0.
    progress = values[DATA_SUPER_BONUS_KEY][GAME_PROGRESS_KEY].TryDouble().value_or(0);
    potValue = values[DATA_SUPER_BONUS_KEY][PICKER_DATA_VALUE_KEY].TryDouble().value_or(0);
  }
  if (values[GAME_CLAIMED_TOKEN_VALUES_KEY].IsMap()) {
    claimedTokenValues = values[GAME_CLAIMED_TOKEN_VALUES_KEY];
    // The next state counts as well, so the spin that leads into the free games already fills
    // their copy. Replies outside them leave the copy as it was.
    if (spinData->GameState() == GAME_FREE_SPINS_KEY || spinData->NextGameState() == GAME_FREE_SPINS_KEY)
      claimedTokenValuesInFreeSpins = claimedTokenValues;
  }
}

void TNHScarabPresenter::OnSpinStarted() {
  // Drops the subscriptions of the previous spin first, as a reel would otherwise report its stop
  // twice. The flags are then reset, one for each reel.
  reelStops.Clear();
  handledReels.assign(reelCount, false);
  for (int reel = 0; reel < reelCount; ++reel) {
    gridState->GetReelSpinEvents(reel).SpinCompleted.Add(&reelStops,
                                                         [this](int stopped) { OnReelStopped(stopped); });
  }
  scatterSymbols.clear();
}

void TNHScarabPresenter::RegisterView(TNHCollectionScript& view) {
  script = view;
}

// Without a collection script the scarab is not queued.
void TNHScarabPresenter::AddNewText(FlyingScarabView& scarab) {
  if (script) script->blueScarabs.emplace_back(scarab);
}

// Pays the prize that the reel top holds at this moment. An unknown reel, a missing top or a
// missing script pays nothing.
void TNHScarabPresenter::GiveAway(int reelIndex) {
  const std::vector<Core::Ref<ReelTopView>>* tops = getReelTops();
  if (tops == nullptr || reelIndex < 0 || reelIndex >= Core::Count(*tops) || !(*tops)[reelIndex]) return;
  balanceModel->AddToBalance((*tops)[reelIndex]->prize, Qor::Services::NetworkServices::BalanceType::token);
}

// The pointer leads into the script's own vector, so callers should use it at once and not keep
// it.
const std::vector<Core::Ref<ReelTopView>>* TNHScarabPresenter::getReelTops() const {
  return script ? &script->reelTops : nullptr;
}

// In the base game only the three rows of the window count; a golden scarab joins when it pays. The symbols'
// scarab views play only while a collection script is on the scene; without one the scarabs are still
// gathered.
void TNHScarabPresenter::OnReelStopped(int reel) {
  // Marked before the tiles are read, which keeps OnSpinCompleted from handling the same reel
  // again.
  if (reel >= 0 && reel < Core::Count(handledReels)) handledReels[reel] = true;
  const bool freeGames = spinData->CurrentSpinResult() && spinData->GameState() == GAME_FREE_SPINS_KEY;
  const TileList tiles = stoppedTiles->GetTilesOnReel(reel);
  const std::vector<Core::Ref<ReelTopView>>* tops = getReelTops();
  // A reel without a top counts as having shown 0.
  const std::int64_t topPrize =
      tops != nullptr && reel < Core::Count(*tops) && (*tops)[reel] ? (*tops)[reel]->prize : 0;
  for (int row = 0; row < Core::Count(tiles); ++row) {
    if (!tiles[row] || (!freeGames && row > 2)) continue;
    const std::string& id = tiles[row]->SymbolId();
    Engine::Node& node = tiles[row]->TileNode();
    if (id == BLUE_SCARAB) {
      auto* view = tops != nullptr ? node.GetInChildren<BlueScarabView>() : nullptr;
      if (freeGames) {
        // In free games a blue scarab is recorded with its reel's claimed prize even if that prize
        // is 0, and even if its tile has no scarab view.
        const std::int64_t prize = ByReel(claimedTokenValuesInFreeSpins, reel);
        if (view != nullptr) view->AddPrizeToReel(reel, prize, true, reel, row);
        scatterSymbols.push_back({{reel, row}, prize});
      } else if (view != nullptr) {
        // In the base game the scarab carries only the growth of the reel's value: with 120 in the
        // reply and 100 on the top it brings 20. Nothing is gathered for the scatter line.
        view->AddPrizeToReel(reel, ByReel(reelTokenValues, reel) - topPrize, false, 0, 0);
      }
    } else if (!freeGames && id == GOLDEN_SCARAB) {
      // The view plays its collection whatever the prize, but only a positive prize enters the
      // gathered list. Golden scarabs are passed over in free games.
      const std::int64_t prize = ByReel(claimedTokenValues, reel);
      if (auto* view = tops != nullptr ? node.GetInChildren<GoldenScarabView>() : nullptr) {
        view->Prize = prize;
        view->Collect(reel, reel, row);
      }
      if (prize > 0) scatterSymbols.push_back({{reel, row}, prize});
    }
  }
  if (GoldenScarabCollectionCompleted) GoldenScarabCollectionCompleted();
}

// The end of the spin is told while the last reel still tells its stop, to the handlers before this one:
// a reel whose stop has not reached the presenter yet is handled first, so that its scarabs count.
void TNHScarabPresenter::OnSpinCompleted() {
  for (int reel = 0; reel < Core::Count(handledReels); ++reel)
    if (!handledReels[reel]) OnReelStopped(reel);
  // Each reel has been handled by now. Dropping the subscriptions keeps a stop that is still being
  // told from gathering the same scarabs a second time.
  reelStops.Clear();
  // Cancels a collection still waiting from an earlier spin, so that one run follows this one. The
  // script is checked when the delay ends, not now.
  collection.Clear();
  Core::After(0.2, {&collection, [this] {
                      if (script) script->Collect();
                    }});
}

// Builds one line over the gathered cells, with the symbol "S" that the looper's message treats as
// a scatter. Its value is the running total: prizes of 50 and 30 on a total of 0 give 80, and a
// second call for the same scarabs gives 160.
std::optional<WinLineVO> TNHScarabPresenter::GetScatterWinLines() {
  if (scatterSymbols.empty()) return std::nullopt;
  WinLineVO line;
  line.SymbolID = "S";
  line.PaylineID = "Scatter";
  for (const CollectedScarab& scarab : scatterSymbols) {
    line.WinCoordinates.push_back(scarab.cell);
    scatterWinAmount = Core::SaturatingAdd(scatterWinAmount, scarab.Prize);
  }
  line.WinValue = scatterWinAmount;
  line.WinsInARow = 1;
  line.Ways = 1;
  return line;
}

}  // namespace Qor::Slots::TansyHoard
