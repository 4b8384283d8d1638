/*
 * Lets the player slow down, speed up and pause the caller, and shows its current pace. The
 * mediator turns a click into a new speedIndex on CallerModel or into a pause request, and
 * dispatches a signal for either; the view redraws its lamps and pause graphics when other signals
 * report a change. The pace buttons are disabled at the two ends of speedList. OnInit wires the
 * signals after the view is set up and then pushes the model's current state into it, and Cleanup
 * detaches both from the injected signals.
 */
#include "games/video_bingo/screens/caller_speed.h"

#include "games/video_bingo/injection/keep.h"
#include "games/video_bingo/round/host_analytics.h"
#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo {

void CallerSpeedControlView::Describe(Core::TypeTable<CallerSpeedControlView>& type) {
  using Self = CallerSpeedControlView;
  type.Base<VBSceneView>()
      .Field("speedMinus", &Self::speedMinus)
      .Field("speedPlus", &Self::speedPlus)
      .Field("stateToggle", &Self::stateToggle)
      .Field("pauseState", &Self::pauseState)
      .Field("resumeState", &Self::resumeState)
      .Field("speedLevels", &Self::speedLevels);
}

bool CallerSpeedControlView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME_BALL_SPEED_PANEL);
  return true;
}

void CallerSpeedControlView::Cleanup() {
  // A throw while the widgets are destroyed is logged, so the base cleanup at the end still runs.
  try {
    for (const Core::Ref<Engine::Button>* button : {&speedMinus, &speedPlus}) {
      if (*button) (*button)->GetNode().Destroy();
    }
    for (const Core::Ref<Engine::Node>* graphic : {&pauseState, &resumeState}) {
      if (*graphic) (*graphic)->Destroy();
    }
    onGamestartAnim = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CallerSpeedControlView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void CallerSpeedControlView::OnToggle(bool value) {
  // Passing true enables both pace buttons whatever the current index is, so the limits at the
  // ends of the list have to be applied again afterwards, as OnToggleInteraction does.
  if (speedMinus) speedMinus->SetInteractable(value);
  if (speedPlus) speedPlus->SetInteractable(value);
  if (stateToggle) stateToggle->SetInteractable(value);
}

void CallerSpeedControlView::PlayGameStartAnim(const GameStartDataVO& vo) {
  // Other load types leave the caller's pause state alone. The signal is used without a null test,
  // so this must not run after Cleanup, which resets it.
  if (vo.gameLoadType == GameLoadState::GameDefaultLoad) onGamestartAnim->Dispatch();
}

void CallerSpeedControlView::OnCallerSpeedChanged(std::int32_t speedIndex) {
  // The lamps fill up from the first: index 2 lights lamps 0, 1 and 2 and darkens the rest. A
  // negative index darkens them all.
  for (std::size_t k = 0; k < speedLevels.size(); ++k) {
    if (speedLevels[k]) speedLevels[k]->SetActive(speedIndex >= static_cast<std::int32_t>(k));
  }
}

void CallerSpeedControlView::UpdateToggleState(bool pause) {
  if (pauseState) pauseState->SetActive(!pause);
  if (resumeState) resumeState->SetActive(pause);
}

void CallerSpeedControlView::TogglePauseButtonInteractable() {
  if (stateToggle) stateToggle->SetInteractable(!stateToggle->IsInteractable());
}

void CallerSpeedControlMediator::Describe(Core::TypeTable<CallerSpeedControlMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CallerSpeedControlMediator::Init);
}

void CallerSpeedControlMediator::Init(CallerSpeedControlView& view, CallerModel& caller,
                                      CallerSpeedChanged& changed, OnResumeBallCaller& resume,
                                      OnPauseBallCaller& pause, WildBallStartSignal& newWildStart,
                                      WildBallCompleteSignal& newWildComplete,
                                      SingleDaubBoostPurchasedSignal& newSingleDaubPurchased,
                                      SingleDaubBoostCompleteSignal& newSingleDaubComplete,
                                      CallerSpeedUpdate& update, CallerPauseStateUpdate& pauseUpdate,
                                      OnCardsReady& ready, videobingo::OnRollOutAllBalls& rollOut,
                                      IContainerManager& manager, GameModel& game) {
  // The tied members and the arguments stand in the same order, so a new dependency has to go in
  // at the same place in both lists. The parameters are named apart from the members because a
  // shared name would hide the member inside the tie.
  injection::Keep(std::tie(control, callerModel, speedChanged, onResume, onPause, wildStart, wildComplete,
                           singleDaubPurchased, singleDaubComplete, speedUpdate, pauseStateUpdate, cardsReady,
                           onRollOutAllBalls, containerManager, gameModel),
                  view, caller, changed, resume, pause, newWildStart, newWildComplete, newSingleDaubPurchased,
                  newSingleDaubComplete, update, pauseUpdate, ready, rollOut, manager, game);
}

void CallerSpeedControlMediator::OnInit() {
  VBSceneMediator::OnInit();
  control->InitView();
  UpdateButtonState(callerModel->speedIndex);
  using Self = CallerSpeedControlMediator;
  using View = CallerSpeedControlView;
  control->onGamestartAnim->AddListener(this, &Self::OnGameStartAnim);
  speedChanged->AddListener(control, &View::OnCallerSpeedChanged);
  onResume->AddListener(control, &View::OnResumeBallCaller);
  onPause->AddListener(control, &View::OnPauseBallCaller);
  wildStart->AddListener(control, &View::TogglePauseButtonInteractable);
  wildComplete->AddListener(control, &View::TogglePauseButtonInteractable);
  singleDaubPurchased->AddListener(control, &View::TogglePauseButtonInteractable);
  singleDaubComplete->AddListener(control, &View::TogglePauseButtonInteractable);
  cardsReady->AddListener(this, &Self::OnCardsReadySignal);
  onRollOutAllBalls->AddListener(this, &Self::OnAllBallsRollOut);
  if (control->speedMinus) control->speedMinus->onClick.Add(this, &Self::OnSpeedMinus);
  if (control->speedPlus) control->speedPlus->onClick.Add(this, &Self::OnSpeedPlus);
  if (control->stateToggle) control->stateToggle->onValueChanged.Add(this, &Self::OnPause);
  // The signals wired above report later changes only, so the current pace and pause state are
  // pushed into the view once by hand.
  control->OnCallerSpeedChanged(callerModel->speedIndex);
  control->UpdateToggleState(callerModel->isPaused());
}

void CallerSpeedControlMediator::Cleanup() {
  try {
    using Self = CallerSpeedControlMediator;
    using View = CallerSpeedControlView;
    if (speedChanged) speedChanged->RemoveListener(control, &View::OnCallerSpeedChanged);
    if (onResume) onResume->RemoveListener(control, &View::OnResumeBallCaller);
    if (onPause) onPause->RemoveListener(control, &View::OnPauseBallCaller);
    // The four signals have different types, so each is converted to its common base to share one
    // loop. A null reference stays null through the cast and is skipped.
    for (auto* signal : {static_cast<injection::Signal<>*>(wildStart.Get()),
                         static_cast<injection::Signal<>*>(wildComplete.Get()),
                         static_cast<injection::Signal<>*>(singleDaubPurchased.Get()),
                         static_cast<injection::Signal<>*>(singleDaubComplete.Get())}) {
      if (signal != nullptr) signal->RemoveListener(control, &View::TogglePauseButtonInteractable);
    }
    if (cardsReady) cardsReady->RemoveListener(this, &Self::OnCardsReadySignal);
    if (onRollOutAllBalls) onRollOutAllBalls->RemoveListener(this, &Self::OnAllBallsRollOut);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CallerSpeedControlMediator]: Cleanup: Error", error));
  }
}

