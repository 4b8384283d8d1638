// Reports the bonus calendar, the daily bonus and the hourly bonus.
#pragma once

#include "app/analytics/general.h"

namespace Qor::Modules::Analytics {

class BonusCalendarAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char CalendarBonusEventGroup[] = "CALENDARBONUS";
  static constexpr char LoginStreak[] = "login_streak";
  static constexpr std::int32_t roundDays = 28;

  BonusCalendarAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                                   Plinth::Analytics::IAnalyticsService& analyticsService);

 private:
  DataPoints GetCalendarBonusDatapoints();
  void SendCalendar(const char* code, const char* subcode, DataPoints added = {});

  std::int32_t _currentLoginStreak = 0;
  float _loadingTimeSeconds = 0;
};

class DailyBonusAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char DailyBonusEventGroup[] = "DAILYBONUS";
  static constexpr char LoginStreak[] = "login_streak";

  DailyBonusAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                                Plinth::Analytics::IAnalyticsService& analyticsService);

 private:
  DataPoints GetDailyBonusDatapoints() const;

  std::int32_t _currentLoginStreak = 0;
  float _loadingTimeSeconds = 0;
};

class HourlyBonusAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char HourlyBonusEventGroup[] = "HOURLYBONUS";

  HourlyBonusAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                                 Plinth::Analytics::IAnalyticsService& analyticsService);

 private:
  DataPoints GetHourlyBonusDatapoints();

  float _loadingTimeSeconds = 0;
  std::optional<std::string> _lastTrigger;
};

}  // namespace Qor::Modules::Analytics
