// Reports the lobby's host character and the level-ups of the player's and the big-prize machine's
// progressions.
#pragma once

#include <map>

#include "app/analytics/general.h"
#include "app/analytics/lobby_signals.h"
#include "app/host_notifications/notifications.h"

namespace Qor::Modules::Analytics {

// HostShow and HostClosed take their signals as parameters, while HostTriggered takes none because
// HostTriggeredSignal has no fields.
class HostAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char HostEventGroup[] = "HOST";

  HostAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                          Plinth::Analytics::IAnalyticsService& analyticsService);

  // There is no initialiser here, so the map stays empty unless the constructor or outside code
  // fills it; being public, it can be changed at any time.
  std::map<HostNotifications::HostNotificationType, std::string> NotificationTriggers;

 private:
  void HostTriggered();
  void HostShow(const HostShownSignal& signal);
  void HostClosed(const HostClosedSignal& signal);
  DataPoints GetHostDatapoints() const;
  // HostShownSignal carries FTUEId as a plain string, while the id is optional here, so an absent
  // id can be told apart from an empty one.
  void SendHostShownAnalytic(HostNotifications::HostNotificationType type,
                             const std::optional<std::string>& ftueId, const std::string& message);
  void SendHostClosedAnalytic(HostNotifications::HostNotificationType type,
                              const std::optional<std::string>& ftueId);
  // The result is optional, so a caller has to handle a type that has no trigger.
  std::optional<std::string> TriggerOf(HostNotifications::HostNotificationType type) const;
};

class ProgressionsAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char ProgressionsEventGroup[] = "PROGRESSION";
  static constexpr char LevelUpEventCode[] = "LEVELUP";
  static constexpr char UserProgression[] = "global-bw3";
  static constexpr char GldnProgression[] = "gldn-bw3";

  ProgressionsAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                                  Plinth::Analytics::IAnalyticsService& analyticsService);

  // Static, so the source can be looked up from the id alone, without an aggregator.
  static std::string GetUISource(const std::string& progressionId);

 private:
  void LevelUpTriggered(const LevelUpSignal& signal);
  void LevelUpRewardGained(const LevelUpRewardSignal& signal);
  void LevelUpScreenShown();
  void LevelUpPlayGameClicked();
  void LevelUpPlayLaterClicked();
  DataPoints GetProgressionsDatapoints();
  // Takes the subcode but neither group nor code, so a caller cannot vary those; a step without
  // keys of its own leaves added empty.
  void SendLevelUp(const char* subcode, DataPoints added = {});
};

}  // namespace Qor::Modules::Analytics
