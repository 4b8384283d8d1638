/*
 * Links the keypad and the win boxes to the events and signals that drive them. The components
 * receive their sources in Init and then react to what is raised, mostly by setting a text, a node
 * or an animator flag. The free-spins win box also works frame by frame: amounts enter a queue,
 * and each update advances one count until the queue is empty. The bet buttons send stops outward,
 * to the messages, the main animator, the tiles and the wild overlays.
 */
#include "games/yarrow_plains/keypad.h"

#include "core/runtime.h"
#include "core/signal_bus.h"
#include "games/yarrow_plains/features.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::YarrowPlains {

void BetButtonsListener::Describe(Core::TypeTable<BetButtonsListener>& type) {
  using Self = BetButtonsListener;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("decreaseBetButton", &Self::decreaseBetButton)
      .Field("increaseBetButton", &Self::increaseBetButton);
}

void BetButtonsListener::Init(MainAnimator::CustomEvents::IMainAnimatorCustomParameterExecutor& mainAnimator,
                              MessageDisplay::IMessageDisplayExecutor& messages,
                              IVisibleStoppedTilesModel& tiles, Core::SignalBus& bus) {
  animator = mainAnimator;
  messageDisplay = messages;
  stoppedTiles = tiles;
  signals = bus;
  for (const Core::Ref<Engine::Button>& button : {decreaseBetButton, increaseBetButton}) {
    if (button) button->onClick.Add(this, &BetButtonsListener::Stop);
  }
}

void BetButtonsListener::Stop() {
  messageDisplay->Clear(MessageDisplay::MessageDisplayView::DEFAULT);
  animator->SetBoolParameter("BoolToaster", false);
  for (int reel = 0; reel < stoppedTiles->GetNumReels(); ++reel) {
    for (const Core::Ref<ITileView>& tile : stoppedTiles->GetTilesOnReel(reel)) {
      if (tile) tile->TileAnimator().Animate(TileAnimation::STOP);
    }
  }
  // Without coordinates the signal reaches every wild overlay, not just those of the line shown
  // last.
  signals->Fire(WildAnimationSignal{"TriggerStop", std::nullopt});
}

void WinBoxController::Describe(Core::TypeTable<WinBoxController>& type) {
  using Self = WinBoxController;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("winBoxLabel", &Self::winBoxLabel)
      .Field("freespinsWinBoxLabel", &Self::freespinsWinBoxLabel);
}

void WinBoxController::Init(Core::SignalBus& bus) {
  bus.Subscribe<SetWinBoxLabelSignal>(this, &WinBoxController::SetLabel);
}

// Both boxes get the same text exactly as sent, so any coin formatting has to be done by the
// sender.
void WinBoxController::SetLabel(const SetWinBoxLabelSignal& signal) {
  if (winBoxLabel) winBoxLabel->text = signal.labelText;
  if (freespinsWinBoxLabel) freespinsWinBoxLabel->text = signal.labelText;
}

void YarrowPlainsFreeSpinsWinBox::Describe(Core::TypeTable<YarrowPlainsFreeSpinsWinBox>& type) {
  using Self = YarrowPlainsFreeSpinsWinBox;
  type.Base<BaseKeypadElement>()
      .Inject(&Self::Init)
      .Field("coinFormat", &Self::coinFormat)
      .Field("textComponent", &Self::textComponent)
      .Field("winAmountProgressTime", &Self::winAmountProgressTime);
}

void YarrowPlainsFreeSpinsWinBox::Init(Keypad::IWinBoxPM& pm) {
  winBoxPM = pm;
  // If the box was enabled before winBoxPM was set, OnEnable returned without subscribing, so it
  // is run again here. For a box still hidden, the subscription waits until it is shown.
  if (IsActiveAndEnabled()) OnEnable();
}

// The box hears of wins only while it is shown; hidden, it drops the count under way.
void YarrowPlainsFreeSpinsWinBox::OnEnable() {
  if (!winBoxPM) return;
  winBoxPM->OnShowWinAmount.Add(this, &YarrowPlainsFreeSpinsWinBox::OnShowWinAmount);
  winBoxPM->OnClearWinAmount.Add(this, &YarrowPlainsFreeSpinsWinBox::OnClearWinAmount);
}

void YarrowPlainsFreeSpinsWinBox::OnDisable() {
  if (winBoxPM) {
    // Undoes what OnEnable added; otherwise a box shown again would be subscribed twice and queue
    // each win twice.
    winBoxPM->OnShowWinAmount.RemoveAll(this);
    winBoxPM->OnClearWinAmount.RemoveAll(this);
  }
  updatingWinAmount = false;
  stepping = false;
}

// Amounts are totals to reach, not sums to add: from 0, the wins 100 and 250 count from 0 to 100,
// then from 100 to 250. A win that arrives during a step waits in the queue.
void YarrowPlainsFreeSpinsWinBox::OnShowWinAmount(std::int64_t amount) {
  winList.push_back(amount);
  updatingWinAmount = true;
}

