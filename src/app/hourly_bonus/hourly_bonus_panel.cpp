/*
 * Connects the hourly bonus panel to its service through a presenter, and holds the view's display
 * code and the module's bindings. When the view starts, it registers with the presenter, which
 * reads the data model and shows either a countdown or an amount to collect. A tap goes from the
 * view's event to the presenter, which blocks touches, asks the service to claim and then reads
 * the outcome from the model the service has filled. A paid claim plays the token effect, and its
 * completion allows touches again and returns the panel to the countdown. The first-time tips run
 * the same collection but end in their own callback.
 */
#include "app/hourly_bonus/hourly_bonus_panel.h"

#include "app/balance/balance_effects.h"
#include "app/hourly_bonus/hourly_bonus_service.h"
#include "app/messaging/messaging_service.h"
#include "app/messaging/non_analytic_signals.h"
#include "core/format.h"
#include "plinth/balance/balance_service.h"
#include "plinth/screens/screen_manager.h"

namespace Qor::Modules::HourlyBonus {
namespace {

using Plinth::QorLog;

// Shows the hourly bonus, collects it with one tap and plays its first-time tips.
class HourlyBonusPresenter final : public UI::Presenter<HourlyBonusView> {
  using Self = HourlyBonusPresenter;

 public:
  enum class Response { SUCCESS, FAILURE, PENDING };

  HourlyBonusPresenter(Plinth::ScreenManagement::IScreenManager& screens,
                       Plinth::ScreenManagement::IPopupService& popups, IHourlyBonusService& service,
                       IHourlyBonusDataModel& model, BrightwellUsers::IBrightwellUser& user,
                       Messaging::IMessagingService& messaging, Plinth::Balance::IBalanceService& balances,
                       Core::SignalBus& bus)
      : screens(screens),
        popups(popups),
        service(service),
        model(model),
        user(user),
        messaging(messaging),
        balances(balances),
        bus(bus) {}

  void SetPendingStatus() { status = Response::PENDING; }
  void SetSuccessStatus() { status = Response::SUCCESS; }
  void OnStatusResponseFailed() { ShowFailure(); }

  // Sends no request: the panel shows what the model already holds, or the unavailable state when
  // no status is set. The base call comes first because the lines after it use view.
  void RegisterView(HourlyBonusView& registered) override {
    Presenter::RegisterView(registered);
    view->CollectButtonClicked.Add(this, &Self::OnCollectButtonClicked);
    view->CollectingCompleted.Add(this, &Self::OnCollectingCompleted);
    view->ShowFTUERequested.Add(this, &Self::OnShowFTUERequested);
    service.OnTimeExpired.Add(this, &Self::OnTimeExpired);
    status = Response::PENDING;
    if (model.DataSet()) return OnStatusResponseReceived(false);
    ShowFailure();
  }

 private:
  void OnStatusResponseReceived(bool claimed) {
    // The countdown's length by the model's clock: with the next bonus at 13:00:00 and a current
    // time of 12:59:30 this is 30000.
    const auto remaining =
        static_cast<std::int64_t>((model.NextBonusTime() - model.CurrentTime()).TotalMilliseconds());
    // After a claim the flag is kept as it stands: false since the reply, or true if OnTimeExpired
    // ran while the tokens were still flying.
    if (!claimed) isBonusAvailable = model.Ready();
    status = Response::SUCCESS;
    if (isBonusAvailable) {
      bus.Fire(HourlyBonusReadySignal{});
      view->SetReady(model.AwardedBonus());
    } else {
      bus.Fire(HourlyBonusStatusSignal{});
      view->SetTimer(remaining, model.AwardedBonus());
    }
  }

  // The FAILURE status also makes OnTimeExpired do nothing, so the panel stays unavailable until a
  // status is shown again.
  void ShowFailure() {
    isBonusAvailable = false;
    status = Response::FAILURE;
    view->SetUnavailable();
  }

  void OnCollectButtonClicked() {
    bus.Fire(HourlyBonusTriggeredSignal{"free_chips_tap"});
    QorLog::BeginUserFlow(HourlyBonusCrashAnalytics::HOURLY_BONUS_CLAIM);
    QorLog::LeaveBreadcrumbTrail(CrashAnalyticsMessageName::HourlyBonusStatusOnCollectClick,
                                 isBonusAvailable);
    // Each way out of a claim must lift this block: the reply that was not ready, the error, or
    // the end of the token animation.
    screens.BlockTouches();
    if (isBonusAvailable) {
      return service.ClaimBonus({this, &Self::OnClaimResponseReceived}, {this, &Self::OnClaimResponseError});
    }
    // Without a ready bonus nothing is requested, so the flow and the touch block end here and not
    // in a claim callback.
    QorLog::EndUserFlow(HourlyBonusCrashAnalytics::HOURLY_BONUS_CLAIM);
    screens.AllowTouches();
    if (status == Response::SUCCESS) view->closePanel();
    EndFirstTips();
  }

