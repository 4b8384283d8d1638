/*
 * Reports three bonuses to analytics, each through an aggregator of its own that subscribes in its
 * constructor. They share a pattern: a trigger signal stores some context and a clock mark, and
 * the signal that the bonus is on screen consumes the mark to report the loading time as load_ms.
 * The stored context, a login streak or the last trigger, is joined with the general datapoints of
 * later events. The trigger therefore has to come before the other signals for their events to
 * carry current values.
 */
#include "app/analytics/bonuses.h"

#include "app/bonus_calendar/bonus_calendar_signals.h"
#include "app/daily_bonus/daily_bonus.h"
#include "app/hourly_bonus/hourly_bonus_panel.h"
#include "core/numbers.h"

namespace Qor::Modules::Analytics {
namespace {

using AnalyticDataUtils::ConcatData;
using namespace BonusCalendar;
using namespace DailyBonus;
using namespace HourlyBonus;

// Amounts arrive with 64 bits and are reported with 32, so a large one is held at the limit:
// 3,000,000,000 is reported as 2,147,483,647.
std::int32_t AsInt(std::int64_t value) {
  return Core::Saturate<std::int32_t>(value);
}

// Reads the clock, then takes the mark and clears it.
std::int32_t ConsumeMark(float& mark) {
  const float now = RealSeconds();
  // A mark of 12.5 read at 14.0 gives 1500. The mark is zero afterwards, and a zero mark measures
  // from the start of the app, so each use needs a fresh trigger.
  return MillisecondsSince(std::exchange(mark, 0.0f), now);
}

}  // namespace

// The calendar

BonusCalendarAnalyticsAggregator::BonusCalendarAnalyticsAggregator(
    Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
    Plinth::Analytics::IAnalyticsService& analyticsService)
    : Aggregator(bus, general, analyticsService) {
  Listen(&BonusCalendarAnalyticsAggregator::BonusCalendarTriggered);
  Listen(&BonusCalendarAnalyticsAggregator::BonusCalendarOpened);
  // This handler has no parameter to deduce the signal from, so the type is named.
  Listen<BonusCalendarScreenResetShownSignal>(
      &BonusCalendarAnalyticsAggregator::BonusCalendarScreenResetShown);
  Listen<BonusCalendarResetSignal>(&BonusCalendarAnalyticsAggregator::BonusCalendarResetTriggered);
  Listen(&BonusCalendarAnalyticsAggregator::BonusCalendarContinue);
  Listen<BonusCalendarScreenCloseSignal>(&BonusCalendarAnalyticsAggregator::BonusCalendarClose);
  Listen<BonusCalendarTimeoutReadySignal>(&BonusCalendarAnalyticsAggregator::BonusCalendarReady);
  Listen(&BonusCalendarAnalyticsAggregator::BonusCalendarClick);
  Listen(&BonusCalendarAnalyticsAggregator::BonusCalendarCollect);
  Listen(&BonusCalendarAnalyticsAggregator::BonusCalendarTap);
}

void BonusCalendarAnalyticsAggregator::BonusCalendarTriggered(const BonusCalendarTriggerSignal& signal) {
  // Turns a round and a day within it into a running total, with rounds counted from 1: streak 5
  // in round 1 gives 5 + 28 - 28 = 5, and in round 3 gives 5 + 84 - 28 = 61. It is set before
  // SendCalendar, which reads it for the event.
  _currentLoginStreak = signal.streak + signal.round * roundDays - roundDays;
  _loadingTimeSeconds = RealSeconds();
  SendCalendar("TRIGGER", "SHOW");
}

void BonusCalendarAnalyticsAggregator::BonusCalendarOpened(const BonusCalendarScreenOpenSignal& signal) {
  // Taken first, so that building and sending the events does not add to the loading time.
  const std::int32_t elapsed = ConsumeMark(_loadingTimeSeconds);
  SendCalendar("SCREEN", "OPEN", {{"load_ms", elapsed}});
  // The round and the streak need events of their own because both use the ui_element key, and an
  // event holds a key once.
  SendCalendar("SCREEN", "ROUND", {{"ui_element", signal.round}});
  // This is the streak as signalled, while login_streak in the same event holds the running total
  // across rounds.
  SendCalendar("SCREEN", "STREAK", {{"ui_element", signal.streak}});
}

void BonusCalendarAnalyticsAggregator::BonusCalendarScreenResetShown() {
  SendCalendar("SCREEN", "RESET");
}

void BonusCalendarAnalyticsAggregator::BonusCalendarResetTriggered() {
  // Same subcode as the reset screen, told apart by the code: SCREEN when it is shown, TRIGGER for
  // the reset itself.
  SendCalendar("TRIGGER", "RESET");
}

void BonusCalendarAnalyticsAggregator::BonusCalendarContinue(const BonusCalendarContinueSignal& signal) {
  SendCalendar("TRIGGER", "CONTINUE", {{"ui_element", signal.source}});
}

void BonusCalendarAnalyticsAggregator::BonusCalendarClose() {
  SendCalendar("SCREEN", "CLOSE");
}

void BonusCalendarAnalyticsAggregator::BonusCalendarReady() {
  SendCalendar("TIMEOUT", "READY");
}

void BonusCalendarAnalyticsAggregator::BonusCalendarClick(const BonusCalendarButtonClickSignal& signal) {
  SendCalendar("BUTTON", "CLICK", {{"ui_element", signal.reward}});
}

void BonusCalendarAnalyticsAggregator::BonusCalendarCollect(const BonusCalendarCollectSignal& signal) {
  // There is no separate event for a failed claim: the error fields go out next to the gains each
  // time.
  SendCalendar("REWARD", "COLLECT",
               {{"ui_element", signal.reward},
                {"error_code", signal.errorCode},
                {"error_description", signal.errorMessage},
                {"coins_gained", signal.tokens},
                {"gengine_gained", signal.medallions}});
}

void BonusCalendarAnalyticsAggregator::BonusCalendarTap(const BonusCalendarTapSignal& signal) {
  SendCalendar("BUTTON", "TAP", {{"ui_element", signal.UIElement}});
}

// The blocks are asked for anew for each event. They must not share keys, or ConcatData throws.
DataPoints BonusCalendarAnalyticsAggregator::GetCalendarBonusDatapoints() {
  const DataPoints streak = {{LoginStreak, _currentLoginStreak}};
  return ConcatData(streak, general.GetGeneralDatapoints(), general.GetBalanceDatapoints(),
                    general.GetProgressionDatapoints(), general.GetAppLocationDataPoints());
}

// An added key that one of the common blocks holds throws RepeatedKeyError before Send is reached.
void BonusCalendarAnalyticsAggregator::SendCalendar(const char* code, const char* subcode, DataPoints added) {
  Send(CalendarBonusEventGroup, code, subcode, ConcatData(GetCalendarBonusDatapoints(), added));
}

// The daily bonus

DailyBonusAnalyticsAggregator::DailyBonusAnalyticsAggregator(
    Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
    Plinth::Analytics::IAnalyticsService& analyticsService)
    : Aggregator(bus, general, analyticsService) {
  Listen(&DailyBonusAnalyticsAggregator::DailyBonusTriggered);
  Listen<DailyBonusDisplayedSignal>(&DailyBonusAnalyticsAggregator::DailyBonusDisplayed);
  Listen(&DailyBonusAnalyticsAggregator::DailyBonusCollected);
  Listen(&DailyBonusAnalyticsAggregator::DailyBonusRewarded);
}

void DailyBonusAnalyticsAggregator::DailyBonusTriggered(const DailyBonusTriggeredSignal& signal) {
  // Taken as it comes, unlike the calendar's, which is worked out from rounds. It is stored first
  // because GetDailyBonusDatapoints reads it below.
  _currentLoginStreak = signal.LoginStreak;
  _loadingTimeSeconds = RealSeconds();
  Send(DailyBonusEventGroup, "TRIGGER", std::nullopt, GetDailyBonusDatapoints());
}

void DailyBonusAnalyticsAggregator::DailyBonusDisplayed() {
  const std::int32_t elapsed = ConsumeMark(_loadingTimeSeconds);
  DataPoints data = GetDailyBonusDatapoints();
  Add(data, "load_ms", elapsed);
  Send(DailyBonusEventGroup, "SHOW", std::nullopt, std::move(data));
}

void DailyBonusAnalyticsAggregator::DailyBonusCollected(const DailyBonusTapCollectSignal& signal) {
  DataPoints data = GetDailyBonusDatapoints();
  // The tap reports only the base amount and the multiplier; the amounts gained are left to
  // DailyBonusRewarded.
  Add(data, "ui_element", "daily_bonus_collect");
  Add(data, "coins_base_amount", AsInt(signal.TokensBaseAmount));
  Add(data, "multiplier", signal.Multiplier);
  Send(DailyBonusEventGroup, "BUTTON", "CLICK", std::move(data));
}

void DailyBonusAnalyticsAggregator::DailyBonusRewarded(const DailyBonusRewardSignal& signal) {
  DataPoints data = GetDailyBonusDatapoints();
  Add(data, "coins_gained", AsInt(signal.TokensGained));
  Add(data, "gengine_gained", AsInt(signal.MedallionsGained));
  Add(data, "coins_base_amount", AsInt(signal.TokensBaseAmount));
  Add(data, "multiplier", signal.Multiplier);
  Send(DailyBonusEventGroup, "REWARD", std::nullopt, std::move(data));
}

DataPoints DailyBonusAnalyticsAggregator::GetDailyBonusDatapoints() const {
  const DataPoints streak = {{LoginStreak, _currentLoginStreak}};
  // Unlike the calendar and the hourly bonus, this has no app location block.
  return ConcatData(streak, general.GetGeneralDatapoints(), general.GetBalanceDatapoints(),
                    general.GetProgressionDatapoints());
}

// The hourly bonus

HourlyBonusAnalyticsAggregator::HourlyBonusAnalyticsAggregator(
    Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
    Plinth::Analytics::IAnalyticsService& analyticsService)
    : Aggregator(bus, general, analyticsService) {
  Listen<HourlyBonusReadySignal>(&HourlyBonusAnalyticsAggregator::HourlyBonusReady);
  Listen(&HourlyBonusAnalyticsAggregator::HourlyBonusTriggered);
  Listen<HourlyBonusEnteredSignal>(&HourlyBonusAnalyticsAggregator::HourlyBonusEntered);
  Listen(&HourlyBonusAnalyticsAggregator::HourlyBonusRewarded);
  Listen<HourlyBonusStatusSignal>(&HourlyBonusAnalyticsAggregator::HourlyBonusStatus);
}

void HourlyBonusAnalyticsAggregator::HourlyBonusReady() {
  Send(HourlyBonusEventGroup, "TIMEOUT", "READY", GetHourlyBonusDatapoints());
}

void HourlyBonusAnalyticsAggregator::HourlyBonusTriggered(const HourlyBonusTriggeredSignal& signal) {
  _loadingTimeSeconds = RealSeconds();
  // Stored before the event is built, so that the TRIGGER event already carries it.
  _lastTrigger = signal.Trigger;
  Send(HourlyBonusEventGroup, "TRIGGER", std::nullopt, GetHourlyBonusDatapoints());
}

void HourlyBonusAnalyticsAggregator::HourlyBonusEntered() {
  const std::int32_t elapsed = ConsumeMark(_loadingTimeSeconds);
  DataPoints data = GetHourlyBonusDatapoints();
  Add(data, "load_ms", elapsed);
  Add(data, "ui_element", "free_chips_collect");
  Send(HourlyBonusEventGroup, "ENTER", "OPEN", std::move(data));
}

void HourlyBonusAnalyticsAggregator::HourlyBonusRewarded(const HourlyBonusRewardedSignal& signal) {
  DataPoints data = GetHourlyBonusDatapoints();
  Add(data, "coins_gained", AsInt(signal.TokensGained));
  Add(data, "gengine_gained", AsInt(signal.MedallionsGained));
  Add(data, "coins_base_amount", AsInt(signal.TokensBaseAmount));
  Add(data, "multiplier", signal.Multiplier);
  Send(HourlyBonusEventGroup, "REWARD", std::nullopt, std::move(data));
  // Cleared after the event, which still needs it. Ready and status events before the next trigger
  // then carry an empty text, while before the first trigger the value is unset.
  _lastTrigger = "";
}

void HourlyBonusAnalyticsAggregator::HourlyBonusStatus() {
  Send(HourlyBonusEventGroup, "TIMEOUT", "STATUS", GetHourlyBonusDatapoints());
}

DataPoints HourlyBonusAnalyticsAggregator::GetHourlyBonusDatapoints() {
  const DataPoints trigger = {{"trigger", _lastTrigger}};
  return ConcatData(trigger, general.GetGeneralDatapoints(), general.GetBalanceDatapoints(),
                    general.GetProgressionDatapoints(), general.GetAppLocationDataPoints(),
                    general.GetGildedEngineJackpotDataPoints());
}

}  // namespace Qor::Modules::Analytics
