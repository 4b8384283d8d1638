/*
 * Keeps the bonus hall's calendar tile in step with the bonus calendar service and turns taps on
 * it into the calendar popup. The view gets its presenter by injection, owns it and registers
 * itself with it. From then on service events and the end of the countdown make the presenter read
 * the calendar again and pick one of the view's three states. Clicks and tip requests go the other
 * way, as events the view raises and the presenter answers.
 */
#include "app/bonus_calendar/calendar_hall_tile.h"

#include "core/timer.h"
#include "plinth/screens/screen_manager.h"

namespace Qor::Modules::BonusCalendar {
namespace {

// The cast drops the fraction, so 0.9 ms becomes 0 and counts as no time left in the `< 1` checks.
std::int64_t Milliseconds(Core::TimeSpan span) {
  return static_cast<std::int64_t>(span.TotalMilliseconds());
}

class BonusCalendarHallPresenter final : public UI::Presenter<BonusCalendarHallView> {
  using Self = BonusCalendarHallPresenter;

 public:
  BonusCalendarHallPresenter(IBonusCalendarService& service,
                             HostNotifications::IHostNotificationsService& host,
                             Plinth::ScreenManagement::IScreenManager& screens,
                             Plinth::ScreenManagement::IPopupService& popups)
      : service(service), host(host), screens(screens), popups(popups) {
    // These events can come before a view is registered, so UpdateTimerState checks `view` first.
    service.BonusReadyEvent.Add(this, &Self::UpdateTimerState);
    service.BonusUpdatedEvent.Add(this, &Self::UpdateTimerState);
    service.StreakLostEvent.Add(this, &Self::UpdateTimerState);
  }

  void RegisterView(BonusCalendarHallView& registered) override {
    // The base call comes first because the lines below already go through `view`.
    Presenter::RegisterView(registered);
    view->OnOpenCalendarClick.Add(this, &Self::OpenCalendar);
    view->ShowFTUERequested.Add(this, &Self::OnShowFTUERequested);
    view->Timer().CountDownEnded.Add(this, &Self::OnCountDownEnded);
    // The service's events only tell of later changes, so the present state is drawn once here.
    UpdateTimerState();
    view->HideFTUEOverlay();
  }

 private:
  void UpdateTimerState() {
    const IBonusCalendarDataModel* calendar = service.Calendar();
    // Without a usable calendar the tile keeps what it showed last.
    if (!view || !service.IsActive() || service.Invalid() || !calendar) return;
    // A lost streak wins over a ready reward; only a calendar that is neither counts down to the
    // next reward.
    if (calendar->StreakLost()) return view->SetExpired();
    if (calendar->Ready()) return view->SetReady(Milliseconds(calendar->StreakLostRemainingTime()));
    view->SetIdle(Milliseconds(calendar->RemainingTime()));
  }

  // A countdown that ends while the model still gives no time left waits for the service's next event.
  void OnCountDownEnded() {
    const IBonusCalendarDataModel* calendar = service.Calendar();
    // With 0.4 ms left and no reward ready, the time rounds down to 0 and the tile stays as it is.
    // If the model has become ready, the check fails and the tile is redrawn as ready.
    if (calendar && !calendar->Ready() && !calendar->StreakLost() &&
        Milliseconds(calendar->RemainingTime()) < 1) {
      return;
    }
    UpdateTimerState();
  }

  // A calendar without days is never opened: that would fetch and open again and again.
  void OpenCalendar() {
    const IBonusCalendarDataModel* calendar = service.Calendar();
    if (calendar && !service.Invalid() && !calendar->DailyRewards().empty()) return service.ShowMainPopup();
    // Reached with the flag set only from the success callback below. If the fetch worked but the
    // calendar is still invalid or has no days, this ends in the error dialog instead of a second
    // fetch.
    if (fetchedForOpening) return OnCalendarBonusFetchFailed();
    service.FetchCalendarBonus({this,
                                [this] {
                                  // The flag is up only during the nested call, so a later tap may
                                  // fetch again.
                                  fetchedForOpening = true;
                                  OpenCalendar();
                                  fetchedForOpening = false;
                                }},
                               {this, &Self::OnCalendarBonusFetchFailed});
  }

