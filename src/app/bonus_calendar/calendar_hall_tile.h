// The bonus hall's calendar tile: whether today's reward is ready, a countdown, and the way into the
// calendar.
#pragma once

#include <cstdint>
#include <vector>

#include "app/bonus_calendar/bonus_calendar_service.h"
#include "engine/render/canvas.h"
#include "engine/ui/widgets.h"
#include "plinth/ui/timer_view.h"
#include "plinth/views/presenter.h"

namespace Qor::Modules::BonusCalendar {

// The passive side of the tile: it draws the state it is told and raises events, while the
// presenter decides which state applies.
class BonusCalendarHallView final : public Engine::Component {
 public:
  static constexpr char ButtonIdleMessage[] = "OPEN";
  static constexpr char ButtonCollectMessage[] = "COLLECT";
  static constexpr char StateReadyMessage[] = "READY";
  static constexpr char StateReadyInMessage[] = "Ready in: ";
  static constexpr char StateExpireInMessage[] = "Expire in: ";
  static constexpr char StateExpiredMessage[] = "EXPIRED";

  static void Describe(Core::TypeTable<BonusCalendarHallView>& type);

  // Only passes the request on. The presenter must already be subscribed, and it is the one that
  // uses `completed`.
  void ShowFTUE(Core::Action<> completed) { ShowFTUERequested.Raise(completed); }
  void SetExpired();
  void SetReady(std::int64_t remainingMs);
  void SetIdle(std::int64_t remainingMs);
  // `remainingMs` is in milliseconds, and `prefix` is the text set on the timer for the countdown.
  void SetTimer(const std::string& prefix, std::int64_t remainingMs);
  void ShowFTUEOverlay();
  void HideFTUEOverlay();
  // Lets the presenter listen for the end of the countdown.
  UI::TimerView& Timer() { return timer; }

  Core::Event<> OnOpenCalendarClick;
  Core::Event<Core::Action<>> ShowFTUERequested;

 private:
  void Init(Core::Own<UI::Presenter<BonusCalendarHallView>> made);
  void OnStart() override;
  void OnRetire() override;
  void SetCaption(const char* text);

  // A list despite its name; a click on any of its buttons opens the calendar.
  std::vector<Core::Ref<Engine::Button>> openButton;
  Core::Ref<Engine::Label> buttonText;
  UI::TimerView timer;
  Core::Ref<Engine::Canvas> canvas;
  Core::Ref<Engine::Node> ftueOverlay;
  // The canvas takes one of these two orders, the second while the tip's overlay is up.
  int idleSortingOrder = 0;
  int ftueSortingOrder = 10;
  Core::Own<UI::Presenter<BonusCalendarHallView>> presenter;
};

void BindHallTilePresenter(Core::Container& container);

}  // namespace Qor::Modules::BonusCalendar