void CallerSpeedControlMediator::OnToggleInteraction(const InteractionVO& vo) {
  VBSceneMediator::OnToggleInteraction(vo);
  // Switching interaction on can enable a button that has nowhere to go, so the ends are checked
  // again after the base class has run.
  if (vo.value) UpdateButtonState(callerModel->speedIndex);
}

// With five speeds, index 0 disables the minus button, index 4 the plus button, and 1 to 3 leave
// both enabled. An empty list disables both at index 0, since 0 is not below -1.
void CallerSpeedControlMediator::UpdateButtonState(std::int32_t index) {
  const auto count = static_cast<std::int32_t>(callerModel->speedList.size());
  if (control->speedMinus) control->speedMinus->SetInteractable(index > 0);
  if (control->speedPlus) control->speedPlus->SetInteractable(index < count - 1);
}

void CallerSpeedControlMediator::Step(std::int32_t change) {
  const auto count = static_cast<std::int32_t>(callerModel->speedList.size());
  const std::int32_t next = callerModel->speedIndex + change;
  // A step past either end leaves the index as it was: with five speeds, index 4 and a change of 1
  // give 5, which is refused. The update and the analytics below are still sent, carrying index 4.
  if (next >= 0 && next < count) callerModel->speedIndex = next;
  UpdateButtonState(callerModel->speedIndex);
  speedUpdate->Dispatch(callerModel->speedIndex);
  SendSpeedAnalyticEvent(change, callerModel->speedIndex);
}

void CallerSpeedControlMediator::SendSpeedAnalyticEvent(std::int32_t speedChange, std::int32_t speedValue) {
  // The signal takes the resulting index before the change, the reverse of this method's own
  // parameters. Both are 32-bit integers, so the compiler would not notice a swap.
  containerManager->SendAnalyticSignal(CallerSpeedAnalyticsSignal(
      containerManager->GetTokenBalance(), containerManager->GetCreditBalance(), gameModel->tlcName,
      gameModel->metagameType, gameModel->VBSessionID, speedValue, speedChange));
}

void CallerSpeedControlMediator::OnPause(bool state) {
  // The toggle being on means paused. The event goes out before the pause request is dispatched,
  // so its balances are read before listeners react.
  SendPauseAnalyticEvent(state ? "PAUSE" : "RESTART");
  pauseStateUpdate->Dispatch(state, ENUM_CALLER_PAUSE_TYPE::BUTTON);
}

void CallerSpeedControlMediator::SendPauseAnalyticEvent(const std::string& eventcode) {
  containerManager->SendAnalyticSignal(CallerPauseAnalyticSignal(
      eventcode, containerManager->GetTokenBalance(), containerManager->GetCreditBalance(),
      gameModel->tlcName, gameModel->metagameType, gameModel->VBSessionID));
}

void CallerSpeedControlMediator::OnCardsReadySignal() {
  // Off is the running state, since OnPause reads on as a pause.
  if (control->stateToggle) control->stateToggle->SetOn(false);
}
}  // namespace com::qorgames::videobingo
