// The hand of the classic machine runs as named states, relayed on the scene's event bus: "StateChanged" with
// a state name asks for it, and the relay announces the state under its own name. Pauses hold back requests.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "games/shared/event_manager.h"

namespace Games::ClassicVideoPoker {

namespace State {
inline constexpr const char* PokerInit = "PokerInit";
inline constexpr const char* BetPhase = "BetPhase";
inline constexpr const char* FirstDeal = "FirstDeal";
inline constexpr const char* HoldPhase = "HoldPhase";
inline constexpr const char* SecondDeal = "SecondDeal";
inline constexpr const char* DONPopup = "DONPopup";
inline constexpr const char* DONDeal = "DONDeal";
inline constexpr const char* DONSelect = "DONSelect";
inline constexpr const char* DONResults = "DONResults";
inline constexpr const char* Pause = "Pause";
inline constexpr const char* PauseOut = "PauseOut";
inline constexpr const char* StateChanged = "StateChanged";
}  // namespace State

using Games::Shared::EventManager;

// Asks for a state.
void RequestState(const std::string& state);

class CardsStatesController final : public Engine::Component {
 public:
  static const std::string& CurrentState();

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnStateChanged(const Shared::EventParams& param);
};

}  // namespace Games::ClassicVideoPoker