  // The service maps the claim's reply into the model before it calls this, so model.Ready() here
  // tells whether the claim paid.
  void OnClaimResponseReceived() {
    isBonusAvailable = false;
    bus.Fire(HourlyBonusEnteredSignal{});
    if (!model.Ready()) {
      OnStatusResponseReceived(false);
      screens.AllowTouches();
      popups.ShowMessageDialog("Bonus chips", "The bonus wasn't ready yet, try again soon!",
                               {.buttonText = "OK", .onClose = {this, [this] { view->closePanel(); }}});
      return EndFirstTips();
    }
    QorLog::EndUserFlow(HourlyBonusCrashAnalytics::HOURLY_BONUS_CLAIM);
    // In a claim's reply the ready flag means paid. It is cleared so that the model does not offer
    // the same bonus again.
    model.SetReady(false);
    status = Response::PENDING;
    // A grant whose amount the reply does not say is read back from the balance instead of guessed.
    const std::int64_t awarded = model.AwardedBonus();
    // With no amount in the reply, awarded is -1: the balance is loaded, and the effect and the
    // signal below carry 0.
    if (awarded < 0) balances.LoadBalanceAsync({});
    // Touches stay blocked until the effect calls Completed.
    bus.Fire(Balance::ContributeBalanceVFXSignal{.Type = FX::VFXType::Tokens,
                                                 .Amount = std::max<std::int64_t>(awarded, 0),
                                                 .IsBalancePanelAnimate = false,
                                                 .OriginIconPosition = view->TokensOrigin(),
                                                 .Completed = {this, &Self::OnTokensAnimationCompleted}});
    // The base amount and the multiplier are passed on as the model has them, so they are -1 when
    // the reply left them out.
    bus.Fire(HourlyBonusRewardedSignal{.TokensGained = std::max<std::int64_t>(awarded, 0),
                                       .TokensBaseAmount = model.BonusWon(),
                                       .Multiplier = model.StreakMultiplier()});
  }

  void OnTokensAnimationCompleted() {
    screens.AllowTouches();
    view->closePanel();
    view->ExecuteCollectingCompletedEvent();
    OnStatusResponseReceived(true);
  }

  void OnCollectingCompleted() {
    // During the first tips the handler added in OnShowFTUERequested shows the reward tip instead,
    // so it is not asked for twice.
    if (isFTUEShowing) return;
    service.ShowRewardCollectedFTUE(
        {this, [this] {
           view->closePanel();
           messaging.TriggerInappEvent(Messaging::InAppTriggerEvents::HourlyBonusClaimed);
           bus.Fire(NonAnalyticSignals::HourlyBonus::HourlyBonusClaimCompleteSignal{});
         }});
  }

  void OnClaimResponseError() {
    screens.AllowTouches();
    bus.Fire(HourlyBonusEnteredSignal{});
    QorLog::FailUserFlow(HourlyBonusCrashAnalytics::HOURLY_BONUS_CLAIM);
    popups.ShowMessageDialog("Claim Bonus", "Bonus could not be claimed. Please try again later.",
                             {.buttonText = "OK", .onClose = {this, [this] { view->closePanel(); }}});
    ShowFailure();
    EndFirstTips();
  }

  // Comes from the service, when its timer ends or when the app regains focus after the due time.
  void OnTimeExpired() {
    QorLog::LeaveBreadcrumbTrail();
    if (status == Response::FAILURE) return;
    isBonusAvailable = true;
    view->SetReady(model.AwardedBonus());
    bus.Fire(HourlyBonusReadySignal{});
  }

  // Runs the chain: first tip, automatic press, collection, reward tip, then completed. When the
  // tip is not due, completed is called at once.
  void OnShowFTUERequested(Core::Action<> completed) {
    if (!service.CanFTUEShow()) return completed();
    isFTUEShowing = true;
    firstTipsDone = completed;
    service.ShowFirstFTUE({this, [this] {
                             user.CompleteFTUE(kFirstTipFlag);
                             if (!model.Ready()) return EndFirstTips();
                             // Added before the press below, so that the collection it starts
                             // cannot be missed. The handler cancels itself first and so serves
                             // one collection.
                             firstTipsCollection = view->CollectingCompleted.Add(this, [this] {
                               firstTipsCollection.Cancel();
                               service.ShowRewardCollectedFTUE({this, &Self::EndFirstTips});
                             });
                             // A refused press starts no claim, so no later callback would end the
                             // tips.
                             if (!view->OnButtonClicked()) EndFirstTips();
                           }});
  }

