/*
 * Works out which machine has a free medallion for the player today, and redeems it as a gift.
 * Loading fills a map from location to gift; the queries hold it against today's UTC date and two
 * profile fields, the last collection date and the locations claimed on that day. A collection
 * redeems the gift and then writes both fields, which is what turns the next query for that
 * machine down. Until the tutorial medallion is collected the map is passed over, and a fixed
 * machine and a gift id of its own are used. The configuration must be loaded before the map or
 * that gift id is needed.
 */
#include "app/free_medallions/free_medallions.h"

#include "app/games/game_configuration.h"
#include "app/gift/gift_service.h"
#include "app/host_notifications/notifications.h"
#include "app/users/brightwell_user.h"
#include "core/container.h"
#include "core/runtime.h"
#include "core/text.h"
#include "engine/net/network.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/authentication/user.h"
#include "plinth/feature_config/feature_config_model.h"

namespace Qor::Modules::FreeMedallions {
namespace {

constexpr char kFirstEntry[] = "gldnFirstEntry";
constexpr char kTutorialMedallion[] = "gldnFreeSublobbyMedallion";
// The tutorial's machine, which alone carries a medallion until the tutorial's one is collected.
constexpr char kTutorialMachine[] = "gorse_slots";

// A gift's tokens and medallions.
std::pair<std::int64_t, std::int32_t> GainsOf(const Gift::IGiftService::GiftList& gifts) {
  // Amounts add up by type; a missing amount counts as 0 and other types are passed over. Gifts of
  // 500 tokens, 1 medallion and 2 medallions give {500, 3}.
  std::int64_t tokens = 0;
  std::int32_t medallions = 0;
  for (const auto& gift : gifts) {
    if (gift.Type == "token") tokens += gift.Amount.value_or(0);
    if (gift.Type == "medallion") medallions += gift.Amount.value_or(0);
  }
  return {tokens, medallions};
}

}  // namespace

void FreeMedallionConfig::Describe(Core::TypeTable<FreeMedallionConfig>& type) {
  type.Field("Location", &FreeMedallionConfig::Location)
      .Field("Date", &FreeMedallionConfig::Date)
      .Field("GiftId", &FreeMedallionConfig::GiftId);
}

FreeMedallionsService::FreeMedallionsService(
    FreeMedallionsServiceConfig config, Plinth::FeatureConfig::IFeatureConfigModel& featureConfig,
    Plinth::Authentication::IUserModel& userModel,
    Plinth::Authentication::IAuthenticationService& authentication, Gift::IGiftService& gifts,
    BrightwellUsers::IBrightwellUser& user, GildedEngine::IGildedEngineModel& machine,
    Games::GameConfigurationHelper& games, HostNotifications::IHostNotificationsService& notifications)
    : config(std::move(config)),
      featureConfig(featureConfig),
      userModel(userModel),
      authentication(authentication),
      gifts(gifts),
      user(user),
      machine(machine),
      games(games),
      notifications(notifications) {}

void FreeMedallionsService::LoadConfiguration() {
  FreeMedallionConfigsList list;
  // If the list cannot be read, the earlier configuration stays in force, the tutorial's gift id
  // included.
  if (!featureConfig.TryGetConfigValueAsType(config.ConfigKey, list)) return;
  freeMedallionConfigs.clear();
  // A location named twice keeps its first entry.
  for (const FreeMedallionConfig& entry : list) freeMedallionConfigs.emplace(entry.Location, entry);
  // Cleared first, so that an id from an earlier load does not outlive its key.
  ftueGiftId.clear();
  featureConfig.TryGetConfigValueAsString(config.FtueGiftIdKey, ftueGiftId);
}

// The day changes at midnight UTC, whatever the player's own time zone.
Core::DateTime FreeMedallionsService::Today() {
  return Core::UtcNow().Date();
}

// A missing or unreadable date gives the minimum date, which is never today, so the player counts
// as not having collected yet. The conversion to UTC makes the result comparable with Today().
Core::DateTime FreeMedallionsService::LastCollectionDate() const {
  const Core::Value profile = userModel.User().Profile();
  const std::optional<std::string> text = profile[config.LastCollectionDateKey].TryText();
  const std::optional<Core::DateTime> date = text ? Core::DateTime::TryParse(*text) : std::nullopt;
  return date ? date->ToUniversalTime() : Core::DateTime::Min();
}

std::optional<std::string> FreeMedallionsService::LocationsClaimed() const {
  return userModel.User().Profile()[config.LocationsClaimedKey].TryText();
}

// Takes a game id. The first-entry tutorial and a machine level of at least 1 come before all
// else; after that either the tutorial's rule or the day's list decides.
bool FreeMedallionsService::HasFreeMedallion(const std::string& location) const {
  if (!user.IsFTUEComplete(kFirstEntry) || machine.MachineLevel() <= 0) return false;
  if (!user.IsFTUEComplete(kTutorialMedallion)) return location == kTutorialMachine;
  const auto entry = freeMedallionConfigs.find(location);
  // The entry has to be for today exactly: one dated yesterday or tomorrow gives nothing.
  if (entry == freeMedallionConfigs.end() || entry->second.Date.Date() != Today()) return false;
  const std::optional<std::string> claimed = LocationsClaimed();
  // The claimed locations count only on the day of the last collection. If that was yesterday, the
  // stored list is out of date and the machine is open again.
  if (!claimed || LastCollectionDate().Date() != Today()) return true;
  // Whole ids are compared, so a claim for "slots_10" does not close "slots_1".
  for (const std::string& each : Core::Split(*claimed, ",")) {
    if (each == location) return false;
  }
  return true;
}

// Gives back a machine's name, not the game id that HasFreeMedallion takes. The name is emptied at
// the start, so it is empty whenever the result is false. Where several machines qualify, the
// first in the order of MachineConfigs is named.
bool FreeMedallionsService::AnyFreeMedallionAvailable(std::string& locationName) const {
  locationName.clear();
  if (!user.IsFTUEComplete(kFirstEntry) || machine.MachineLevel() < 1) return false;
  if (!user.IsFTUEComplete(kTutorialMedallion)) {
    locationName = config.FtueLocationName;
    return true;
  }
  for (const Rewards::MachinePtr& product : games.MachineConfigs()) {
    if (!HasFreeMedallion(product->GameId())) continue;
    locationName = product->GameName();
    return true;
  }
  return false;
}

void FreeMedallionsService::ShowNotification(bool queued, const std::string& locationName) {
  using HostNotifications::HostNotificationType;
  // The type is chosen by comparing names, so the caller has to pass a name such as
  // AnyFreeMedallionAvailable gives, not a game id.
  const HostNotificationType type = locationName == config.FtueLocationName
                                        ? HostNotificationType::FTUE
                                        : HostNotificationType::GildedEngine;
  // A queued notification waits under its key and can still be withdrawn by RemoveNotification.
  // One shown directly blocks touches and does not close by itself.
  if (queued) {
    notifications.AddPendingNotification(
        {.Condition = config.NotificationKey, .NotificationType = type, .Args = {Core::Value(locationName)}});
    return;
  }
  notifications.ShowNotification(
      config.NotificationKey, type,
      {.BlockTouches = true, .AutoClose = false, .Args = {Core::Value(locationName)}});
}

void FreeMedallionsService::RemoveNotification() {
  notifications.RemovePendingNotifications({config.NotificationKey});
}

// Redeems first and records the claim only on success, so a failed redemption leaves the medallion
// available. onComplete receives the tokens and then the medallions gained.
void FreeMedallionsService::ConsumeMedallion(const std::string& location,
                                             Core::Action<std::int64_t, std::int32_t> onComplete,
                                             Core::Action<> onError) {
  using Services::DeepLinks::DeepLinkGiftError;
  using Services::DeepLinks::DeepLinkSource;
  // The tutorial's medallion ignores the location and leaves the profile's claim fields alone, so
  // it does not use up a medallion from the day's list.
  if (!user.IsFTUEComplete(kTutorialMedallion)) {
    gifts.RedeemFromDeepLink(ftueGiftId, DeepLinkSource{}, "freeMedallion", 0,
                             {this,
                              [this, onComplete](const Gift::IGiftService::GiftList& gained) {
                                // Comes before onComplete, so that the step is marked done before
                                // the caller reacts to the gains.
                                user.CompleteFTUE(kTutorialMedallion);
                                const auto [tokens, medallions] = GainsOf(gained);
                                onComplete(tokens, medallions);
                              }},
                             {this, [onError](const DeepLinkGiftError&) { onError(); }});
    return;
  }
  const auto entry = freeMedallionConfigs.find(location);
  // An unknown location fails at once, within the call and before any gift is requested.
  if (entry == freeMedallionConfigs.end()) return onError();
  const bool claimedToday = LastCollectionDate().Date() == Today();
  // Claims from an earlier day are dropped here, so the list starts afresh with the first
  // collection of a day.
  const std::string before = claimedToday ? LocationsClaimed().value_or("") : "";
  gifts.RedeemFromDeepLink(
      entry->second.GiftId, DeepLinkSource{}, "freeMedallion", 0,
      {this,
       [this, location, before, onComplete, onError](const Gift::IGiftService::GiftList& gained) {
         Core::Value profile = Core::Value::Map();
         profile.Set(config.LastCollectionDateKey, Today().ToString("o"));
         // The new location goes in front, and each one is followed by a comma. The first claim of
         // a day at "a" stores "a,"; a second at "b" stores "b,a,".
         profile.Set(config.LocationsClaimedKey, location + "," + before);
         const auto [tokens, medallions] = GainsOf(gained);
         // onComplete waits for this update, so the claim is already on record when the caller
         // hears of the gains.
         authentication.UpdateProfile(
             userModel, profile, {this, [onComplete, tokens, medallions] { onComplete(tokens, medallions); }},
             onError);
       }},
      {this, [onError](const DeepLinkGiftError&) { onError(); }});
}

void LoadFreeMedallionConfigTask::Execute() {
  // Leaves before the base Execute, so without a connection the task neither starts nor completes;
  // whoever listens to OnTaskFail has to carry on from there.
  if (!Engine::Network::Current().IsReachable()) return OnTaskFail.Raise(*this);
  TimedAbstractTask::Execute();
  // An unreadable list does not fail the task: it completes all the same, with the earlier
  // configuration in force.
  service.LoadConfiguration();
  Complete();
}

void FreeMedallionsServiceInstaller::Describe(Core::TypeTable<FreeMedallionsServiceInstaller>& type) {
  using Self = FreeMedallionsServiceInstaller;
  type.Base<InstallerComponent>()
      .Field("_configKey", &Self::_configKey)
      .Field("_lastCollectionDateKey", &Self::_lastCollectionDateKey)
      .Field("_locationsClaimedKey", &Self::_locationsClaimedKey)
      .Field("_ftueGiftIdKey", &Self::_ftueGiftIdKey)
      .Field("_notificationKey", &Self::_notificationKey)
      .Field("_ftueLocationName", &Self::_ftueLocationName);
}

void FreeMedallionsServiceInstaller::InstallBindings(Core::Container& container) {
  // Bound under two types because the load task needs the class itself: LoadConfiguration is not
  // part of the interface. The settings are given by position and are all strings, so a swapped
  // pair would still compile; their order must follow FreeMedallionsServiceConfig.
  container.Bind<FreeMedallionsService>().As<FreeMedallionsService, IFreeMedallionsService>().With(
      FreeMedallionsServiceConfig{_configKey, _lastCollectionDateKey, _locationsClaimedKey, _ftueGiftIdKey,
                                  _notificationKey, _ftueLocationName});
}

}  // namespace Qor::Modules::FreeMedallions
