// The bonus hall, which gathers the hourly bonus and the calendar, and the lobby's tile that leads to it.
#pragma once

#include <string>

#include "app/bonus_calendar/calendar_hall_tile.h"
#include "app/hourly_bonus/hourly_bonus_panel.h"
#include "app/hourly_bonus/hourly_bonus_service.h"
#include "core/type_registry.h"
#include "engine/animation/animator.h"
#include "plinth/ui/timer_view.h"
#include "plinth/views/view.h"

namespace Qor::Modules::BonusHall {

inline constexpr char kSublobbyId[] = "bonus";

class BonusHallView final : public Brightwell::Views::BaseView {
 public:
  static void Describe(Core::TypeTable<BonusHallView>& type);

  void SetUpNormalView();
  void SetUpFTUEView();

  Core::Ref<HourlyBonus::HourlyBonusView> HourlyBonus;
  Core::Ref<BonusCalendar::BonusCalendarHallView> DailyCalendarBonus;

 private:
  Core::Ref<Engine::Animator> animator;
};

// The lobby's way into the hall. It shows whether the hourly bonus is ready.
class BonusHallMainLobbyView final : public Brightwell::Views::BaseView {
 public:
  static void Describe(Core::TypeTable<BonusHallMainLobbyView>& type);

  void SetIdleState();
  void SetReadyState();
  void SetTimerState(std::int64_t remainingTime);
  void closePanel();

  Core::Event<> OnClose;

 private:
  void OnRetire() override;
  void SetTrigger(const std::string& set, const std::string& reset1, const std::string& reset2);

  Core::Ref<Engine::Animator> dashboardAnimator;
  std::string goToIdleTrigger = "GoToIdle";
  std::string goToBonusTrigger = "GoToBonus";
  Core::Ref<Engine::Animator> freeChipsAnimator;
  std::string idleStateTrigger = "Idle";
  std::string readyStateTrigger = "Ready";
  std::string timerStateTrigger = "Timer";
  UI::TimerView timerView;
};

// Whether the hall's first-time tips have been seen. With no bonus to show, it is met for no expected value.
class AreBonusHallFTUEsCompletedCondition final : public Plinth::Orchestration::AbstractCondition {
 public:
  static void Describe(Core::TypeTable<AreBonusHallFTUEsCompletedCondition>& type);
  explicit AreBonusHallFTUEsCompletedCondition(bool expectedValue) : expectedValue(expectedValue) {}

  bool isMet() override;

 private:
  void Init(BrightwellUsers::IBrightwellUser& appUser, HourlyBonus::IHourlyBonusService& hourlyBonus,
            BonusCalendar::IBonusCalendarService& calendar);

  bool expectedValue;
  Core::Ref<BrightwellUsers::IBrightwellUser> user;
  Core::Ref<HourlyBonus::IHourlyBonusService> hourly;
  Core::Ref<BonusCalendar::IBonusCalendarService> calendar;
};

class BonusHallInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

// The types of the hourly bonus, the calendar, the daily wheel, the hall and the local notifications.
void RegisterTimedBonuses(Core::TypeRegistry& registry);

}  // namespace Qor::Modules::BonusHall
