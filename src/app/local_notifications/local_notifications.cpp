/*
 * Holds reminders in memory and in one file each, and moves them in and out of the platform's
 * scheduler as the app's focus changes. A submission only updates the pending list and its file;
 * losing focus or quitting hands the list to the scheduler, and regaining focus cancels it there.
 * Files from earlier runs are read once, at the first submission made while the feature is active.
 * LocalNotificationData turns a reminder into its stored text and back, and
 * LocalNotificationBinding makes the scheduler calls.
 */
#include "app/local_notifications/local_notifications.h"
#include "app/local_notifications/local_notifications_debug_options.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Messaging::LocalNotifications {
namespace {

using Plinth::QorLog;

// Being positive is what matters: it dates an unreadable record in the past, so Load sees a
// negative delay and deletes the file.
constexpr double kExpiredDaysAgo = 3;

// The platform's door logs at information level, which the console shows among the debug lines.
void Info(std::string_view text) {
  Core::Log(Core::LogLevel::Debug, text);
}

double SecondsUntil(Core::DateTime utcTime) {
  return (utcTime - Core::UtcNow()).TotalSeconds();
}

// Mixes the message's 32-bit hash with the whole seconds until firing and drops the sign: hash 12
// and 10.9 seconds give 12 ^ 10 = 6. The same message at another delay usually gets another id, so
// duplicates are found by message, not by id. The result of std::hash may differ between library
// implementations, so a stored id is read back and not computed again.
std::int32_t IdOf(const std::string& message, double seconds) {
  const auto hash = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::hash<std::string>{}(message)));
  const std::int32_t mixed = hash ^ Core::Saturate<std::int32_t>(std::trunc(seconds));
  // The one value without a positive counterpart stays as it is.
  return mixed == std::numeric_limits<std::int32_t>::min() ? mixed : std::abs(mixed);
}

std::vector<std::string> Fields(const std::string& stored) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream stream(stored);
  while (std::getline(stream, field, ';')) fields.push_back(field);
  // getline yields nothing after a final separator, so the empty last field is added by hand:
  // "a;b;" becomes "a", "b" and "". Without it a record with an empty channel would be one field
  // short.
  if (!stored.empty() && stored.back() == ';') fields.emplace_back();
  return fields;
}

}  // namespace

// A message with ";" is logged as an error but kept; the constructor from the stored form can put
// it together again.
LocalNotificationData::LocalNotificationData(std::string title, std::string message,
                                             Core::DateTime utcFireTime, std::string channel)
    : Title(std::move(title)),
      Message(std::move(message)),
      UtcFireTime(utcFireTime),
      span(SecondsUntil(utcFireTime)),
      Channel(std::move(channel)) {
  if (Core::Contains(Message, ";")) QorLog::LogError("Message should not contain ;");
  // Reads the members, because the parameters of the constructor have been moved from by now.
  ID = IdOf(Message, span);
}

// Takes the title from the front, ticks, id and channel from the back, and gives what lies between
// to the message. "T;a;b;500;7;c" has six fields: ticks 500 at index 3, id 7 at 4, channel "c" at
// 5, and the message becomes "a;b". The title ends at the first ";".
LocalNotificationData::LocalNotificationData(const std::string& stored) {
  const std::vector<std::string> fields = Fields(stored);
  const std::size_t count = fields.size();
  if (!fields.empty()) Title = fields[0];
  if (count >= 2) Message = fields[1];
  // The fixed fields are read from the end, so that a message with ";" keeps the fields after it in place.
  const std::optional<std::int64_t> ticks =
      count >= 5 ? Core::TryParseInt64(fields[count - 3]) : std::optional<std::int64_t>();
  const std::optional<std::int32_t> id = count >= 5 ? Core::TryParseInt32(fields[count - 2]) : std::nullopt;
  // Ticks and id count only together. If either fails to parse, or the ticks are negative, the id
  // stays 0 and the channel empty, while the title and second field are kept as far as they exist.
  if (ticks && id && *ticks >= 0) {
    Message = Core::Join(std::vector(fields.begin() + 1, fields.end() - 3), ";");
    UtcFireTime = Core::DateTime::FromTicks(*ticks, Core::DateTimeKind::Utc);
    ID = *id;
    Channel = fields[count - 1];
  } else {
    UtcFireTime = Core::UtcNow() - Core::TimeSpan::FromDays(kExpiredDaysAgo);
  }
  span = SecondsUntil(UtcFireTime);
}