// A clear also ends the step under way, which would otherwise write the old amount again.
void YarrowPlainsFreeSpinsWinBox::OnClearWinAmount() {
  currentWinAmount = 0;
  winList.clear();
  stepping = false;
  updatingWinAmount = false;
  textComponent.SetText("");
}

void YarrowPlainsFreeSpinsWinBox::Display(std::int64_t amount) {
  textComponent.SetText(Utils::FormattingTools::FormatCoins(amount, coinFormat));
  frameCounter = 0;
}

// The label changes on every fourth frame; with no time to count in, it shows the amount at once.
void YarrowPlainsFreeSpinsWinBox::OnUpdate() {
  if (!updatingWinAmount) return;
  if (!stepping) {
    if (winList.empty()) {
      updatingWinAmount = false;
      return;
    }
    target = winList.front();
    winList.pop_front();
    elapsed = 0;
    frameCounter = 0;
    stepping = true;
  }
  elapsed += Core::Time().delta;
  // This test also keeps a zero time out of the division below. The end writes target itself, so
  // rounding on the way can't affect the final amount; the next one in the queue starts on the
  // following update.
  if (winAmountProgressTime <= 0 || elapsed > winAmountProgressTime) {
    Display(target);
    currentWinAmount = target;
    stepping = false;
    return;
  }
  if (++frameCounter < 4) return;
  // Going from 100 to 300 in 1 second, the label reads 100 + 200 * 0.25 = 150 after 0.25 seconds.
  // currentWinAmount has to keep the start value until the step ends, because share is measured
  // from the start.
  const double share = elapsed / winAmountProgressTime;
  Display(currentWinAmount +
          static_cast<std::int64_t>(static_cast<double>(target - currentWinAmount) * share));
}

void CoinsAnimationSignalHandler::Describe(Core::TypeTable<CoinsAnimationSignalHandler>& type) {
  using Self = CoinsAnimationSignalHandler;
  type.Base<Component>().Inject(&Self::Init).Field("hasCoinsParam", &Self::hasCoinsParam);
}

void CoinsAnimationSignalHandler::Init(Core::SignalBus& bus) {
  // Looked up once, on the component's own node; without an animator there, the signal has no
  // effect.
  animator = GetNode().Get<Engine::Animator>();
  bus.Subscribe<CoinsAnimationSignal>(this, [this](const CoinsAnimationSignal& signal) {
    if (animator) animator->SetBool(hasCoinsParam, signal.CoinsAnimationEnabled);
  });
}

void AutoSpinCounter::Describe(Core::TypeTable<AutoSpinCounter>& type) {
  type.Base<BaseKeypadElement>()
      .Inject(&AutoSpinCounter::Init)
      .Field("spinCounter", &AutoSpinCounter::spinCounter)
      .Field("spinButtonText", &AutoSpinCounter::spinButtonText);
}

void AutoSpinCounter::Init(Keypad::IAutospinPresenter& autoSpins) {
  autoSpins.AutoplayStateUpdated.Add(this, &AutoSpinCounter::OnAutoplayStateUpdated);
}

// One flag drives the two nodes in opposite ways, so the counter and the key's text aren't shown
// together.
void AutoSpinCounter::OnAutoplayStateUpdated(bool on) {
  if (spinCounter) spinCounter->SetActive(on);
  if (spinButtonText) spinButtonText->SetActive(!on);
}

void YarrowPlainsRemainingFreeSpins::Describe(Core::TypeTable<YarrowPlainsRemainingFreeSpins>& type) {
  using Self = YarrowPlainsRemainingFreeSpins;
  type.Base<BaseButtonElement>()
      .Inject(&Self::Init)
      .Method("Stop", &Self::Stop)
      .Field("totalText", &Self::totalText)
      .Field("reverseOrder", &Self::reverseOrder)
      .Field("countupAudioId", &Self::countupAudioId);
}

void YarrowPlainsRemainingFreeSpins::Init(Keypad::IRemainingFreeSpinsPM& remaining,
                                          Keypad::IStopSpinButtonPM& stopButton) {
  stopSpin = stopButton;
  // With a value of 3 and a total of 10, the text is 3 in reverse order and 7 otherwise.
  remaining.ShowRemainingFS.Add(this, [this](int value, int total) {
    totalText.SetText(std::to_string(reverseOrder ? value : total - value));
  });
  // Writes to the same field as the handler above, so the event raised last decides what is shown.
  remaining.ShowTotalFS.Add(this, [this](int total) { totalText.SetText(std::to_string(total)); });
  remaining.PlayAudio.Add(this, [this] { PlayAudio(true); });
  remaining.StopAudio.Add(this, [this] { PlayAudio(false); });
}

// Only a box that carries an animation-driven audio player has a count-up sound.
void YarrowPlainsRemainingFreeSpins::PlayAudio(bool play) {
  auto* player = GetNode().Get<Audio::AnimationDrivenAudioPlayer>();
  if (player == nullptr) return;
  // The loop is stopped by the id it was started with, so countupAudioId must not change in
  // between.
  play ? player->PlayIndependentAudioClipLoop(countupAudioId)
       : player->StopIndependentAudioClipLoop(countupAudioId);
}

}  // namespace Qor::Slots::YarrowPlains
