#include "games/classic_video_poker/states.h"

#include "core/runtime.h"

namespace Games::ClassicVideoPoker {
namespace {

struct Relay {
  std::string prevState;
  std::string nextState;
  std::string currentState;
};

Relay& Shared() {
  return Core::Runtime::Current().Local<Relay>();
}

}  // namespace

void RequestState(const std::string& state) {
  EventManager::TriggerEvent(State::StateChanged, {Core::Value(state)});
}

const std::string& CardsStatesController::CurrentState() {
  return Shared().currentState;
}

void CardsStatesController::OnCreate() {
  // A new opening of the machine starts with no pause left over from the last one.
  Shared() = Relay();
  EventManager::RegisterEvent(State::StateChanged, {this, &CardsStatesController::OnStateChanged}, 0);
}

void CardsStatesController::OnDestroy() {
  EventManager::RemoveEvent(State::StateChanged, {this, &CardsStatesController::OnStateChanged});
}

void CardsStatesController::OnStateChanged(const Games::Shared::EventParams& param) {
  if (param.empty()) return;
  const std::string state = param[0].Text();
  Relay& relay = Shared();
  if (state == State::PauseOut) {
    const std::string resumed = relay.nextState.empty() ? relay.prevState : relay.nextState;
    relay.nextState.clear();
    // The end of a pause that this table never saw begin, as of a popup that stood before it opened, has
    // nothing to resume: the table stays in its state, and a pause begun before any state ends in none.
    if (resumed.empty()) {
      if (relay.currentState == State::Pause) relay.currentState.clear();
      return;
    }
    relay.currentState = State::PauseOut;
    RequestState(resumed);
  } else if (relay.currentState == State::Pause && state != State::Pause) {
    relay.nextState = state;
    EventManager::TriggerEvent(State::Pause);
  } else {
    if (state == State::Pause && relay.currentState != State::Pause) relay.prevState = relay.currentState;
    relay.currentState = state;
    EventManager::TriggerEvent(state);
  }
}

}  // namespace Games::ClassicVideoPoker