// Nothing is escaped. With an empty channel the text ends in ";", which Fields turns back into an
// empty last field.
std::string LocalNotificationData::ToString() const {
  return Title + ";" + Message + ";" + std::to_string(UtcFireTime.Ticks()) + ";" + std::to_string(ID) + ";" +
         Channel;
}

// Measured at the moment of the call, whereas span keeps the value from when the record was made.
double LocalNotificationData::GetDelay() const {
  return SecondsUntil(UtcFireTime);
}

void LocalNotificationBinding::SendNotification(const LocalNotificationData* notification,
                                                std::int32_t badgeNumber) {
  if (notification == nullptr) return Info("Trying to send a null local notification");
  // Read once, so that the logged delay and the scheduled time agree. The fire time is rebuilt as
  // local time now plus this delay, since the scheduler is given local time here.
  const double delay = notification->GetDelay();
  Info(fmt::format("LocalNotificationBinding Sending {} {} {}", notification->Message, notification->ID,
                   delay));
  Engine::Device::Current().notifications.Schedule(
      {.id = notification->ID,
       .channel = notification->Channel,
       .title = notification->Title,
       .text = notification->Message,
       .fireTime = Core::UtcNow().ToLocalTime() + Core::TimeSpan::FromSeconds(delay),
       .badgeNumber = badgeNumber,
       .smallIcon = "small_icon",
       .largeIcon = "big_icon",
       .color = {0.73f, 0.09f, 0.31f, 1.0f},
       .bigTextStyle = true,
       .cancelledWhenTapped = true});
}

void LocalNotificationBinding::CancelLocalNotification(std::int32_t id) {
  Info("LocalNotificationBinding Cancelling " + std::to_string(id));
  Engine::Device::Current().notifications.Cancel(id);
}

// Registers the channels first, so they exist before the focus and quit handlers can schedule
// anything on them.
LocalNotificationService::LocalNotificationService(std::string isActiveKey,
                                                   LocalNotificationChannels channels, Engine::Device& device)
    : Feature(std::move(isActiveKey)),
      channels(std::move(channels)),
      folder(device.DataFolder().string() + "/Notifications/") {
  const auto channel = [](const std::string& id, const char* name, const char* description) {
    return Engine::NotificationChannel{.id = id, .name = name, .description = description};
  };
  // The parameter of the same name has been moved from, so this-> is needed to reach the member
  // that now holds the names.
  device.notifications.RegisterChannel(
      channel(this->channels.hourlyBonus, "Free Chips", "Hourly bonus related notifications"));
  device.notifications.RegisterChannel(
      channel(this->channels.dailyBonus, "Daily Bonus", "Daily bonus related notifications"));
  device.notifications.RegisterChannel(
      channel(this->channels.prizeSprint, "Prize Sprint", "Prize Sprint related notifications"));
  // Focus loss and quitting both lead to ScheduleAll. When one follows the other, the reminders
  // are sent again under the same ids.
  device.FocusChanged.Add(this, &LocalNotificationService::OnFocusChanged);
  device.Quitting.Add(this, &LocalNotificationService::ScheduleAll);
}

