#pragma once

#include <cstdint>
#include <string>

#include "core/event.h"
#include "engine/render/image.h"
#include "engine/render/label.h"

namespace Qor::Modules::UI {

// A countdown as a text and a radial fill, each optional. It is a field of a view, authored in place:
// `timer: {TimerTextField: Clock, Prefix: "Ends in "}`.
class TimerView {
 public:
  static constexpr double SecondToMs = 1000;
  static constexpr float EmptyCircle = 0;
  static constexpr double HourInMs = 3'600'000;
  static constexpr double DayInMs = 86'400'000;
  static constexpr double UpdateTimeMs = 1000;

  static void Describe(Core::TypeTable<TimerView>& type);

  // Takes three server times and starts. A running countdown goes on with them at its next tick.
  void UpdateValues(std::int64_t startMs, std::int64_t endMs, std::int64_t currentMs);
  void Start();
  void Stop(const std::string& message);
  void SetPrefix(std::string prefix) { Prefix = std::move(prefix); }
  void Dispose() { Stop(""); }

  Core::Ref<Engine::Label> TimerTextField;
  Core::Ref<Engine::Image> RadialTimer;
  // Formats of Core::TimeSpan: up to an hour, up to a day, and beyond. With no format for days, the text is
  // the whole hours followed by the second format, or without that the whole minutes followed by the first.
  std::string TimeFormat = R"(mm\:ss)";
  std::string TimeFormatHours = "h";
  std::string TimeFormatDays = "d";
  std::string Prefix;

  std::int64_t MsLeft = 0;
  bool IsRunning = false;
  Core::Event<> CountDownEnded;

 private:
  void Update();
  std::string TimeText(std::int64_t milliseconds) const;

  std::int64_t start = 0;
  std::int64_t end = 0;
  std::int64_t lastUpdate = 0;
  std::int64_t lastUpdateLocal = 0;
  Core::Scope interval;
};

}  // namespace Qor::Modules::UI
