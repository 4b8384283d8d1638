/*
 * Runs the bonus hall screen and the lobby tile that leads to it, and registers the types of the
 * timed bonuses. On entry the hall's presenter makes sure the calendar has been asked for, then
 * either shows the tiles as usual or walks the player through the tips still due. The lobby tile
 * follows the hourly bonus alone, switching between idle, ready and a countdown. A separate
 * condition tells other logic whether the tips have been completed, using the same activity checks
 * as the hall.
 */
#include "app/bonus_hall/bonus_hall.h"

#include "app/audio/music.h"
#include "app/bonus_calendar/bonus_calendar_views.h"
#include "app/daily_bonus/daily_bonus.h"
#include "app/hourly_bonus/hourly_bonus_service.h"
#include "app/hud/hud_controller.h"
#include "app/local_notifications/local_notifications.h"
#include "app/messaging/messaging_service.h"
#include "app/sublobby/activation_service.h"
#include "core/routine.h"
#include "plinth/ui/iris_service.h"

namespace Qor::Modules::BonusHall {
namespace {

using BonusCalendar::IBonusCalendarService;
using HourlyBonus::IHourlyBonusService;

constexpr float kIrisSpeed = 1.5f;

// The tip is due only while the bonus itself can be shown, so a switched-off bonus never holds up
// the hall.
bool HourlyTipDue(const IHourlyBonusService& hourly) {
  return hourly.IsActive() && hourly.IsBonusActive() && hourly.CanFTUEShow();
}

// An invalid calendar has no tip due, which also covers a fetch that failed on entry.
bool CalendarTipDue(const IBonusCalendarService& calendar) {
  return calendar.IsActive() && !calendar.Invalid() && calendar.CanSublobbyFTUEShow();
}

// Decides which tiles show, runs the tips of both bonuses one after the other and announces the opening.
class BonusHallPresenter final : public Brightwell::Views::BasePresenter<BonusHallView> {
  using Self = BonusHallPresenter;

 public:
  BonusHallPresenter(UI::Iris::IUIIrisService& iris, Messaging::IMessagingService& messaging,
                     Hud::IHudController& hud, IHourlyBonusService& hourly, IBonusCalendarService& calendar,
                     Audio::IMusicController& music)
      : iris(iris), messaging(messaging), hud(hud), hourly(hourly), calendar(calendar), music(music) {}

  void Start() override {
    // An active calendar without valid data is fetched before anything is drawn. Both callbacks
    // lead to UpdateView, so the hall opens after a failure too, with the calendar tile hidden if
    // the data is still invalid.
    if (calendar.IsActive() && calendar.Invalid()) {
      calendar.FetchCalendarBonus({this, &Self::UpdateView}, {this, &Self::UpdateView});
      music.PlayMusic(Audio::MusicTheme::BonusHall);
      return;
    }
    UpdateView();
    music.PlayMusic(Audio::MusicTheme::BonusHall);
  }

 private:
  bool HaveExistingFTUEs() const { return HourlyTipDue(hourly) || CalendarTipDue(calendar); }

  void UpdateView() {
    // The iris opens here and not in Start, so the screen stays covered until a needed fetch has
    // ended.
    iris.Open(kIrisSpeed, {0.5f, 0.5f});
    // A tile whose tip is due starts hidden and is switched on when its turn comes. If the hourly
    // tip is due and the calendar's is done, the calendar shows at once and the hourly tile
    // follows with its tip.
    SetActive(View->HourlyBonus, hourly.IsActive() && hourly.IsBonusActive() && !hourly.CanFTUEShow());
    SetActive(View->DailyCalendarBonus,
              calendar.IsActive() && !calendar.Invalid() && !calendar.CanSublobbyFTUEShow());
    // On this path the in-app event and the opened signal below are skipped; they belong to an
    // entry without tips.
    if (HaveExistingFTUEs()) {
      hud.Minimize();
      View->SetUpFTUEView();
      return TryShowExistingFTUEs();
    }
    View->SetUpNormalView();
    messaging.TriggerInappEvent(
        "Lobby.SubLobby.Enter", {{"SublobbyID", kSublobbyId}},
        {.immediate = true, .locations = {Messaging::MessagingAppLocations::Sublobby}});
    SignalBus->Fire(Sublobby::SubLobbyOpenedSignal{kSublobbyId});
  }

  template <class Tile>
  static void SetActive(const Core::Ref<Tile>& tile, bool active) {
    // The tile is optional in the view, so a missing one is passed over.
    if (tile) tile->GetNode().SetActive(active);
  }