// While the feature is inactive the reminder is dropped, with no file written. Otherwise it
// replaces those with the same message, and reaches the scheduler at the next loss of focus or at
// quitting.
void LocalNotificationService::SubmitNotification(const LocalNotificationData& notification) {
  if (!IsActive()) return;
  // Comes before the search for duplicates, so that reminders from an earlier run are replaced
  // too. The flag is set before Load runs, so loading is not tried a second time.
  if (!std::exchange(loaded, true)) Load();
  // The files go first, because their names come from the ids of entries that the next step
  // erases.
  for (const LocalNotificationData& replaced : pending) {
    if (replaced.Message == notification.Message) std::filesystem::remove(FileOf(replaced.ID));
  }
  std::erase_if(pending, [&](const auto& replaced) { return replaced.Message == notification.Message; });
  Core::Guarded([&] {
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is written out before
    // the reminder joins the list.
    std::ofstream(FileOf(notification.ID), std::ios::binary | std::ios::trunc) << notification.ToString();
  });
  pending.push_back(notification);
}

// Expired records lose their files; the others join the pending list. Those are also cancelled at
// the scheduler, where an earlier run may have left them; the next ScheduleAll sends them again.
void LocalNotificationService::Load() {
  Core::Guarded([&] {
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != ".ln") continue;
      std::ifstream file(entry.path(), std::ios::binary);
      const std::string stored{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
      const LocalNotificationData record(stored);
      if (record.GetDelay() < 0) {
        // A record whose id could not be read is deleted by the file it came from.
        std::filesystem::remove(entry.path());
        continue;
      }
      pending.push_back(record);
      LocalNotificationBinding::CancelLocalNotification(record.ID);
    }
  });
}

// Deletes files before list entries, since the list is what leads to the file names.
void LocalNotificationService::RemoveExpired() {
  for (const LocalNotificationData& record : pending) {
    if (record.GetDelay() < 0) std::filesystem::remove(FileOf(record.ID));
  }
  std::erase_if(pending, [](const LocalNotificationData& record) { return record.GetDelay() < 0; });
}

// On regained focus the reminders are cancelled only at the platform. They stay in the list and on
// disk, ready for the next loss of focus.
void LocalNotificationService::OnFocusChanged(bool hasFocus) {
  if (!hasFocus) return ScheduleAll();
  RemoveExpired();
  for (const LocalNotificationData& record : pending)
    LocalNotificationBinding::CancelLocalNotification(record.ID);
}

// Expired reminders are dropped before sending, so past fire times are weeded out. The sort is
// stable: reminders with equal times keep their order in the list. Each one is sent with badge
// number 1.
void LocalNotificationService::ScheduleAll() {
  RemoveExpired();
  std::ranges::stable_sort(pending, {}, &LocalNotificationData::UtcFireTime);
  for (const LocalNotificationData& record : pending) LocalNotificationBinding::SendNotification(&record, 1);
}

// The name depends on the id alone, so the file of a record can be found without a search; Load
// relies on the same extension.
std::filesystem::path LocalNotificationService::FileOf(std::int32_t id) const {
  return folder / (std::to_string(id) + ".ln");
}

void LocalNotificationInstaller::Describe(Core::TypeTable<LocalNotificationInstaller>& type) {
  using Self = LocalNotificationInstaller;
  type.Base<Engine::InstallerComponent>()
      .Field("isActiveKey", &Self::isActiveKey)
      .Field("hourlyBonusChannel", &Self::hourlyBonusChannel)
      .Field("dailyBonusChannel", &Self::dailyBonusChannel)
      .Field("prizeSprintChannel", &Self::prizeSprintChannel);
}

// Both bindings are eager, because the constructor of the service registers channels and
// subscribes to the device, which should not wait for a first submission.
void LocalNotificationInstaller::InstallBindings(Core::Container& container) {
  // The channel names are three strings filled in by position, so their order here must match the
  // declaration of LocalNotificationChannels.
  container.Bind<LocalNotificationService>()
      .As<ILocalNotificationService>()
      .With(isActiveKey, LocalNotificationChannels{hourlyBonusChannel, dailyBonusChannel, prizeSprintChannel})
      .Eager();
  container.Bind<DebugPanel::LocalNotificationsSROptions>().Eager();
}

void Register(Core::TypeRegistry& registry) {
  registry.Add<LocalNotificationInstaller>();
}

}  // namespace Qor::Modules::Messaging::LocalNotifications
