/*
 * Turns presses into sound events and calls made by name on a target node, and switches the
 * buttons on or off as states arrive on the event bus. Listen subscribes a button to StateChanged
 * and Pause, and OnDestroy takes both subscriptions back. The bet, deal and speed handlers test
 * for themselves whether the button is on, so a direct call to a disabled one does nothing.
 */
#include "games/classic_video_poker/controls.h"

#include "engine/scene/node.h"
#include "games/classic_video_poker/classic_poker.h"
#include "games/classic_video_poker/states.h"

namespace Games::ClassicVideoPoker {
namespace {

void PlaySound(const char* name) {
  EventManager::TriggerEvent(std::string(Shared::CommonEvent::PlaySound), {Core::Value(name)});
}

void SetInteractable(Engine::Component& component, bool interactable) {
  if (auto* button = component.GetNode().Get<Engine::Button>()) button->SetInteractable(interactable);
}

// A node without a Button component counts as on, so its press handler still works.
bool IsInteractable(const Engine::Component& component) {
  const auto* button = component.GetNode().Get<Engine::Button>();
  return button == nullptr || button->IsInteractable();
}

std::string StateOf(const Shared::EventParams& param) {
  return param.empty() ? std::string() : param[0].Text();
}

}  // namespace

void StateButton::Listen(std::int32_t statePriority) {
  EventManager::RegisterEvent(State::StateChanged, {this, &StateButton::OnStateChanged}, statePriority);
  EventManager::RegisterEvent(State::Pause, {this, &StateButton::OnPause}, 0);
}

void StateButton::OnDestroy() {
  EventManager::RemoveEvent(State::StateChanged, {this, &StateButton::OnStateChanged});
  EventManager::RemoveEvent(State::Pause, {this, &StateButton::OnPause});
}

void StateButton::SetDisabled(bool disabled) {
  SetInteractable(*this, !disabled);
}

void BetButton::Describe(Core::TypeTable<BetButton>& type) {
  type.Base<Engine::Component>()
      .Field("BetUp", &BetButton::BetUp)
      .Field("poker", &BetButton::poker)
      .Field("target", &BetButton::target)
      .Field("function", &BetButton::function)
      .Method("OnPress", &BetButton::OnPress);
}

void BetButton::OnStateChanged(const Shared::EventParams& param) {
  if (StateOf(param) != State::BetPhase || !poker) return;
  const std::int32_t index = poker->BetIndex();
  // This only switches the button on; at an end of the ladder it stays as it was. With five bets,
  // index 4 fails 4 < 4 for the up button but passes 4 > 0 for the down button.
  if (BetUp ? index < static_cast<std::int32_t>(ClassicPoker::BETS.size()) - 1 : index > 0)
    SetDisabled(false);
}

void BetButton::OnPress() {
  if (!IsInteractable(*this)) return;
  PlaySound(BetUp ? "selectUp" : "selectDown");
  if (target && !function.empty()) target->CallByName(function);
}

void DealButton::Describe(Core::TypeTable<DealButton>& type) {
  type.Base<Engine::Component>()
      .Field("poker", &DealButton::poker)
      .Field("target", &DealButton::target)
      .Field("function", &DealButton::function)
      .Field("label", &DealButton::label)
      .Method("OnPress", &DealButton::OnPress);
}

void DealButton::Apply(const std::string& state) {
  if (state == State::HoldPhase && label) label->text = "DRAW";
  const bool canDeal = state == State::HoldPhase || state == State::BetPhase || state == State::PokerInit ||
                       state == State::DONPopup;
  // A balance update in flight overrides the state; without a machine reference the state alone
  // decides.
  SetDisabled(!canDeal || (poker && poker->IsBalanceUpdateInProgress()));
}

void DealButton::OnUpdate() {
  // Read anew each frame, because a balance update can start or finish without any change of
  // state.
  Apply(CardsStatesController::CurrentState());
}

void DealButton::OnStateChanged(const Shared::EventParams& param) {
  const std::string state = StateOf(param);
  // PauseOut marks the end of a pause and is not among the dealing states, so applying it would
  // switch the button off.
  if (state != State::PauseOut) Apply(state);
}

void DealButton::OnPress() {
  if (!IsInteractable(*this)) return;
  PlaySound("click");
  if (target && !function.empty()) target->CallByName(function);
}

void HelpExit::Describe(Core::TypeTable<HelpExit>& type) {
  type.Base<Engine::Component>()
      .Field("helpScreen", &HelpExit::helpScreen)
      .Method("OnPress", &HelpExit::OnPress);
}

void HelpExit::OnPress() {
  if (helpScreen) helpScreen->SetActive(false);
  PlaySound("click");
  // The relay answers PauseOut by resuming the state it held back during the pause, or else the
  // one before it.
  RequestState(State::PauseOut);
}

void SpeedController::Describe(Core::TypeTable<SpeedController>& type) {
  type.Base<Engine::Component>()
      .Inject(&SpeedController::Init)
      .Field("GreenArrow2", &SpeedController::GreenArrow2)
      .Field("GreenArrow3", &SpeedController::GreenArrow3)
      .Field("classicPoker", &SpeedController::classicPoker)
      .Method("OnPress", &SpeedController::OnPress);
}

void SpeedController::Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel) {
  _screenModel = &screenModel;
}

void SpeedController::OnStart() {
  ShowArrows();
  Listen(1);
}

void SpeedController::OnStateChanged(const Shared::EventParams& param) {
  const std::string state = StateOf(param);
  // Any state outside these four switches the button off, PauseOut included; the resumed state
  // that follows decides again.
  SetDisabled(!(state == State::BetPhase || state == State::HoldPhase || state == State::DONPopup ||
                state == State::DONSelect));
}

void SpeedController::ShowArrows() {
  // Speed 0 shows neither arrow, 1 the first, 2 both.
  if (GreenArrow2) GreenArrow2->SetActive(speed >= 1);
  if (GreenArrow3) GreenArrow3->SetActive(speed >= 2);
}

void SpeedController::OnPress() {
  if (!IsInteractable(*this)) return;
  PlaySound("click");
  ChangeSpeed();
}

void SpeedController::ChangeSpeed() {
  // The speed is frozen while a modal is up, though the click has already sounded.
  if (_screenModel && _screenModel->ModalState()) return;
  const std::int32_t previous = speed;
  speed = (speed + 1) % 3;
  ShowArrows();
  // The machine gets the new speed and the signed difference: a step from 0 to 1 reports 1, the
  // wrap from 2 to 0 reports -2.
  if (classicPoker) classicPoker->SpeedChange(speed, speed - previous);
}

}  // namespace Games::ClassicVideoPoker
