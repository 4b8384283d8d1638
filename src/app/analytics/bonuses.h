// Reports the bonus calendar, the daily bonus and the hourly bonus.
#pragma once

#include "app/analytics/general.h"
#include "app/bonus_calendar/bonus_calendar_signals.h"
#include "app/daily_bonus/daily_bonus.h"
#include "app/hourly_bonus/hourly_bonus_panel.h"

namespace Qor::Modules::Analytics {

// Reports the calendar under CALENDARBONUS. Handlers without a parameter use nothing from their
// signal but its arrival.
class BonusCalendarAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char CalendarBonusEventGroup[] = "CALENDARBONUS";
  static constexpr char LoginStreak[] = "login_streak";
  // Days in one round of the calendar, used to turn a round number into days of login streak.
  static constexpr std::int32_t roundDays = 28;

  BonusCalendarAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                                   Plinth::Analytics::IAnalyticsService& analyticsService);

 private:
  void BonusCalendarTriggered(const BonusCalendar::BonusCalendarTriggerSignal& signal);
  void BonusCalendarOpened(const BonusCalendar::BonusCalendarScreenOpenSignal& signal);
  void BonusCalendarScreenResetShown();
  void BonusCalendarResetTriggered();
  void BonusCalendarContinue(const BonusCalendar::BonusCalendarContinueSignal& signal);
  void BonusCalendarClose();
  void BonusCalendarReady();
  void BonusCalendarClick(const BonusCalendar::BonusCalendarButtonClickSignal& signal);
  void BonusCalendarCollect(const BonusCalendar::BonusCalendarCollectSignal& signal);
  void BonusCalendarTap(const BonusCalendar::BonusCalendarTapSignal& signal);
  DataPoints GetCalendarBonusDatapoints();
  // Sends added on top of the common datapoints; its keys must be new.
  void SendCalendar(const char* code, const char* subcode, DataPoints added = {});

  // The total across rounds from the last trigger, and 0 until the first one.
  std::int32_t _currentLoginStreak = 0;
  // RealSeconds at the last trigger, back to 0 once the opened screen has reported its loading
  // time.
  float _loadingTimeSeconds = 0;
};

// Keeps the streak from the trigger on, so that the show, collect and reward events carry it too.
class DailyBonusAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char DailyBonusEventGroup[] = "DAILYBONUS";
  static constexpr char LoginStreak[] = "login_streak";

  DailyBonusAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                                Plinth::Analytics::IAnalyticsService& analyticsService);

 private:
  void DailyBonusTriggered(const DailyBonus::DailyBonusTriggeredSignal& signal);
  void DailyBonusDisplayed();
  void DailyBonusCollected(const DailyBonus::DailyBonusTapCollectSignal& signal);
  void DailyBonusRewarded(const DailyBonus::DailyBonusRewardSignal& signal);
  DataPoints GetDailyBonusDatapoints() const;

  std::int32_t _currentLoginStreak = 0;
  // Set by DailyBonusTriggered and consumed by DailyBonusDisplayed.
  float _loadingTimeSeconds = 0;
};

// Has no streak; its events carry what last triggered the bonus instead.
class HourlyBonusAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char HourlyBonusEventGroup[] = "HOURLYBONUS";

  HourlyBonusAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                                 Plinth::Analytics::IAnalyticsService& analyticsService);

 private:
  void HourlyBonusReady();
  void HourlyBonusTriggered(const HourlyBonus::HourlyBonusTriggeredSignal& signal);
  void HourlyBonusEntered();
  void HourlyBonusRewarded(const HourlyBonus::HourlyBonusRewardedSignal& signal);
  void HourlyBonusStatus();
  DataPoints GetHourlyBonusDatapoints();

  // Set by HourlyBonusTriggered and consumed by HourlyBonusEntered.
  float _loadingTimeSeconds = 0;
  // Unset until the first trigger, and empty text after a reward.
  std::optional<std::string> _lastTrigger;
};

}  // namespace Qor::Modules::Analytics