  // The bonus hall's chain of tips goes on however the first tips end.
  void EndFirstTips() {
    // The claim and tap handlers call this whether or not tips are running, so a call outside them
    // must do nothing.
    if (!isFTUEShowing) return;
    isFTUEShowing = false;
    firstTipsCollection.Cancel();
    // The stored action is emptied before it runs, so it is called once even if it leads back
    // here.
    std::exchange(firstTipsDone, {})();
  }

  Plinth::ScreenManagement::IScreenManager& screens;
  Plinth::ScreenManagement::IPopupService& popups;
  IHourlyBonusService& service;
  IHourlyBonusDataModel& model;
  BrightwellUsers::IBrightwellUser& user;
  Messaging::IMessagingService& messaging;
  Plinth::Balance::IBalanceService& balances;
  Core::SignalBus& bus;
  // What a tap acts on. It is kept apart from model.Ready(), which is also true for a moment after
  // a paid claim.
  bool isBonusAvailable = false;
  bool isFTUEShowing = false;
  Response status = Response::PENDING;
  Core::Action<> firstTipsDone;
  Core::Handle firstTipsCollection;
};

}  // namespace

void HourlyBonusView::Describe(Core::TypeTable<HourlyBonusView>& type) {
  using Self = HourlyBonusView;
  // The names are the keys for the scene's data. OnButtonClicked is bound to PressCollect, which
  // drops the bool result.
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("timerPanel", &Self::timerPanel)
      .Field("timer", &Self::timer)
      .Field("tokensOrigin", &Self::tokensOrigin)
      .Field("rewardContainer", &Self::rewardContainer)
      .Field("rewardText", &Self::rewardText)
      .Field("collectButton", &Self::collectButton)
      .Method("OnButtonClicked", &Self::PressCollect)
      .Method("closePanel", &Self::closePanel);
}

void HourlyBonusView::Init(Core::Own<UI::Presenter<HourlyBonusView>> made) {
  presenter = std::move(made);
}

// The container is hidden before the presenter registers, because registering may show it again at
// once. Init must have run, as the presenter is used unchecked.
void HourlyBonusView::OnStart() {
  if (rewardContainer) rewardContainer->SetActive(false);
  presenter->RegisterView(*this);
  timer.CountDownEnded.Add(this, [this] { SetReady(); });
}

void HourlyBonusView::OnRetire() {
  timer.Dispose();
  if (presenter) presenter->Dispose();
  presenter.Reset();
}

// The amount is kept though it is hidden now: when the countdown ends, SetReady without an
// argument shows it.
void HourlyBonusView::SetTimer(std::int64_t milliseconds, std::int64_t amount) {
  reward = amount;
  if (rewardContainer) rewardContainer->SetActive(false);
  if (timerPanel) timerPanel->SetActive(true);
  timer.UpdateValues(0, milliseconds, 0);
  SetButtons(false, false);
}

void HourlyBonusView::delayEffects(Core::Action<> callback) {
  effectsDelay = Core::After(0.5, std::move(callback), Core::Clock::Real);
}

void HourlyBonusView::SetReady() {
  if (timerPanel) timerPanel->SetActive(false);
  timer.Stop(ReadyMessage);
  if (rewardContainer) rewardContainer->SetActive(true);
  if (rewardText) rewardText->text = Core::Format("{0:n0}", reward);
  SetButtons(true, true);
}

void HourlyBonusView::SetReady(std::int64_t amount) {
  reward = amount;
  SetReady();
}

bool HourlyBonusView::OnButtonClicked() {
  if (panelClicked) return false;
  // Set before the event is raised, because a handler may call closePanel during the raise.
  // Setting it afterwards would leave the button locked.
  panelClicked = true;
  SetButtons(true, false);
  CollectButtonClicked.Raise();
  return true;
}

void HourlyBonusView::SetButtons(bool visible, bool interactable) {
  for (const Core::Ref<Engine::Button>& button : collectButton) {
    if (!button) continue;
    button->GetNode().SetActive(visible);
    button->SetInteractable(interactable);
  }
}

// Binds the model and the service to their interfaces, hands the service the installer's texts,
// and declares the signals that the panel's header defines.
void HourlyBonusInstaller::InstallBindings(Core::Container& container) {
  container.Bind<HourlyBonusDataModel>().As<IHourlyBonusDataModel>();
  container.Bind<HourlyBonusService>().As<IHourlyBonusService>().With(
      HourlyBonusTexts{featureEnabledKey, notificationTitle, notificationMessage});
  UI::BindViewToPresenter<HourlyBonusView, HourlyBonusPresenter>(container);
  container.DeclareSignal<HourlyBonusReadySignal, HourlyBonusStatusSignal, HourlyBonusEnteredSignal,
                          HourlyBonusTriggeredSignal, HourlyBonusRewardedSignal>();
}

}  // namespace Qor::Modules::HourlyBonus
