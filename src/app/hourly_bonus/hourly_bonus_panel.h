// The hourly bonus's panel in the bonus hall: a countdown, or the amount and a button to collect it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/timer.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "plinth/ui/timer_view.h"
#include "plinth/views/presenter.h"

namespace Qor::Modules::HourlyBonus {

struct HourlyBonusReadySignal {};
struct HourlyBonusStatusSignal {};
struct HourlyBonusEnteredSignal {};
struct HourlyBonusTriggeredSignal {
  std::string Trigger;
};
struct HourlyBonusRewardedSignal {
  std::int64_t TokensGained = 0;
  std::int64_t MedallionsGained = 0;
  std::int64_t TokensBaseAmount = 0;
  double Multiplier = 0;
};

class HourlyBonusView final : public Engine::Component {
 public:
  static constexpr char ReadyMessage[] = "COLLECT";
  static constexpr char UnavailableMessage[] = "...";

  static void Describe(Core::TypeTable<HourlyBonusView>& type);

  void SetTimer(std::int64_t milliseconds, std::int64_t reward);
  void SetReady();
  void SetReady(std::int64_t reward);
  void SetUnavailable() { timer.Stop(UnavailableMessage); }
  // Gives whether the press was taken: a second one before closePanel is not.
  bool OnButtonClicked();
  void closePanel() { panelClicked = false; }
  void ExecuteCollectingCompletedEvent() { CollectingCompleted.Raise(); }
  void ShowFTUE(Core::Action<> completed) { ShowFTUERequested.Raise(completed); }
  // Calls back after half a second of real time, however the game's time runs; nothing in the app waits on
  // it.
  void delayEffects(Core::Action<> callback);
  Engine::Vec3 TokensOrigin() const { return tokensOrigin ? tokensOrigin->Position() : GetNode().Position(); }
  std::int64_t Reward() const { return reward; }

  Core::Event<> CollectButtonClicked;
  Core::Event<> CollectingCompleted;
  Core::Event<Core::Action<>> ShowFTUERequested;

 private:
  void Init(Core::Own<UI::Presenter<HourlyBonusView>> made);
  void OnStart() override;
  void OnRetire() override;
  void PressCollect() { OnButtonClicked(); }
  void SetButtons(bool visible, bool interactable);

  Core::Ref<Engine::Node> timerPanel;
  UI::TimerView timer;
  Core::Ref<Engine::Node> tokensOrigin;
  Core::Ref<Engine::Node> rewardContainer;
  Core::Ref<Engine::Label> rewardText;
  std::vector<Core::Ref<Engine::Button>> collectButton;
  Core::Own<UI::Presenter<HourlyBonusView>> presenter;
  std::int64_t reward = 0;
  bool panelClicked = false;
  Core::Handle effectsDelay;
};

}  // namespace Qor::Modules::HourlyBonus
