/*
 * Runs a countdown against server time without asking the server again. UpdateValues stores the
 * server times along with the local clock at that moment, and each tick of a real-time interval
 * subtracts the local time passed since then. Start, Stop and the end of the countdown share
 * IsRunning and the interval, so at most one interval runs.
 */
#include "plinth/ui/timer_view.h"

#include <algorithm>

#include "core/runtime.h"
#include "core/text.h"
#include "core/timer.h"

namespace Qor::Modules::UI {
namespace {

std::int64_t TimerLocalMs() {
  return static_cast<std::int64_t>(Core::RealTime() * TimerView::SecondToMs);
}

}  // namespace

void TimerView::Describe(Core::TypeTable<TimerView>& type) {
  type.Field("TimerTextField", &TimerView::TimerTextField)
      .Field("RadialTimer", &TimerView::RadialTimer)
      .Field("TimeFormat", &TimerView::TimeFormat)
      .Field("TimeFormatHours", &TimerView::TimeFormatHours)
      .Field("TimeFormatDays", &TimerView::TimeFormatDays)
      .Field("Prefix", &TimerView::Prefix);
}

// If the end has already passed when the countdown starts, CountDownEnded is raised before this
// returns.
void TimerView::UpdateValues(std::int64_t startMs, std::int64_t endMs, std::int64_t currentMs) {
  start = startMs;
  end = endMs;
  lastUpdate = currentMs;
  lastUpdateLocal = TimerLocalMs();
  Start();
}

void TimerView::Start() {
  // A second Start changes nothing, so new times do not add another interval.
  if (std::exchange(IsRunning, true)) return;
  interval.Clear();
  Core::Every(UpdateTimeMs / SecondToMs, {&interval, [this] { Update(); }}, Core::Clock::Real);
  // Shows the first value at once instead of a second later.
  Update();
}

void TimerView::Update() {
  // With end 10,000, lastUpdate 4,000 and 1,500 ms passed locally, 4,500 ms are left. From a start
  // of 0 the fill is then 0.45.
  MsLeft = std::max<std::int64_t>(end - lastUpdate - (TimerLocalMs() - lastUpdateLocal), 0);
  if (RadialTimer) {
    RadialTimer->fillAmount =
        end > start ? static_cast<float>(MsLeft) / static_cast<float>(end - start) : EmptyCircle;
  }
  if (TimerTextField) TimerTextField->text = Prefix + TimeText(MsLeft);
  if (MsLeft > 0) return;
  // Before the event, whose handlers may start the next countdown.
  IsRunning = false;
  interval.Clear();
  CountDownEnded.Raise();
}

std::string TimerView::TimeText(std::int64_t milliseconds) const {
  const auto total = static_cast<double>(milliseconds);
  const Core::TimeSpan span = Core::TimeSpan::FromMilliseconds(total);
  if (!TimeFormatDays.empty()) {
    if (total > DayInMs) return span.ToString(TimeFormatDays);
    return span.ToString(total > HourInMs ? TimeFormatHours : TimeFormat);
  }
  const bool inHours = !TimeFormatHours.empty();
  // The cast drops the fraction: 150 minutes with an hours format lead with "02".
  const auto leading = static_cast<std::int64_t>(inHours ? span.TotalHours() : span.TotalMinutes());
  return Core::PadLeft(std::to_string(leading), 2, '0') +
         span.ToString(inHours ? TimeFormatHours : TimeFormat);
}

// Ends the countdown without raising CountDownEnded. The message replaces the whole text, prefix
// included, and MsLeft keeps its last value.
void TimerView::Stop(const std::string& message) {
  IsRunning = false;
  interval.Clear();
  if (RadialTimer) RadialTimer->fillAmount = EmptyCircle;
  if (TimerTextField) TimerTextField->text = message;
}

}  // namespace Qor::Modules::UI
