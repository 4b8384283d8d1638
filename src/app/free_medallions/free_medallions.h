// Free medallions for the big-prize machine: one on each machine of the backend's list, on its day, and a
// first one during the machine's tutorials. Each is a backend gift redeemed by its id.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/gilded_engine/medallions.h"
#include "core/date_time.h"
#include "core/object.h"
#include "engine/scene/context.h"
#include "plinth/orchestration/task.h"

namespace Plinth::FeatureConfig {
// Declarations are enough for these types, since the service only holds references to them.
class IFeatureConfigModel;
}
namespace Plinth::Authentication {
class IAuthenticationService;
class IUserModel;
}  // namespace Plinth::Authentication
namespace Qor::Modules::Gift {
class IGiftService;
}
namespace Qor::Modules::BrightwellUsers {
class IBrightwellUser;
}
namespace Qor::Modules::Games {
class GameConfigurationHelper;
}
namespace Qor::Modules::HostNotifications {
class IHostNotificationsService;
}

namespace Qor::Modules::FreeMedallions {

// ConfigKey and FtueGiftIdKey are looked up in the feature configuration, LastCollectionDateKey
// and LocationsClaimedKey in the user's profile. NotificationKey names the notification to show,
// queue or withdraw.
struct FreeMedallionsServiceConfig {
  std::string ConfigKey;
  std::string LastCollectionDateKey;
  std::string LocationsClaimedKey;
  std::string FtueGiftIdKey;
  std::string NotificationKey;
  // Not a key but the name itself: it is reported as the location during the tutorial, and it
  // selects the tutorial's type of notification.
  std::string FtueLocationName;
};

struct FreeMedallionConfig {
  static void Describe(Core::TypeTable<FreeMedallionConfig>& type);

  // The game id of the machine that carries it.
  std::string Location;
  // Only its date counts.
  Core::DateTime Date;
  // Passed to the gift service when the medallion is collected.
  std::string GiftId;
};

using FreeMedallionConfigsList = std::vector<FreeMedallionConfig>;

// Holds the configuration only. What has been collected is kept in the user's profile and tutorial
// steps, so the queries read it from there each time. The objects passed in are held by reference
// and must outlive the service.
class FreeMedallionsService final : public Core::Object, public IFreeMedallionsService {
 public:
  FreeMedallionsService(FreeMedallionsServiceConfig config,
                        Plinth::FeatureConfig::IFeatureConfigModel& featureConfig,
                        Plinth::Authentication::IUserModel& userModel,
                        Plinth::Authentication::IAuthenticationService& authentication,
                        Gift::IGiftService& gifts, BrightwellUsers::IBrightwellUser& user,
                        GildedEngine::IGildedEngineModel& machine, Games::GameConfigurationHelper& games,
                        HostNotifications::IHostNotificationsService& notifications);

  // May be called again: a list that can be read replaces the old one as a whole.
  void LoadConfiguration();
  bool AnyFreeMedallionAvailable(std::string& locationName) const override;
  void ShowNotification(bool queued, const std::string& locationName) override;
  void RemoveNotification() override;
  bool HasFreeMedallion(const std::string& location) const override;
  void ConsumeMedallion(const std::string& location, Core::Action<std::int64_t, std::int32_t> onComplete,
                        Core::Action<> onError) override;

 private:
  static Core::DateTime Today();
  Core::DateTime LastCollectionDate() const;
  std::optional<std::string> LocationsClaimed() const;

  FreeMedallionsServiceConfig config;
  Plinth::FeatureConfig::IFeatureConfigModel& featureConfig;
  Plinth::Authentication::IUserModel& userModel;
  Plinth::Authentication::IAuthenticationService& authentication;
  Gift::IGiftService& gifts;
  BrightwellUsers::IBrightwellUser& user;
  GildedEngine::IGildedEngineModel& machine;
  Games::GameConfigurationHelper& games;
  HostNotifications::IHostNotificationsService& notifications;
  // Keyed by game id, so a machine has at most one entry, whatever dates the list gives for it.
  std::map<std::string, FreeMedallionConfig> freeMedallionConfigs;
  // The gift redeemed for the tutorial's medallion. It is empty until a load has found it.
  std::string ftueGiftId;
};

// Reads the list while the lobby loads; without a connection it fails.
class LoadFreeMedallionConfigTask final : public Plinth::Orchestration::TimedAbstractTask,
                                          public Plinth::Orchestration::IAbortable {
 public:
  explicit LoadFreeMedallionConfigTask(FreeMedallionsService& service) : service(service) {}

  void Execute() override;
  // Completes without loading, so whatever configuration was there before remains.
  void Abort() override { Complete(); }

  // Raised in place of completion, so a flow using this task has to listen to it as well or it
  // would wait without end.
  Core::Event<Plinth::Orchestration::ITask&> OnTaskFail;

 private:
  FreeMedallionsService& service;
};

// Supplies the service's settings and binds it; the values below are the defaults.
class FreeMedallionsServiceInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<FreeMedallionsServiceInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  std::string _configKey = "freeMedallions.config";
  // These two name the profile fields that a collection writes and the queries read back. With a
  // changed name, earlier claims would no longer be found.
  std::string _lastCollectionDateKey = "freeMedallionLastCollection";
  std::string _locationsClaimedKey = "freeMedallionLocations";
  std::string _ftueGiftIdKey = "freeMedallions.ftueGiftId";
  std::string _notificationKey = "gldn_free_medallion";
  // Compared as text with the names passed to ShowNotification, so it has to be spelled exactly
  // like the name in use there.
  std::string _ftueLocationName = "Gorse Slots";
};

}  // namespace Qor::Modules::FreeMedallions
