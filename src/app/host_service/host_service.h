// What the host does when the player taps her.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/games/game_configuration.h"
#include "app/gilded_engine/gilded_engine_service.h"
#include "app/gilded_engine/medallions.h"
#include "app/host_notifications/notifications.h"
#include "app/hourly_bonus/hourly_bonus_service.h"
#include "app/hud/hud_controller.h"
#include "app/users/brightwell_user.h"
#include "engine/animation/animator.h"
#include "engine/device/preferences.h"
#include "engine/render/image.h"
#include "engine/scene/context.h"
#include "plinth/promotions/promotion_service.h"

namespace Qor::Modules::HostService {

// Something that the host may bring up. Its name is also its key in her dictionary.
struct HostConditionData {
  static void Describe(Core::TypeTable<HostConditionData>& type);

  // Compared exactly, except for tips, which are recognised by how the name starts. It is also
  // part of the preferences key, so renaming a condition forgets when it was last used.
  std::string Condition;
  // The highest value among the conditions that hold wins.
  std::int32_t Priority = 0;
};

struct ChampagneSignal {
  Core::Action<> ChampagneFinished;
};

// Lets the glass work with the service without knowing its class: the glass listens to the event
// here and calls ChampagneFinished when it is empty.
class IHostService {
 public:
  virtual ~IHostService() = default;

  // Says what is pending, else the most important thing that holds, else a default line.
  virtual void TriggerHostAction() = 0;
  virtual void TriggerChampagne() = 0;
  // Has to follow each TriggerChampagne in the end, since the refill condition cannot hold until
  // it is called.
  virtual void ChampagneFinished() = 0;

  Core::Event<> ChampagneTriggered;
};

// Remembers on the device when each condition was last brought up.
class HostService final : public Core::Object, public IHostService {
 public:
  // The services are kept as references and must outlive this object, while the conditions are its
  // own copy.
  HostService(HostNotifications::IHostNotificationsService& notifications,
              HourlyBonus::IHourlyBonusService& hourlyBonus,
              HourlyBonus::IHourlyBonusDataModel& hourlyBonusModel,
              GildedEngine::IGildedEngineService& gildedEngine,
              GildedEngine::IGildedEngineModel& gildedEngineModel,
              Plinth::Promotions::IPromotionService& promotions, Games::GameConfigurationHelper& games,
              BrightwellUsers::IBrightwellUser& user, FreeMedallions::IFreeMedallionsService& freeMedallions,
              Engine::Preferences& preferences, std::vector<HostConditionData> conditions);

  void TriggerHostAction() override;
  void TriggerChampagne() override;
  void ChampagneFinished() override { champagneActive = false; }

  // Stores nothing, so asking does not use a condition up; that takes MarkCondition.
  bool IsConditionTrue(const HostConditionData& data);
  // Never used, or not within the last day.
  bool CheckTime(const std::string& condition) const;
  // Stays true however old the stored time is, which is what makes a tip appear only once.
  // CheckTime is the test for things that may come back.
  bool HasCondition(const std::string& condition) const;
  // Overwrites the earlier time, so the day that CheckTime measures starts again.
  void MarkCondition(const std::string& condition);

 private:
  bool IsTipDue(const std::string& tip) const;
  bool HasStoreSale() const;
  // Null when no configured machine is new; otherwise the first one in the configuration's order.
  Rewards::MachinePtr NewMachine() const;
  // Expects a condition that IsConditionTrue has just accepted.
  void BringUp(const std::string& condition);
  void SuggestUnplayedMachine(const Games::GameConfigurationHelper::MachineList& machines);

  HostNotifications::IHostNotificationsService& notifications;
  HourlyBonus::IHourlyBonusService& hourlyBonus;
  HourlyBonus::IHourlyBonusDataModel& hourlyBonusModel;
  GildedEngine::IGildedEngineService& gildedEngine;
  GildedEngine::IGildedEngineModel& gildedEngineModel;
  Plinth::Promotions::IPromotionService& promotions;
  Games::GameConfigurationHelper& games;
  BrightwellUsers::IBrightwellUser& user;
  FreeMedallions::IFreeMedallionsService& freeMedallions;
  Engine::Preferences& preferences;
  std::vector<HostConditionData> conditions;
  // Kept in memory only, so each new service starts without champagne and the refill condition
  // holds from the start.
  bool champagneActive = false;
  std::string lastLocationName;
};

// The glass that the host hands the player. It empties in two steps.
class Champagne final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<Champagne>& type);

  // Runs on the service's event, while the next two run on the HUD's requests.
  void GiveChampagne();
  void ShowChampagne();
  void HideChampagne();

 private:
  void Init(Hud::IHudController& hudController, IHostService& service);
  Core::Routine Drink();

  // The animator, trigger names, sprites and time are registered in Describe, so the values given
  // here are defaults.
  Core::Ref<Engine::Animator> animator;
  std::string giveTrigger = "Give";
  std::string hideTrigger = "Hide";
  std::string showTrigger = "Show";
  Core::Ref<Engine::Image> glass;
  Core::Own<Engine::Sprite> empty;
  Core::Own<Engine::Sprite> half;
  Core::Own<Engine::Sprite> full;
  float secondsUntilEmpty = 60;
  // False until the first glass is given, so HUD requests before that do not set off an animation
  // for a glass that is not there.
  bool hasChampagne = false;
  // Set in Init and needed at the end of Drink to report back.
  Core::Ref<IHostService> hostService;
};

class HostServiceInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<HostServiceInstaller>& type);
  void InstallBindings(Core::Container& container) override;

  // Has to be filled before InstallBindings runs, which hands it on to the service.
  std::vector<HostConditionData> conditions;
};

}  // namespace Qor::Modules::HostService
