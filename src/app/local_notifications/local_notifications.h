// Reminders on the device, kept as files so that they survive a restart, and handed to the platform's
// scheduler only while the app is out of focus.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/type_registry.h"
#include "engine/device/device.h"
#include "engine/scene/context.h"
#include "plinth/feature_config/feature.h"

namespace Qor::Modules::Messaging::LocalNotifications {

struct LocalNotificationData {
  // Computes the id from the message and the time until the fire time. A message must not contain ";".
  LocalNotificationData(std::string title, std::string message, Core::DateTime utcFireTime,
                        std::string channel);
  // From the stored form. What cannot be read gives a record that has expired three days ago.
  explicit LocalNotificationData(const std::string& stored);

  // The stored form: title, message, fire time in ticks, id and channel, joined by ";".
  std::string ToString() const;
  // Seconds from now until the fire time; negative when it has passed.
  double GetDelay() const;

  std::string Title;
  // Also what identifies a reminder: a new one replaces those with the same message.
  std::string Message;
  Core::DateTime UtcFireTime;
  std::int32_t ID = 0;
  // Seconds from making or reading the record until the fire time.
  double span = 0;
  std::string Channel;
};

class ILocalNotificationService : public virtual Plinth::FeatureConfig::IFeatureModel {
 public:
  virtual const std::string& HourlyBonusChannel() const = 0;
  virtual const std::string& DailyBonusChannel() const = 0;
  virtual const std::string& PrizeSprintChannel() const = 0;
  virtual void SubmitNotification(const LocalNotificationData& notification) = 0;
};

// The only door to the platform's scheduler.
class LocalNotificationBinding {
 public:
  static void SendNotification(const LocalNotificationData* notification, std::int32_t badgeNumber);
  static void CancelLocalNotification(std::int32_t id);
};

struct LocalNotificationChannels {
  std::string hourlyBonus;
  std::string dailyBonus;
  std::string prizeSprint;
};

class LocalNotificationService final : public Plinth::FeatureConfig::Feature,
                                       public ILocalNotificationService {
 public:
  LocalNotificationService(std::string isActiveKey, LocalNotificationChannels channels,
                           Engine::Device& device);

  const std::string& HourlyBonusChannel() const override { return channels.hourlyBonus; }
  const std::string& DailyBonusChannel() const override { return channels.dailyBonus; }
  const std::string& PrizeSprintChannel() const override { return channels.prizeSprint; }
  void SubmitNotification(const LocalNotificationData& notification) override;

  const std::vector<LocalNotificationData>& Pending() const { return pending; }

 private:
  void Load();
  void OnFocusChanged(bool hasFocus);
  void ScheduleAll();
  void RemoveExpired();
  std::filesystem::path FileOf(std::int32_t id) const;

  LocalNotificationChannels channels;
  std::filesystem::path folder;
  std::vector<LocalNotificationData> pending;
  bool loaded = false;
};

class LocalNotificationInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<LocalNotificationInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  std::string isActiveKey = "localNotifications.isEnabled";
  std::string hourlyBonusChannel = "hourly_bonus";
  std::string dailyBonusChannel = "daily_bonus";
  std::string prizeSprintChannel = "prize_sprint";
};

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Modules::Messaging::LocalNotifications
