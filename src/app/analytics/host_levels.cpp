/*
 * Reports the host's notifications and the player's level-ups. Both aggregators work alike: a
 * handler takes the general blocks, adds what its signal says and sends one event, except that the
 * host's show and close handlers send one for each tutorial id. The host adds the app's location
 * at the point of sending, whereas level-ups have it in their common block from the start. Neither
 * keeps state between signals, so their handlers do not depend on the order in which signals
 * arrive.
 */
#include "app/analytics/host_levels.h"

#include "app/analytics/lobby_signals.h"
#include "core/text.h"

namespace Qor::Modules::Analytics {
namespace {

using AnalyticDataUtils::ConcatData;
using HostNotifications::HostNotificationType;

// One piece for each tutorial id, or one without any.
std::vector<std::optional<std::string>> TutorialIds(const std::string& ids) {
  // The single null piece makes the callers' loops run once, so a notification without a tutorial
  // still sends its event.
  if (ids.empty()) return {std::nullopt};
  std::vector<std::optional<std::string>> pieces;
  // The loop keeps the split result alive until it ends, so its strings can be moved out instead
  // of copied.
  for (std::string& piece : Core::Split(ids, ',')) pieces.emplace_back(std::move(piece));
  return pieces;
}

}  // namespace

// The host

HostAnalyticsAggregator::HostAnalyticsAggregator(Core::SignalBus& bus,
                                                 GeneralDataAnalyticsAggregator& general,
                                                 Plinth::Analytics::IAnalyticsService& analyticsService)
    : Aggregator(bus, general, analyticsService),
      NotificationTriggers({{HostNotificationType::FTUE, "ftue"},
                            {HostNotificationType::LevelUP, "level_up"},
                            {HostNotificationType::GildedEngine, "gilded_engine"},
                            {HostNotificationType::Test, "test"},
                            {HostNotificationType::GamePreview, "game_preview"},
                            {HostNotificationType::UnlockedGameUnplayed, "unlocked_game_unplayed"},
                            {HostNotificationType::HostTap, "host_tap"},
                            {HostNotificationType::HourlyBonus, "hourly_bonus"}}) {
  // This signal is named because its handler takes no parameter to deduce it from.
  Listen<HostTriggeredSignal>(&HostAnalyticsAggregator::HostTriggered);
  Listen(&HostAnalyticsAggregator::HostShow);
  Listen(&HostAnalyticsAggregator::HostClosed);
}

void HostAnalyticsAggregator::HostTriggered() {
  DataPoints data = GetHostDatapoints();
  // The location is written as a constant here, so the location block is not asked for.
  Add(data, "from_where", "lobby");
  Add(data, "trigger", "host_tap");
  Send(HostEventGroup, "TRIGGER", std::nullopt, std::move(data));
}

void HostAnalyticsAggregator::HostShow(const HostShownSignal& signal) {
  // Ids of "a,b" send two events that differ in "ui_element" and repeat the same message. If one
  // fails, the exception leaves the loop and the remaining ids send nothing.
  for (const std::optional<std::string>& id : TutorialIds(signal.FTUEId))
    SendHostShownAnalytic(signal.NotificationType, id, signal.Message);
}

void HostAnalyticsAggregator::HostClosed(const HostClosedSignal& signal) {
  // Split in the same way as in HostShow, so a notification with several ids closes with as many
  // events as it was shown with.
  for (const std::optional<std::string>& id : TutorialIds(signal.FTUEId))
    SendHostClosedAnalytic(signal.NotificationType, id);
}

// Leaves the location out, because HostTriggered sets its own while the show and close events
// merge it in when they send.
DataPoints HostAnalyticsAggregator::GetHostDatapoints() const {
  return ConcatData(general.GetBalanceDatapoints(), general.GetGeneralDatapoints(),
                    general.GetProgressionDatapoints());
}

// A type that the table leaves out has no trigger.
std::optional<std::string> HostAnalyticsAggregator::TriggerOf(HostNotificationType type) const {
  const auto found = NotificationTriggers.find(type);
  // With a null trigger the event is still sent.
  return found != NotificationTriggers.end() ? std::optional(found->second) : std::nullopt;
}

void HostAnalyticsAggregator::SendHostShownAnalytic(HostNotificationType type,
                                                    const std::optional<std::string>& ftueId,
                                                    const std::string& message) {
  DataPoints data = GetHostDatapoints();
  Add(data, "message", message);
  Add(data, "trigger", TriggerOf(type));
  // The reading at the moment of sending; no start time is subtracted, so it is not the time that
  // the notification took to appear.
  Add(data, "load_ms", RunningMilliseconds());
  Add(data, "ui_element", ftueId);
  // Merging makes a new set of datapoints, so the host's keys do not end up in the shared location
  // dictionary.
  Send(HostEventGroup, "SHOW", std::nullopt, ConcatData(data, general.GetAppLocationDataPoints()));
}

// Matches the shown event except for the code and the message, which is not passed on when the
// host closes.
void HostAnalyticsAggregator::SendHostClosedAnalytic(HostNotificationType type,
                                                     const std::optional<std::string>& ftueId) {
  DataPoints data = GetHostDatapoints();
  Add(data, "trigger", TriggerOf(type));
  Add(data, "load_ms", RunningMilliseconds());
  Add(data, "ui_element", ftueId);
  Send(HostEventGroup, "CLOSE", std::nullopt, ConcatData(data, general.GetAppLocationDataPoints()));
}

// Level-ups

ProgressionsAnalyticsAggregator::ProgressionsAnalyticsAggregator(
    Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
    Plinth::Analytics::IAnalyticsService& analyticsService)
    : Aggregator(bus, general, analyticsService) {
  Listen(&ProgressionsAnalyticsAggregator::LevelUpTriggered);
  Listen(&ProgressionsAnalyticsAggregator::LevelUpRewardGained);
  Listen<LevelUpScreenShownSignal>(&ProgressionsAnalyticsAggregator::LevelUpScreenShown);
  Listen<LevelUpPlayGameSignal>(&ProgressionsAnalyticsAggregator::LevelUpPlayGameClicked);
  Listen<LevelUpPlayLaterSignal>(&ProgressionsAnalyticsAggregator::LevelUpPlayLaterClicked);
}

void ProgressionsAnalyticsAggregator::LevelUpTriggered(const LevelUpSignal& signal) {
  // The progression that rose is told by "ui_element", as both kinds share the same event code and
  // subcode.
  SendLevelUp("SHOW", {{"ui_element", GetUISource(signal.ProgressionID)}});
}

void ProgressionsAnalyticsAggregator::LevelUpRewardGained(const LevelUpRewardSignal& signal) {
  DataPoints data = GetProgressionsDatapoints();
  Add(data, "ui_element", GetUISource(signal.ProgressionID));
  Add(data, "coins_gained", signal.TokensGained);
  Add(data, "gengine_gained", signal.MedallionsGained);
  // Reports the balance as it stands after the reward: 1000 held and 250 gained gives 1250. This
  // counts on the model not having added the reward yet, or it would be counted twice. Before the
  // first balance update the held amount reads as 0, so the reward alone is sent.
  data["coins_balance"] = data["coins_balance"].ToInt64() + signal.TokensGained;
  // Both balance keys come from the balance block inside GetProgressionsDatapoints; without it
  // there would be no amount to add to. Only this event's copy changes, not the model.
  data["gengine_balance"] = data["gengine_balance"].ToInt64() + signal.MedallionsGained;
  Send(ProgressionsEventGroup, LevelUpEventCode, "REWARD", std::move(data));
}

void ProgressionsAnalyticsAggregator::LevelUpScreenShown() {
  SendLevelUp("SCREEN");
}

void ProgressionsAnalyticsAggregator::LevelUpPlayGameClicked() {
  // Both buttons of the screen send CLICK, and "ui_element" alone tells them apart.
  SendLevelUp("CLICK", {{"ui_element", "new_machine"}});
}

void ProgressionsAnalyticsAggregator::LevelUpPlayLaterClicked() {
  SendLevelUp("CLICK", {{"ui_element", "later"}});
}

// An id that is neither of the two gives an empty string, not null, and the event is still sent.
std::string ProgressionsAnalyticsAggregator::GetUISource(const std::string& progressionId) {
  if (progressionId == UserProgression) return "user";
  if (progressionId == GldnProgression) return "gilded_engine";
  return "";
}

// Returns a merged copy, so callers may add or change keys without touching the shared location
// dictionary.
DataPoints ProgressionsAnalyticsAggregator::GetProgressionsDatapoints() {
  return ConcatData(general.GetGeneralDatapoints(), general.GetBalanceDatapoints(),
                    general.GetProgressionDatapoints(), general.GetAppLocationDataPoints());
}

// Takes the common block afresh for each event and merges the handler's own keys into it.
// LevelUpRewardGained does not come through here, because it has to change the balances before
// sending.
void ProgressionsAnalyticsAggregator::SendLevelUp(const char* subcode, DataPoints added) {
  Send(ProgressionsEventGroup, LevelUpEventCode, subcode, ConcatData(GetProgressionsDatapoints(), added));
}

}  // namespace Qor::Modules::Analytics