  // The hourly tip first, then the calendar's.
  void TryShowExistingFTUEs() { TryShowHourlyBonusFTUE(); }

  void TryShowHourlyBonusFTUE() {
    // A tip that is not due, or has no tile to show it, hands on to the calendar, so the chain
    // does not stop here.
    if (!HourlyTipDue(hourly) || !View->HourlyBonus) return TryDailyCalendarBonusFTUE();
    SetActive(View->HourlyBonus, true);
    // ShowFTUE gets the calendar's step as its completion, which is what puts the two tips in
    // order.
    AfterAFrame([this] { View->HourlyBonus->ShowFTUE({this, &Self::TryDailyCalendarBonusFTUE}); });
  }

  void TryDailyCalendarBonusFTUE() {
    // Checked again here because the hourly tip may have taken a while and the calendar may have
    // changed since UpdateView.
    if (!CalendarTipDue(calendar) || !View->DailyCalendarBonus) return;
    SetActive(View->DailyCalendarBonus, true);
    // The last tip in the chain, so its completion is empty.
    AfterAFrame([this] { View->DailyCalendarBonus->ShowFTUE({}); });
  }

  template <class Then>
  void AfterAFrame(Then then) {
    // The lambda captures nothing and takes `next` as a parameter, because parameters are copied
    // into the coroutine's frame. A capture would live in the temporary lambda, which is gone by
    // the time the routine resumes.
    View->StartRoutine([](Then next) -> Core::Routine {
      co_await Core::EndOfFrame();
      next();
    }(then));
  }

  UI::Iris::IUIIrisService& iris;
  Messaging::IMessagingService& messaging;
  Hud::IHudController& hud;
  IHourlyBonusService& hourly;
  IBonusCalendarService& calendar;
  Audio::IMusicController& music;
};

// Drives the lobby tile from the hourly service and its model.
class BonusHallMainLobbyPresenter final : public Brightwell::Views::BasePresenter<BonusHallMainLobbyView> {
  using Self = BonusHallMainLobbyPresenter;

 public:
  BonusHallMainLobbyPresenter(IHourlyBonusService& service, HourlyBonus::IHourlyBonusDataModel& model)
      : service(service), model(model) {}

  void Start() override {
    // Until the hourly tip has been seen the tile stays idle. Nothing is subscribed on this path,
    // so it does not change later by itself.
    if (!service.IsActive() || !service.IsBonusActive() || service.CanFTUEShow()) return View->SetIdleState();
    service.OnTimeExpired.Add(this, &Self::UpdateNotificationState);
    service.GetBonusStatus(false, {}, {});
    // The status request above gets empty callbacks, so the tile is drawn from what the model
    // holds now.
    UpdateNotificationState();
  }

 private:
  void UpdateNotificationState() {
    // The service's event may come when the view is already gone.
    if (!View) return;
    if (model.Ready()) return View->SetReadyState();
    // The countdown is the gap between two times of the model, not the device clock: 90 seconds
    // apart gives 90000.
    View->SetTimerState(
        static_cast<std::int64_t>((model.NextBonusTime() - model.CurrentTime()).TotalMilliseconds()));
  }

