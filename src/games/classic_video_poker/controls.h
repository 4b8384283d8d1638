// The classic machine's buttons: the bet steps, DEAL/DRAW, the help panel's close, and the game speed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "games/shared/event_manager.h"
#include "games/shared/poker/table.h"
#include "host/presentation_services.h"

namespace Games::ClassicVideoPoker {

class ClassicPoker;

// A control that follows the relayed states: each change of state reaches it, and a pause turns it off.
class StateButton : public Engine::Component {
 protected:
  // A priority of 1 hears of a state ahead of the relay's own listeners.
  void Listen(std::int32_t statePriority);
  void OnDestroy() override;
  virtual void OnStateChanged(const Shared::EventParams& param) = 0;
  void SetDisabled(bool disabled);

 private:
  void OnPause(const Shared::EventParams&) { SetDisabled(true); }
};

// Sends `function` to `target` on a press. It turns itself on in the bet phase when a step is possible, and
// off for a pause; the machine turns it off at the ends of the ladder and for a hand.
class BetButton final : public StateButton {
 public:
  static void Describe(Core::TypeTable<BetButton>& type);
  void OnPress();

  bool BetUp = true;
  Core::Ref<ClassicPoker> poker;
  Core::Ref<Engine::Node> target;
  std::string function;

 private:
  void OnStart() override { Listen(1); }
  void OnStateChanged(const Shared::EventParams& param) override;
};

// DEAL, and DRAW while the player holds; on in the states where a deal or a draw may start, and never while a
// balance update is in flight.
class DealButton final : public StateButton {
 public:
  static void Describe(Core::TypeTable<DealButton>& type);
  void OnPress();

  Core::Ref<ClassicPoker> poker;
  Core::Ref<Engine::Node> target;
  std::string function = "Deal";
  Core::Ref<Engine::Label> label;

 private:
  void OnCreate() override { Listen(0); }
  void OnUpdate() override;
  void OnStateChanged(const Shared::EventParams& param) override;
  void Apply(const std::string& state);
};

class HelpExit final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<HelpExit>& type);
  void OnPress();

  Core::Ref<Engine::Node> helpScreen;
};

// Three speeds, 0, 1 and 2, shown by the arrows; the machine starts at 0.
class SpeedController final : public StateButton {
 public:
  static void Describe(Core::TypeTable<SpeedController>& type);
  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel);

  std::int32_t Speed() const { return speed; }
  void OnPress();
  void ChangeSpeed();

  Core::Ref<Engine::Node> GreenArrow2;
  Core::Ref<Engine::Node> GreenArrow3;
  Core::Ref<ClassicPoker> classicPoker;

 private:
  void OnStart() override;
  void OnStateChanged(const Shared::EventParams& param) override;
  void ShowArrows();

  std::int32_t speed = 0;
  Qor::Services::ScreenManagerService::IScreenModel* _screenModel = nullptr;
};

// The names of the cheats, which act only in development builds.
namespace CheatConsts = Shared::Poker::PokerHandNames;

}  // namespace Games::ClassicVideoPoker