  void OnCalendarBonusFetchFailed() {
    popups.ShowMessageDialog("Ooops, something went wrong",
                             "Please, check your internet connection and try again.", {.buttonText = "OK"});
  }

  void OnShowFTUERequested(Core::Action<> completed) {
    // Nothing to show still counts as done, so whatever waits on `completed` can go on.
    if (!service.CanSublobbyFTUEShow()) return completed();
    view->ShowFTUEOverlay();
    screens.BlockBackButtonTouch();
    // Added before the tip starts, so a popup shown during that call is not missed. The handler
    // cancels itself and so serves one popup.
    popupShown = service.MainPopupShown.Add(this, [this] {
      host.CloseCurrentNotification();
      popupShown.Cancel();
      if (view) view->HideFTUEOverlay();
    });
    service.ShowSublobbyFTUE(completed);
  }

  IBonusCalendarService& service;
  HostNotifications::IHostNotificationsService& host;
  Plinth::ScreenManagement::IScreenManager& screens;
  Plinth::ScreenManagement::IPopupService& popups;
  Core::Handle popupShown;
  bool fetchedForOpening = false;
};

}  // namespace

void BonusCalendarHallView::Describe(Core::TypeTable<BonusCalendarHallView>& type) {
  using Self = BonusCalendarHallView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("openButton", &Self::openButton)
      .Field("buttonText", &Self::buttonText)
      .Field("timer", &Self::timer)
      .Field("canvas", &Self::canvas)
      .Field("ftueOverlay", &Self::ftueOverlay)
      .Field("idleSortingOrder", &Self::idleSortingOrder)
      .Field("ftueSortingOrder", &Self::ftueSortingOrder);
}

void BonusCalendarHallView::Init(Core::Own<UI::Presenter<BonusCalendarHallView>> made) {
  presenter = std::move(made);
  presenter->RegisterView(*this);
}

void BonusCalendarHallView::OnStart() {
  for (const Core::Ref<Engine::Button>& button : openButton) {
    // All buttons raise the same event, and empty entries in the list are skipped.
    if (button) button->onClick.Add(this, [this] { OnOpenCalendarClick.Raise(); });
  }
}

void BonusCalendarHallView::OnRetire() {
  timer.Dispose();
  // The presenter is missing if Init never ran.
  if (presenter) presenter->Dispose();
  presenter.Reset();
}

void BonusCalendarHallView::SetCaption(const char* text) {
  if (buttonText) buttonText->text = text;
}

void BonusCalendarHallView::SetExpired() {
  SetCaption(ButtonIdleMessage);
  timer.Stop(StateExpiredMessage);
}

void BonusCalendarHallView::SetReady(std::int64_t remainingMs) {
  SetCaption(ButtonCollectMessage);
  // With 0 ms the tile reads "READY" without a countdown; with 60000 ms it counts down after
  // "Expire in: ".
  if (remainingMs < 1) return timer.Stop(StateReadyMessage);
  SetTimer(StateExpireInMessage, remainingMs);
}

void BonusCalendarHallView::SetIdle(std::int64_t remainingMs) {
  SetCaption(ButtonIdleMessage);
  SetTimer(StateReadyInMessage, remainingMs);
}

void BonusCalendarHallView::SetTimer(const std::string& prefix, std::int64_t remainingMs) {
  timer.SetPrefix(prefix);
  timer.UpdateValues(0, remainingMs, 0);
}

void BonusCalendarHallView::ShowFTUEOverlay() {
  if (ftueOverlay) ftueOverlay->SetActive(true);
  // The higher sorting order lifts the tile above canvases with a lower one while the tip shows.
  if (canvas) canvas->sortingOrder = ftueSortingOrder;
}

void BonusCalendarHallView::HideFTUEOverlay() {
  if (canvas) canvas->sortingOrder = idleSortingOrder;
  if (ftueOverlay) ftueOverlay->SetActive(false);
}

// The presenter's type is local to this source file, so the binding has to be made here.
void BindHallTilePresenter(Core::Container& container) {
  UI::BindViewToPresenter<BonusCalendarHallView, BonusCalendarHallPresenter>(container);
}

}  // namespace Qor::Modules::BonusCalendar