  IHourlyBonusService& service;
  HourlyBonus::IHourlyBonusDataModel& model;
};

}  // namespace

void BonusHallView::Describe(Core::TypeTable<BonusHallView>& type) {
  type.Base<BaseView>()
      .Field("animator", &BonusHallView::animator)
      .Field("HourlyBonus", &BonusHallView::HourlyBonus)
      .Field("DailyCalendarBonus", &BonusHallView::DailyCalendarBonus);
}

void BonusHallView::SetUpNormalView() {
  if (animator) animator->SetTrigger("NormalView");
}

void BonusHallView::SetUpFTUEView() {
  if (animator) animator->SetTrigger("FTUEView");
}

void BonusHallMainLobbyView::Describe(Core::TypeTable<BonusHallMainLobbyView>& type) {
  using Self = BonusHallMainLobbyView;
  // The strings are the names the members are registered under, so they have to stay in step with
  // whatever refers to them.
  type.Base<BaseView>()
      .Field("dashboardAnimator", &Self::dashboardAnimator)
      .Field("goToIdleTrigger", &Self::goToIdleTrigger)
      .Field("goToBonusTrigger", &Self::goToBonusTrigger)
      .Field("freeChipsAnimator", &Self::freeChipsAnimator)
      .Field("idleStateTrigger", &Self::idleStateTrigger)
      .Field("readyStateTrigger", &Self::readyStateTrigger)
      .Field("timerStateTrigger", &Self::timerStateTrigger)
      .Field("timerView", &Self::timerView)
      .Method("closePanel", &Self::closePanel);
}

void BonusHallMainLobbyView::OnRetire() {
  // The timer is disposed of before the base class retires the view.
  timerView.Dispose();
  BaseView::OnRetire();
}

void BonusHallMainLobbyView::SetTrigger(const std::string& set, const std::string& reset1,
                                        const std::string& reset2) {
  if (!freeChipsAnimator) return;
  // A trigger can stay set until the animator uses it. When Ready follows Timer quickly, clearing
  // Timer first keeps it from pulling the tile back afterwards.
  freeChipsAnimator->ResetTrigger(reset1);
  freeChipsAnimator->ResetTrigger(reset2);
  freeChipsAnimator->SetTrigger(set);
}

void BonusHallMainLobbyView::SetIdleState() {
  SetTrigger(idleStateTrigger, readyStateTrigger, timerStateTrigger);
  timerView.Stop("");
}

void BonusHallMainLobbyView::SetReadyState() {
  SetTrigger(readyStateTrigger, idleStateTrigger, timerStateTrigger);
  timerView.Stop("READY");
}

// `remainingTime` is in milliseconds.
void BonusHallMainLobbyView::SetTimerState(std::int64_t remainingTime) {
  SetTrigger(timerStateTrigger, idleStateTrigger, readyStateTrigger);
  timerView.UpdateValues(0, remainingTime, 0);
}

void BonusHallMainLobbyView::closePanel() {
  if (dashboardAnimator) {
    // A pending move to the bonus panel is cleared first, so it cannot undo the return to idle.
    dashboardAnimator->ResetTrigger(goToBonusTrigger);
    dashboardAnimator->SetTrigger(goToIdleTrigger);
  }
  // Raised even without an animator, so listeners learn of the closing either way.
  OnClose.Raise();
}

void AreBonusHallFTUEsCompletedCondition::Describe(
    Core::TypeTable<AreBonusHallFTUEsCompletedCondition>& type) {
  type.Inject(&AreBonusHallFTUEsCompletedCondition::Init);
}

void AreBonusHallFTUEsCompletedCondition::Init(BrightwellUsers::IBrightwellUser& appUser,
                                               IHourlyBonusService& hourlyBonus,
                                               IBonusCalendarService& service) {
  // isMet uses all three without a check, so injection has to come before the first call.
  user = appUser;
  hourly = hourlyBonus;
  calendar = service;
}

bool AreBonusHallFTUEsCompletedCondition::isMet() {
  std::vector<std::string> flags;
  // Only bonuses that can be shown are asked about. With the hourly bonus active and the calendar
  // invalid, the hourly flag alone decides.
  if (hourly->IsActive() && hourly->IsBonusActive()) flags.emplace_back(HourlyBonus::kFirstTipFlag);
  if (calendar->IsActive() && !calendar->Invalid()) flags.emplace_back(BonusCalendar::Tutorials::Sublobby);
  if (flags.empty()) return false;
  // With `expectedValue` false the condition is met while the tips are not completed.
  return user->AreFTUEsCompleted(flags) == expectedValue;
}

void BonusHallInstaller::InstallBindings(Core::Container& container) {
  Brightwell::Views::BindViewToPresenter<BonusHallMainLobbyView, BonusHallMainLobbyPresenter>(container);
  Brightwell::Views::BindViewToPresenter<BonusHallView, BonusHallPresenter>(container);
}

// Types from several modules are registered together here; a new component of these bonuses needs
// its entry too.
void RegisterTimedBonuses(Core::TypeRegistry& registry) {
  using namespace BonusCalendar;
  Messaging::LocalNotifications::Register(registry);
  registry.Add<HourlyBonus::HourlyBonusInstaller, HourlyBonus::HourlyBonusView>();
  registry.Add<BonusCalendarInstaller, BonusCalendarReward, BonusCalendarRewardView, BonusCalendarDayView,
               BonusCalendarCollectPanel, BonusCalendarExtraDayView, BonusCalendarProgressView,
               BonusCalendarProgressSounds, BonusCalendarView, BonusCalendarHallView>();
  registry.Add<BonusHallInstaller, BonusHallView, BonusHallMainLobbyView>();
  DailyBonus::Register(registry);
}

}  // namespace Qor::Modules::BonusHall
